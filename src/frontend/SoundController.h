// SoundController: holds all audio while its object is active: activation
// pauses the listener, deactivation lets it play again.
#pragma once
#include "platform/core/Behaviour.h"

namespace frontend {

class SoundController : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onEnable() override;
  void onDisable() override;
};

}  // namespace frontend
