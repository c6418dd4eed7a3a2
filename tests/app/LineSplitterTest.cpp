// The automation reader's lines: whatever pieces the input arrives in, each
// line comes out whole and in order, and each byte is searched for the
// newline once (a huge line read 64 kB at a time is not rescanned per read).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutomationServer.h"

namespace {

std::vector<std::string> split(const std::string& input, size_t piece, size_t* scanned = nullptr) {
  app::LineSplitter s;
  std::vector<std::string> lines;
  std::string line;
  for (size_t at = 0; at < input.size(); at += piece) {
    s.append(input.data() + at, std::min(piece, input.size() - at));
    while (s.next(line)) lines.push_back(line);
  }
  if (s.takeRest(line)) lines.push_back(line);
  if (scanned) *scanned = s.scanned();
  return lines;
}

TEST(LineSplitterTest, LinesComeOutWholeWhateverThePieces) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nbc\n", {"a", "bc"}},
      {"a\n\n\nb", {"a", "", "", "b"}},                      // blank lines, a last line without newline
      {"{\"op\":\"frame\"}\r\n", {"{\"op\":\"frame\"}\r"}},  // the server drops the \r
      {"no newline at all", {"no newline at all"}},
      {std::string("x\0y\nz", 5), {std::string("x\0y", 3), "z"}},
  };
  for (const Case& c : cases)
    for (size_t piece : {1, 2, 3, 7, 64, 65536}) {
      size_t scanned = 0;
      EXPECT_EQ(split(c.input, piece, &scanned), c.lines) << c.input << " in pieces of " << piece;
      EXPECT_LE(scanned, c.input.size()) << c.input << " in pieces of " << piece;
    }
}

TEST(LineSplitterTest, AHugeLineIsScannedOnce) {
  struct Case {
    size_t lineBytes;
    size_t piece;
    int lines;
  };
  const Case cases[] = {{30u << 20, 65536, 1}, {8u << 20, 4096, 2}, {100, 1, 1000}};
  for (const Case& c : cases) {
    std::string input;
    for (int k = 0; k < c.lines; ++k) input += std::string(c.lineBytes, static_cast<char>('a' + k % 26)) + "\n";
    size_t scanned = 0;
    const auto lines = split(input, c.piece, &scanned);
    ASSERT_EQ(lines.size(), static_cast<size_t>(c.lines)) << c.lineBytes;
    EXPECT_EQ(lines.back().size(), c.lineBytes);
    EXPECT_EQ(lines.back()[0], static_cast<char>('a' + (c.lines - 1) % 26));
    EXPECT_EQ(scanned, input.size()) << c.lineBytes << " bytes in pieces of " << c.piece;
  }
}

}  // namespace
