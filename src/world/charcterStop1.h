// charcterStop1: a standing passenger of the second kind.
#pragma once
#include "platform/core/Behaviour.h"

class charcterStop1 : public eng::Behaviour {
 public:
  static bool isMove;  // passengers of the second kind walk
};
