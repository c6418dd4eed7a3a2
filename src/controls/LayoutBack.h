// LayoutBack: the layout editor's way out. Its `back` operation, bound to the
// editor's back button, loads the main menu; nothing needs saving, since the
// editor writes every change the moment it is made. At start it gives the
// screen running time back when it was entered frozen (a level left for the
// menu from its pause panel keeps the time scale at 0), so that the sliders
// of the first control still come up a second later.
//
// One per editor screen, made by its scene file.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace ctl {

class LayoutBack : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::string scene = "mainMenu";  // where back leads

  void onStart() override;
  void back();
};

}  // namespace ctl
