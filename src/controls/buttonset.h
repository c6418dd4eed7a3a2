// buttonset: the layout editor's drag and slider handler.
#pragma once
#include "platform/core/Behaviour.h"

class buttonset : public eng::Behaviour {
 public:
  static bool move;  // a control is being dragged
};
