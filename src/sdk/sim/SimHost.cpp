// SimHost: the desktop stand-in for the native host.
//
// Sections:
//   helpers          lower-casing, reading a position from a message
//   life             making and stopping the host, the end-of-frame ticker
//   worker           the worker thread, queued events, send and report
//   the activity     calls from the game, ad readiness
//   messages         handleMessage, corner panels, full-screen ads opening and closing
//   player and tools perform, finishing videos, closing, exit dialog, pointer,
//                    settings and configure
//   on screen        state, the slots and widgets the window draws, draw
#include "sdk/sim/SimHost.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/graphics/Overlay.h"
#include "platform/host/Host.h"
#include "sdk/AdParams.h"
#include "sdk/FromAndroid.h"
#include "sdk/SendAndroid.h"
#include "sdk/WireCodes.h"

namespace eng {

using Json = nlohmann::json;

namespace {

// The protocol, from the SDK layer's one table of it (sdk/WireCodes.h):
// FromGame are the codes the game sends, ToGame those it receives.
using FromGame = KesSDK::SendAndroid;
using ToGame = KesSDK::FromAndroid;
using Ad = KesSDK::AdParams;

// Raw, non-owning pointer to the host in use. It is atomic, so current() may be read from another
// thread while setCurrent() or the destructor changes it.
std::atomic<SimHost*> g_current{nullptr};

// The replace handler swaps invalid UTF-8 for a replacement character. The default handler would
// throw, and a bad string from the game could then abort an answer halfway.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which bytes above 127 have where char is signed.
std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// {"PosX": x, "PosY": y} as the game sends it; false when malformed.
bool readPos(const std::string& msg, float& x, float& y) {
  Json j = parseJsonBounded(msg);
  if (j.is_discarded() || !j.is_object() || !j.contains("PosX") || !j.contains("PosY") || !j["PosX"].is_number() ||
      !j["PosY"].is_number())
    return false;
  // Positions are fractions of the screen, so 1.4 becomes 1 and -0.2 becomes 0. On a false return
  // x and y are left as they were.
  x = std::clamp(j["PosX"].get<float>(), 0.f, 1.f);
  y = std::clamp(j["PosY"].get<float>(), 0.f, 1.f);
  return true;
}

}  // namespace

// ------------------------------------------------------------------ life

SimHost::SimHost(SimSettings settings, std::filesystem::path dataDir, std::function<double()> clock)
    : clock_(clock ? std::move(clock) : std::function<double()>([] { return Time::realTime(); })),
      settings_(std::move(settings)),
      archive_(std::move(dataDir)) {
  // The ticker keeps this address, so the host must stay where it was built for as long as the
  // ticker can fire.
  subsystem_.host = this;
  const double start = clock_();
  target_ = now_ = start;
  // The start-up result is copied here and captured by value, so a later configure() cannot change
  // an answer that is already queued.
  const bool initOk = settings_.init;
  enqueue(start + settings_.initDelay, [this, initOk] {
    send(initOk ? ToGame::InitSDKSuccessful : ToGame::InitSDKFail, initOk ? "" : "simulated SDK start-up failed");
  });
  Log::info("simulated SDK started");  // its worker starts with the first work that is due
}

// The worker is stopped first because its queued events use this object. The global pointer is
// cleared only if it still names this host, so a host installed since then by setCurrent() stays
// in place.
SimHost::~SimHost() {
  stop();
  SimHost* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

void SimHost::stop() {
  {
    // The flag is set under m_ so the worker cannot check its wait condition, miss the change and
    // then sleep through the notification. The lock is released before the join because the worker
    // needs m_ to leave its loop.
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

SimHost* SimHost::current() { return g_current.load(); }
void SimHost::setCurrent(SimHost* s) { g_current.store(s); }

double SimHost::clockNow() const { return clock_(); }

// Pump comes before draw so that the frame shows the state left by the events that were due in it,
// such as an ad that has just ended.
void SimHost::Ticker::onEndFrame() {
  host->pump();
  host->draw();
}

// ------------------------------------------------------------------ worker

void SimHost::workerLoop() {
  // The worker holds m_ except while it waits, so queued events run with the lock held. They may
  // touch the state freely, but must not call methods that lock m_ themselves, such as state(),
  // settings() or pump().
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    // Comparing two counters instead of relying on the notification means a pump requested before
    // this thread first reaches the wait is still seen.
    wake_.wait(lock, [this] { return stop_ || pumpSeq_ != doneSeq_; });
    if (stop_) break;
    try {
      process(target_);
    } catch (const std::exception& e) {
      // An event that throws is already off the timeline, so it is not retried. Later events that
      // were due stay queued and run at the next pump that hands work to the worker.
      Log::error(std::string("simulated SDK failed: ") + e.what());
    }
    // Set after a failure too, otherwise the thread blocked in pump() would sit out its whole
    // timeout.
    doneSeq_ = pumpSeq_;
    done_.notify_all();
  }
  // On the way out, pending pumps are marked as answered so that nobody keeps waiting for a worker
  // that has ended.
  doneSeq_ = pumpSeq_;
  done_.notify_all();
}

// Runs the events due up to now in order of time, and in order of queuing when times are equal. An
// event may queue another; if that one is also due by now, it runs in this same loop.
void SimHost::process(double now) {
  for (;;) {
    auto it = timeline_.begin();
    if (it == timeline_.end() || it->first.first > now) break;
    // The simulated time steps to the event's own due time, so follow-up delays do not stretch
    // with the frame rate. An event due at 10.0 but run by a frame at 10.5 that schedules
    // something 1 s later gets 11.0, not 11.5.
    now_ = it->first.first;
    // The function is moved out and its entry erased before the call, because the call may add
    // entries to the timeline and may throw.
    auto fn = std::move(it->second);
    timeline_.erase(it);
    fn();
  }
  now_ = now;
}

// Brings the simulation up to the given time and blocks the caller until the worker has run what
// was due. Events thus run on the worker thread, yet their effects are in place when this returns,
// unless the wait times out or the host is stopping. The caller must not hold m_.
void SimHost::pump(double now) {
  std::unique_lock<std::mutex> lock(m_);
  if (stop_) return;
  // The target does not move backwards, even if the clock or the caller passes an earlier time.
  target_ = std::max(target_, now);
  // Nothing due by now: the worker sleeps on and the frame pays only this check.
  if (timeline_.empty() || timeline_.begin()->first.first > target_) {
    now_ = std::max(now_, target_);
    return;
  }
  // This pump takes a ticket number and waits until doneSeq_ reaches it. The worker sets doneSeq_
  // to the latest ticket, so one run can answer several waiting callers.
  ++pumpSeq_;
  const unsigned long mine = pumpSeq_;
  // The worker is made the first time there is work for it: a run that ends
  // before the SDK's start-up answer is due never starts a thread for it.
  if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
  wake_.notify_one();
  // Waiting releases m_, which is what lets the worker start. The time limit keeps a stuck event
  // from blocking the calling thread on this condition for good.
  if (!done_.wait_for(lock, std::chrono::seconds(10), [this, mine] { return doneSeq_ >= mine || stop_; }))
    Log::error("simulated SDK: the worker did not answer within 10 s");
}

void SimHost::pump() { pump(clockNow()); }

// Grows with the pumps that had due work. Frames where nothing was due leave it unchanged, as
// pump() returns before taking a ticket.
unsigned long SimHost::workerRuns() const {
  std::lock_guard<std::mutex> lock(m_);
  return doneSeq_;
}

// Takes an absolute time on the host's clock; callers hold m_, apart from the constructor. The
// running number makes each key unique, so two events at the same time are both kept and run in
// the order they were queued.
void SimHost::enqueue(double at, std::function<void()> fn) { timeline_.emplace(Key{at, nextKey_++}, std::move(fn)); }

// Counts from the simulated time now_, not from the clock. A negative delay is treated as 0, which
// makes the event due at once but still after the current one returns.
void SimHost::schedule(double delay, std::function<void()> fn) { enqueue(now_ + std::max(0.0, delay), std::move(fn)); }

void SimHost::send(int type, const std::string& msg) {
  Host::deliver(KesSDK::wire::kReceiver, KesSDK::wire::kReceiverMethod, dump(Json{{"type", type}, {"msg", msg}}));
}

// The result object is turned into a string and then placed in the msg of an outer message, so the
// receiver has to parse twice. An empty error is sent as JSON null, not as an empty string.
void SimHost::report(int adType, int status, const std::string& code, const std::string& error) {
  Json r{{"adCode", code},
         {"adSource", KesSDK::wire::kAdSource},
         {"adType", adType},
         {"adStatus", status},
         {"error", error.empty() ? Json() : Json(error)}};
  send(ToGame::onAdResult, dump(r));
}

// ------------------------------------------------------------------ the activity

Json SimHost::call(const std::string& method, const Json& args) {
  std::lock_guard<std::mutex> lock(m_);
  if (method == KesSDK::wire::kMessageMethod) {
    if (!args.is_array() || args.size() != 2 || !args[0].is_number_integer() || !args[1].is_string())
      throw HostError(method + " expects (int, string), got " + dump(args));
    const int type = args[0].get<int>();
    std::string msg = args[1].get<std::string>();
    // now_ can be ahead of the clock reading, and the later of the two keeps the event from being
    // placed in time already processed. Messages sent one after another are handled in that order.
    enqueue(std::max(clockNow(), now_), [this, type, msg] { handleMessage(type, msg); });
    return nullptr;
  }
  if (!args.is_array() || !args.empty()) throw HostError(method + " takes no arguments");
  if (method == "getIntersFlag") return intersReady();
  if (method == "getVideoFlag") return videoReady(false);
  if (method == "getHiddenVideoFlag") return videoReady(true);
  if (method == "getNativeIntersFlag") return settings_.nativeInters && fullFree() && !exitDialog_;
  if (method == "getBigNativeFlag") return settings_.bigNative;
  if (method == "isSupportExit") return settings_.supportExit;
  if (method == "isSingleGame") return settings_.singleGame;
  if (method == "getCustomSwitch") return settings_.customSwitch;
  if (method == "requestChannelValue") return settings_.channelValue;
  throw HostError("the activity has no method " + method);
}

// Must agree with the test in the ShowRewardedVideo case, or the game would be told a video is
// ready and then be refused it.
bool SimHost::videoReady(bool hidden) const {
  return (hidden ? settings_.hiddenVideo : settings_.video) && fullFree() && !exitDialog_;
}

bool SimHost::intersReady() const {
  // now_ moves only when the host is pumped, so the clock is read as well; otherwise the interval
  // would seem to pass later than it does.
  const double now = std::max(clockNow(), now_);
  return settings_.inters && fullFree() && !exitDialog_ && now - lastIntersAt_ >= settings_.intersInterval;
}

// ------------------------------------------------------------------ messages from the game

void SimHost::handleMessage(int type, const std::string& msg) {
  switch (type) {
    case FromGame::Login: {
      // The outcome is fixed when the request is handled, so changing the setting during the delay
      // does not affect this login.
      const bool ok = settings_.login;
      schedule(settings_.loginDelay, [this, ok] {
        // A refused login leaves a player who was already logged in as they were.
        loggedIn_ = ok || loggedIn_;
        if (ok) send(ToGame::LoginSuccess, "");
        else send(ToGame::LoginFail, "the simulated account service refused the login");
      });
      break;
    }
    case FromGame::onLogout:
      schedule(settings_.answerDelay, [this] {
        loggedIn_ = false;
        send(ToGame::LogOut, "");
      });
      break;
    case FromGame::switchAccount: schedule(settings_.answerDelay, [this] { send(ToGame::onSwitchAccount, ""); }); break;
    case FromGame::submitExtraData: {
      Json j = parseJsonBounded(msg);
      if (j.is_discarded() || !j.is_object()) Log::error("simulated SDK: role data is not a JSON object: " + msg);
      else Log::info("simulated SDK: role data received (" + std::to_string(j.size()) + " members)");
      break;
    }
    case FromGame::Exit:
      if (!settings_.supportExit) {
        Log::info("simulated SDK: exit is not supported on this channel");
      } else if (!exitDialog_) {
        // Only the dialog is raised here. The game hears back when perform() handles exit.confirm,
        // and a repeated request while the dialog is open does nothing.
        exitDialog_ = true;
        Log::info("simulated SDK: exit confirmation shown");
      }
      break;
    case FromGame::ShowSplash:
      if (!settings_.splash) {
        report(Ad::AD_TYPE_SPLASH, Ad::AD_LOAD, "splash_1");
        report(Ad::AD_TYPE_SPLASH, Ad::AD_LOAD_F, "splash_1", "no splash ad");
      } else if (!fullFree()) {
        report(Ad::AD_TYPE_SPLASH, Ad::AD_SHOW_F, "splash_1", "another ad is showing");
      } else {
        report(Ad::AD_TYPE_SPLASH, Ad::AD_LOAD, "splash_1");
        report(Ad::AD_TYPE_SPLASH, Ad::AD_LOAD_S, "splash_1");
        startFull(Full::Splash, settings_.splashSeconds);
        report(Ad::AD_TYPE_SPLASH, Ad::AD_SHOW, "splash_1");
        report(Ad::AD_TYPE_SPLASH, Ad::AD_SHOW_S, "splash_1");
      }
      break;
    case FromGame::BannerAD:
      if (!settings_.banner) {
        report(Ad::AD_TYPE_BANNER, Ad::AD_LOAD, "banner_" + msg);
        report(Ad::AD_TYPE_BANNER, Ad::AD_LOAD_F, "banner_" + msg, "no banner ad");
      } else if (!banner_) {
        banner_ = true;
        report(Ad::AD_TYPE_BANNER, Ad::AD_LOAD, "banner_" + msg);
        report(Ad::AD_TYPE_BANNER, Ad::AD_LOAD_S, "banner_" + msg);
        report(Ad::AD_TYPE_BANNER, Ad::AD_SHOW, "banner_" + msg);
        report(Ad::AD_TYPE_BANNER, Ad::AD_SHOW_S, "banner_" + msg);
      }
      break;
    case FromGame::HideBanner:
      if (banner_) {
        banner_ = false;
        report(Ad::AD_TYPE_BANNER, Ad::AD_HIDE, "banner_0");
      }
      break;
    case FromGame::ShowInterVideo:
      if (!settings_.inters) {
        report(Ad::AD_TYPE_INTERSTITIAL, Ad::AD_SHOW_F, "inters_1", "no interstitial ad");
      } else if (!fullFree() || exitDialog_) {
        // Also reached when the exit dialog is open, since a new ad must not start behind it.
        report(Ad::AD_TYPE_INTERSTITIAL, Ad::AD_SHOW_F, "inters_1", "another ad is showing");
      } else if (now_ - lastIntersAt_ < settings_.intersInterval) {
        report(Ad::AD_TYPE_INTERSTITIAL, Ad::AD_SHOW_F, "inters_1",
               "interstitials are limited to one every " + std::to_string(static_cast<int>(settings_.intersInterval)) +
                   " s");
      } else {
        lastIntersAt_ = now_;
        startFull(Full::Inters, settings_.intersSeconds);
        report(Ad::AD_TYPE_INTERSTITIAL, Ad::AD_SHOW, "inters_1");
        report(Ad::AD_TYPE_INTERSTITIAL, Ad::AD_SHOW_S, "inters_1");
      }
      break;
    case FromGame::ShowRewardedVideo:
    case FromGame::showHiddenVideo: {
      const bool hidden = type == FromGame::showHiddenVideo;
      const char* code = hidden ? "hidden_video_1" : "video_1";
      if (!(hidden ? settings_.hiddenVideo : settings_.video) || !fullFree() || exitDialog_) {
        // Nothing to play: say so at once, so the game does not wait for a video.
        report(Ad::AD_TYPE_VIDEO, Ad::AD_SHOW_F, code, fullFree() ? "no video ad" : "another ad is showing");
        // The game gets the same "0" as for a video closed early, so it needs no separate path for
        // a video that did not start.
        send(ToGame::onResult, "0");
      } else {
        startFull(hidden ? Full::HiddenVideo : Full::Video, settings_.videoSeconds);
        report(Ad::AD_TYPE_VIDEO, Ad::AD_SHOW, code);
        report(Ad::AD_TYPE_VIDEO, Ad::AD_SHOW_S, code);
      }
      break;
    }
    case FromGame::showNativeInters:
      if (!settings_.nativeInters || !fullFree() || exitDialog_) {
        report(Ad::AD_TYPE_NATIVE, Ad::AD_SHOW_F, "native_inters_1", "no native interstitial");
      } else {
        startFull(Full::NativeInters, settings_.intersSeconds);
        report(Ad::AD_TYPE_NATIVE, Ad::AD_SHOW, "native_inters_1");
        report(Ad::AD_TYPE_NATIVE, Ad::AD_SHOW_S, "native_inters_1");
      }
      break;
    case FromGame::showBigNative:
      if (!settings_.bigNative) {
        report(Ad::AD_TYPE_NATIVE, Ad::AD_SHOW_F, "big_native_1", "no native ad");
      } else if (!bigNative_) {
        bigNative_ = true;
        report(Ad::AD_TYPE_NATIVE, Ad::AD_SHOW, "big_native_1");
        report(Ad::AD_TYPE_NATIVE, Ad::AD_SHOW_S, "big_native_1");
      }
      break;
    case FromGame::hideBigNative:
      if (bigNative_) {
        bigNative_ = false;
        report(Ad::AD_TYPE_NATIVE, Ad::AD_HIDE, "big_native_1");
      }
      break;
    case FromGame::checkBigNative:
      // Reports only whether an ad could be loaded; nothing is put on screen and bigNative_ stays
      // as it is.
      report(Ad::AD_TYPE_NATIVE, Ad::AD_LOAD, "big_native_1");
      if (settings_.bigNative) report(Ad::AD_TYPE_NATIVE, Ad::AD_LOAD_S, "big_native_1");
      else report(Ad::AD_TYPE_NATIVE, Ad::AD_LOAD_F, "big_native_1", "no native ad");
      break;
    case FromGame::ShowFloatIcon:
      showCorner(msg, Ad::AD_TYPE_FLOAT_ICON, settings_.floatIcon, icon_, iconX_, iconY_, "float_icon_1",
                 "ShowFloatIcon");
      break;
    case FromGame::HideFloatIcon:
      if (icon_) {
        icon_ = false;
        report(Ad::AD_TYPE_FLOAT_ICON, Ad::AD_HIDE, "float_icon_1");
      }
      break;
    case FromGame::ShowNativeLucency:
      showCorner(msg, Ad::AD_TYPE_NATIVE_LUCENCY, settings_.nativeLucency, lucency_, lucencyX_, lucencyY_, "lucency_1",
                 "ShowNativeLucency");
      break;
    case FromGame::HideNativeLucency:
      if (lucency_) {
        lucency_ = false;
        report(Ad::AD_TYPE_NATIVE_LUCENCY, Ad::AD_HIDE, "lucency_1");
      }
      break;
    case FromGame::setGameArchive: {
      // "<version>_<data>": the version is everything before the first "_".
      const size_t cut = msg.find('_');
      // For "3_a_b" the cut is at 1, giving version "3" and data "a_b", so the data may itself
      // contain underscores. Without an underscore the whole message is the version and the data
      // is empty.
      const std::string ver = cut == std::string::npos ? msg : msg.substr(0, cut);
      const std::string data = cut == std::string::npos ? std::string() : msg.substr(cut + 1);
      // The archive is stored right away and only the answer is delayed, so a read handled before
      // that answer already finds the new data.
      archive_.set(ver, data);
      schedule(settings_.answerDelay, [this, data] {
        send(ToGame::getGameArchive, dump(Json{{"gameArchive", data}}));
      });
      break;
    }
    case FromGame::getGameArchive: {
      // Read now and captured, so a write that arrives during the delay does not change this
      // answer.
      const std::string data = archive_.get(msg);
      schedule(settings_.answerDelay, [this, data] {
        send(ToGame::getGameArchive, dump(Json{{"gameArchive", data}}));
      });
      break;
    }
    case FromGame::ClearGameArchive:
      archive_.clear(msg);
      schedule(settings_.answerDelay, [this] { send(ToGame::getGameArchive, dump(Json{{"gameArchive", ""}})); });
      break;
    case FromGame::getGameObbRes:
      schedule(settings_.answerDelay, [this, msg] {
        send(ToGame::onResourceResult, dump(Json{{"version", msg}, {"state", "ready"}, {"files", Json::array()}}));
      });
      break;
    case FromGame::getBlockedWords: {
      bool contains = false;
      const std::string text = lower(msg);
      for (const auto& w : settings_.blockedWords)
        if (!w.empty() && text.find(lower(w)) != std::string::npos) contains = true;
      const std::string answer =
          settings_.wordsOk ? std::string("true_") + (contains ? "true" : "false") : "false_false";
      schedule(settings_.answerDelay, [this, answer] { send(ToGame::OnSelectResult, answer); });
      break;
    }
    case FromGame::UmCustomEvent: {
      Json j = parseJsonBounded(msg);
      if (j.is_discarded() || !j.is_object() || !j.contains("eventId"))
        Log::error("simulated SDK: analytics event is not {\"eventId\", \"data\"}: " + msg);
      else Log::info("simulated SDK: analytics event " + dump(j["eventId"]));
      break;
    }
    case FromGame::UmRegisterEvent: Log::info("simulated SDK: analytics registration " + msg); break;
    case FromGame::OpenMoreGame: Log::info("simulated SDK: more-games page opened"); break;
    case FromGame::OpenMoment: Log::info("simulated SDK: forum page opened"); break;
    case FromGame::SelectmutualPush:
      Log::info("simulated SDK: cross-promotion " + std::string(msg == "1"   ? "centre"
                                                                : msg == "2" ? "select"
                                                                : msg == "3" ? "hidden"
                                                                             : "mode " + msg));
      break;
    case FromGame::setVibrator: Log::info("simulated SDK: vibrate " + msg + " ms"); break;
    default: Log::info("simulated SDK: message type " + std::to_string(type) + " ignored"); break;
  }
}

// Shared by the float icon and the lucency panel; shown, x and y refer to that panel's own
// members. The position is checked before availability, so a malformed message is reported as such
// even when there is no ad.
void SimHost::showCorner(const std::string& msg, int adType, bool ready, bool& shown, float& x, float& y,
                         const char* code, const char* what) {
  float px = 0, py = 0;
  if (!readPos(msg, px, py)) {
    Log::error(std::string("simulated SDK: ") + what + " needs {\"PosX\", \"PosY\"}, got " + msg);
    report(adType, Ad::AD_SHOW_F, code, "bad position");
    return;
  }
  if (!ready) {
    report(adType, Ad::AD_SHOW_F, code, "no ad");
    return;
  }
  // A request for a panel that is already up just moves it and sends no second set of reports.
  x = px;
  y = py;
  if (!shown) {
    shown = true;
    report(adType, Ad::AD_SHOW, code);
    report(adType, Ad::AD_SHOW_S, code);
  }
}

// Takes the full-screen slot without checking it, so callers must first make sure it is free.
void SimHost::startFull(Full kind, double seconds) {
  full_ = kind;
  // The timer below carries this number. If the ad is closed early and another opens, the old
  // timer no longer matches and cannot end the new ad.
  const int id = ++fullId_;
  fullStart_ = now_;
  // Zero stands for no countdown. An ad opened at 12 for 5 seconds gets 17.
  fullEnd_ = seconds > 0 ? now_ + seconds : 0;
  // With a length of zero, videos and splashes still end by themselves, right after the current
  // event returns, so the show reports go out first. Interstitials with zero length stay until the
  // player closes them.
  const bool autoEnd = seconds > 0 || kind == Full::Video || kind == Full::HiddenVideo || kind == Full::Splash;
  if (autoEnd)
    schedule(seconds, [this, id] {
      if (fullId_ == id && full_ != Full::None) endFull(false, true);
    });
}

// Ends the full-screen ad: videos report their reward (or not) and the code,
// interstitials their close and "106".
void SimHost::endFull(bool byPlayer, bool reward) {
  const Full kind = full_;
  // The slot is freed and the number raised before anything is reported, so the pending timer is
  // void and the state already reads as closed when the messages go out.
  full_ = Full::None;
  ++fullId_;
  fullEnd_ = 0;
  switch (kind) {
    case Full::Video:
    case Full::HiddenVideo: {
      const char* code = kind == Full::HiddenVideo ? "hidden_video_1" : "video_1";
      if (reward) report(Ad::AD_TYPE_VIDEO, Ad::AD_REWARD, code);
      report(Ad::AD_TYPE_VIDEO, Ad::AD_CLOSE, code);
      // Sent after the reward and close reports, so the game has both by the time it learns the
      // outcome.
      send(ToGame::onResult, reward ? "1" : "0");
      break;
    }
    case Full::Inters:
      report(Ad::AD_TYPE_INTERSTITIAL, Ad::AD_CLOSE, "inters_1");
      send(ToGame::onResult, "106");
      break;
    case Full::NativeInters: report(Ad::AD_TYPE_NATIVE, Ad::AD_CLOSE, "native_inters_1"); break;
    case Full::Splash:
      // Tells a splash the player skipped from one that ran out, which reports just the close.
      if (byPlayer) report(Ad::AD_TYPE_SPLASH, Ad::AD_SKIP, "splash_1");
      report(Ad::AD_TYPE_SPLASH, Ad::AD_CLOSE, "splash_1");
      break;
    case Full::None: break;
  }
}

// ------------------------------------------------------------------ player and tools

void SimHost::perform(const std::string& action) {
  if (action == "video.close") {
    if (full_ == Full::Video || full_ == Full::HiddenVideo) endFull(true, false);
  } else if (action == "video.finish") {
    if (full_ == Full::Video || full_ == Full::HiddenVideo) endFull(false, true);
  } else if (action == "full.close") {
    // On a video this counts as closing early, so no reward is given.
    if (full_ != Full::None) endFull(true, false);
  } else if (action == "full.click") {
    switch (full_) {
      case Full::Video:
      case Full::HiddenVideo:
        // A click is only reported; the ad stays open and its countdown goes on.
        report(Ad::AD_TYPE_VIDEO, Ad::AD_CLICK, full_ == Full::HiddenVideo ? "hidden_video_1" : "video_1");
        break;
      case Full::Inters: report(Ad::AD_TYPE_INTERSTITIAL, Ad::AD_CLICK, "inters_1"); break;
      case Full::NativeInters: report(Ad::AD_TYPE_NATIVE, Ad::AD_CLICK, "native_inters_1"); break;
      case Full::Splash: report(Ad::AD_TYPE_SPLASH, Ad::AD_CLICK, "splash_1"); break;
      case Full::None: break;
    }
  } else if (action == "banner.click") {
    if (banner_) report(Ad::AD_TYPE_BANNER, Ad::AD_CLICK, "banner_0");
  } else if (action == "banner.close") {
    if (banner_) {
      banner_ = false;
      report(Ad::AD_TYPE_BANNER, Ad::AD_CLOSE, "banner_0");
    }
  } else if (action == "native.click") {
    if (bigNative_) report(Ad::AD_TYPE_NATIVE, Ad::AD_CLICK, "big_native_1");
  } else if (action == "native.close") {
    if (bigNative_) {
      bigNative_ = false;
      report(Ad::AD_TYPE_NATIVE, Ad::AD_CLOSE, "big_native_1");
    }
  } else if (action == "icon.click") {
    if (icon_) report(Ad::AD_TYPE_FLOAT_ICON, Ad::AD_CLICK, "float_icon_1");
  } else if (action == "lucency.click") {
    if (lucency_) report(Ad::AD_TYPE_NATIVE_LUCENCY, Ad::AD_CLICK, "lucency_1");
  } else if (action == "exit.confirm") {
    if (exitDialog_) {
      exitDialog_ = false;
      Log::info("simulated SDK: the player confirmed the exit");
      send(ToGame::Exit, "");
      // This code runs on the worker, so quitting is posted to the main thread. The Exit message
      // is sent before that.
      MainThread::post([] { Application::quit(); });
    }
  } else if (action == "exit.cancel") {
    if (exitDialog_) {
      exitDialog_ = false;
      Log::info("simulated SDK: the player cancelled the exit");
    }
  }
}

// Returns false when no video is playing. Otherwise the action is queued and pumped, so the
// reports have normally been sent by the time this returns.
bool SimHost::finishVideo(bool reward) {
  {
    std::lock_guard<std::mutex> lock(m_);
    if (full_ != Full::Video && full_ != Full::HiddenVideo) return false;
    enqueue(std::max(clockNow(), now_), [this, reward] { perform(reward ? "video.finish" : "video.close"); });
  }
  // Called after the lock is released, since pump() locks m_ itself and std::mutex cannot be
  // locked twice by one thread.
  pump();
  return true;
}

bool SimHost::closeTop() {
  std::string action;
  {
    std::lock_guard<std::mutex> lock(m_);
    // Tried from the top layer down, in the order widgets() stacks them: exit dialog, full-screen
    // ad, native panel, banner. One call closes one thing, and the two corner panels are not
    // closed this way.
    if (exitDialog_) action = "exit.cancel";
    else if (full_ != Full::None) action = "full.close";
    else if (bigNative_) action = "native.close";
    else if (banner_) action = "banner.close";
    else return false;
    enqueue(std::max(clockNow(), now_), [this, action] { perform(action); });
  }
  pump();
  return true;
}

bool SimHost::answerExit(bool confirm) {
  {
    std::lock_guard<std::mutex> lock(m_);
    if (!exitDialog_) return false;
    enqueue(std::max(clockNow(), now_), [this, confirm] { perform(confirm ? "exit.confirm" : "exit.cancel"); });
  }
  pump();
  return true;
}

// Returns true when the simulated SDK took the press, so the caller can keep it from the game.
// Coordinates are pixels in the same space as the widgets.
bool SimHost::pointerDown(float x, float y) {
  std::string action;
  bool hit = false;
  {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<Widget> ws = widgets();
    // Higher layers come first, so a close button on layer 52 is tested before the banner on layer
    // 50 beneath it.
    std::stable_sort(ws.begin(), ws.end(), [](const Widget& a, const Widget& b) { return a.layer > b.layer; });
    // The top-most shape under the pointer takes the press (texts are not shapes).
    for (const auto& w : ws) {
      if (!w.text.empty() || x < w.x || x > w.x + w.w || y < w.y || y > w.y + w.h) continue;
      hit = true;
      action = w.action;
      break;
    }
    // A shape without an action still swallows the press. The dimmed backdrop of the exit dialog
    // returns true here with nothing queued.
    if (action.empty()) return hit;
    enqueue(std::max(clockNow(), now_), [this, action] { perform(action); });
  }
  pump();
  return true;
}

// Returns a copy, so the caller can read it without holding the lock.
SimSettings SimHost::settings() const {
  std::lock_guard<std::mutex> lock(m_);
  return settings_;
}

// New values apply to later requests. What is already on screen and answers already scheduled are
// left alone. When the settings refuse the input, the result is false and nothing is logged.
bool SimHost::configure(const Json& j, std::string* why) {
  std::lock_guard<std::mutex> lock(m_);
  if (!settings_.apply(j, why)) return false;
  Log::info("simulated SDK settings: " + dump(j));
  return true;
}

// ------------------------------------------------------------------ on screen

namespace {
// The numbers must follow the order of the Full enum, because state() passes its value cast to
// int. A new kind needs a line here or it is reported as "none".
const char* fullName(int k) {
  switch (k) {
    case 1: return "video";
    case 2: return "hiddenVideo";
    case 3: return "inters";
    case 4: return "nativeInters";
    case 5: return "splash";
  }
  return "none";
}
}  // namespace

Json SimHost::state() const {
  std::lock_guard<std::mutex> lock(m_);
  const double now = std::max(clockNow(), now_);
  Json full = nullptr;
  if (full_ != Full::None) {
    full = Json{{"kind", fullName(static_cast<int>(full_))}, {"seconds", now - fullStart_}};
    // Left out for an ad without a countdown, so a reader can tell it from one with 0 seconds
    // left.
    if (fullEnd_ > 0) full["secondsLeft"] = std::max(0.0, fullEnd_ - now);
  }
  return Json{{"loggedIn", loggedIn_},
              {"fullScreen", full},
              {"banner", banner_},
              {"bigNative", bigNative_},
              {"floatIcon", icon_ ? Json{iconX_, iconY_} : Json()},
              {"nativeLucency", lucency_ ? Json{lucencyX_, lucencyY_} : Json()},
              {"exitDialog", exitDialog_},
              {"intersReady", intersReady()},
              {"archiveFile", archive_.file().string()}};
}

SimHost::Slot SimHost::nativeSlot(float x, float y, float W, float H) {
  // Sizes are designed for 1280 x 720 and follow the tighter side; at 1920 x 1080 the scale is
  // 1.5. Below 640 x 360 it stops at 0.5 so the panel stays readable.
  const float u = std::max(0.5f, std::min(W / 1280.f, H / 720.f));
  const float w = 240 * u, h = 90 * u, margin = 16 * u;
  // Only the half of the screen is taken from x; the panel then sits against that edge. At 1280 x
  // 720 an x of 0.7 gives 1280 - 16 - 240 = 1024.
  const float left = x >= 0.5f ? W - margin - w : margin;
  // Between 42 % and 72 % of the height: under the timer, lives and pause
  // button and the stop's door prompt, over the wheel, pedals and door buttons.
  const float centre = std::clamp(std::isfinite(y) ? y : 0.5f, 0.42f, 0.72f) * H;
  return {left, centre - h / 2, w, h};
}

// Builds both what draw() paints and what pointerDown() tests, so the picture and the press areas
// cannot drift apart. An entry with text is a label with no area; one without is a rectangle that
// may carry an action for perform(). Callers hold m_. Whatever this reads must also be covered by
// shownNow().
std::vector<SimHost::Widget> SimHost::widgets() const {
  std::vector<Widget> out;
  const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  const float u = std::max(0.5f, std::min(W / 1280.f, H / 720.f));  // scale of the ad furniture
  const Color white{1, 1, 1, 1};
  const Color closeColor{0.15f, 0.15f, 0.15f, 0.95f};
  const double now = std::max(clockNow(), now_);

  if (banner_) {
    // Centred and capped at the window's width. At 1280 x 720 the banner is 728 wide and starts at
    // 276.
    const float bw = std::min(W, 728 * u), bh = 90 * u, bx = (W - bw) / 2;
    out.push_back({bx, 0, bw, bh, {0.95f, 0.75f, 0.2f, 1}, "", 0, "banner.click", 50});
    out.push_back(
        {bx + 20 * u, bh - 25 * u, 0, 0, {0.1f, 0.1f, 0.1f, 1}, "Banner ad - City Bus Deluxe", 28 * u, "", 51});
    out.push_back({bx + bw - 28 * u, bh - 28 * u, 28 * u, 28 * u, closeColor, "", 0, "banner.close", 52});
    out.push_back({bx + bw - 22 * u, bh - 2 * u, 0, 0, white, "x", 22 * u, "", 53});
  }
  if (icon_) {
    const float s = 96 * u;
    out.push_back({iconX_ * W - s / 2, iconY_ * H - s / 2, s, s, {0.3f, 0.8f, 0.4f, 1}, "", 0, "icon.click", 60});
    out.push_back({iconX_ * W - s / 2 + 8 * u, iconY_ * H + s / 2 - 8 * u, 0, 0, white, "Play!", 26 * u, "", 61});
  }
  if (lucency_) {
    const Slot s = nativeSlot(lucencyX_, lucencyY_, W, H);
    out.push_back({s.x, s.y, s.w, s.h, {1, 1, 1, 0.35f}, "", 0, "lucency.click", 60});
    out.push_back({s.x + 10 * u, s.y + s.h - 10 * u, 0, 0, {0, 0, 0, 0.8f}, "Sponsored", 22 * u, "", 61});
  }
  if (bigNative_) {
    const float w = std::min(W * 0.6f, 760 * u), h = std::min(H * 0.5f, 380 * u);
    const float x = (W - w) / 2, y = (H - h) / 2;
    out.push_back({x, y, w, h, {0.2f, 0.35f, 0.6f, 0.97f}, "", 0, "native.click", 70});
    out.push_back({x + 24 * u, y + h - 24 * u, 0, 0, white, "Native ad - Truck Parking Pro", 34 * u, "", 71});
    out.push_back({x + w - 44 * u, y + h - 44 * u, 36 * u, 36 * u, closeColor, "", 0, "native.close", 72});
    out.push_back({x + w - 34 * u, y + h - 38 * u, 0, 0, white, "X", 28 * u, "", 73});
  }
  if (full_ != Full::None) {
    std::string title, line;
    Color bg{0.05f, 0.05f, 0.08f, 1};
    std::string closeText = "X", closeAction = "full.close";
    switch (full_) {
      case Full::Video:
      case Full::HiddenVideo: {
        title = full_ == Full::Video ? "Rewarded video" : "Video";
        const double left = fullEnd_ > 0 ? std::max(0.0, fullEnd_ - now) : 0;
        // Adding 0.999 before cutting off rounds up: 4.2 s left shows 5, exactly 4 shows 4, and 0
        // shows 0.
        line = "Reward in " + std::to_string(static_cast<int>(left + 0.999)) + " s - closing now gives no reward";
        closeAction = "video.close";
        break;
      }
      case Full::Inters:
        title = "Advertisement";
        line = "Mountain Coach Driver - free to play";
        bg = {0.12f, 0.2f, 0.3f, 1};
        break;
      case Full::NativeInters:
        title = "Sponsored";
        line = "Airport Shuttle Sim";
        bg = {0.15f, 0.25f, 0.2f, 1};
        break;
      case Full::Splash:
        title = "City Bus";
        line = "presented by our publisher";
        bg = {0.9f, 0.6f, 0.1f, 1};
        closeText = "Skip";
        break;
      case Full::None: break;
    }
    // Covers the whole window on layer 100, so presses reach neither the game nor the banner and
    // panels below. The close button sits on 102 and is tested first.
    out.push_back({0, 0, W, H, bg, "", 0, "full.click", 100});
    out.push_back({W * 0.08f, H * 0.62f, 0, 0, white, title, 64 * u, "", 101});
    out.push_back({W * 0.08f, H * 0.48f, 0, 0, {0.85f, 0.85f, 0.85f, 1}, line, 30 * u, "", 101});
    const float bw = (closeText == "X" ? 64 : 120) * u, bh = 64 * u;
    out.push_back({W - bw - 24 * u, H - bh - 24 * u, bw, bh, {0.3f, 0.3f, 0.3f, 0.9f}, "", 0, closeAction, 102});
    out.push_back({W - bw - 10 * u, H - 36 * u, 0, 0, white, closeText, 36 * u, "", 103});
  }
  if (exitDialog_) {
    const float w = 520 * u, h = 240 * u, x = (W - w) / 2, y = (H - h) / 2;
    // Has no action on purpose: presses outside the two buttons are taken and ignored, so nothing
    // behind the dialog can be clicked.
    out.push_back({0, 0, W, H, {0, 0, 0, 0.5f}, "", 0, "", 120});
    out.push_back({x, y, w, h, {0.95f, 0.95f, 0.95f, 1}, "", 0, "", 121});
    out.push_back({x + 40 * u, y + h - 40 * u, 0, 0, {0.1f, 0.1f, 0.1f, 1}, "Exit the game?", 40 * u, "", 122});
    out.push_back({x + 40 * u, y + 30 * u, 200 * u, 70 * u, {0.8f, 0.25f, 0.2f, 1}, "", 0, "exit.confirm", 122});
    out.push_back({x + 100 * u, y + 85 * u, 0, 0, white, "Exit", 34 * u, "", 123});
    out.push_back({x + w - 240 * u, y + 30 * u, 200 * u, 70 * u, {0.3f, 0.3f, 0.3f, 1}, "", 0, "exit.cancel", 122});
    out.push_back({x + w - 190 * u, y + 85 * u, 0, 0, white, "Cancel", 34 * u, "", 123});
  }
  return out;
}

// A small snapshot of what the layout depends on. If widgets() starts to use another value, add it
// here, or draw() will go on showing the old layout. The values must be in the order of the fields
// of Shown.
SimHost::Shown SimHost::shownNow() const {
  Shown s{banner_,   bigNative_, exitDialog_, icon_, lucency_,        iconX_,          iconY_,
          lucencyX_, lucencyY_,  full_,       0,     Screen::width(), Screen::height()};
  if ((full_ == Full::Video || full_ == Full::HiddenVideo) && fullEnd_ > 0) {
    const double left = std::max(0.0, fullEnd_ - std::max(clockNow(), now_));
    // Whole seconds, so a running video causes a new layout about once a second instead of on each
    // frame.
    s.secondsLeft = static_cast<int>(left + 0.999);  // as the countdown line shows it
  }
  return s;
}

void SimHost::draw() const {
  {
    std::lock_guard<std::mutex> lock(m_);
    const Shown now = shownNow();
    // The widgets are rebuilt on the first draw and when the snapshot differs; otherwise the
    // stored list is used again. The shapes themselves are handed to the overlay on each call.
    if (!laidOut_ || !(now == shown_)) {
      overlay_ = widgets();
      shown_ = now;
      laidOut_ = true;
    }
    // The overlay list takes no lock of ours: filled while it is held, nothing is copied on the way.
    for (const auto& w : overlay_) {
      if (w.text.empty()) Overlay::rect(w.x, w.y, w.w, w.h, w.color, w.layer);
      else Overlay::text(w.x, w.y, w.text, w.textSize, w.color, w.layer);
    }
  }
}

}  // namespace eng
