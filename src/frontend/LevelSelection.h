// LevelSelection: the parking level list ("LevelSelection").
#pragma once
#include "platform/core/Behaviour.h"

class LevelSelection : public eng::Behaviour {
 public:
  static int LevelNo;  // number of the parking level in play, 1 to 15
};
