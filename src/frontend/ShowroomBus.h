// ShowroomBus: the bus of the menus (main menu, garage, selection and paint
// screens), shaped at its creation after its body's definition.
//
// Placed from scenes/parts/showroomBus.json, made of the same parts as the
// mission bus (its painted shell as the object's own renderer, "Body" from
// scenes/parts/busModel.json, "Lights", "Door", Wheels/Wheel0 ... Wheel5), so
// every screen shows the bus the player drives: BusBodyLook draws each body
// (BusDefinition) with its own figures (size, decks, windows, bonnet, door,
// wheel size), and the wheels stand at the body's wheel places (FL, FR, ML,
// MR, RL, RR) on the floor. The bus stands on y = 0 of its object; the paint
// is the shell's material (a placement may override it), its lamps are off
// and its door closed.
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
};

}  // namespace frontend
