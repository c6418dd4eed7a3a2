// The game's texts in the player's language: the table files of
// assets/strings, read once and kept, and the lookups the screens make.
//
// Sections:
//   reading a table   PlainTableReader, TableReader, StringTable::load, find
//   patterns          text templates found in a text written out in English
//   the one table     State, tableFile, fill
//   Strings           languages, use, current, tr, missing, reset
#include "platform/ui/Strings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace eng {

namespace {

// An entry into a table being read: the files are sorted, so each goes at the
// end of the map; of two entries with one key the last wins.
void putText(std::map<std::string, std::string>& map, std::string&& key, std::string&& text) {
  if (map.empty() || std::prev(map.end())->first < key) map.emplace_hint(map.end(), std::move(key), std::move(text));
  else map[std::move(key)] = std::move(text);
}

// The table files as they are written: one object of plain texts, raw UTF-8,
// no \u escapes. Read by hand, a few instructions a byte; anything else (a
// damaged file, a value that is no text, a \u escape, a byte order mark) makes
// it give up, and the full JSON parser below reads the file and gives the verdict.
class PlainTableReader {
 public:
  explicit PlainTableReader(const std::string& text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

  bool read(std::map<std::string, std::string>& map) {
    space();
    if (!take('{')) return false;
    space();
    if (take('}')) return done();
    for (;;) {
      std::string key, text;
      if (!string(key)) return false;
      space();
      if (!take(':')) return false;
      space();
      if (!string(text)) return false;
      putText(map, std::move(key), std::move(text));
      space();
      if (take('}')) return done();
      if (!take(',')) return false;
      space();
    }
  }

 private:
  const unsigned char* p_;
  const unsigned char* end_;

  void space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool take(unsigned char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool done() {
    space();
    return p_ == end_;
  }
  static bool tail(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) { return c >= lo && c <= hi; }
  // The length of the well-formed UTF-8 sequence at p_ (0: none).
  size_t utf8() const {
    const size_t left = static_cast<size_t>(end_ - p_);
    const unsigned char c = p_[0];
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && tail(p_[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
      if (left < 3 || !tail(p_[2])) return 0;
      const bool ok = c == 0xE0 ? tail(p_[1], 0xA0) : c == 0xED ? tail(p_[1], 0x80, 0x9F) : tail(p_[1]);
      return ok ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
      if (left < 4 || !tail(p_[2]) || !tail(p_[3])) return 0;
      const bool ok = c == 0xF0 ? tail(p_[1], 0x90) : c == 0xF4 ? tail(p_[1], 0x80, 0x8F) : tail(p_[1]);
      return ok ? 4 : 0;
    }
    return 0;
  }
  bool string(std::string& out) {
    if (!take('"')) return false;
    for (;;) {
      const unsigned char* run = p_;
      while (p_ < end_ && *p_ >= 0x20 && *p_ < 0x80 && *p_ != '"' && *p_ != '\\') ++p_;
      out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p_ - run));
      if (p_ == end_ || *p_ < 0x20) return false;
      if (*p_ == '"') {
        ++p_;
        return true;
      }
      if (*p_ == '\\') {
        if (end_ - p_ < 2) return false;
        char c;
        switch (p_[1]) {
          case '"': c = '"'; break;
          case '\\': c = '\\'; break;
          case '/': c = '/'; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'n': c = '\n'; break;
          case 'r': c = '\r'; break;
          case 't': c = '\t'; break;
          default: return false;  // \u and anything else: the full parser
        }
        out += c;
        p_ += 2;
        continue;
      }
      const size_t n = utf8();
      if (n == 0) return false;
      out.append(reinterpret_cast<const char*>(p_), n);
      p_ += n;
    }
  }
};

// Reads a table straight into its map while the parser goes through the file:
// no tree of JSON values is built, and every key and text is moved from the
// parser into the map. What it keeps is what a parsed tree would give: the
// last of two entries with one key wins, and of the entries that are no text
// the first in the table's order is named.
class TableReader {
 public:
  using json = nlohmann::json;
  std::map<std::string, std::string> map;
  std::set<std::string> notTexts;
  bool notObject = false;

  bool null() { return scalar(); }
  bool boolean(bool) { return scalar(); }
  bool number_integer(json::number_integer_t) { return scalar(); }
  bool number_unsigned(json::number_unsigned_t) { return scalar(); }
  bool number_float(json::number_float_t, const json::string_t&) { return scalar(); }
  bool binary(json::binary_t&) { return scalar(); }
  bool string(json::string_t& v) {
    if (depth_ == 0) return top();
    if (depth_ == 1) text(std::move(v));
    return true;
  }
  bool key(json::string_t& k) {
    if (depth_ == 1) key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) { return open(); }
  bool start_array(std::size_t) {
    if (depth_ == 0) return top();
    return open();
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  int depth_ = 0;
  std::string key_;

  bool top() {
    notObject = true;
    return false;
  }
  bool scalar() {
    if (depth_ == 0) return top();
    if (depth_ == 1) notText();
    return true;
  }
  bool open() {
    if (depth_ == 1) notText();
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
  void text(std::string&& v) {
    if (!notTexts.empty()) notTexts.erase(key_);
    putText(map, std::move(key_), std::move(v));
  }
  void notText() {
    map.erase(key_);
    notTexts.insert(key_);
  }
};

bool readWhole(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size));
}

}  // namespace

bool StringTable::load(const std::filesystem::path& file, std::string* why) {
  std::string text;
  if (!readWhole(file, text)) {
    if (why) *why = "cannot read " + file.string();
    return false;
  }
  std::map<std::string, std::string> plain;
  if (PlainTableReader(text).read(plain)) {
    map_ = std::move(plain);
    return true;
  }
  TableReader r;
  const bool parsed = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &r);
  if (!parsed || r.notObject) {
    if (why) *why = file.string() + " is not a JSON object of texts";
    return false;
  }
  if (!r.notTexts.empty()) {
    if (why) *why = file.string() + ": the entry \"" + *r.notTexts.begin() + "\" is not a text";
    return false;
  }
  map_ = std::move(r.map);
  return true;
}

const std::string* StringTable::find(const std::string& key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

namespace {

// A template of the table ("Level {n}: {title}") as a pattern that finds its
// placeholders' values in a text a builder wrote out in English.
struct Pattern {
  std::string key;
  std::vector<std::string> literals;  // the text around the placeholders: one more than names
  std::vector<std::string> names;
};

std::vector<Pattern> patternsOf(const StringTable& t) {
  std::vector<Pattern> out;
  for (const auto& [key, value] : t.entries()) {
    (void)value;
    Pattern p;
    p.key = key;
    size_t at = 0;
    std::string lit;
    while (at < key.size()) {
      const size_t open = key.find('{', at);
      const size_t close = open == std::string::npos ? std::string::npos : key.find('}', open);
      if (close == std::string::npos) {
        lit += key.substr(at);
        break;
      }
      lit += key.substr(at, open - at);
      p.literals.push_back(lit);
      lit.clear();
      p.names.push_back(key.substr(open + 1, close - open - 1));
      at = close + 1;
    }
    p.literals.push_back(lit);
    if (!p.names.empty()) out.push_back(std::move(p));
  }
  // The most literal text first: "Parking level {n}: {name}" before "Parking level {n}".
  std::stable_sort(out.begin(), out.end(), [](const Pattern& a, const Pattern& b) {
    size_t la = 0, lb = 0;
    for (const auto& l : a.literals) la += l.size();
    for (const auto& l : b.literals) lb += l.size();
    return la > lb;
  });
  return out;
}

// The placeholders' values when `text` is the template filled in (each value
// non-empty, the first way that fits from the left).
bool matchPattern(const Pattern& p, const std::string& text, TextArgs& args) {
  const std::string& first = p.literals.front();
  if (text.compare(0, first.size(), first) != 0) return false;
  size_t at = first.size();
  args.clear();
  for (size_t k = 0; k < p.names.size(); ++k) {
    const std::string& next = p.literals[k + 1];
    size_t end;
    if (k + 1 == p.names.size()) {
      if (text.size() < at + next.size() + 1 || text.compare(text.size() - next.size(), next.size(), next) != 0)
        return false;
      end = text.size() - next.size();
    } else {
      if (next.empty()) return false;  // two placeholders side by side cannot be told apart
      end = text.find(next, at + 1);
      if (end == std::string::npos) return false;
    }
    if (end <= at) return false;
    args.emplace_back(p.names[k], text.substr(at, end - at));
    at = end + next.size();
  }
  return true;
}

struct State {
  std::mutex m;
  std::string code;  // empty: nothing loaded yet
  StringTable table;
  std::vector<Pattern> patterns;  // made at the first text not in the table
  bool patternsMade = false;
  std::map<std::string, std::string> matched;  // texts found through a pattern
  std::set<std::string> missing;
  unsigned version = 1;
};

State& state() {
  static State s;
  return s;
}

std::filesystem::path tableFile(const std::string& code) {
  const Runtime* rt = Runtime::current();
  const std::filesystem::path assets = rt ? rt->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR);
  return assets / "strings" / (code + ".json");
}

// Loads English when nothing was chosen yet (the lock is held).
void ensureLoaded(State& s) {
  if (!s.code.empty()) return;
  s.code = Strings::kEnglish;
  std::string why;
  if (!s.table.load(tableFile(s.code), &why)) Log::error("texts: " + why + "; the texts show as written");
  s.patterns.clear();
  s.patternsMade = false;
}

std::string fill(std::string t, const TextArgs& args) {
  for (const auto& [name, value] : args) {
    const std::string mark = "{" + name + "}";
    for (size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at + value.size()))
      t.replace(at, mark.size(), value);
  }
  return t;
}

}  // namespace

const std::vector<std::string>& Strings::languages() {
  static const std::vector<std::string> all = {kEnglish, kChinese};
  return all;
}

bool Strings::known(const std::string& code) {
  for (const auto& l : languages())
    if (l == code) return true;
  return false;
}

std::string Strings::nameOf(const std::string& code) {
  if (code == kEnglish) return "English";
  if (code == kChinese) return "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87";  // 简体中文
  return code;
}

std::string Strings::fromLocale(const std::string& locale) {
  std::string lang;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lang.empty() || lang == "c" || lang == "posix") return "";
  return lang == "zh" ? kChinese : kEnglish;
}

bool Strings::use(const std::string& code) {
  if (!known(code)) {
    Log::error("texts: no language \"" + code + "\" (en or zh-Hans); the texts stay in " + current());
    return false;
  }
  StringTable t;
  std::string why;
  if (!t.load(tableFile(code), &why)) {
    Log::error("texts: " + why + "; the texts stay in " + current());
    return false;
  }
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.code != code) Log::info("texts: " + code);
  s.code = code;
  s.table = std::move(t);
  s.patterns.clear();
  s.patternsMade = false;
  s.matched.clear();
  ++s.version;
  return true;
}

const std::string& Strings::current() {
  // English until a language is chosen; its table is read at its first use.
  static const std::string english = kEnglish;
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  return s.code.empty() ? english : s.code;
}

bool Strings::loaded() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  return !s.code.empty();
}

unsigned Strings::version() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  return s.version;
}

bool Strings::needsEntry(const std::string& text) {
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

std::string Strings::tr(const std::string& english) {
  if (!needsEntry(english)) return english;
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  ensureLoaded(s);
  if (const std::string* t = s.table.find(english)) return *t;
  if (auto it = s.matched.find(english); it != s.matched.end()) return it->second;
  // A text a builder wrote from a template: the template's translation, with
  // the values (a level's name, a number) in the language too.
  if (!s.patternsMade) {
    s.patterns = patternsOf(s.table);
    s.patternsMade = true;
  }
  TextArgs args;
  for (const Pattern& p : s.patterns)
    if (matchPattern(p, english, args)) {
      // Every value a number or a text of the table; else this is not the template's text.
      bool known = true;
      for (auto& a : args) {
        if (const std::string* v = s.table.find(a.second)) a.second = *v;
        else if (Strings::needsEntry(a.second)) known = false;
      }
      if (!known) continue;
      std::string out = fill(*s.table.find(p.key), args);
      if (s.matched.size() > 4096) s.matched.clear();
      s.matched[english] = out;
      return out;
    }
  if (s.missing.insert(s.code + ": " + english).second)
    Log::error("texts: \"" + english + "\" is missing from the " + s.code + " table");
  if (s.matched.size() > 4096) s.matched.clear();
  s.matched[english] = english;  // the next frames skip the search
  return english;
}

std::string Strings::format(const std::string& key, const TextArgs& args) { return fill(tr(key), args); }

std::string Strings::english(const std::string& key, const TextArgs& args) { return fill(key, args); }

std::set<std::string> Strings::missing() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  return s.missing;
}

void Strings::clearMissing() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  s.missing.clear();
  s.matched.clear();  // misses are noted again
}

const StringTable& Strings::table() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  ensureLoaded(s);
  return s.table;
}

void Strings::reset() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  s.code.clear();
  s.table = StringTable();
  s.patterns.clear();
  s.patternsMade = false;
  s.matched.clear();
  s.missing.clear();
  ++s.version;
}

}  // namespace eng
