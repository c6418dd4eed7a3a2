// OilTankScript: the route bus's fuel tank and the fuel station.
#pragma once
#include "platform/core/Behaviour.h"

class OilTankScript : public eng::Behaviour {
 public:
  // Fuel units; static, so fuel left at the end of one route level carries into
  // the next level of the same run. 4000 at program start.
  static int counter;
};
