#include "missions/BusBody.h"

#include <string>

#include "missions/BusBodyLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/vehicle/VehicleController.h"

namespace mission {

namespace {

eng::Vec3 vec(const state::BusDefinition::Place& p) { return {p.x, p.y, p.z}; }

// Moves a child along z by dz.
void shift(eng::GameObject* g, float dz) {
  if (!g) return;
  eng::Vec3 p = g->transform().localPosition();
  p.z += dz;
  g->transform().setLocalPosition(p);
}

}  // namespace

void BusBody::onCreate() {
  built = body >= 0 ? body : state::BusDefinition::driven();
  if (built >= state::BusDefinition::Count) {
    eng::Log::error("BusBody on " + gameObject()->path() + ": no body " + std::to_string(built) +
                    "; the city bus is built");
    built = state::BusDefinition::City;
  }
  apply(*gameObject(), state::BusDefinition::body(built));
  eng::Log::info("bus: " + std::string(state::BusDefinition::body(built).name));
}

void BusBody::apply(eng::GameObject& bus, const state::BusDefinition& def) {
  const state::BusDefinition& city =
      state::BusDefinition::body(state::BusDefinition::City);  // the bus the scene files draw
  if (auto* rb = bus.getComponent<eng::RigidBody>()) {
    rb->mass = def.Mass;
    rb->centerOfMass = vec(def.CentreOfMass);
  } else {
    eng::Log::error("BusBody on " + bus.path() + ": the bus has no physics body");
  }
  if (auto* box = bus.getComponent<eng::BoxCollider>()) {
    box->size = {def.Width, def.Height, def.Length};
    box->center = {0.f, def.BodyCentreY, 0.f};
  }
  if (auto* vc = bus.getComponent<eng::VehicleController>()) {
    vc->maxEngineTorque = def.MaxEngineTorque;
    vc->maxSpeed = def.MaxSpeed;
    vc->maxSteerAngle = def.MaxSteerAngle;
  }
  static const char* names[] = {"FL", "FR", "ML", "MR", "RL", "RR"};
  for (size_t i = 0; i < def.Wheels.size(); ++i) {
    eng::GameObject* w = bus.findChild(std::string("Wheels/") + names[i]);
    if (!w) {
      eng::Log::error("BusBody on " + bus.path() + ": no wheel Wheels/" + names[i]);
      continue;
    }
    w->transform().setLocalPosition(vec(def.Wheels[i]));
    if (auto* vw = w->getComponent<eng::VehicleWheel>()) vw->radius = def.WheelRadius;
  }
  // How it looks: shell, glass, lamps, door, wheels and seats of this body.
  BusBodyLook::apply(bus, def);
  // The places the walkers head for beside the door keep their distance
  // from the front bumper; the car sensor and the horn stay ahead of it.
  const float doorShift = (def.HalfLength() - def.DoorBehindFront) - (city.HalfLength() - city.DoorBehindFront);
  if (eng::GameObject* wp = bus.findChild("Waypoints"))
    for (auto& c : wp->children()) shift(c.get(), doorShift);
  shift(bus.findChild("CarSensor"), def.HalfLength() - city.HalfLength());
  shift(bus.findChild("Horn"), def.HalfLength() - city.HalfLength());
  // The camera on the front keeps to the front bumper, the stop views to the
  // door they look at.
  shift(bus.findChild("Cameras/Cab"), def.HalfLength() - city.HalfLength());
  shift(bus.findChild("Cameras/StopPick"), doorShift);
  shift(bus.findChild("Cameras/StopDrop"), doorShift);
}

void BusBody::bind(eng::Registry& reg) {
  reg.type<BusBody>("BusBody").field("body", &BusBody::body).field("built", &BusBody::built);
}

}  // namespace mission
