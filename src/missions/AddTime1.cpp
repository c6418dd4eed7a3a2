/*
 * The same time-up offer for a GameControl countdown, built on the shared panel functions with
 * this object's timer and timedOut_. Unlike AddTime, it records no failure reason on opening.
 */
#include "missions/AddTime1.h"

#include "missions/GameControl.h"
#include "missions/MissionPanels.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace mission {

void AddTime1::onEnable() { mission::openTimeUp(timer, timedOut_); }

void AddTime1::onFrame() { mission::tickTimeUp(gameObject(), timer, timetText, fsil, timedOut_); }

void AddTime1::AdsTime() { mission::askTimeReward(this); }

void AddTime1::rewarded() {
  eng::Time::setTimeScale(1.f);
  // Added to the time remaining, not set: 0 becomes 120. Done before the panel closes.
  if (GameControl* c = uiButtons.get()) c->timer += 120.f;
  mission::closeTimeUp(gameObject(), fsil, timedOut_, false);
}

void AddTime1::close() { mission::closeTimeUp(gameObject(), fsil, timedOut_, true); }

void AddTime1::bind(eng::Registry& reg) {
  reg.type<AddTime1>("AddTime1")
      .field("timetText", &AddTime1::timetText)
      .field("uiButtons", &AddTime1::uiButtons)
      .field("fsil", &AddTime1::fsil)
      .field("timer", &AddTime1::timer)
      .method("AdsTime", &AddTime1::AdsTime)
      .method("close", &AddTime1::close);
}

}  // namespace mission
