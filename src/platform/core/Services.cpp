// The small static services: application facts, input state, random source,
// main-thread queue, screen and listener.
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"

namespace eng {

// ---- Application ----
namespace {
// The defaults here are what reset() goes back to, by assigning a new AppState, so a field added
// here is reset without further code.
struct AppState {
  bool quit = false;
  std::vector<std::string> urls;
  std::function<void(const std::string&)> urlHandler;
  std::string id;  // the game sets its own (setIdentifier)
  Platform platform = Platform::Desktop;
  Reachability reach = Reachability::ViaLocalArea;
  bool focus = true;
  bool paused = false;
  bool background = false;
  bool resumed = false;
};
AppState g_app;
}  // namespace

void Application::quit() {
  g_app.quit = true;
  Log::info("application quit requested");
}
bool Application::quitRequested() { return g_app.quit; }
void Application::openURL(const std::string& url) {
  // Recorded before the handler is looked at, so openedURLs() also answers when no handler is set.
  g_app.urls.push_back(url);
  Log::info("open url " + url);
  if (g_app.urlHandler) g_app.urlHandler(url);
}
const std::vector<std::string>& Application::openedURLs() { return g_app.urls; }
void Application::setURLHandler(std::function<void(const std::string&)> h) { g_app.urlHandler = std::move(h); }
std::string Application::identifier() { return g_app.id; }
void Application::setIdentifier(std::string id) { g_app.id = std::move(id); }
Platform Application::platform() { return g_app.platform; }
void Application::setPlatform(Platform p) { g_app.platform = p; }
const char* Application::platformName(Platform p) {
  switch (p) {
    case Platform::Desktop: return "Desktop";
    case Platform::Android: return "Android";
    case Platform::IPhone: return "IPhone";
    case Platform::Editor: return "Editor";
  }
  // Reached by a value that none of the cases names.
  return "Desktop";
}
Reachability Application::internetReachability() { return g_app.reach; }
void Application::setInternetReachability(Reachability r) { g_app.reach = r; }
bool Application::hasFocus() { return g_app.focus; }
bool Application::isPaused() { return g_app.paused; }
void Application::setFocus(bool focus) {
  g_app.focus = focus;
  // Without a current runtime the flag is still stored, but nobody is told.
  if (Runtime* rt = Runtime::current()) rt->setFocus(focus);
}
void Application::setPaused(bool paused) {
  g_app.paused = paused;
  if (Runtime* rt = Runtime::current()) rt->setPaused(paused);
}
// Focus goes before the pause, and enterForeground() undoes them in reverse. A second call in a
// row returns at once, so the runtime is not told twice, and a flag already in the wanted state is
// not sent again.
void Application::enterBackground() {
  if (g_app.background) return;
  g_app.background = true;
  Log::info("application: in the background");
  if (g_app.focus) setFocus(false);
  if (!g_app.paused) setPaused(true);
}
void Application::enterForeground() {
  if (!g_app.background) return;
  g_app.background = false;
  // Stays set until takeResumed() reads it, which clears it, so one return to the foreground is
  // reported to one caller.
  g_app.resumed = true;
  Log::info("application: back in the foreground");
  if (g_app.paused) setPaused(false);
  if (!g_app.focus) setFocus(true);
}
bool Application::inBackground() { return g_app.background; }
bool Application::takeResumed() {
  const bool r = g_app.resumed;
  g_app.resumed = false;
  return r;
}
void Application::lowMemory() {
  Log::info("application: low memory; dropping what can be made again");
  if (Runtime* rt = Runtime::current()) rt->lowMemory();
}
void Application::reset() {
  // The handler is copied out first because the assignment below wipes it; it is the one setting
  // that survives a reset.
  auto handler = g_app.urlHandler;
  g_app = AppState{};
  g_app.urlHandler = handler;
}

// ---- Input ----
namespace {
// held lasts from press to release, across frames; pressed, released and axes hold one frame's
// events and are emptied by endFrame(). Readers must therefore run before endFrame().
struct InputState {
  std::set<std::string> held, pressed, released;
  std::map<std::string, float> axes;
};
InputState g_input;
}  // namespace

bool Input::getKeyDown(const std::string& k) { return g_input.pressed.count(k) > 0; }
bool Input::getKey(const std::string& k) { return g_input.held.count(k) > 0; }
bool Input::getKeyUp(const std::string& k) { return g_input.released.count(k) > 0; }
float Input::getAxis(const std::string& a) {
  // find() and not [], so that asking for an unknown axis does not create it.
  auto it = g_input.axes.find(a);
  return it == g_input.axes.end() ? 0.f : it->second;
}
void Input::pressKey(const std::string& k) {
  // insert() reports whether the key was new, so a repeated press of a held key does not count as
  // another key down.
  if (g_input.held.insert(k).second) g_input.pressed.insert(k);
}
void Input::releaseKey(const std::string& k) {
  // A release without a press before it is ignored.
  if (g_input.held.erase(k)) g_input.released.insert(k);
}
// Down and up in the same frame. held is not touched, so getKey() does not see the tap.
void Input::tapKey(const std::string& k) {
  g_input.pressed.insert(k);
  g_input.released.insert(k);
}
// Movements within a frame add up: 0.25 and then 0.5 read as 0.75.
void Input::addAxis(const std::string& a, float d) { g_input.axes[a] += d; }
void Input::endFrame() {
  g_input.pressed.clear();
  g_input.released.clear();
  g_input.axes.clear();
  Gamepad::endFrame();
}
void Input::reset() {
  g_input = InputState{};
  Gamepad::reset();
  Sensor::reset();
}

// ---- Random ----
namespace {
// One generator serves all the Random functions. It starts from seed 0, so runs that never call
// seed() and draw in the same order get the same numbers.
std::mt19937& rng() {
  static std::mt19937 r(0);
  return r;
}
}  // namespace
void Random::seed(unsigned s) { rng().seed(s); }
// hi is excluded: range(0, 3) gives 0, 1 or 2. An empty or reversed range answers lo and draws
// nothing, so the sequence does not advance.
int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(rng());
}
float Random::range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(rng());
}
float Random::value() { return range(0.f, 1.f); }

// ---- MainThread ----
namespace {
std::mutex g_qmutex;
std::deque<std::function<void()>> g_queue;
}  // namespace
void MainThread::post(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(g_qmutex);
  g_queue.push_back(std::move(action));
}
// Takes the whole queue under the lock and runs it after letting go. An action may then call
// post() without locking the mutex twice; what it posts waits for the next drain(), so actions
// that keep posting cannot hold this loop forever.
size_t MainThread::drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(g_qmutex);
    batch.swap(g_queue);
  }
  for (auto& a : batch) {
    // Each action has its own try, so one that throws does not keep the later ones from running.
    try {
      a();
    } catch (const std::exception& e) {
      Log::error(std::string("posted action failed: ") + e.what());
    } catch (...) {
      Log::error("posted action failed");
    }
  }
  // Counts the actions taken, those that failed included.
  return batch.size();
}
size_t MainThread::pending() {
  std::lock_guard<std::mutex> lock(g_qmutex);
  return g_queue.size();
}
// Drops what is still queued; a batch that drain() has already taken runs on.
void MainThread::clear() {
  std::lock_guard<std::mutex> lock(g_qmutex);
  g_queue.clear();
}

// ---- Screen and listener ----
namespace {
int g_w = 1280, g_h = 720;
float g_volume = 1.f;
bool g_lpaused = false;
}  // namespace
int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
// Each side is at least 1, so setSize(0, -5) gives 1 by 1 and a ratio of the two never divides by
// zero.
void Screen::setSize(int w, int h) {
  g_w = std::max(1, w);
  g_h = std::max(1, h);
}
float AudioListener::volume() { return g_volume; }
// Values outside 0 to 1 are pulled to the nearer end: 1.5 is stored as 1.
void AudioListener::setVolume(float v) { g_volume = std::clamp(v, 0.f, 1.f); }
bool AudioListener::paused() { return g_lpaused; }
void AudioListener::setPaused(bool p) { g_lpaused = p; }
void AudioListener::reset() {
  g_volume = 1.f;
  g_lpaused = false;
}

}  // namespace eng
