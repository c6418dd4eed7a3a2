// levelPlay: the route level list ("LevelPlay").
#pragma once
#include "platform/core/Behaviour.h"

class levelPlay : public eng::Behaviour {
 public:
  static int LevelNo1;  // number of the route level in play, 1 to 20
};
