// colorSelection1: the paint screen's scheme keeper.
#pragma once
#include "platform/core/Behaviour.h"

class colorSelection1 : public eng::Behaviour {
 public:
  static int selectedVehicleNo;  // paint scheme 0 to 4 (texture texVehicle1..5)
};
