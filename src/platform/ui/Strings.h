// Strings: every text the player reads, in the language the player chose.
// One table per language, `assets/strings/<code>.json`: a JSON object from
// the English text (as scene files and code write it) to the text shown. The
// English table holds every text exactly as it stands, so a text missing
// from it is caught as surely as one missing from a translation. Texts built
// in code use a template with named placeholders ("Stops {done}/{total}"),
// formatted after the lookup. A text with no Latin letter in it (a number,
// "+", a name already in Chinese) needs no entry and is shown as it stands.
// Lookups that find no entry show the English text and are noted, once each
// (an error line, and missing() for tests).
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {

using TextArgs = std::vector<std::pair<std::string, std::string>>;

class StringTable {
 public:
  // Reads a table file; on a damaged or unreadable file returns false with
  // the reason in `why` and keeps what it held.
  bool load(const std::filesystem::path& file, std::string* why);
  const std::string* find(const std::string& key) const;
  const std::map<std::string, std::string>& entries() const { return map_; }

 private:
  std::map<std::string, std::string> map_;
};

class Strings {
 public:
  static constexpr const char* kEnglish = "en";
  static constexpr const char* kChinese = "zh-Hans";
  // The languages of the game, in the order a settings row lists them.
  static const std::vector<std::string>& languages();
  static bool known(const std::string& code);
  // The name of a language written in that language ("English", "简体中文").
  static std::string nameOf(const std::string& code);
  // A language code for a system locale ("zh_CN.UTF-8", "zh-Hans-CN", "en_GB",
  // "C"): zh-Hans for Chinese, en for any other language, empty when it names none.
  static std::string fromLocale(const std::string& locale);

  // Loads the table of a language (from the assets folder) and shows every
  // text in it from the next drawn frame. An unknown code or a damaged table:
  // one error line, false, and the language in use stays.
  static bool use(const std::string& code);
  static const std::string& current();  // English while none was chosen
  // Whether a table was read (or tried) since the start or the last reset;
  // until then English is in use and its table is read at the first lookup.
  static bool loaded();
  // Bumped at every change of language (cached layouts compare it).
  static unsigned version();

  // The text of `english` in the current language.
  static std::string tr(const std::string& english);
  // A template looked up and its placeholders filled.
  static std::string format(const std::string& key, const TextArgs& args);
  // The same in English, without a lookup (what the game keeps in its Text fields).
  static std::string english(const std::string& key, const TextArgs& args);
  // True when a text needs an entry (it holds a Latin letter).
  static bool needsEntry(const std::string& s);

  // Texts looked up and not found since the last clear, with their language ("zh-Hans: Play").
  static std::set<std::string> missing();
  static void clearMissing();
  // The table of a language as loaded now (tests compare the two).
  static const StringTable& table();
  // Drops the tables (back to English, loaded again on first use).
  static void reset();
};

}  // namespace eng
