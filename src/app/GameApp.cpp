#include "app/GameApp.h"

#include "app/AutomationCommands.h"
#include "app/DataDir.h"
#include "app/GameRegistry.h"
#include "app/StoreCommit.h"
#include "missions/DrivingSettings.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/graphics/Overlay.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "sdk/sim/HostSetup.h"
#include "sdk/sim/SdkSetup.h"
#include "state/GameIdentity.h"
#include "state/Language.h"
#include "state/PlayerSettings.h"
#include "state/QualitySetting.h"

namespace app {

// Headless runs have nobody to draw and clear the frame's overlay list.
class OverlayReset : public eng::Subsystem {
 public:
  void onInput() override { eng::Overlay::clear(); }
};

// The player's saved settings, applied to every scene as it is loaded (before
// its scripts start): the language (also with no choice saved: the system's
// language; a choice saved meanwhile by the settings dialog or the
// automation's store commands shows at once), and in the mission scenes the
// steering.
struct SceneSettings : eng::Subsystem {
  void onSceneLoaded(eng::Scene&) override {
    state::settings::applyAll();
    state::lang::apply();
    mission::applyDrivingSettings();
  }
};

struct GameApp::Parts {
  explicit Parts(eng::PrefStore& s) : commit(s) {}
  OverlayReset overlayReset;
  SceneSettings sceneSettings;
  StoreCommit commit;
  eng::PhysicsWorld physics;
  eng::EventSystem events;
};

GameApp::GameApp(Options opt) : opt_(std::move(opt)) {}

// Also covers a start() that failed after creating the runtime, for instance on an unknown host
// mode.
GameApp::~GameApp() { shutdown(); }

bool GameApp::start() {
  registerGame();
  auto dir = resolveDataDir(opt_.dataDir);
  if (!dir) return false;
  dataDir_ = dir->path;
  // A folder that cannot be made leaves the store in memory; it says so in
  // its one line and saves into the folder if it can be made during the run.
  store_.open(dataDir_ / "prefs.sqlite");
  eng::Prefs::bind(&store_);
  if (opt_.quality.empty()) state::QualitySetting::applySaved();
  else if (opt_.quality == "auto") state::QualitySetting::apply(state::QualitySetting::kAuto);
  else state::QualitySetting::apply(std::stoi(opt_.quality));  // main() let only 0..5 through
  state::lang::install();
  state::lang::clearRunLanguage();
  if (!opt_.lang.empty() && !state::lang::setRunLanguage(opt_.lang)) return false;

  eng::RuntimeOptions ro;
  ro.seed = opt_.seed;
  ro.screenWidth = opt_.width;
  ro.screenHeight = opt_.height;
  if (!opt_.assetDir.empty()) ro.assetDir = opt_.assetDir;
  eng::Application::reset();
  eng::Application::setIdentifier(state::game::kAppId);
  // The phone build is Android; a desktop run of the Android channel reports
  // Android too, so its back key does what it does on the phone.
#ifdef __ANDROID__
  eng::Application::setPlatform(eng::Platform::Android);
#else
  if (opt_.channel == "android") eng::Application::setPlatform(eng::Platform::Android);
#endif
  rt_ = std::make_unique<eng::Runtime>(ro);
  parts_ = std::make_unique<Parts>(store_);
  if (opt_.headless) rt_->addSubsystem(&parts_->overlayReset);
  rt_->addSubsystem(&parts_->sceneSettings);
  state::lang::apply();  // the runtime knows the assets folder now
  rt_->addSubsystem(&parts_->events);
  rt_->addSubsystem(&parts_->physics);
  rt_->addSubsystem(&parts_->commit);
  registerAutomationCommands(*this);

  SdkOptions sdk;
  sdk.channel = opt_.channel;
  if (!eng::parseHostMode(opt_.host, sdk.host.mode)) {
    eng::Log::error("unknown --host " + opt_.host + " (sim or none)");
    return false;
  }
  if (dir->made) sdk.host.dataDir = dataDir_;  // else the simulated cloud archive stays in memory
  if (!opt_.hostConfig.empty()) {
    std::string why;
    if (!sdk.host.sim.applyText(opt_.hostConfig, &why)) {
      eng::Log::error("--host-config: " + why);
      return false;
    }
  }
  if (!setupSdk(sdk)) return false;
  if (opt_.attachHost && !opt_.attachHost()) return false;

  if (!opt_.startScene.empty()) {
    if (!rt_->loadSceneNow(opt_.startScene)) return false;
  } else {
    eng::World::loadScene(0);
    rt_->frame(0);  // the load happens at the end of this frame
  }
  return true;
}

// Does nothing on a second call, or when start() stopped before the runtime existed, at which
// point the store was not open either. The order matters: the runtime goes before the parts it
// points to, and the store closes after both, since parts_->commit was built on it.
void GameApp::shutdown() {
  if (down_ || !rt_) return;
  down_ = true;
  rt_->shutdown();
  eng::shutdownHost();
  rt_.reset();
  parts_.reset();
  store_.close();
  eng::Prefs::bind(nullptr);
}

}  // namespace app
