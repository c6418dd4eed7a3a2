// A fresh runtime with a physics world and an empty scene for each test, a
// behaviour that records the physics events it receives, and helpers that run
// fixed steps (one frame of 0.02 s is one physics step).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestBus.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRegistration.h"
#include "platform/vehicle/VehicleSettings.h"

namespace phystest {

// Writes "kind:otherName" for each event, and what it saw when it came.
class EventLog : public eng::Behaviour {
 public:
  struct Entry {
    std::string what;
    long step;
    bool stepping;
    eng::Vec3 position;
  };
  std::vector<Entry> entries;
  std::function<void(const std::string&, eng::GameObject&)> onEvent;

  void onContactBegin(const eng::Contact& c) override { add("begin", *c.other); }
  void onContactEnd(eng::GameObject& o) override { add("end", o); }
  void onTriggerEnter(eng::GameObject& o) override { add("enter", o); }
  void onTriggerExit(eng::GameObject& o) override { add("exit", o); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.what);
    return out;
  }
  int count(const std::string& what) const {
    int n = 0;
    for (auto& e : entries) n += e.what == what;
    return n;
  }

 private:
  void add(const std::string& kind, eng::GameObject& other) {
    auto* w = eng::PhysicsWorld::current();
    entries.push_back({kind + ":" + other.name(), w ? w->stepCount() : -1, w && w->stepping(), transform().position()});
    if (onEvent) onEvent(kind, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    eng::Log::clear();
    eng::registerPhysicsTypes(eng::Registry::get());
    eng::registerVehicleTypes(eng::Registry::get());
    eng::VehicleSettings::useSteeringWheelForSteering = true;
    eng::VehicleSettings::useKeyboard = true;
    rt = std::make_unique<eng::Runtime>();
    physics = std::make_unique<eng::PhysicsWorld>();
    rt->addSubsystem(physics.get());
    rt->newEmptyScene("PhysicsTest");
  }
  void TearDown() override {
    rt.reset();
    physics.reset();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) rt->frame(0.02);
  }
  void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }
  static EventLog* logOn(eng::GameObject* g) { return g->addComponent<EventLog>(); }

  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::PhysicsWorld> physics;
};

// The bus is driven through its own input collector, the way automation does.
inline void drive(Bus& b, float steer, float throttle, float brake = 0, bool handbrake = false) {
  b.vc->input()->setAutomation(steer, throttle, brake, handbrake);
}

}  // namespace phystest
