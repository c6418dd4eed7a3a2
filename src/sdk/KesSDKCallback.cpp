#include "sdk/KesSDKCallback.h"

#include <cctype>
#include <climits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "sdk/FlatJson.h"
#include "sdk/FromAndroid.h"
#include "sdk/KesSDKManager.h"
#include "sdk/RegistryExtras.h"
#include "sdk/WireCodes.h"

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

// Appends the text to `out` with every byte that is not part of valid UTF-8
// replaced by '?', so native text can go into log lines (which automation hands
// on as JSON).
void appendValidUtf8(std::string& out, const std::string& s) {
  const size_t n = s.size();
  size_t i = 0, clean = 0;  // s[clean, i) is valid and not yet copied
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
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
      out.append(s, clean, i - clean);
      out += '?';
      clean = ++i;
      continue;
    }
    i += len;
  }
  out.append(s, clean, n - clean);
}

std::string validUtf8(const std::string& s) {
  std::string out;
  appendValidUtf8(out, s);
  return out;
}

// An information line: a fixed text followed by native text, of which a long
// one shows its first few hundred bytes and its length.
constexpr size_t kShownNative = 300;
void logWith(const char* prefix, const std::string& text) {
  std::string line = prefix;
  appendValidUtf8(line, text.size() > kShownNative ? eng::Log::clip(text, kShownNative) : text);
  eng::Log::info(std::move(line));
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
  out += s.size() > 200 ? "\"... (" + std::to_string(s.size()) + " bytes)" : "\"";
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
    eng::GameObject* go = eng::World::create(wire::kReceiver);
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

// An ad report read in one pass when it is the usual flat object with every
// member readable; nothing otherwise (the full parser then says what is wrong).
static std::optional<AdParams> quickAdParams(const std::string& msg) {
  static const char* const kNames[] = {"adCode", "adSource", "adType", "adStatus", "error"};
  FlatValue v[5];
  if (!readFlatObject(msg, kNames, v, 5)) return std::nullopt;
  for (const FlatValue& x : v)
    if (x.kind == FlatValue::Kind::Missing) return std::nullopt;
  AdParams p;
  p.platform = "android";
  // adCode and error: a string as it is, an integer or boolean in its text form.
  auto takeText = [](FlatValue& x, std::optional<std::string>& to) {
    if (x.kind == FlatValue::Kind::Null) return true;
    if (x.kind == FlatValue::Kind::String) {
      to = std::move(x.s);
      return true;
    }
    auto t = x.toText();
    if (t) to = std::move(*t);
    return t.has_value();
  };
  if (!takeText(v[0], p.adCode) || !takeText(v[4], p.msg)) return std::nullopt;
  int AdParams::*ints[] = {&AdParams::adSource, &AdParams::adType, &AdParams::adStatus};
  for (int k = 0; k < 3; ++k) {
    if (v[k + 1].kind == FlatValue::Kind::Null) continue;
    auto n = v[k + 1].toInt();
    if (!n) return std::nullopt;
    p.*ints[k] = *n;
  }
  return p;
}

std::optional<AdParams> KesSDKCallback::parseAdParams(const std::string& msg, std::string* why) {
  if (auto quick = quickAdParams(msg)) return quick;
  std::string bad;
  const Json j = eng::parseJsonBounded(msg, &bad);
  if (j.is_discarded() || !j.is_object()) {
    if (why) *why = "the ad report is not a JSON object" + (bad.empty() ? std::string() : ": " + bad);
    return std::nullopt;
  }
  // Each member looked up once.
  static const char* const kNames[] = {"adCode", "adSource", "adType", "adStatus", "error"};
  const Json* v[5];
  for (int k = 0; k < 5; ++k) {
    auto it = j.find(kNames[k]);
    if (it == j.end()) {
      if (why) *why = std::string("the ad report has no member \"") + kNames[k] + "\"";
      return std::nullopt;
    }
    v[k] = &*it;
  }
  AdParams p;
  p.platform = "android";
  if (!v[0]->is_null()) p.adCode = textOf(*v[0]);
  int AdParams::*ints[] = {&AdParams::adSource, &AdParams::adType, &AdParams::adStatus};
  for (int k = 0; k < 3; ++k) {
    const Json& n = *v[k + 1];
    if (n.is_null()) continue;
    auto i = intOf(n);
    if (!i) {
      if (why) *why = std::string("the ad report's ") + kNames[k + 1] + " is not an integer: " + textOf(n);
      return std::nullopt;
    }
    p.*ints[k] = *i;
  }
  if (!v[4]->is_null()) p.msg = textOf(*v[4]);
  return p;
}

void KesSDKCallback::recieveMessageFromAndroid(const std::string& data) {
  // Anything that does not start like an object is refused before parsing.
  const size_t first = data.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || data[first] != '{') {
    eng::Log::error("native message dropped: not a JSON object: " + excerpt(data));
    return;
  }
  // The usual message, a flat object with an integer type and a string (or
  // null) msg, is read in one pass and its text handed on without a copy.
  {
    static const char* const kNames[] = {"type", "msg"};
    FlatValue v[2];
    if (readFlatObject(data, kNames, v, 2) &&
        (v[1].kind == FlatValue::Kind::String || v[1].kind == FlatValue::Kind::Null)) {
      if (auto type = v[0].toInt()) {
        Dowork(*type, v[1].s);
        return;
      }
    }
  }
  // Anything else: the full parser, which also says what is wrong (the depth
  // check first; the one-pass reader above takes no nesting at all).
  std::string bad;
  const Json j = eng::parseJsonBounded(data, &bad);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::error("native message dropped: not a JSON object" + (bad.empty() ? "" : " (" + bad + ")") + ": " +
                    excerpt(data));
    return;
  }
  const auto t = j.find("type"), m = j.find("msg");
  if (t == j.end() || m == j.end()) {
    eng::Log::error("native message dropped: it needs the members \"type\" and \"msg\": " + excerpt(data));
    return;
  }
  auto type = intOf(*t);
  if (!type) {
    eng::Log::error("native message dropped: its type is not an integer: " + excerpt(data));
    return;
  }
  // The text of msg, handed on where it lies in the parsed envelope; a
  // non-string value is taken in its JSON form, null as empty.
  if (m->is_string()) Dowork(*type, m->get_ref<const std::string&>());
  else Dowork(*type, m->is_null() ? std::string() : textOf(*m));
}

void KesSDKCallback::Dowork(int type, const std::string& msg) {
  switch (type) {
    case FromAndroid::InitSDKSuccessful:
      eng::Log::info(
          "Host InitSDKSuccessful ================================= KEZSDK =============================== 调用成功");
      callSlot(&KesSDKInterface::OnInitSDKSuccessful);
      break;
    case FromAndroid::InitSDKFail:
      eng::Log::info(
          "Host InitSDKFail ================================= KEZSDK =============================== 调用失败");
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
    case FromAndroid::Exit: break;
    case FromAndroid::onResult:
      callSlot(&KesSDKInterface::OnRewardVideo, msg);
      logWith("插屏关闭的回调：", msg);
      callSlot(&KesSDKInterface::OnIntersClose, msg);
      break;
    case FromAndroid::onResourceResult: callSlot(&KesSDKInterface::OnResourceResult, msg); break;
    case FromAndroid::LogOut:
      KesSDKManager::setLogin(false);
      callSlot(&KesSDKInterface::OnLoginOut);
      break;
    case FromAndroid::onSwitchAccount: callSlot(&KesSDKInterface::OnSwitchAccount); break;
    case FromAndroid::getGameArchive:
      logWith("msg::::::::::存档", msg);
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
      logWith("KesSDK==========广告回调==========msg:", msg);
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
    default: break;
  }
}

void KesSDKCallback::bind(eng::Registry& reg) {
  reg.type<KesSDKCallback>("KesSDKCallback")
      .method(KesSDK::wire::kReceiverMethod, &KesSDKCallback::recieveMessageFromAndroid);
  KesSDK::sdkreg::readOnlyStatic(reg, "KesSDKCallback._instance", &KesSDKCallback::_instance);
}

}  // namespace KesSDK
