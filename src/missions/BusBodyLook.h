// BusBodyLook: dresses a bus object after its body's definition; the one
// source of how a bus looks, for the player's bus of the mission scenes
// (BusBody) and the menus' bus (frontend's ShowroomBus) alike. Both are
// placed from the same parts (the painted shell as the bus's own renderer,
// scenes/parts/busModel.json as "Body", busLights.json as "Lights",
// busDoor.json as "Door", busWheel.json on every wheel), so this fits:
//   - the shell, glass, windscreen and interior: the generated models drawn
//     with the body's own figures (size, decks, side windows, bonnet, door),
//     not a city bus stretched;
//   - the bumpers, and the destination sign on the face above the windscreen;
//   - the lamps (head, high, brake, reverse, indicators) in the shell's lamp
//     housings at both ends;
//   - the door over the shell's door opening, sliding back its own width;
//   - the wheels' tyres and rims at the body's wheel radius;
//   - the seated passengers (Seats/<set>/<figure>), on the lower deck's seats
//     between the driver and the rear window.
// Every part is optional: an object without it is left as it is.
#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/graphics/ProceduralModels.h"
#include "state/BusDefinition.h"

namespace eng {
class GameObject;
}

namespace mission {

struct BusBodyLook {
  // The generated models' numbers for body `def`
  // ("L,W,y0,y1,decks,windows,bonnet,doorAt,doorWidth").
  static std::string figures(const state::BusDefinition& def);
  // The painted shell's bottom and top: from the body's floor line to a
  // little over its collision box.
  static float bottom(const state::BusDefinition& def) { return def.BodyCentreY - def.Height / 2.f; }
  static float top(const state::BusDefinition& def) { return bottom(def) + def.Height + 0.2f; }
  // Where the shell's own parts stand for body `def`.
  static eng::BusLayout layout(const state::BusDefinition& def);
  // The door's renderer: centre and size in the bus's frame (closed).
  static eng::Vec3 doorCentre(const state::BusDefinition& def);
  static eng::Vec3 doorSize(const state::BusDefinition& def);
  // The height a seated figure's origin takes (its hips 0.75 m over it sit
  // on a seat 0.45 m over the lower deck's floor).
  static float seatY(const state::BusDefinition& def) { return layout(def).floor + 0.45f - 0.75f; }

  // Dresses `bus` as body `def`.
  static void apply(eng::GameObject& bus, const state::BusDefinition& def);
};

}  // namespace mission
