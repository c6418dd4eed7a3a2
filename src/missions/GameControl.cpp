#include "missions/GameControl.h"

#include <cmath>
#include <string>

#include "ads/MineSDKManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "state/SharedStatics.h"
#include "state/SoundSwitch.h"
#include "world/LevelContent.h"
#include "world/PlayerBus.h"
#include "world/trigger.h"

namespace {

eng::GameObject* at(const std::vector<eng::Handle<eng::GameObject>>& v, int i) {
  return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

// --- creation, start, countdown ---

void GameControl::onCreate() {
  paintBus();
  buildLevel();
}

void GameControl::paintBus() {
  const int k = shared::colorSelection1::selectedVehicleNo;
  const std::string* tex[] = {&texVehicle1, &texVehicle2, &texVehicle3, &texVehicle4, &texVehicle5};
  if (k < 0 || k > 4) return;  // unknown scheme: the bus keeps its paint
  if (mat1.empty() || !mat1[0]) {
    eng::Log::error("GameControl: no bus body material (mat1[0]) to paint");
    return;
  }
  mat1[0]->setTexture("_MainTex", *tex[k]);
}

void GameControl::buildLevel() {
  const int n = shared::levelPlay::LevelNo1;
  if (!LevelChain::isRoute(n)) return;  // no such route level: nothing is built
  const int i = n - 1;
  if (eng::GameObject* j = at(job, i)) j->setActive(true);
  if (eng::GameObject* l = at(Levels, i)) {
    world::LevelContent::ensureBuilt(l);  // a deferred level is made now, before it is switched on
    l->setActive(true);
  }
  eng::GameObject* start = at(position, i);
  eng::GameObject* player = eng::World::findWithTag("Player");
  if (start && player) {
    player->transform().setPosition(start->transform().position());
    player->transform().setRotation(start->transform().rotation());
  } else {
    eng::Log::error("GameControl: route level " + std::to_string(n) + (start ? " has no bus tagged \"Player\"" : " has no start point"));
  }
  if (!LevelChain::next(LevelChain::route(n))) eng::setActive(btnNext, false);  // the last route level
}

void GameControl::onStart() {
  applySoundSwitch();
  if (MineSDKManager* ads = MineSDKManager::Instance()) {
    ads->ShowBanner("0");
    ads->ShowNativeLucency(0.6f, 0.4f);
  }
  okButon();
  timer += addtime;
  addtime = 0.f;
}

void GameControl::onFrame() {
  if (!(timer > 0.f && isTimer)) return;
  timer -= eng::Time::deltaTime();
  if (timerText) {
    // Whole seconds; the crossing frame shows 0 rather than "-0".
    const long shown = std::lround(timer);
    timerText->text = std::to_string(shown < 0 ? 0 : shown);
  }
  if (timer <= 0.f) eng::setActive(addTime, true);
}

void GameControl::onDestroy() {
  // The native ad was asked for at start; a controller that never started has
  // none to hide (and must not make the facade while its scene is unloading).
  if (!started()) return;
  if (MineSDKManager* ads = MineSDKManager::Instance()) ads->HidenNativeLucency();
}

// --- buttons ---

void GameControl::okButon() {
  if (m_MyAudioSource) m_MyAudioSource->play();
  playerBus::setKinematic(false, "GameControl.okButon");
  for (auto& j : job) eng::setActive(j, false);
}

void GameControl::restart() {
  eng::Time::setTimeScale(1.f);
  eng::setActive(lvlLoading, true);
  applySoundSwitch();
  eng::World::loadScene("GamePlayScene");
  eng::setActive(pauseDia, false);
}

void GameControl::restart1() {
  eng::Time::setTimeScale(1.f);
  eng::setActive(lvlLoading, true);
  applySoundSwitch();
  AdsAddTim();
  eng::World::loadScene("GamePlayScene");
  eng::setActive(pauseDia, false);
}

void GameControl::AdsAddTim() {
  // The extra time is granted before the video is asked for, so a missing or
  // failed video still gives it.
  addtime = 30.f;
  if (MineSDKManager* ads = MineSDKManager::Instance()) ads->ShowHiddenVideo([] {});
}

void GameControl::AddTimer(int seconds) { timer += static_cast<float>(seconds); }

void GameControl::pause() {
  trigger::isMove = false;
  trigger::doorClikd = false;
  trigger::doorClikd1 = false;
  eng::AudioListener::setVolume(0.f);
  eng::setActive(AdLoadingSprite, true);
  startRoutine(pauseLater());
}

eng::Routine GameControl::pauseLater() {
  co_await eng::WaitSeconds(1.f);
  eng::setActive(AdLoadingSprite, false);
  eng::Time::setTimeScale(0.f);
  eng::setActive(pauseDia, true);
}

void GameControl::resume() {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  eng::setActive(pauseDia, false);
}

void GameControl::next() {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  const int n = shared::levelPlay::LevelNo1;
  if (!LevelChain::next(LevelChain::route(n))) {
    // The last route level ends the chain (its next button is hidden); a level
    // number outside the chain has no successor either: back to the route list.
    eng::Log::error("GameControl.next: no level follows route level " + std::to_string(n));
    level();
    return;
  }
  LevelChain::setCurrentRoute(n + 1);  // the next route level, after a parking level or not
  eng::setActive(lvlLoading, true);
  startRoutine(loadNext());
}

eng::Routine GameControl::loadNext() {
  co_await eng::WaitSeconds(2.f);
  const auto after = LevelChain::next(LevelChain::route(shared::levelPlay::LevelNo1));
  // The route level after the parking level, or the next one straight away.
  shared::levelPlay::LevelNo1 = shared::levelPlay::LevelNo1 + 1;
  if (after && after->kind == LevelKind::Parking) {
    shared::LevelSelection::LevelNo = after->number;
    eng::World::loadScene("GameParking");
  } else {
    eng::World::loadScene("GamePlayScene");
  }
}

void GameControl::level() {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  eng::setActive(lvlLoading, true);
  eng::World::loadScene("LevelPlay");
}

void GameControl::home() {
  applySoundSwitch();
  eng::setActive(lvlLoading, true);
  eng::World::loadScene("loading");
}

void GameControl::AdsLoading() {
  eng::setActive(AdLoadingSprite, true);
  startRoutine(AdsLoadingoff());
}

eng::Routine GameControl::AdsLoadingoff() {
  co_await eng::WaitSeconds(1.5f);
  eng::setActive(AdLoadingSprite, false);
}

void GameControl::btns() {
  eng::setActive(buttons, false);
  eng::setActive(streeng, true);
}

void GameControl::strng() {
  eng::setActive(buttons, true);
  eng::setActive(streeng, false);
}

void GameControl::miniPub() { eng::Application::openURL(miniPubUrl); }
void GameControl::truckGame() { eng::Application::openURL(truckGameUrl); }
void GameControl::busAGame() { eng::Application::openURL(busAGameUrl); }
void GameControl::truckParking() { eng::Application::openURL(truckParkingUrl); }
