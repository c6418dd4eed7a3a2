// GameApp: the composition root of one run of the game. It registers the game's
// types, opens the preference store in the data folder, creates the runtime and
// its subsystems (store commit, physics, UI events, the host bridge), and loads
// the boot scene. main() owns one; tests may make one per test with a temporary
// data folder.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/store/PrefStore.h"

namespace app {

struct Options {
  bool headless = false;
  std::string dataDir;  // empty: the user's data folder
  unsigned seed = 0;
  int width = 1280, height = 720;
  std::string channel;  // empty: the scene's value
  std::string host = "sim";
  std::string hostConfig;  // settings of the simulated SDK
  bool automation = false;
  std::string autoplay;  // "route:N"
  bool demo = false;
  std::string startScene;  // empty: build index 0
  std::string assetDir;    // empty: the build's asset folder
  std::string quality;     // "0".."5" or "auto" for this run; empty: the saved choice
  std::string lang;        // "en" or "zh-Hans" for this run; empty: the saved choice or the system's
  std::string gl = "es";   // the window's GL context: "es" (OpenGL ES 3) or "desktop"
  // Called once the host is set up and before the first scene (a phone
  // installs its JNI activity here); false stops the start.
  std::function<bool()> attachHost;
};

class GameApp {
 public:
  explicit GameApp(Options opt);
  ~GameApp();
  // False with an error line when the data folder is refused or the start fails
  // (a folder that cannot be made is no failure: the store stays in memory).
  bool start();
  eng::Runtime& runtime() { return *rt_; }
  eng::PrefStore& store() { return store_; }
  const Options& options() const { return opt_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  void frame(double dt) { rt_->frame(dt); }
  // Saves and tears down (also done by the destructor).
  void shutdown();

 private:
  Options opt_;
  std::filesystem::path dataDir_;
  eng::PrefStore store_;
  std::unique_ptr<eng::Runtime> rt_;
  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool down_ = false;
};

}  // namespace app
