// A driving screen in miniature: a runtime with physics and the UI event
// system, a canvas with the steering wheel (picture, fade group and
// pointer-event receiver), the player's bus and an AI bus, both held still.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "controls/UISteeringWheelController.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/register.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRegistration.h"
#include "platform/vehicle/VehicleSettings.h"

void registerControlsTypes(eng::Registry& reg);

namespace controlstest {

using W = ctl::UISteeringWheelController;

class ControlsTest : public ::testing::Test {
 protected:
  static constexpr float kCx = 300, kCy = 300;  // wheel centre
  static constexpr double kDt = 1.0 / 60;

  void SetUp() override {
    eng::Log::setEcho(false);
    eng::Log::clear();
    eng::Registry& reg = eng::Registry::get();
    eng::registerUITypes(reg);
    eng::registerPhysicsTypes(reg);
    eng::registerVehicleTypes(reg);
    registerControlsTypes(reg);
    wheelSteering_ = eng::VehicleSettings::useSteeringWheelForSteering;
    eng::VehicleSettings::useSteeringWheelForSteering = true;
    rt = std::make_unique<eng::Runtime>();
    rt->newEmptyScene("Drive");
    physics = std::make_unique<eng::PhysicsWorld>();
    rt->addSubsystem(physics.get());
    es = std::make_unique<eng::EventSystem>();
    rt->addSubsystem(es.get());
    eng::Time::setTimeScale(1);

    bus = vehicle("bus", true);
    ai = vehicle("ai", false);
    canvas = eng::World::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    wheel = makeWheel();
  }
  void TearDown() override {
    rt.reset();  // the runtime tells its subsystems the scene unloads: they go after it
    physics.reset();
    es.reset();
    eng::VehicleSettings::useSteeringWheelForSteering = wheelSteering_;
    eng::Time::setTimeScale(1);
  }

  eng::VehicleController* vehicle(const std::string& name, bool player) {
    eng::GameObject* go = eng::World::create(name);
    go->setTag(player ? "Player" : "ai");
    auto* rb = go->addComponent<eng::RigidBody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* vc = go->addComponent<eng::VehicleController>();
    vc->externalController = !player;
    return vc;
  }

  W* makeWheel() {
    eng::GameObject* go = eng::World::create("wheel", canvas);
    auto* r = go->addComponent<eng::RectTransform>();
    r->anchoredPosition = {kCx, kCy};
    r->sizeDelta = {240, 240};
    go->addComponent<eng::Image>()->sprite = "wheel";
    go->addComponent<eng::CanvasGroup>();
    go->addComponent<eng::PointerEventReceiver>();
    return go->addComponent<W>();
  }

  // A dashboard button of this type (with the fade group the layout fades it by).
  W* makeButton(W::ButtonType type, const std::string& name) {
    eng::GameObject* go = eng::World::create(name, canvas);
    go->addComponent<eng::RectTransform>()->sizeDelta = {60, 60};
    go->addComponent<eng::Image>();
    go->addComponent<eng::CanvasGroup>();
    go->setActive(false);  // set up before it wakes, as a scene file would
    auto* w = go->addComponent<W>();
    w->_buttonType = type;
    go->setActive(true);
    return w;
  }

  // A point on the circle of radius r around the wheel centre, `deg` clockwise from the top.
  static eng::Vec2 onCircle(float deg, float r = 90) {
    const float a = deg * 3.14159265358979f / 180.f;
    return {kCx + r * std::sin(a), kCy + r * std::cos(a)};
  }
  void down(eng::Vec2 p) { es->dispatch({eng::PointerInput::Down, 0, p}); }
  void move(eng::Vec2 p) { es->dispatch({eng::PointerInput::Move, 0, p}); }
  void up(eng::Vec2 p) { es->dispatch({eng::PointerInput::Up, 0, p}); }
  void frame() { rt->frame(kDt); }
  float shown() const { return wheel->steeringWheelRect->rotation.z; }

  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::PhysicsWorld> physics;
  std::unique_ptr<eng::EventSystem> es;
  eng::GameObject* canvas = nullptr;
  eng::VehicleController* bus = nullptr;
  eng::VehicleController* ai = nullptr;
  W* wheel = nullptr;

 private:
  bool wheelSteering_ = false;
};

}  // namespace controlstest
