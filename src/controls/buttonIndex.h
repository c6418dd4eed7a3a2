// buttonIndex: a control of the layout editor.
#pragma once
#include "platform/core/Behaviour.h"

class buttonIndex : public eng::Behaviour {
 public:
  static int i;  // control selected in the layout editor, kept for the whole run
};
