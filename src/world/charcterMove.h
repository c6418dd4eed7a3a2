// charcterMove: a walking passenger of the first kind.
#pragma once
#include "platform/core/Behaviour.h"

class charcterMove : public eng::Behaviour {
 public:
  static int Passengers;  // passengers of the current group that have reached the bus
};
