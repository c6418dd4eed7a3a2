// LayoutBack: the layout editor's way out. Its `back` operation, bound to the
// editor's back button, loads the main menu; nothing needs saving, since the
// editor writes every change the moment it is made.
//
// One per editor screen, made by its scene file.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

class LayoutBack : public eng::Behaviour {
 public:
  std::string scene = "mainMenu";  // where back leads

  void back();
};
