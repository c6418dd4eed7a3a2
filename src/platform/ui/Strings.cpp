#include "platform/ui/Strings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace eng {

bool StringTable::load(const std::filesystem::path& file, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot read " + file.string();
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (why) *why = file.string() + " is not a JSON object of texts";
    return false;
  }
  std::map<std::string, std::string> m;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string()) {
      if (why) *why = file.string() + ": the entry \"" + it.key() + "\" is not a text";
      return false;
    }
    m[it.key()] = it.value().get<std::string>();
  }
  map_ = std::move(m);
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
  std::vector<Pattern> patterns;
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
  s.patterns = patternsOf(s.table);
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
  s.patterns = patternsOf(s.table);
  s.matched.clear();
  ++s.version;
  return true;
}

const std::string& Strings::current() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  ensureLoaded(s);
  return s.code;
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
  s.matched.clear();
  s.missing.clear();
  ++s.version;
}

}  // namespace eng
