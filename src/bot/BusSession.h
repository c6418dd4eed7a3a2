// BusSession: what the route bot and the parking bot hold alike while they
// drive a level: the player's bus with its vehicle controller, body and input
// collector, the scene they started in, and the reason a level could not be
// driven. Each bot's session derives from it and finds the rest of its scene
// (controller, panels, its way through the level) itself.
#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"

namespace bot {

class BusSession {
 protected:
  // Finds the bus tagged "Player" with its vehicle controller, body, input
  // collector and the bus script the bot watches (`scriptName` in the reason).
  // False, with why_ set, when any of them is missing.
  template <class Script>
  bool findBus(eng::Handle<Script>& script, const char* scriptName) {
    eng::GameObject* bus = eng::World::findWithTag("Player");
    if (!bus) return failParts("the scene has no bus tagged \"Player\"");
    bus_ = eng::Handle<eng::GameObject>(bus);
    vc_ = eng::Handle<eng::VehicleController>(bus->getComponent<eng::VehicleController>());
    body_ = eng::Handle<eng::RigidBody>(bus->getComponent<eng::RigidBody>());
    script = eng::Handle<Script>(bus->getComponent<Script>());
    if (!vc_ || !body_ || !script)
      return failParts(std::string("the bus lacks its vehicle controller, body or ") + scriptName);
    input_ = eng::Handle<eng::VehicleInput>(vc_->input());
    if (!input_) return failParts("the bus has no vehicle input collector");
    return true;
  }
  bool failParts(const std::string& why) {
    why_ = why;
    return false;
  }
  // The level is still the one the bot started in, bus and all.
  bool sceneStillOurs() const { return eng::World::scene() == scene_ && bus_; }

  std::string why_;
  eng::Scene* scene_ = nullptr;
  eng::Handle<eng::GameObject> bus_;
  eng::Handle<eng::VehicleController> vc_;
  eng::Handle<eng::VehicleInput> input_;
  eng::Handle<eng::RigidBody> body_;
};

}  // namespace bot
