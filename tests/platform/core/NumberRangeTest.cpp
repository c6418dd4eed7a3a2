// Numbers and nesting from outside: whole numbers and floats are range-checked
// before conversion (scene files, automation, static fields); the nesting scan
// sees through strings.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/FieldCodec.h"
#include "platform/core/JsonDepth.h"

namespace {
// Tells whether the codec accepts the text. Only FieldError counts as a refusal; any other
// exception, such as one for malformed JSON, escapes and fails the test.
template <class T>
bool reads(const std::string& text, T& out) {
  eng::ImmediateResolver r;
  try {
    eng::FieldCodec<T>::fromJson(eng::Json::parse(text), out, r);
    return true;
  } catch (const eng::FieldError&) {
    return false;
  }
}
enum class Small : int { A = 0, B = 1 };
}  // namespace

TEST(NumberRange, WholeNumbersAndFloatsFromJson) {
  // A whole number written as a float, such as 7.0, is accepted. 4294967297 is 2^32 + 1, which
  // would wrap to a plausible 1 if it were narrowed before the check.
  struct IntCase {
    const char* text;
    bool ok;
    int value;
  } ints[] = {
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"7.0", true, 7},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"4294967297", false, 0},
      {"1e12", false, 0},
      {"-1e300", false, 0},
      {"2.5", false, 0},
      {"18446744073709551615", false, 0},
      {"\"3\"", false, 0},
  };
  for (const auto& c : ints) {
    int v = -1;
    EXPECT_EQ(reads(c.text, v), c.ok) << c.text;
    // Refused rows carry 0 only as a filler, so their value is not compared.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // Without the range check 256 would wrap to 0 and -1 to 255.
  struct U8Case {
    const char* text;
    bool ok;
  } bytes[] = {{"255", true}, {"256", false}, {"-1", false}, {"255.0", true}, {"1e3", false}};
  for (const auto& c : bytes) {
    std::uint8_t v = 0;
    EXPECT_EQ(reads(c.text, v), c.ok) << c.text;
  }
  long long ll = 0;
  // This is 2^63, one past the largest long long; -2^63 below is the smallest and still fits.
  EXPECT_FALSE(reads("9223372036854775808", ll));
  EXPECT_FALSE(reads("9.3e18", ll));
  EXPECT_TRUE(reads("-9223372036854775808", ll));
  Small e = Small::A;
  EXPECT_TRUE(reads("1", e));
  EXPECT_FALSE(reads("1e12", e));
  // Narrowed to int this would be 1, a valid Small::B, so the check must come first.
  EXPECT_FALSE(reads("4294967297", e));
  // The largest float is about 3.403e38. Too large is refused, but 1e-50, too small for a float,
  // is accepted.
  struct FloatCase {
    const char* text;
    bool ok;
  } floats[] = {{"3.4e38", true}, {"-3.4e38", true}, {"1e39", false},
                {"-1e39", false}, {"1e-50", true},   {"1e308", false}};
  for (const auto& c : floats) {
    float f = 0;
    EXPECT_EQ(reads(c.text, f), c.ok) << c.text;
  }
  eng::Vec3 v;
  // One component out of range refuses the whole vector.
  EXPECT_FALSE(reads("[1, 1e39, 2]", v));
}

TEST(NumberRange, NestingIsCountedOutsideStrings) {
  struct Case {
    std::string text;
    int nesting;
  } cases[] = {
      {"1", 0},
      {"[]", 1},
      {R"({"a":[{"b":[]}]})", 4},
      {R"(["[[[[[[", "\"[[["])", 1},                              // brackets and escaped quotes inside strings
      {"]]]][", 1},                                               // stray closers do not go below zero
      {std::string(100000, '[') + std::string(100000, ']'), 65},  // stops past the limit
  };
  // Only the first 40 characters are printed, since one case is 200000 long.
  for (const auto& c : cases) EXPECT_EQ(eng::jsonNesting(c.text), c.nesting) << c.text.substr(0, 40);
  std::string why;
  EXPECT_TRUE(eng::parseJsonBounded(std::string(64, '[') + std::string(64, ']')).is_array());
  // 64 levels pass and 65 do not; the refusal comes back as a discarded value with a reason, not
  // as an exception.
  EXPECT_TRUE(eng::parseJsonBounded(std::string(65, '[') + std::string(65, ']'), &why).is_discarded());
  EXPECT_NE(why.find("nested deeper than 64"), std::string::npos);
  // The byte c3 opens a two-byte UTF-8 character, but 28 cannot continue it. The reason must not
  // carry the raw byte along.
  EXPECT_TRUE(eng::parseJsonBounded("{\"a\":\xc3\x28}", &why).is_discarded());
  for (unsigned char ch : why) EXPECT_LT(ch, 0x80) << "the reason is plain text";
}
