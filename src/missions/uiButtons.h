// uiButtons: the controller of the parking mission scene "GameParking".
#pragma once
#include "platform/core/Behaviour.h"

class uiButtons : public eng::Behaviour {
 public:
  // Shared across scenes for the whole run (definitions in state/GameStatics.cpp).
  static bool isTimer;   // the parking countdown runs only while true
  static float addtime;  // seconds added to the parking countdown at the next start
};
