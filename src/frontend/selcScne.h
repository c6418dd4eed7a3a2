// selcScne: a two-button scene switch: select opens the route list, back the
// main menu. Bound by buttons in the scene.
#pragma once
#include "platform/core/Behaviour.h"

namespace frontend {

class selcScne : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void selet();
  void back();
};

}  // namespace frontend
