// Application: facts about the running program and the actions it can ask of
// the system. Quitting and opening a web address are recorded (the window front
// end opens addresses for real); focus and pause changes go to every active
// behaviour through the Runtime.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class Platform { Desktop, Android, IPhone, Editor };
enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

class Application {
 public:
  static void quit();
  static bool quitRequested();
  static void openURL(const std::string& url);
  static const std::vector<std::string>& openedURLs();
  // Called with every opened address (the window front end hands it to the desktop).
  static void setURLHandler(std::function<void(const std::string&)> h);

  // The application id in its store (empty until the game sets it at start-up).
  static std::string identifier();
  static void setIdentifier(std::string id);
  static Platform platform();
  static void setPlatform(Platform p);
  static const char* platformName(Platform p);
  static Reachability internetReachability();
  static void setInternetReachability(Reachability r);
  static bool hasFocus();
  static bool isPaused();

  // Raise a focus or pause change (the window, automation or a test).
  static void setFocus(bool focus);
  static void setPaused(bool paused);

  // The phone's application events, from the window's event pump (SDL's
  // application events), automation's `app` or a test. Going to the
  // background tells every script it lost the focus and is paused (the store
  // commits and the sound pauses on those notices) and stops the drawing;
  // coming back undoes both, in the opposite order, and the next frame of the
  // running loop gets a short time step instead of the time spent away. Each
  // is done once: a second call in the same state does nothing.
  static void enterBackground();
  static void enterForeground();
  static bool inBackground();
  // True once after enterForeground(): the loop's next time step is capped.
  static bool takeResumed();
  // The system is short of memory: every subsystem drops what it can make
  // again (Subsystem::onLowMemory), with a log line.
  static void lowMemory();
  static void reset();  // a fresh program start (tests)
};

}  // namespace eng
