/*
 * The offer's state lives here, while the shared mission functions advance it; only the reward is
 * specific to this panel.
 */
#include "missions/AddTime1.h"

#include "missions/GameControl.h"
#include "missions/MissionPanels.h"
#include "platform/core/Time.h"

void AddTime1::onEnable() { mission::openTimeUp(timer, timedOut_); }

void AddTime1::onFrame() { mission::tickTimeUp(gameObject(), timer, timetText, fsil, timedOut_); }

void AddTime1::AdsTime() { mission::askTimeReward(this); }

void AddTime1::rewarded() {
  eng::Time::setTimeScale(1.f);
  // Without a live controller no time is added, but the panel still closes.
  if (GameControl* c = uiButtons.get()) c->timer += 120.f;
  mission::closeTimeUp(gameObject(), fsil, timedOut_, false);
}

void AddTime1::close() { mission::closeTimeUp(gameObject(), fsil, timedOut_, true); }
