// Player: the parking bus's contact and damage script.
#pragma once
#include "platform/core/Behaviour.h"

class Player : public eng::Behaviour {
 public:
  static int count;  // parking damage count: 4 unhurt, a failure when it falls to 1
};
