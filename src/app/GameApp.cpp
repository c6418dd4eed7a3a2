#include "app/GameApp.h"

#include "app/AutomationCommands.h"
#include "app/DataDir.h"
#include "app/GameRegistry.h"
#include "app/StoreCommit.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace app {

struct GameApp::Parts {
  explicit Parts(eng::PrefStore& s) : commit(s) {}
  StoreCommit commit;
};

GameApp::GameApp(Options opt) : opt_(std::move(opt)) {}

GameApp::~GameApp() { shutdown(); }

bool GameApp::start() {
  registerGame();
  auto dir = resolveDataDir(opt_.dataDir);
  if (!dir) return false;
  dataDir_ = *dir;
  store_.open(dataDir_ / "prefs.sqlite");
  eng::Prefs::bind(&store_);

  eng::RuntimeOptions ro;
  ro.seed = opt_.seed;
  ro.screenWidth = opt_.width;
  ro.screenHeight = opt_.height;
  if (!opt_.assetDir.empty()) ro.assetDir = opt_.assetDir;
  eng::Application::reset();
  rt_ = std::make_unique<eng::Runtime>(ro);
  parts_ = std::make_unique<Parts>(store_);
  rt_->addSubsystem(&parts_->commit);
  registerAutomationCommands(*this);

  if (!opt_.startScene.empty()) {
    if (!rt_->loadSceneNow(opt_.startScene)) return false;
  } else {
    const auto& order = rt_->buildOrder().empty() ? std::vector<std::string>{} : rt_->buildOrder();
    (void)order;
    eng::World::loadScene(0);
    rt_->frame(0);  // the load happens at the end of this frame
  }
  return true;
}

void GameApp::shutdown() {
  if (down_ || !rt_) return;
  down_ = true;
  rt_->shutdown();
  rt_.reset();
  parts_.reset();
  store_.close();
  eng::Prefs::bind(nullptr);
}

}  // namespace app
