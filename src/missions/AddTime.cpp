#include "missions/AddTime.h"

#include <cmath>
#include <string>

#include "ads/MineSDKManager.h"
#include "missions/uiButtons.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void AddTime::onEnable() {
  if (MineSDKManager* ads = MineSDKManager::Instance()) ads->ShowBanner("0");
  eng::Time::setTimeScale(0.f);
  timer = 6.f;
  timedOut_ = false;
}

void AddTime::onFrame() {
  if (timer > 1.f) {
    // Real time: the game is frozen while the offer stands.
    timer -= eng::Time::unscaledDeltaTime();
    if (timetText) timetText->text = std::to_string(std::lround(timer));
    return;
  }
  if (timetText) timetText->text = "0";
  eng::setActive(fsil, true);
  timedOut_ = true;
  gameObject()->setActive(false);  // the time scale stays 0 under the failed panel
}

void AddTime::AdsTime() {
  MineSDKManager* ads = MineSDKManager::Instance();
  if (!ads) return;
  eng::Handle<AddTime> self(this);
  ads->ShowReward([self] {
    if (AddTime* p = self.get()) p->rewarded();  // the panel may be gone with its scene
  });
}

void AddTime::rewarded() {
  eng::Time::setTimeScale(1.f);
  if (::uiButtons* c = uiButtons.get()) c->AddTimer(120);
  // A video that outlasted the offer still earns its reward: the failed panel
  // this offer put up is taken down again.
  if (timedOut_) eng::setActive(fsil, false);
  timedOut_ = false;
  gameObject()->setActive(false);
}

void AddTime::close() {
  eng::Time::setTimeScale(1.f);
  eng::setActive(fsil, true);
  timedOut_ = false;
  gameObject()->setActive(false);
}
