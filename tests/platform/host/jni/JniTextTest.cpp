// UTF-8 and UTF-16 for the JNI boundary, without a VM: characters of every
// length, and malformed input that must turn into U+FFFD instead of failing.
#include <gtest/gtest.h>

#include "platform/host/JniText.h"

using eng::jni::utf16ToUtf8;
using eng::jni::utf8ToUtf16;

TEST(JniText, WellFormedTextRoundTrips) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const std::vector<Case> cases = {
      {"", u""},
      {"bus 12", u"bus 12"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL stays one character, not C0 80
      {"\xc3\xa9", u"\u00e9"},
      {"\xe5\xad\x98\xe6\xa1\xa3", u"\u5b58\u6863"},  // 存档
      {"\xf0\x9f\x9a\x8c", u"\xd83d\xde8c"},          // 🚌, a surrogate pair
      {"\xf4\x8f\xbf\xbf", u"\xdbff\xdfff"},          // U+10FFFF, the last one
      {"\xef\xbf\xbf", u"\uffff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(JniText, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  };
  const std::vector<Case> cases = {
      {"stray continuation", "a\x80z", u"a\ufffdz"},
      {"cut short at the end", "a\xe5\xad", u"a\ufffd"},
      {"cut short by ASCII",
       "\xe5\xad"
       "b",
       u"\ufffdb"},
      {"over-long slash", "\xc0\xaf", u"\ufffd"},
      {"modified UTF-8 NUL", "\xc0\x80", u"\ufffd"},
      {"encoded surrogate (modified UTF-8 emoji)", "\xed\xa0\xbd\xed\xba\x8c", u"\ufffd\ufffd"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd"},
      {"not a lead byte",
       "\xff"
       "x",
       u"\ufffdx"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;

  // Lone surrogates from Java.
  EXPECT_EQ(utf16ToUtf8(std::u16string(u"a\xd83d"
                                       "b")),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(utf16ToUtf8(std::u16string(1, u'\xde8c')), "\xef\xbf\xbd");
  EXPECT_EQ(utf16ToUtf8(std::u16string(1, u'\xd83d')), "\xef\xbf\xbd");
}
