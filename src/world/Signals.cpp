/*
 * Turns the player's bus entering and leaving trigger volumes into animator flags, shown targets
 * and halted traffic, and runs the lamp and arrow cycles as endless coroutines started in onStart.
 * The volume scripts act when the event comes, whereas StatePose polls its animator each frame and
 * eases toward what it finds. The two meet in the animator: one script sets a bool, and a state
 * that follows from it is picked up by StatePose.
 */
#include "world/Signals.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/PathMover.h"
#include "platform/ui/Animator.h"

// ---------------------------------------------------------------- barrierUpDown

eng::Animator* barrierUpDown::animator() const { return gameObject()->getComponent<eng::Animator>(); }

void barrierUpDown::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("Player")) return;
  eng::Log::info("PlayerSignal");
  if (eng::Animator* a = animator()) a->SetBool("signalon", true);
  else eng::Log::error("barrierUpDown on " + gameObject()->path() + ": no Animator on the object");
}

// A missing animator is passed over quietly here, since the entry has already logged it.
void barrierUpDown::onTriggerExit(eng::GameObject& other) {
  if (!other.compareTag("Player")) return;
  if (eng::Animator* a = animator()) a->SetBool("signalon", false);
}

// ---------------------------------------------------------------- RedBlue

void RedBlue::onStart() { startRoutine(Flash()); }

// Each half writes both lamps, so the cycle comes right whatever the scene's starting state; a
// full round waits 0.4 s.
eng::Routine RedBlue::Flash() {
  for (;;) {
    eng::setActive(_Red, true);
    eng::setActive(_Blue, false);
    co_await eng::WaitSeconds(0.2f);
    eng::setActive(_Red, false);
    eng::setActive(_Blue, true);
    co_await eng::WaitSeconds(0.2f);
  }
}

// ---------------------------------------------------------------- MovingArrows

void MovingArrows::onStart() { startRoutine(Arrows()); }

// speed is read anew at each wait, so a change takes hold from the next arrow; at 0.5 a round
// takes 1.5 s.
eng::Routine MovingArrows::Arrows() {
  for (;;) {
    eng::setActive(one, true);
    eng::setActive(two, false);
    eng::setActive(three, false);
    co_await eng::WaitSeconds(speed);
    eng::setActive(one, false);
    eng::setActive(two, true);
    eng::setActive(three, false);
    co_await eng::WaitSeconds(speed);
    eng::setActive(one, false);
    eng::setActive(two, false);
    eng::setActive(three, true);
    co_await eng::WaitSeconds(speed);
  }
}

// ---------------------------------------------------------------- pickTrigger

void pickTrigger::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("Player")) return;
  gameObject()->setActive(false);  // fires once
  // Emptiness is tested before the index, then the handle itself; entries after the first are not
  // used.
  if (!parkObj.empty() && parkObj[0]) parkObj[0]->setActive(true);
  else eng::Log::error("pickTrigger on " + gameObject()->path() + ": no target (parkObj[0]) to show");
}

// ---------------------------------------------------------------- DistCal

void DistCal::setMover(bool on) {
  eng::GameObject* bus = trafficbus.get();
  // A null bus and a bus without the component both end as null here and give the same message.
  eng::PathMover* m = bus ? bus->getComponent<eng::PathMover>() : nullptr;
  if (!m) {
    eng::Log::error("DistCal on " + gameObject()->path() + ": trafficbus has no PathMover");
    return;
  }
  // The component is switched, not the bus object, which stays active while it stands.
  m->setEnabled(on);
}

void DistCal::onTriggerEnter(eng::GameObject& other) {
  if (other.compareTag("Player")) setMover(false);
}

void DistCal::onTriggerExit(eng::GameObject& other) {
  if (other.compareTag("Player")) setMover(true);
}

// ---------------------------------------------------------------- StatePose

void StatePose::onStart() {
  if (!animator) animator = gameObject()->getComponent<eng::Animator>();
  // The first pose is taken at once, without a swing, to match the animator's state at start.
  amount_ = animator && animator->isInState(state) ? 1.f : 0.f;
  apply();
}

void StatePose::onFrame() {
  const bool on = animator && animator->isInState(state);
  const float goal = on ? 1.f : 0.f;
  // The lamps are compared too: if the state turns on in a frame of zero deltaTime, amount_ stays
  // 0 with the lamps already switched, and a turn back to off must still reach apply(). The exact
  // compare works because min and max below land on the goal itself.
  if (amount_ == goal && on == shownOn_) return;  // at rest: nothing to move
  // With seconds at 2 and a frame of 0.02 s the step is 0.01; zero or negative seconds make the
  // whole swing in one frame.
  const float step = seconds > 0.f ? eng::Time::deltaTime() / seconds : 1.f;
  if (amount_ < goal) amount_ = std::min(goal, amount_ + step);
  else if (amount_ > goal) amount_ = std::max(goal, amount_ - step);
  apply();
}

void StatePose::apply() {
  if (eng::GameObject* p = part.get()) {
    const eng::Quat q = glm::slerp(eng::quatFromEuler(offEuler), eng::quatFromEuler(onEuler), amount_);
    p->transform().setLocalRotation(q);
  }
  const bool on = animator && animator->isInState(state);
  shownOn_ = on;
  for (auto& h : onShow) eng::setActive(h, on);
  for (auto& h : offShow) eng::setActive(h, !on);
}

void barrierUpDown::bind(eng::Registry& reg) {
  reg.type<barrierUpDown>("barrierUpDown");
}

void RedBlue::bind(eng::Registry& reg) {
  reg.type<RedBlue>("RedBlue").field("_Red", &RedBlue::_Red).field("_Blue", &RedBlue::_Blue).routine("Flash", &RedBlue::Flash);
}

void MovingArrows::bind(eng::Registry& reg) {
  reg.type<MovingArrows>("MovingArrows")
      .field("one", &MovingArrows::one)
      .field("two", &MovingArrows::two)
      .field("three", &MovingArrows::three)
      .field("speed", &MovingArrows::speed)
      .routine("Arrows", &MovingArrows::Arrows);
}

void pickTrigger::bind(eng::Registry& reg) {
  reg.type<pickTrigger>("pickTrigger").field("parkObj", &pickTrigger::parkObj);
}

void DistCal::bind(eng::Registry& reg) {
  reg.type<DistCal>("DistCal").field("trafficbus", &DistCal::trafficbus);
}

// amount_ and shownOn_ are left out because onStart works them out from the animator.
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
