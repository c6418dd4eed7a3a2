/*
 * Follows one animator state by polling: onStart takes the matching pose at once, then onFrame
 * moves amount_ toward 0 or 1 and apply() writes it to the part, while the lamps flip without
 * easing.
 */
#include "world/StatePose.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"

namespace world {

void StatePose::onStart() {
  if (!animator) animator = gameObject()->getComponent<eng::Animator>();
  amount_ = animator && animator->isInState(state) ? 1.f : 0.f;
  apply();
}

void StatePose::onFrame() {
  const bool on = animator && animator->isInState(state);
  const float goal = on ? 1.f : 0.f;
  if (amount_ == goal && on == shownOn_) return;  // at rest: nothing to move
  const float step = seconds > 0.f ? eng::Time::deltaTime() / seconds : 1.f;
  // A state that flips in mid-swing turns back from the current amount_: at 0.4 of a 1 s swing the
  // part needs 0.4 s to return.
  if (amount_ < goal) amount_ = std::min(goal, amount_ + step);
  else if (amount_ > goal) amount_ = std::max(goal, amount_ - step);
  apply();
}

void StatePose::apply() {
  if (eng::GameObject* p = part.get()) {
    // slerp takes the shorter way round, so poses more than 180 degrees apart about one axis swing
    // through the other side.
    const eng::Quat q = glm::slerp(eng::quatFromEuler(offEuler), eng::quatFromEuler(onEuler), amount_);
    p->transform().setLocalRotation(q);
  }
  const bool on = animator && animator->isInState(state);
  shownOn_ = on;
  for (auto& h : onShow) eng::setActive(h, on);
  for (auto& h : offShow) eng::setActive(h, !on);
}

void StatePose::bind(eng::Registry& reg) {
  reg.type<StatePose>("StatePose")
      .field("animator", &StatePose::animator)
      .field("state", &StatePose::state)
      .field("part", &StatePose::part)
      .field("offEuler", &StatePose::offEuler)
      .field("onEuler", &StatePose::onEuler)
      .field("seconds", &StatePose::seconds)
      .field("onShow", &StatePose::onShow)
      .field("offShow", &StatePose::offShow);
}

}  // namespace world
