// DoorButton: the Door button of the driving controls. While the bus stands at
// a stop (its door prompt is shown) a press opens the door there, as the
// prompt does; while it drives, a press asks for the door at the next stop
// (`dooor`, `dooor1`), so the door opens as the bus arrives. Without this, a
// press at the stop did nothing there and the request it left behind opened
// the door at the following stop by itself.
// The bus is the scene's "Player" object, found at the press: screens that
// reuse the driving controls without a route bus (parking) load without it.
#pragma once
#include "platform/core/Behaviour.h"

namespace world {

class DoorButton : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void press();
};

}  // namespace world
