// BusBody: builds the player's bus of a mission scene from its definition.
// The scene files put it first on the bus tagged "Player" (route and parking
// alike), so its creation step runs before the bus's physics body, colliders,
// vehicle controller and wheels are made: it gives them the size, mass,
// centre of mass, power, top speed, steering and wheel places of the body
// driven (BusDefinition, "BusDriven"), moves the door, the lights, the car
// sensor and the walkers' waypoints with the body's ends, and dresses the
// bus as that body (BusBodyLook: the generated shell, glass, lamps, door,
// wheels and seated passengers of its own shape, as the menus' bus).
#pragma once
#include "platform/core/Behaviour.h"
#include "state/BusDefinition.h"

namespace mission {

class BusBody : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Scene-set: the body to build (-1: the one saved as driven).
  int body = -1;
  // The body built, once created.
  int built = -1;

  void onCreate() override;

  // Gives the bus object `bus` (made as the city bus, not yet created) the
  // shape and tuning of `def`.
  static void apply(eng::GameObject& bus, const state::BusDefinition& def);
};

}  // namespace mission
