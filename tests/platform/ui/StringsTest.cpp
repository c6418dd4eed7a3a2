// The string tables: the two languages hold the same texts with the same
// placeholders; lookups, templates and the texts builders write out in
// English; locales; a damaged table or an unknown language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "platform/core/Log.h"
#include "platform/ui/Strings.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> placeholders(const std::string& s) {
  std::set<std::string> out;
  static const std::regex re("\\{[a-z]+\\}");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

struct StringsTest : ::testing::Test {
  void SetUp() override {
    eng::Log::setEcho(false);
    eng::Strings::reset();
  }
  void TearDown() override { eng::Strings::reset(); }
};

TEST_F(StringsTest, BothTablesHoldEveryTextWithTheSamePlaceholders) {
  const fs::path dir = fs::path(BUS_ASSET_DIR) / "strings";
  eng::StringTable en, zh;
  std::string why;
  ASSERT_TRUE(en.load(dir / "en.json", &why)) << why;
  ASSERT_TRUE(zh.load(dir / "zh-Hans.json", &why)) << why;
  EXPECT_GT(en.entries().size(), 200u);
  for (const auto& [k, v] : en.entries()) {
    EXPECT_EQ(v, k) << "the English table holds each text as it stands";
    const std::string* t = zh.find(k);
    if (!t) {
      ADD_FAILURE() << "not in the Chinese table: " << k;
      continue;
    }
    EXPECT_EQ(placeholders(*t), placeholders(k)) << k << " -> " << *t;
    // A translation, not the English left in place (short codes and names excepted).
    const bool kept = *t == k;
    const bool mayKeep = k.size() <= 3 || k == "English";
    EXPECT_TRUE(!kept || mayKeep) << "untranslated: " << k;
  }
  for (const auto& [k, v] : zh.entries()) EXPECT_NE(en.find(k), nullptr) << "only in the Chinese table: " << k;
}

TEST_F(StringsTest, LookupsTemplatesAndBuiltTexts) {
  ASSERT_TRUE(eng::Strings::use("zh-Hans"));
  struct Case {
    std::string english, shown;
  };
  const Case cases[] = {
      {"Settings", "\xE8\xAE\xBE\xE7\xBD\xAE"},  // 设置: an entry
      {"42", "42"},                              // no letter: no entry needed
      {"+", "+"},
      // Written out in English by a level builder: found through its template,
      // the level's name translated too.
      {"Level 3: Market street", "\xE7\xAC\xAC 3 \xE5\x85\xB3\xEF\xBC\x9A\xE5\xB8\x82\xE5\x9C\xBA\xE8\xA1\x97"},
      {"Stops 2/5", "\xE7\xAB\x99\xE7\x82\xB9 2/5"},
      // The longer template wins over the shorter one that also matches.
      {"Parking level 4: Squeeze",
       "\xE5\x81\x9C\xE8\xBD\xA6\xE5\x85\xB3\xE5\x8D\xA1 "
       "4\xEF\xBC\x9A\xE8\xA7\x81\xE7\xBC\x9D\xE6\x8F\x92\xE9\x92\x88"},
      {"Parking level 4", "\xE5\x81\x9C\xE8\xBD\xA6\xE5\x85\xB3\xE5\x8D\xA1 4"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Strings::tr(c.english), c.shown) << c.english;
  EXPECT_TRUE(eng::Strings::missing().empty());

  // Unknown texts show in English and are noted once each.
  EXPECT_EQ(eng::Strings::tr("Nothing like this"), "Nothing like this");
  // A template's text with a value the table lacks is not taken half translated.
  EXPECT_EQ(eng::Strings::tr("Level 9: Nowhere"), "Level 9: Nowhere");
  EXPECT_EQ(eng::Strings::missing(),
            (std::set<std::string>{"zh-Hans: Nothing like this", "zh-Hans: Level 9: Nowhere"}));

  // A text built in code: the English form in the field, the translation shown,
  // and the language switched at once; a text written over it is looked up itself.
  eng::Text t;
  t.setText("On board {count}", {{"count", "3"}});
  EXPECT_EQ(t.text, "On board 3");
  EXPECT_EQ(t.shown(), "\xE8\xBD\xA6\xE4\xB8\x8A 3 \xE4\xBA\xBA");
  ASSERT_TRUE(eng::Strings::use("en"));
  EXPECT_EQ(t.shown(), "On board 3");
  t.text = "Paused";
  EXPECT_EQ(t.shown(), "Paused");
  ASSERT_TRUE(eng::Strings::use("zh-Hans"));
  EXPECT_EQ(t.shown(), "\xE5\xB7\xB2\xE6\x9A\x82\xE5\x81\x9C");
  t.text = "Bellemy";
  t.localize = false;  // a name
  EXPECT_EQ(t.shown(), "Bellemy");
}

TEST_F(StringsTest, LocalesNameTheirLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "zh-Hans"},
      {"zh-Hans-CN", "zh-Hans"},
      {"zh_TW", "zh-Hans"},
      {"zh", "zh-Hans"},
      {"en_GB.UTF-8", "en"},
      {"de_DE", "en"},
      {"fr", "en"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(eng::Strings::fromLocale(locale), code) << locale;
  EXPECT_EQ(eng::Strings::nameOf("en"), "English");
  EXPECT_EQ(eng::Strings::nameOf("zh-Hans"), "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87");
}

TEST_F(StringsTest, ADamagedTableOrAnUnknownLanguageChangesNothing) {
  ASSERT_TRUE(eng::Strings::use("zh-Hans"));
  const unsigned before = eng::Strings::version();
  const size_t logAt = eng::Log::size();
  EXPECT_FALSE(eng::Strings::use("fr"));
  EXPECT_FALSE(eng::Strings::use(""));
  EXPECT_EQ(eng::Strings::current(), "zh-Hans");
  EXPECT_EQ(eng::Strings::version(), before);
  EXPECT_TRUE(eng::Log::contains("texts: no language \"fr\" (en or zh-Hans); the texts stay in zh-Hans", logAt));

  const fs::path dir = fs::temp_directory_path() / ("bus-strings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Bad {
    const char* content;
    const char* says;
  };
  const Bad bad[] = {
      {"{\"Play\": \"x\",", "is not a JSON object of texts"},
      {"[\"Play\"]", "is not a JSON object of texts"},
      {"{\"Play\": 3}", "the entry \"Play\" is not a text"},
      {"{\"Quit\": \"q\", \"Play\": {\"a\": \"b\"}, \"Back\": [1]}", "the entry \"Back\" is not a text"},
      {"{\"Play\": 3, \"Quit\": ", "is not a JSON object of texts"},
      {"{\"Play\": \"x\"} {}", "is not a JSON object of texts"},
      {"{\"Play\": \"\xC0\xAF\"}", "is not a JSON object of texts"},      // no UTF-8
      {"{\"Play\": \"\xED\xA0\x80\"}", "is not a JSON object of texts"},  // a surrogate written out
      {"{\"Play\": \"tab\tin\"}", "is not a JSON object of texts"},       // a raw control character
      {"{\"Play\": \"\\x\"}", "is not a JSON object of texts"},           // no such escape
      {"{\"Play\": \"\\ud800\"}", "is not a JSON object of texts"},       // half a pair
      {"", "is not a JSON object of texts"},
  };
  for (const Bad& b : bad) {
    std::ofstream(dir / "t.json") << b.content;
    eng::StringTable t;
    ASSERT_TRUE(t.load(fs::path(BUS_ASSET_DIR) / "strings" / "en.json", nullptr));
    const size_t n = t.entries().size();
    std::string why;
    EXPECT_FALSE(t.load(dir / "t.json", &why)) << b.content;
    EXPECT_NE(why.find(b.says), std::string::npos) << why;
    EXPECT_EQ(t.entries().size(), n) << "the table keeps what it held";
  }
  // What a table may hold besides plain texts reads as any JSON reader reads it.
  const std::pair<const char*, std::map<std::string, std::string>> good[] = {
      {"{}", {}},
      {" \r\n\t{ \"Play\" : \"\xE5\xBC\x80\xE5\xA7\x8B\" , \"Quit\":\"\xF0\x9F\x9A\x8C\" }\n",
       {{"Play", "\xE5\xBC\x80\xE5\xA7\x8B"}, {"Quit", "\xF0\x9F\x9A\x8C"}}},
      {"{\"a\\\"b\\\\c\\/d\": \"\\b\\f\\n\\r\\t\"}", {{"a\"b\\c/d", "\b\f\n\r\t"}}},
      {"{\"Caf\\u00e9\": \"\\ud83d\\ude8c\"}", {{"Caf\xC3\xA9", "\xF0\x9F\x9A\x8C"}}},
      {"\xEF\xBB\xBF{\"Play\": \"x\"}", {{"Play", "x"}}},                                       // a byte order mark
      {"{\"Quit\": \"q\", \"Play\": \"1\", \"Play\": \"2\"}", {{"Play", "2"}, {"Quit", "q"}}},  // the last wins
      {"{\"Play\": 3, \"Play\": \"p\"}", {{"Play", "p"}}},
  };
  for (const auto& [content, entries] : good) {
    std::ofstream(dir / "t.json", std::ios::binary) << content;
    eng::StringTable t;
    std::string why;
    ASSERT_TRUE(t.load(dir / "t.json", &why)) << content << ": " << why;
    EXPECT_EQ(t.entries(), entries) << content;
  }

  std::string why;
  EXPECT_FALSE(eng::StringTable().load(dir / "absent.json", &why));
  EXPECT_NE(why.find("cannot read"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
