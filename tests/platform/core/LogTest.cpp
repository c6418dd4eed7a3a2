// The log keeps its latest lines; line numbers count from the program's start
// and never go back, whatever was dropped or cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

using eng::Log;

TEST(LogTest, KeepsTheLatestLinesWithTheirNumbers) {
  Log::setEcho(false);
  Log::clear();
  const size_t start = Log::size();
  const size_t total = Log::kKeep + 7;
  for (size_t i = 0; i < total; ++i) {
    if (i % 2) Log::error("line " + std::to_string(i));
    else Log::info("line " + std::to_string(i));
  }
  EXPECT_EQ(Log::size(), start + total);
  EXPECT_EQ(Log::first(), start + 7);  // the seven oldest were dropped

  struct Case {
    size_t since;      // relative to start
    size_t firstLine;  // the text number of the first line answered
    size_t count;
  };
  const Case cases[] = {
      {0, 7, Log::kKeep},         // from a dropped number: the oldest kept
      {7, 7, Log::kKeep},         // exactly the oldest kept
      {total - 3, total - 3, 3},  // the tail
      {total, 0, 0},              // nothing new
      {total + 100, 0, 0},        // ahead of the log
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since);
    size_t next = 0;
    auto got = Log::lines(start + c.since, &next);
    EXPECT_EQ(next, start + total);
    ASSERT_EQ(got.size(), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(got.front().text, "line " + std::to_string(c.firstLine));
    EXPECT_EQ(got.front().error, c.firstLine % 2 == 1);
    EXPECT_EQ(got.back().text, "line " + std::to_string(total - 1));
  }
  EXPECT_FALSE(Log::contains("line 3", start));  // dropped
  EXPECT_TRUE(Log::contains("line 7", start));
  EXPECT_FALSE(Log::contains("line 7", start + 8));

  // Clearing drops the lines but not the numbering.
  Log::clear();
  EXPECT_EQ(Log::size(), start + total);
  EXPECT_TRUE(Log::lines(start).empty());
  Log::info("after");
  size_t next = 0;
  auto got = Log::lines(start + total, &next);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text, "after");
  EXPECT_EQ(next, start + total + 1);
}

TEST(LogTest, ClipKeepsWholeCharactersAndNamesTheLength) {
  struct Case {
    std::string text;
    size_t max;
    std::string clipped;
  };
  const Case cases[] = {
      {"short", 10, "short"},
      {"exact", 5, "exact"},
      {"abcdef", 3, "abc\xE2\x80\xA6 (6 bytes)"},
      {"\xE4\xB8\xAD\xE6\x96\x87", 4, "\xE4\xB8\xAD\xE2\x80\xA6 (6 bytes)"},  // not inside the second character
      {"\xE4\xB8\xAD\xE6\x96\x87", 3, "\xE4\xB8\xAD\xE2\x80\xA6 (6 bytes)"},
      {"\xE4\xB8\xAD\xE6\x96\x87", 2, "\xE2\x80\xA6 (6 bytes)"},
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Log::clip(c.text, c.max), c.clipped) << c.text << " " << c.max;
}

// Long lines: the log keeps at most kKeepBytes of text, and a line longer than
// kMaxLine is kept cut with its length; the numbering counts every line.
TEST(LogTest, KeepsAtMostItsBytesAndCutsHugeLines) {
  Log::setEcho(false);
  struct Case {
    size_t lineBytes;
    size_t lines;
  };
  const Case cases[] = {{1000, 20000}, {Log::kMaxLine, 2000}, {1u << 20, 40}, {50u << 20, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lineBytes);
    Log::clear();
    const size_t start = Log::size();
    for (size_t i = 0; i < c.lines; ++i) Log::info(std::to_string(i) + ":" + std::string(c.lineBytes, 'z'));
    EXPECT_EQ(Log::size(), start + c.lines);
    const auto kept = Log::lines(start);
    ASSERT_FALSE(kept.empty());
    size_t bytes = 0;
    for (const auto& l : kept) bytes += l.text.size();
    EXPECT_LE(bytes, Log::kKeepBytes);
    const std::string& last = kept.back().text;
    EXPECT_EQ(last.rfind(std::to_string(c.lines - 1) + ":", 0), 0u) << "the latest line is kept";
    if (c.lineBytes + 8 > Log::kMaxLine) {
      EXPECT_LE(last.size(), Log::kMaxLine + 32);
      EXPECT_NE(last.find(" bytes)"), std::string::npos);
    } else {
      EXPECT_EQ(last.size(), std::to_string(c.lines - 1).size() + 1 + c.lineBytes);
    }
  }
}

namespace {
std::vector<std::string> g_echoed;
void catchEcho(const std::string& line) { g_echoed.push_back(line); }
}  // namespace

// The echo prints a status line once and then the count of its repeats; a
// plain line between the repeats does not end the run, a different status
// line, an error or the flush does. Memory keeps every line.
TEST(LogTest, TheEchoCollapsesRepeatedStatusLinesAndTheLogKeepsThemAll) {
  Log::clear();
  g_echoed.clear();
  Log::setEcho(true);
  Log::setEchoSink(catchEcho);
  const size_t start = Log::size();
  Log::status("sdk: A");
  Log::status("sdk: A");
  Log::status("sdk: A");
  Log::info("game line");
  Log::status("sdk: A");
  Log::status("sdk: A");
  Log::error("broken");
  Log::status("sdk: A");
  Log::status("sdk: B");
  Log::status("sdk: B");
  Log::status("sdk: C");
  Log::info("sdk: C");  // the same text as a plain line is always printed
  Log::status("sdk: C");
  Log::flushEcho();
  Log::status("sdk: C");  // after a flush the line is printed again
  Log::flushEcho();
  Log::setEchoSink(nullptr);
  Log::setEcho(false);

  const std::vector<std::string> echoed = {
      "sdk: A", "game line", "sdk: A (repeated 4 times)", "ERROR broken", "sdk: A", "sdk: B", "sdk: B (repeated once)",
      "sdk: C", "sdk: C",    "sdk: C (repeated once)",    "sdk: C"};
  EXPECT_EQ(g_echoed, echoed);

  const auto kept = Log::lines(start);
  ASSERT_EQ(kept.size(), 14u);
  size_t a = 0;
  for (const auto& l : kept) a += l.text == "sdk: A" ? 1 : 0;
  EXPECT_EQ(a, 6u);
  EXPECT_TRUE(kept[6].error);
  EXPECT_EQ(kept[6].text, "broken");
}
