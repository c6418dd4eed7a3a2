// The log keeps its latest lines; line numbers count from the program's start
// and never go back, whatever was dropped or cleared.
#include <gtest/gtest.h>

#include <string>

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
    size_t since;        // relative to start
    size_t firstLine;    // the text number of the first line answered
    size_t count;
  };
  const Case cases[] = {
      {0, 7, Log::kKeep},                          // from a dropped number: the oldest kept
      {7, 7, Log::kKeep},                          // exactly the oldest kept
      {total - 3, total - 3, 3},                   // the tail
      {total, 0, 0},                               // nothing new
      {total + 100, 0, 0},                         // ahead of the log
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
