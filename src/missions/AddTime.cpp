/*
 * Offers extra time when the countdown has run out, and marks the failure as one of time. The
 * shared time-up functions do the panel work on timer and timedOut_, while this class supplies its
 * own reward.
 */
#include "missions/AddTime.h"

#include "missions/FailReason.h"
#include "missions/MissionPanels.h"
#include "missions/uiButtons.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace mission {

void AddTime::onEnable() {
  mission::openTimeUp(timer, timedOut_);
  // The countdown ran out: a failure from here on is for lack of time.
  if (eng::GameObject* panel = fsil.get())
    if (auto* reason = panel->getComponent<FailReason>()) reason->set("time");
}

void AddTime::onFrame() { mission::tickTimeUp(gameObject(), timer, timetText, fsil, timedOut_); }

void AddTime::AdsTime() { mission::askTimeReward(this); }

void AddTime::rewarded() {
  // Play resumes even when no controller is set; then no time is added, but the panel still
  // closes.
  eng::Time::setTimeScale(1.f);
  if (mission::uiButtons* c = uiButtons.get()) c->AddTimer(120);
  mission::closeTimeUp(gameObject(), fsil, timedOut_, false);
}

// Differs from the rewarded ending in the last argument, true for giving up.
void AddTime::close() { mission::closeTimeUp(gameObject(), fsil, timedOut_, true); }

void AddTime::bind(eng::Registry& reg) {
  reg.type<AddTime>("AddTime")
      .field("timetText", &AddTime::timetText)
      .field("uiButtons", &AddTime::uiButtons)
      .field("fsil", &AddTime::fsil)
      .field("timer", &AddTime::timer)
      .method("AdsTime", &AddTime::AdsTime)
      .method("close", &AddTime::close);
}

}  // namespace mission
