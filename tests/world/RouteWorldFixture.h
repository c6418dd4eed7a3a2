// The route world in miniature: a runtime with physics and the player's bus
// (tagged "Player": body, box collider, vehicle controller with its engine
// sound, six wheels) carrying the bus script with its panels, stop cameras,
// life icons, waypoints, door buttons and the passenger sets 2 to 10; plus
// helpers to make trigger volumes, obstacles and walking figures.
#pragma once
#include <gtest/gtest.h>

#include "SceneTestBase.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "frontend/levelPlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/register.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Animation.h"
#include "platform/ui/register.h"
#include "platform/vehicle/VehicleController.h"
#include "world/charcterMove.h"
#include "world/trigger.h"

namespace worldtest {

// Gives each test its own runtime, empty scene and gravity-free physics world, and drives them by
// hand. SetUp clears the process-wide state, then builds the runtime and attaches physics. A test
// places its objects with make, volume, tagged or makeBus, and steps time with frame or run. The
// wheel checks read through t, so they need makeBus first.
class RouteWorldTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.02;  // one physics step per frame

  void SetUp() override {
    eng::Registry& reg = eng::Registry::get();
    static bool registered = false;
    // The function-local static outlives the fixture, which is built anew for each test, so the
    // types are registered once per process while the resets below run every time.
    if (!registered) {
      scenetest::registerPlayTypes(reg);
      registered = true;
    }
    reg.resetStatics();
    scenetest::resetRun();
    eng::AudioListener::reset();
    eng::Time::setTimeScale(1.f);
    rt = std::make_unique<eng::Runtime>();
    rt->newEmptyScene("GamePlayScene");
    physics = std::make_unique<eng::PhysicsWorld>();
    // With no gravity, bodies stay where a test puts them, so no ground is needed.
    physics->setGravity({0, 0, 0});
    rt->addSubsystem(physics.get());
  }
  void TearDown() override {
    // The runtime was given a raw pointer to the physics world, so it goes first. Left to the
    // destructor, the members would die in reverse order of declaration, physics before runtime.
    rt.reset();
    physics.reset();
    // The time scale is global and outlives the runtime, so a test that changed it must not slow
    // or stop the next one.
    eng::Time::setTimeScale(1.f);
  }

  void frame(double dt = kDt) { rt->frame(dt); }
  void run(double seconds, double dt = kDt) {
    // The small margin absorbs rounding in the summed t, which could otherwise add a frame: 0.2 s
    // at 0.02 gives 10 frames. A part step counts as a whole one, so 0.05 s gives 3.
    for (double t = 0; t < seconds - 1e-9; t += dt) rt->frame(dt);
  }

  static eng::GameObject* make(const std::string& name, eng::GameObject* parent = nullptr, bool active = true) {
    eng::GameObject* go = eng::World::create(name, parent);
    go->setActive(active);
    return go;
  }
  // A trigger volume (a box) with this tag.
  static eng::GameObject* volume(const std::string& tag, eng::Vec3 at, eng::Vec3 size = {6, 6, 2}) {
    eng::GameObject* go = make(tag + "Volume");
    go->setTag(tag);
    go->transform().setPosition(at);
    auto* box = go->addComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return go;
  }
  static eng::GameObject* tagged(const std::string& tag, const std::string& name = "") {
    eng::GameObject* go = make(name.empty() ? tag : name);
    go->setTag(tag);
    return go;
  }

  // The bus with the script; `moving` leaves it dynamic (else it stands kinematic).
  world::trigger* makeBus() {
    bus = make("bus");
    bus->setTag("Player");
    body = bus->addComponent<eng::RigidBody>();
    body->useGravity = false;
    body->mass = 1000;
    bus->addComponent<eng::BoxCollider>()->size = {2, 2, 4};
    engine = bus->addComponent<eng::AudioSource>();
    engine->volume = 0.8f;
    for (int i = 0; i < 6; ++i) {
      eng::GameObject* w = make("wheel" + std::to_string(i), bus);
      // The remainder picks the side and the integer division the row, giving rows at z -1.5, 0
      // and 1.5. Wheel 3 lands at x 1, z 0.
      w->transform().setLocalPosition({i % 2 ? 1.f : -1.f, -0.5f, -1.5f + 1.5f * static_cast<float>(i / 2)});
      w->addComponent<eng::VehicleWheel>();
    }
    auto* vc = bus->addComponent<eng::VehicleController>();
    vc->engineSoundSource = engine;
    vc->externalController = true;

    // The script's references are filled in after it is added. No frame runs inside makeBus, so
    // the first step already sees all of them.
    t = bus->addComponent<world::trigger>();
    eng::GameObject* canvas = make("Canvas");
    t->AdLoadingSprite = make("AdLoadingSprite", canvas, false);
    t->fail = make("fail", canvas, false);
    t->complete = make("complete", canvas, false);
    t->controlsCanvas = make("controls", canvas);
    t->door = make("door", canvas, false);
    t->door1 = make("door1", canvas, false);
    // The life icons start shown, unlike the panels and door buttons above.
    for (int i = 0; i < 3; ++i) t->hurt.emplace_back(make("hurt" + std::to_string(i), canvas));
    eng::GameObject* doorObj = make("doorAnim", bus);
    anim = doorObj->addComponent<eng::Animation>();
    anim->clips = {{"open", 1.f, false}};
    anim->clip = "open";
    t->DoorAnim = anim;
    for (int i = 0; i < 2; ++i) {
      auto* cam = make("ParkCam" + std::to_string(i))->addComponent<eng::Camera>();
      cam->setEnabled(false);
      t->ParkCam.emplace_back(cam);
    }
    for (int i = 0; i < 6; ++i) t->wheel.emplace_back(bus->findChild("wheel" + std::to_string(i)));
    const char* initialTags[6] = {"Destination", "Destination", "Untagged", "Untagged", "Untagged", "Untagged"};
    for (int i = 0; i < 6; ++i) {
      // Only the first two waypoints start active, matching the two tagged "Destination"; the
      // other four wait hidden and untagged.
      eng::GameObject* c = make("desCube" + std::to_string(i), nullptr, i < 2);
      c->setTag(initialTags[i]);
      t->desCube.emplace_back(c);
    }
    // Passenger sets: 1 passenger in sets 2-4, 2 in 5-8, 3 in 9 and 10.
    for (int n = 2; n <= 10; ++n) {
      const int size = n <= 4 ? 1 : (n <= 8 ? 2 : 3);
      for (int i = 0; i < size; ++i) {
        const std::string id = std::to_string(n) + "_" + std::to_string(i);
        // Seated figures are children of the bus and ride with it. Their standing twins have no
        // parent and start hidden, with their walking script off. The same id pairs them, so "5_1"
        // is the second passenger of set 5.
        t->sittingSet(n)->emplace_back(make("sitting" + id, bus));
        eng::GameObject* st = make("standing" + id, nullptr, false);
        st->addComponent<world::charcterMove>()->setEnabled(false);
        t->standingSet(n)->emplace_back(st);
      }
    }
    return t;
  }

  // Not the opposite of wheelsOff: with some wheels on and some off, both return false.
  bool wheelsOn() const {
    for (auto& w : t->wheel)
      if (!w->getComponent<eng::VehicleWheel>()->enabled()) return false;
    return true;
  }
  bool wheelsOff() const {
    for (auto& w : t->wheel)
      if (w->getComponent<eng::VehicleWheel>()->enabled()) return false;
    return true;
  }
  // Reads the object's own flag, so a hidden parent does not change the answer.
  bool shown(const eng::Handle<eng::GameObject>& h) const { return h->activeSelf(); }

  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::PhysicsWorld> physics;
  // These pointers are borrowed: the fixture never deletes the objects. They stay null until
  // makeBus sets them.
  eng::GameObject* bus = nullptr;
  eng::RigidBody* body = nullptr;
  eng::AudioSource* engine = nullptr;
  eng::Animation* anim = nullptr;
  world::trigger* t = nullptr;
};

}  // namespace worldtest
