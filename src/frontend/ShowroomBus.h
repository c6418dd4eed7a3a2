// ShowroomBus: the bus of the menus (main menu, garage, selection and paint
// screens), shaped at its creation after its body's definition.
//
// Placed from scenes/parts/showroomBus.json, so every screen shows the same
// generated bus, each body (BusDefinition) its own size and shape:
//   - Body, a deck (scenes/parts/busDeck.json: the generated painted shell,
//     side glass, windscreen, interior and route sign of a bus drawn 11 m long,
//     2.5 m wide, from 0.6 m to 3.3 m), fitted to the body's length and width
//     and to its height from the floor line up (a tall body, 3.5 m or more,
//     has two decks: Body below and Upper on top, painted alike);
//   - Bumper round the body at its floor line;
//   - Wheels/Wheel0 ... Wheel5 at the body's wheel places (FL, FR, ML, MR,
//     RL, RR), standing on the floor.
// The bus stands on y = 0 of its object; the paint is the Body shell's
// material (a placement may override it; the upper deck takes the same).
#pragma once
#include "platform/core/Behaviour.h"
#include "state/BusDefinition.h"

namespace frontend {

class ShowroomBus : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Scene-set: the body shown; -1 the one saved as driven (BusDriven).
  int body = 0;
  // Scene-set: a garage bus (0..4) to show instead, with the body it is
  // (garageBuses); -1: none.
  int garageBus = -1;
  // The body built, once created.
  int built = -1;

  void onCreate() override;

  // Shapes the bus object `bus` (placed from the part) as body `def`.
  static void apply(eng::GameObject& bus, const state::BusDefinition& def);
  // Bodies this tall or taller are built with two decks.
  static constexpr float TwoDeckHeight = 3.5f;
};

}  // namespace frontend
