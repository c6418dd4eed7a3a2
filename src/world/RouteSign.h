// RouteSign: the bus's destination sign shows the number of the level in
// play (the route level, or the parking level in a car park; 1 in the menus).
// On the sign object of the bus model; at start it gives the object's
// renderer its own material with the "routeSign<n>" picture.
#pragma once
#include "platform/core/Behaviour.h"

namespace world {

class RouteSign : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // The number shown: the level in play, else 1.
  static int shownNumber();
  void onStart() override;
};

}  // namespace world
