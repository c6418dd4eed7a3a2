// uiButtons: the controller of the parking mission scene "GameParking".
#pragma once
#include "platform/core/Behaviour.h"
#include "state/SharedStatics.h"

class uiButtons : public eng::Behaviour, public shared::uiButtons {
 public:
  // Shared across scenes for the whole run (isTimer, which the ad panels turn
  // off, is in state/SharedStatics.h; addtime is defined in missions/Statics.cpp).
  static float addtime;  // seconds added to the parking countdown at the next start
};
