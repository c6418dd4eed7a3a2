// A route mission scene in miniature, built by code under the name
// "GamePlayScene" so that restarts reload it: the player's bus (held
// kinematic), a controller with twenty level roots, start points and
// instruction panels, the overlays and panels, the countdown text and the
// time-up panel. Other mission scenes ("GameParking", "LevelPlay", "loading")
// load as empty scenes. The ad facade talks to a scripted host application, so
// a test can complete a rewarded video by delivering its reward code.
#pragma once
#include <gtest/gtest.h>

#include "SceneTestBase.h"

#include <memory>
#include <string>

#include "app/GameRegistry.h"
#include "frontend/LevelSelection.h"
#include "frontend/colorSelection1.h"
#include "frontend/levelPlay.h"
#include "missions/AddTime1.h"
#include "missions/GameControl.h"
#include "missions/HealthBar.h"
#include "platform/audio/register.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/register.h"
#include "platform/host/Host.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/register.h"
#include "sdk/GameSetting.h"
#include "sdk/GlobalObjectManager.h"
#include "sdk/KesSDKManager.h"
#include "sdk/sim/HostSetup.h"
#include "world/trigger.h"

void registerSdkTypes(eng::Registry& reg);
void registerAdsTypes(eng::Registry& reg);

namespace routetest {

using Json = nlohmann::json;

// The host application: every query answers "yes", messages are only counted.
class YesActivity : public eng::HostActivity {
 public:
  Json call(const std::string& method, const Json&) override {
    if (method == "ReciveMessageFromHost") return nullptr;
    if (method == "requestChannelValue") return 0;
    if (method == "getCustomSwitch") return false;
    return true;
  }
};

inline eng::GameObject* addChild(eng::GameObject* parent, const std::string& name, bool active = true) {
  auto go = std::make_unique<eng::GameObject>(name);
  go->setActiveRaw(active);
  eng::GameObject* raw = go.get();
  parent->setParentRaw(std::move(go));
  return raw;
}

inline eng::GameObject* addRoot(eng::Scene& s, const std::string& name, bool active = true) {
  auto go = std::make_unique<eng::GameObject>(name);
  go->setActiveRaw(active);
  eng::GameObject* raw = go.get();
  s.addRootRaw(std::move(go));
  return raw;
}

// Fills a scene with the miniature route mission.
inline void buildRouteScene(eng::Scene& s) {
  eng::GameObject* bus = addRoot(s, "bus");
  bus->setTag("Player");
  bus->transform().setPosition({-50, 0, -50});
  auto* rb = bus->addComponent<eng::RigidBody>();
  rb->isKinematic = true;  // until the controller releases it
  rb->useGravity = false;

  eng::GameObject* ctl = addRoot(s, "Controller");
  auto* gc = ctl->addComponent<mission::GameControl>();
  gc->texVehicle1 = "texVehicle1";
  gc->texVehicle2 = "texVehicle2";
  gc->texVehicle3 = "texVehicle3";
  gc->texVehicle4 = "texVehicle4";
  gc->texVehicle5 = "texVehicle5";
  gc->mat1 = {eng::MaterialLibrary::get("busBody")};
  eng::GameObject* levels = addRoot(s, "Levels");
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i + 1);
    gc->Levels.emplace_back(addChild(levels, "Level" + n, false));
    eng::GameObject* p = addChild(levels, "Start" + n);
    p->transform().setPosition({10.f * (i + 1), 0, 3.f});
    p->transform().setEulerAngles({0, 9.f * (i + 1), 0});
    gc->position.emplace_back(p);
    gc->job.emplace_back(addChild(levels, "Job" + n, false));
  }
  eng::GameObject* canvas = addRoot(s, "Canvas");
  gc->lvlLoading = addChild(canvas, "lvlLoading", false);
  gc->AdLoadingSprite = addChild(canvas, "AdLoadingSprite", false);
  eng::GameObject* complete = addChild(canvas, "complete", false);
  gc->btnNext = addChild(complete, "btnNext");
  gc->pauseDia = addChild(canvas, "pauseDia", false);
  gc->buttons = addChild(canvas, "buttons");
  gc->streeng = addChild(canvas, "streeng", false);
  gc->m_MyAudioSource = ctl->addComponent<eng::AudioSource>();
  gc->timerText = addChild(canvas, "timerText")->addComponent<eng::Text>();

  eng::GameObject* panel = addChild(canvas, "addTime", false);
  gc->addTime = panel;
  auto* at = panel->addComponent<mission::AddTime1>();
  at->timetText = addChild(panel, "seconds")->addComponent<eng::Text>();
  at->uiButtons = gc;
  at->fsil = addChild(canvas, "fail", false);

  eng::GameObject* health = addChild(canvas, "health");
  auto* hb = health->addComponent<mission::HealthBar>();
  auto* slider = health->addComponent<eng::Slider>();
  slider->minValue = 0;
  slider->maxValue = 4;
  slider->value = 4;
  hb->HealthBarslider = slider;
  eng::GameObject* fill = addChild(health, "Fill");
  fill->addComponent<eng::Image>()->color = {0.2f, 0.4f, 1.f, 1.f};
  hb->fillarea = fill;
}

inline std::vector<std::string>& loads() {
  static std::vector<std::string> l;
  return l;
}

class RouteSceneTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.02;

  void SetUp() override {
    eng::Registry& reg = eng::Registry::get();
    static bool registered = false;
    if (!registered) {
      scenetest::registerPlayTypes(reg);
      registerSdkTypes(reg);
      registerAdsTypes(reg);
      registered = true;
    }
    // For this test only: later tests in the same program load the real scenes.
    reg.sceneFactory("GamePlayScene", [](eng::Scene& s) {
      loads().push_back("GamePlayScene");
      buildRouteScene(s);
    });
    for (const char* name : kEmptyScenes) reg.sceneFactory(name, [name](eng::Scene&) { loads().push_back(name); });
    reg.resetStatics();
    loads().clear();
    scenetest::resetRun();
    eng::AudioListener::reset();
    eng::MaterialLibrary::reset();
    scenetest::resetSdk();
    KesSDK::GlobalObjectManager::Release();
    activity = std::make_shared<YesActivity>();
    eng::Host::setActivity(activity);
    eng::Time::setTimeScale(1.f);
    rt = std::make_unique<eng::Runtime>();
    physics = std::make_unique<eng::PhysicsWorld>();
    rt->addSubsystem(physics.get());
  }
  void TearDown() override {
    scenetest::endHostedRun(rt);
    physics.reset();
    eng::Registry& reg = eng::Registry::get();
    reg.removeSceneFactory("GamePlayScene");
    for (const char* name : kEmptyScenes) reg.removeSceneFactory(name);
  }
  static constexpr const char* kEmptyScenes[] = {"GameParking", "LevelPlay", "loading"};

  // Loads the miniature route scene for route level `level` and runs its first frame.
  void start(int level) {
    frontend::levelPlay::LevelNo1 = level;
    ASSERT_TRUE(rt->loadSceneNow("GamePlayScene"));
    frame();
  }
  void frame(double dt = kDt) { rt->frame(dt); }
  // Runs frames of dt until `seconds` have passed.
  void run(double seconds, double dt = kDt) {
    for (double t = 0; t < seconds - 1e-9; t += dt) rt->frame(dt);
  }

  mission::GameControl* control() const { return eng::World::find("Controller")->getComponent<mission::GameControl>(); }
  eng::GameObject* obj(const std::string& path) const { return eng::World::find(path); }
  bool shown(const std::string& path) const { return obj(path)->activeSelf(); }
  eng::RigidBody* busBody() const { return obj("bus")->getComponent<eng::RigidBody>(); }
  mission::AddTime1* panel() const { return obj("Canvas/addTime")->getComponent<mission::AddTime1>(); }

  // The host reports the end of the video that is showing: code "1" is a reward.
  static void rewardCode(const std::string& code) {
    eng::Host::deliver("KesReceive", "recieveMessageFromAndroid", Json{{"type", 7}, {"msg", code}}.dump());
    eng::MainThread::drain();
  }

  std::shared_ptr<YesActivity> activity;
  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::PhysicsWorld> physics;
};

}  // namespace routetest
