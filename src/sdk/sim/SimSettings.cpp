/*
 * Turns JSON or command-line text into simulator settings and back, all or nothing. applyText
 * reduces both of its text forms to one JSON object and hands it to apply, which looks up each
 * member in a table of setters keyed by field name. A setter checks type and range and writes into
 * a working copy, which replaces the settings only once the last member has passed. toJson writes
 * the same names, so its result can be fed back through apply.
 */
#include "sdk/sim/SimSettings.h"

#include <functional>
#include <map>

#include "platform/core/JsonDepth.h"

namespace eng {
namespace {

using Json = nlohmann::json;
using Setter = std::function<bool(SimSettings&, const Json&)>;

// The member pointer picks the field, so one check serves all the true/false settings. The numbers
// 0 and 1 are refused, so "video=1" on the command line fails.
Setter boolean(bool SimSettings::*m) {
  return [m](SimSettings& s, const Json& v) {
    if (!v.is_boolean()) return false;
    s.*m = v.get<bool>();
    return true;
  };
}
// Whole numbers pass as well as fractions, and both limits are allowed.
Setter seconds(double SimSettings::*m) {
  return [m](SimSettings& s, const Json& v) {
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 86400) return false;
    s.*m = v.get<double>();
    return true;
  };
}
// The range is checked as long long before narrowing to int, so 3000000000 is refused instead of
// wrapping. 3.0 counts as a float and is refused too.
Setter integer(int SimSettings::*m) {
  return [m](SimSettings& s, const Json& v) {
    if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX) return false;
    s.*m = v.get<int>();
    return true;
  };
}

// Built at the first call and shared afterwards. Each entry pairs the setter with the wording
// apply puts after "expects", so a changed range must be changed in both. A new field needs an
// entry here and one in toJson.
const std::map<std::string, std::pair<Setter, const char*>>& setters() {
  static const std::map<std::string, std::pair<Setter, const char*>> t = {
      {"init", {boolean(&SimSettings::init), "true or false"}},
      {"initDelay", {seconds(&SimSettings::initDelay), "seconds (0 to 86400)"}},
      {"login", {boolean(&SimSettings::login), "true or false"}},
      {"loginDelay", {seconds(&SimSettings::loginDelay), "seconds (0 to 86400)"}},
      {"video", {boolean(&SimSettings::video), "true or false"}},
      {"hiddenVideo", {boolean(&SimSettings::hiddenVideo), "true or false"}},
      {"inters", {boolean(&SimSettings::inters), "true or false"}},
      {"nativeInters", {boolean(&SimSettings::nativeInters), "true or false"}},
      {"bigNative", {boolean(&SimSettings::bigNative), "true or false"}},
      {"banner", {boolean(&SimSettings::banner), "true or false"}},
      {"splash", {boolean(&SimSettings::splash), "true or false"}},
      {"floatIcon", {boolean(&SimSettings::floatIcon), "true or false"}},
      {"nativeLucency", {boolean(&SimSettings::nativeLucency), "true or false"}},
      {"videoSeconds", {seconds(&SimSettings::videoSeconds), "seconds (0 to 86400)"}},
      {"splashSeconds", {seconds(&SimSettings::splashSeconds), "seconds (0 to 86400)"}},
      {"intersSeconds", {seconds(&SimSettings::intersSeconds), "seconds (0 to 86400)"}},
      {"intersInterval", {seconds(&SimSettings::intersInterval), "seconds (0 to 86400)"}},
      {"answerDelay", {seconds(&SimSettings::answerDelay), "seconds (0 to 86400)"}},
      {"supportExit", {boolean(&SimSettings::supportExit), "true or false"}},
      {"singleGame", {boolean(&SimSettings::singleGame), "true or false"}},
      {"customSwitch", {boolean(&SimSettings::customSwitch), "true or false"}},
      {"channelValue", {integer(&SimSettings::channelValue), "a whole number"}},
      {"wordsOk", {boolean(&SimSettings::wordsOk), "true or false"}},
      {"blockedWords",
       {[](SimSettings& s, const Json& v) {
          if (!v.is_array()) return false;
          std::vector<std::string> words;
          for (const auto& w : v) {
            if (!w.is_string()) return false;
            // An empty word is dropped, because it is contained in every text and would block them
            // all.
            if (!w.get<std::string>().empty()) words.push_back(w.get<std::string>());
          }
          // The new list replaces the old one and is not added to it; an empty array clears it.
          s.blockedWords = std::move(words);
          return true;
        },
        "an array of strings"}},
  };
  return t;
}

}  // namespace

Json SimSettings::toJson() const {
  return Json{{"init", init},
              {"initDelay", initDelay},
              {"login", login},
              {"loginDelay", loginDelay},
              {"video", video},
              {"hiddenVideo", hiddenVideo},
              {"inters", inters},
              {"nativeInters", nativeInters},
              {"bigNative", bigNative},
              {"banner", banner},
              {"splash", splash},
              {"floatIcon", floatIcon},
              {"nativeLucency", nativeLucency},
              {"videoSeconds", videoSeconds},
              {"splashSeconds", splashSeconds},
              {"intersSeconds", intersSeconds},
              {"intersInterval", intersInterval},
              {"answerDelay", answerDelay},
              {"supportExit", supportExit},
              {"singleGame", singleGame},
              {"customSwitch", customSwitch},
              {"channelValue", channelValue},
              {"wordsOk", wordsOk},
              {"blockedWords", blockedWords}};
}

bool SimSettings::apply(const Json& j, std::string* why) {
  if (!j.is_object()) {
    if (why) *why = "simulated SDK settings must be a JSON object, got " + j.dump();
    return false;
  }
  // Work on a copy, so that a bad member found after good ones leaves the current settings
  // untouched.
  SimSettings next = *this;
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto s = setters().find(it.key());
    if (s == setters().end()) {
      if (why) *why = "unknown simulated SDK setting \"" + it.key() + "\"";
      return false;
    }
    if (!s->second.first(next, it.value())) {
      if (why)
        *why = "simulated SDK setting " + it.key() + " expects " + s->second.second + ", got " + it.value().dump();
      return false;
    }
  }
  *this = std::move(next);
  return true;
}

bool SimSettings::applyText(const std::string& text, std::string* why) {
  std::string bad;
  Json j = parseJsonBounded(text, &bad);
  if (!j.is_discarded() && j.is_object()) return apply(j, why);
  // Text nested too deeply gets the parser's own reason here; split at commas it would only yield
  // a misleading key=value message.
  if (jsonNesting(text) > kMaxJsonDepth) {
    if (why) *why = "simulated SDK settings " + bad;
    return false;
  }
  j = Json::object();
  size_t pos = 0;
  // With no comma left, end is the text's size and pos becomes one more, which ends the loop.
  // Empty text therefore gives an empty object, which changes nothing and succeeds.
  while (pos <= text.size()) {
    size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(pos, end - pos);
    pos = end + 1;
    if (item.empty()) continue;
    // Only the first '=' splits, so a value may contain others but never a comma.
    size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0) {
      if (why) *why = "simulated SDK setting \"" + item + "\" is not key=value";
      return false;
    }
    std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    Json v = parseJsonBounded(value);
    // A repeated key keeps its last value.
    j[key] = v.is_discarded() ? Json(value) : v;
  }
  return apply(j, why);
}

}  // namespace eng
