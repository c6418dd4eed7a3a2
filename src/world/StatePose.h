// StatePose: the look of an animator's state: swings a part (a barrier boom)
// and shows lamps for the state, so a barrier's "signalon" is seen. Scene files
// (the level builders) put it on level objects; the object owns it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {
class Animator;
}

namespace world {

class StatePose : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Animator> animator;                        // default: the animator on this object
  std::string state = "On";                                   // the state that shows `on`
  eng::Handle<eng::GameObject> part;                          // swung between offEuler and onEuler
  eng::Vec3 offEuler{0.f}, onEuler{0.f};                      // local rotations in degrees
  float seconds = 1.f;                                        // time for a full swing
  std::vector<eng::Handle<eng::GameObject>> onShow, offShow;  // lamps for each side

  // 0 (off pose) .. 1 (on pose).
  float amount() const { return amount_; }
  void onStart() override;
  void onFrame() override;

 private:
  void apply();
  float amount_ = 0.f;
  bool shownOn_ = false;
};

}  // namespace world
