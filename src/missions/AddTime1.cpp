#include "missions/AddTime1.h"

#include <cmath>
#include <string>

#include "ads/MineSDKManager.h"
#include "missions/GameControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"


void AddTime1::onEnable() {
  if (MineSDKManager* ads = MineSDKManager::Instance()) ads->ShowBanner("0");
  eng::Time::setTimeScale(0.f);
  timer = 6.f;
  timedOut_ = false;
}

void AddTime1::onFrame() {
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

void AddTime1::AdsTime() {
  MineSDKManager* ads = MineSDKManager::Instance();
  if (!ads) return;
  eng::Handle<AddTime1> self(this);
  ads->ShowReward([self] {
    if (AddTime1* p = self.get()) p->rewarded();  // the panel may be gone with its scene
  });
}

void AddTime1::rewarded() {
  eng::Time::setTimeScale(1.f);
  if (GameControl* c = uiButtons.get()) c->timer += 120.f;
  // A video that outlasted the offer still earns its reward: the failed panel
  // this offer put up is taken down again.
  if (timedOut_) eng::setActive(fsil, false);
  timedOut_ = false;
  gameObject()->setActive(false);
}

void AddTime1::close() {
  eng::Time::setTimeScale(1.f);
  eng::setActive(fsil, true);
  timedOut_ = false;
  gameObject()->setActive(false);
}
