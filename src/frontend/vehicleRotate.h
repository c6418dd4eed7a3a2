// vehicleRotate: turns its object by 0.8 degrees about its own z axis every
// frame (a turntable under the displayed bus).
#pragma once
#include "platform/core/Behaviour.h"

namespace frontend {

class vehicleRotate : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onFrame() override;
};

}  // namespace frontend
