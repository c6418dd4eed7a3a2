// trigger: the route bus's script: stops, doors, lives, completion and failure.
#pragma once
#include "platform/core/Behaviour.h"

class trigger : public eng::Behaviour {
 public:
  // Shared across scenes for the whole run (definitions in state/GameStatics.cpp).
  static int count;          // route damage count: 4 unhurt, set to 4 when the bus starts
  static bool isMove;        // passengers are walking between the stop and the bus
  static bool doorClikd;     // the player asked to open the door at the next boarding stop
  static bool doorClikd1;    // the same for the next alighting stop
  static int passengerDrop;  // which passenger alights next
};
