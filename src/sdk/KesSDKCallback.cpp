#include "sdk/KesSDKCallback.h"

#include <cctype>
#include <climits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/World.h"
#include "sdk/FromAndroid.h"
#include "sdk/KesSDKManager.h"

namespace KesSDK {

using Json = nlohmann::json;

eng::Handle<KesSDKCallback> KesSDKCallback::_instance;

namespace {

std::string textOf(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The text with every byte that is not part of valid UTF-8 replaced by '?',
// so native text can go into log lines (which automation hands on as JSON).
std::string validUtf8(const std::string& s) {
  std::string out;
  const size_t n = s.size();
  size_t i = 0;
  bool clean = true;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= n && !(len == 2 && c < 0xC2);
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && len == 3) {
      const unsigned char d = static_cast<unsigned char>(s[i + 1]);
      ok = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0);  // overlong, surrogates
    }
    if (ok && len == 4) {
      const unsigned char d = static_cast<unsigned char>(s[i + 1]);
      ok = c <= 0xF4 && !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
    }
    if (!ok) {
      if (clean) {
        out.assign(s, 0, i);
        clean = false;
      }
      out += '?';
      ++i;
      continue;
    }
    if (!clean) out.append(s, i, len);
    i += len;
  }
  return clean ? s : out;
}

// A short, printable excerpt of an incoming text for error lines.
std::string excerpt(const std::string& s) {
  std::string cut = s.size() > 200 ? s.substr(0, 200) : s;
  std::string out = "\"";
  for (const char ch : validUtf8(cut)) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      out += '?';
    } else {
      out += ch;
    }
  }
  out += s.size() > 200 ? "\"..." : "\"";
  return out;
}

// An integer from a JSON value: a whole number or a digit string.
std::optional<int> intOf(const Json& v) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
      return static_cast<int>(u);
    }
    const auto n = v.get<long long>();
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (d >= INT_MIN && d <= INT_MAX && d == static_cast<double>(static_cast<long long>(d))) return static_cast<int>(d);
    return std::nullopt;
  }
  if (v.is_string()) return KesSDKCallback::readInt(v.get<std::string>());
  return std::nullopt;
}

// Calls the current interface's slot, through a copy of the handler: a handler
// may replace its own slot while it runs.
template <class Slot, class... A>
void callSlot(Slot KesSDKInterface::*slot, A&&... args) {
  KesSDKInterface* i = KesSDKManager::_kesSDKInterface();
  if (!i) return;
  Slot handler = i->*slot;
  if (handler) handler(std::forward<A>(args)...);
}

}  // namespace

KesSDKCallback* KesSDKCallback::InitCallback() {
  if (!_instance) {
    eng::GameObject* go = eng::World::create("KesReceive");
    if (!go) {
      eng::Log::error("KesSDKCallback: there is no running scene to put the receiver in");
      return nullptr;
    }
    _instance = eng::Handle<KesSDKCallback>(go->addComponent<KesSDKCallback>());
    eng::World::keepAcrossLoads(go);
  }
  return _instance.get();
}

std::optional<int> KesSDKCallback::readInt(const std::string& raw) {
  const std::string t = trim(raw);
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  if (i >= t.size()) return std::nullopt;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + (t[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<bool> KesSDKCallback::readBool(const std::string& raw) {
  std::string t = trim(raw);
  for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

std::optional<AdParams> KesSDKCallback::parseAdParams(const std::string& msg, std::string* why) {
  std::string bad;
  Json j = eng::parseJsonBounded(msg, &bad);
  if (j.is_discarded() || !j.is_object()) {
    if (why) *why = "the ad report is not a JSON object" + (bad.empty() ? std::string() : ": " + bad);
    return std::nullopt;
  }
  for (const char* m : {"adCode", "adSource", "adType", "adStatus", "error"})
    if (!j.contains(m)) {
      if (why) *why = std::string("the ad report has no member \"") + m + "\"";
      return std::nullopt;
    }
  AdParams p;
  p.platform = "android";
  if (!j["adCode"].is_null()) p.adCode = textOf(j["adCode"]);
  int AdParams::*ints[] = {&AdParams::adSource, &AdParams::adType, &AdParams::adStatus};
  const char* names[] = {"adSource", "adType", "adStatus"};
  for (int k = 0; k < 3; ++k) {
    const Json& v = j[names[k]];
    if (v.is_null()) continue;
    auto n = intOf(v);
    if (!n) {
      if (why) *why = std::string("the ad report's ") + names[k] + " is not an integer: " + textOf(v);
      return std::nullopt;
    }
    p.*ints[k] = *n;
  }
  if (!j["error"].is_null()) p.msg = textOf(j["error"]);
  return p;
}

void KesSDKCallback::recieveMessageFromAndroid(const std::string& data) {
  // Anything that does not start like an object is refused before parsing.
  const size_t first = data.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || data[first] != '{') {
    eng::Log::error("native message dropped: not a JSON object: " + excerpt(data));
    return;
  }
  std::string bad;
  Json j = eng::parseJsonBounded(data, &bad);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::error("native message dropped: not a JSON object" + (bad.empty() ? "" : " (" + bad + ")") + ": " +
                    excerpt(data));
    return;
  }
  if (!j.contains("type") || !j.contains("msg")) {
    eng::Log::error("native message dropped: it needs the members \"type\" and \"msg\": " + excerpt(data));
    return;
  }
  auto type = intOf(j["type"]);
  if (!type) {
    eng::Log::error("native message dropped: its type is not an integer: " + excerpt(data));
    return;
  }
  // The text of msg; a non-string value is taken in its JSON form, null as empty.
  const Json& m = j["msg"];
  Dowork(*type, m.is_null() ? std::string() : textOf(m));
}

void KesSDKCallback::Dowork(int type, const std::string& msg) {
  switch (type) {
    case FromAndroid::InitSDKSuccessful:
      eng::Log::info("Host InitSDKSuccessful ================================= KEZSDK =============================== 调用成功");
      callSlot(&KesSDKInterface::OnInitSDKSuccessful);
      break;
    case FromAndroid::InitSDKFail:
      eng::Log::info("Host InitSDKFail ================================= KEZSDK =============================== 调用失败");
      callSlot(&KesSDKInterface::OnInitSDKFail);
      break;
    case FromAndroid::LoginSuccess:
      eng::Log::info("Host LoginSuccess=================================KEZSDK===============================调用成功");
      KesSDKManager::setLogin(true);
      callSlot(&KesSDKInterface::OnLoginSuccess);
      break;
    case FromAndroid::LoginFail:
      eng::Log::info("Host LoginFail====================================KEZSDK===============================调用失败");
      callSlot(&KesSDKInterface::OnLoginFail);
      break;
    case FromAndroid::Exit:
      break;
    case FromAndroid::onResult:
      callSlot(&KesSDKInterface::OnRewardVideo, msg);
      eng::Log::info("插屏关闭的回调：" + validUtf8(msg));
      callSlot(&KesSDKInterface::OnIntersClose, msg);
      break;
    case FromAndroid::onResourceResult:
      callSlot(&KesSDKInterface::OnResourceResult, msg);
      break;
    case FromAndroid::LogOut:
      KesSDKManager::setLogin(false);
      callSlot(&KesSDKInterface::OnLoginOut);
      break;
    case FromAndroid::onSwitchAccount:
      callSlot(&KesSDKInterface::OnSwitchAccount);
      break;
    case FromAndroid::getGameArchive:
      eng::Log::info("msg::::::::::存档" + validUtf8(msg));
      callSlot(&KesSDKInterface::OnGameArchiveResult, msg);
      break;
    case FromAndroid::OnSelectResult: {
      std::vector<std::string> parts;
      size_t start = 0;
      for (;;) {
        const size_t cut = msg.find('_', start);
        parts.push_back(msg.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
      }
      if (parts.size() < 2) {
        eng::Log::error("blocked-words answer dropped: expected two booleans joined by \"_\": " + excerpt(msg));
        break;
      }
      auto reqSuccess = readBool(parts[0]), isContain = readBool(parts[1]);
      if (!reqSuccess || !isContain) {
        eng::Log::error("blocked-words answer dropped: not two booleans: " + excerpt(msg));
        break;
      }
      callSlot(&KesSDKInterface::OnBlockedWordsResult, *reqSuccess, *isContain);
      break;
    }
    case FromAndroid::onAdResult: {
      eng::Log::info("KesSDK==========广告回调==========msg:" + validUtf8(msg));
      std::string why;
      auto p = parseAdParams(msg, &why);
      if (!p) {
        eng::Log::error("ad report dropped: " + why + ": " + excerpt(msg));
        break;
      }
      switch (p->adType) {
        case AdParams::AD_TYPE_SPLASH: callSlot(&KesSDKInterface::OnSplashResult, *p); break;
        case AdParams::AD_TYPE_BANNER: callSlot(&KesSDKInterface::OnBannerResult, *p); break;
        case AdParams::AD_TYPE_INTERSTITIAL: callSlot(&KesSDKInterface::OnIntersResult, *p); break;
        case AdParams::AD_TYPE_VIDEO: callSlot(&KesSDKInterface::OnVideoResult, *p); break;
        case AdParams::AD_TYPE_NATIVE: callSlot(&KesSDKInterface::OnNativeResult, *p); break;
        default: break;  // floating icon, transparent native and unknown kinds are not routed
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace KesSDK
