// SimHost: the simulated native publisher SDK, the desktop stand-in for the
// host application's activity. It answers the game the way the real SDK does:
// start-up and login results, ad availability per kind, rewarded and hidden
// videos that play for a few seconds (status reports of ad type 4, then the
// reward code "1", or "0" when the player closes them early), interstitials
// spaced at most one per interval and closed with "106", banner, native,
// floating-icon and splash statuses, a cloud archive in a file, resource and
// blocked-word answers, and an exit confirmation on Exit.
//
// Threads: the game's calls and queries come on the main thread and are
// answered at once (queries) or queued for the SDK's own worker thread
// (messages). The worker keeps the SDK's clock, which is the game's real time
// handed over by pump() at the end of every frame; it handles everything due
// by then and posts its answers to the receiver object through Host::deliver
// (eng::MainThread), so they reach the game at the start of the next frame.
// pump() wakes the worker (making it the first time) only when something on
// its timeline is due and then waits for it, which keeps runs deterministic for the same inputs; a frame in
// which nothing is due costs one look at the timeline.
//
// On screen: draw() adds the simulated ads and the exit dialog to the frame's
// eng::Overlay list (the window draws it); pointerDown() is the hit test for
// their buttons (close, skip, exit, cancel) and answers whether the press
// landed on them.
//
// Made by setupHost (or a test); one is current at a time (current()). Its
// subsystem pumps and draws at the end of each frame.
#pragma once
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/host/HostActivity.h"
#include "sdk/sim/CloudArchive.h"
#include "sdk/sim/SimSettings.h"

namespace eng {

class SimHost : public HostActivity {
 public:
  // `clock` answers the game's real time in seconds (default: eng::Time::realTime).
  SimHost(SimSettings settings, std::filesystem::path dataDir, std::function<double()> clock = {});
  ~SimHost() override;
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  // Stops the worker (answers already posted stay queued); later messages are
  // accepted but never answered. The destructor does the same.
  void stop();

  static SimHost* current();
  static void setCurrent(SimHost* s);

  // The activity: "ReciveMessageFromHost"(int, string) and the nine queries.
  nlohmann::json call(const std::string& method, const nlohmann::json& args) override;

  // Advances the SDK's clock to `now` and waits until the worker has handled
  // everything due. Main thread.
  void pump(double now);
  void pump();  // to the clock's time

  // How many times the worker has been woken to handle due work (tests).
  unsigned long workerRuns() const;

  SimSettings settings() const;
  bool configure(const nlohmann::json& j, std::string* why);

  // Player and tool actions; each answers false when there is nothing to act on.
  bool finishVideo(bool reward);                // ends the playing video now
  bool closeTop();                              // closes the top-most ad early, or cancels the exit dialog
  bool answerExit(bool confirm);                // the exit dialog's buttons
  bool pointerDown(float x, float y) override;  // screen pixels, y from the bottom edge

  // Where the transparent native ad asked for at (x, y) (fractions of the
  // screen, y from the bottom) is drawn on a w x h screen: as a publisher's
  // slot sits on a phone, at the screen edge on the side asked for and in the
  // band between the top bar and the driving controls, so the middle of the
  // driving view and the centred panels with their buttons stay free.
  struct Slot {
    float x, y, w, h;  // pixels, y from the bottom edge
  };
  static Slot nativeSlot(float x, float y, float screenW, float screenH);

  // What the SDK shows now, as JSON (for tools and tests).
  nlohmann::json state() const;
  // Adds this frame's items to eng::Overlay.
  void draw() const;
  Subsystem& subsystem() { return subsystem_; }

 private:
  enum class Full { None, Video, HiddenVideo, Inters, NativeInters, Splash };
  struct Widget {
    float x, y, w, h;
    Color color;
    std::string text;
    float textSize;
    std::string action;  // empty: decoration only
    int layer;
  };
  struct Ticker : Subsystem {
    SimHost* host = nullptr;
    void onEndFrame() override;
  };
  using Key = std::pair<double, unsigned long>;

  void workerLoop();
  void process(double now);
  void schedule(double delay, std::function<void()> fn);  // worker: relative to now_
  void enqueue(double at, std::function<void()> fn);      // any thread, lock held
  void send(int type, const std::string& msg);
  void report(int adType, int status, const std::string& code, const std::string& error = "");
  void handleMessage(int type, const std::string& msg);
  void perform(const std::string& action);  // a widget's action, on the worker
  void startFull(Full kind, double seconds);
  void endFull(bool byPlayer, bool reward);
  bool videoReady(bool hidden) const;
  bool intersReady() const;
  bool fullFree() const { return full_ == Full::None; }
  std::vector<Widget> widgets() const;
  double clockNow() const;
  void showCorner(const std::string& msg, int adType, bool ready, bool& shown, float& x, float& y, const char* code,
                  const char* what);

  std::function<double()> clock_;
  SimSettings settings_;
  CloudArchive archive_;
  Ticker subsystem_;

  mutable std::mutex m_;
  std::condition_variable wake_, done_;
  std::thread worker_;
  bool stop_ = false;
  unsigned long pumpSeq_ = 0, doneSeq_ = 0, nextKey_ = 0;
  double target_ = 0;  // the clock handed over by the last pump
  double now_ = 0;     // the SDK's time while the worker handles an event
  std::multimap<Key, std::function<void()>> timeline_;

  // What is on screen and the account.
  bool loggedIn_ = false;
  Full full_ = Full::None;
  int fullId_ = 0;
  double fullStart_ = 0, fullEnd_ = 0;  // fullEnd_ 0: stays until closed
  double lastIntersAt_ = -1e18;
  bool banner_ = false, bigNative_ = false, exitDialog_ = false;
  bool icon_ = false, lucency_ = false;
  float iconX_ = 0, iconY_ = 0, lucencyX_ = 0, lucencyY_ = 0;

  // The overlay as last laid out, and what it showed: laid out again only
  // when an ad or dialog comes, goes or moves, the screen changes size, or a
  // video's countdown shows another second.
  struct Shown {
    bool banner = false, bigNative = false, exitDialog = false, icon = false, lucency = false;
    float iconX = 0, iconY = 0, lucencyX = 0, lucencyY = 0;
    Full full = Full::None;
    int secondsLeft = 0;
    int w = 0, h = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown shownNow() const;  // lock held
  mutable bool laidOut_ = false;
  mutable Shown shown_;
  mutable std::vector<Widget> overlay_;
};

}  // namespace eng
