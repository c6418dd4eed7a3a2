// GameControl: the controller of the route mission scene "GamePlayScene".
// Made by the scene; builds the route level in play, places and releases the
// bus, runs the countdown and serves the driving screen's and panels' buttons.
#pragma once
#include "platform/core/Behaviour.h"

class GameControl : public eng::Behaviour {
 public:
  // Shared across scenes for the whole run (definitions in state/GameStatics.cpp).
  static bool isTimer;    // the route countdown runs only while true (ad panels stop it)
  static float addtime;   // seconds added to the countdown at the next start
};
