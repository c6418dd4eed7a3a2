// maincontroller: the main menu.
#pragma once
#include "platform/core/Behaviour.h"

class maincontroller : public eng::Behaviour {
 public:
  static bool dmusic;  // the main menu has already forced "Sound" to 1 in this run
};
