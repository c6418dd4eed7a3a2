// The scene files' reader against nlohmann's parser: the same tree with the
// same value types (unsigned, signed, double) for every text it reads itself
// and for every text it hands on, the same refusal and reason for a bad text,
// and the same tree for every JSON file the game ships.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/SceneLoaderJson.h"

namespace {

using Json = nlohmann::json;

// Equal values of equal types all the way down (nlohmann's == takes 1 and 1u,
// or 1 and 1.0, as equal).
::testing::AssertionResult same(const Json& a, const Json& b, const std::string& at = "") {
  // The types are compared before the values, so the branches below can ask a alone what it is:
  // past this line b has the same type and the two can be walked in step.
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump() << " against "
                                         << b.type_name() << " " << b.dump();
  if (a.is_object()) {
    if (a.size() != b.size())
      return ::testing::AssertionFailure() << at << ": " << a.size() << " keys against " << b.size();
    // nlohmann keeps an object's keys sorted, so stepping both iterators together pairs the same
    // keys whatever order the texts had; the equal sizes checked above keep jt from running past
    // b's end.
    for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt) {
      if (it.key() != jt.key())
        return ::testing::AssertionFailure() << at << ": key " << it.key() << " against " << jt.key();
      auto r = same(*it, *jt, at + "/" + it.key());
      if (!r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size())
      return ::testing::AssertionFailure() << at << ": " << a.size() << " items against " << b.size();
    for (size_t i = 0; i < a.size(); ++i) {
      auto r = same(a[i], b[i], at + "/" + std::to_string(i));
      if (!r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  // -0.0 == 0.0 holds for doubles, so the comparison below would let a lost sign through; the sign
  // bit tells them apart.
  if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
    return ::testing::AssertionFailure() << at << ": the sign of zero differs";
  if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(SceneLoaderJson, ReadsWhatTheFullParserReadsWithTheSameTypes) {
  // The second text sits on the number limits: 18446744073709551615 fits an unsigned 64-bit
  // integer and one more becomes a double, -9223372036854775808 fits a signed one and one less
  // becomes a double. The third repeats the key k, where the later value replaces the 1.
  const char* texts[] = {
      R"({"a": 1, "b": -1, "c": -0, "d": 0, "e": 1.5, "f": -2.25e3, "g": 1E-2, "h": 0.1, "i": 5e0})",
      R"([18446744073709551615, 18446744073709551616, 9223372036854775807, -9223372036854775808,
          -9223372036854775809, 12345678901234567890123, -0.0, 4.9e-324, 2.2250738585072014e-308])",
      R"({"k": 1, "k": {"deep": [true, false, null]}, "z": [], "y": {}, "x": ""})",
      R"(  [ "tab\tnew\nline \"q\" back\\ slash\/ \b\f\r", "\u0041\u00e9\u4e2d\ud83d\ude8c" ]  )",
      "[\"caf\xc3\xa9\", \"\xe4\xb8\xad\xe6\x96\x87\", \"\xf0\x9f\x9a\x8c\"]",
      "\xef\xbb\xbf{\"bom\": 1}",
      R"("just a string")",
      "42",
      "\r\n\t true \n",
  };
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    std::string why;
    const Json got = eng::parseSceneJson(t, &why);
    ASSERT_FALSE(got.is_discarded()) << why;
    EXPECT_TRUE(same(got, Json::parse(t)));
    EXPECT_TRUE(why.empty());
  }
}

TEST(SceneLoaderJson, RefusesWhatTheFullParserRefusesAndSaysWhy) {
  // 70 nested arrays are well-formed JSON, so this text has to be refused for its depth, not its
  // grammar.
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  // Three texts are bad UTF-8: c3 28 lacks a continuation byte, ed a0 80 encodes a surrogate and
  // f4 90 80 80 lies above U+10FFFF. 1e400 is good grammar but too large for a double.
  const std::string texts[] = {
      "",
      "   ",
      "{",
      "[1,]",
      "{\"a\" 1}",
      "{\"a\":1,}",
      "01",
      "1.",
      ".5",
      "+1",
      "-",
      "1e",
      "[1] x",
      "tru",
      "nul",
      "\"open",
      "\"a\x01b\"",
      "\"\\x\"",
      "\"\\ud800\"",
      "\"\xc3\x28\"",
      "\"\xed\xa0\x80\"",
      "\"\xf4\x90\x80\x80\"",
      "{1: 2}",
      "[\"a\" \"b\"]",
      "1e400",
      deep,
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    std::string why, wanted;
    const Json got = eng::parseSceneJson(t, &why);
    // The reference here is the bounded parser, since it reports a reason through its second
    // argument that can be compared word for word.
    const Json ref = eng::parseJsonBounded(t, &wanted);
    EXPECT_TRUE(got.is_discarded());
    EXPECT_TRUE(ref.is_discarded());
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(why, wanted);
  }
}

TEST(SceneLoaderJson, EveryShippedJsonFileReadsAsTheFullParserReadsIt) {
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(BUS_DEFAULT_ASSET_DIR)) {
    if (e.path().extension() != ".json") continue;
    SCOPED_TRACE(e.path().string());
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    const Json got = eng::parseSceneJson(ss.str(), &why);
    ASSERT_FALSE(got.is_discarded()) << why;
    EXPECT_TRUE(same(got, Json::parse(ss.str())));
    ++files;
  }
  // With a wrong or empty folder the loop body would not run and nothing would be checked; the
  // count makes that fail.
  EXPECT_GT(files, 20);
}
