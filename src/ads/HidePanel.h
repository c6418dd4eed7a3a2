// HidePanel: a close button's handler; DeActive() hides the panel the
// component sits on. Made by scene data; bound to a button.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace ads {

class HidePanel : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void DeActive() { gameObject()->setActive(false); }
};

}  // namespace ads
