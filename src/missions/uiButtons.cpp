#include "missions/uiButtons.h"

#include <cmath>
#include <string>

#include "ads/MineSDKManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "state/LevelChain.h"
#include "state/SharedStatics.h"
#include "state/SoundSwitch.h"
#include "world/LevelContent.h"

namespace parkingctl {

// The scene holds five bay sets (car parks); parking level n uses set (n - 1) mod 5.
constexpr int kBaySets = 5;

eng::GameObject* at(const std::vector<eng::Handle<eng::GameObject>>& v, int i) {
  return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace parkingctl

int uiButtons::baySetOf(int n) {
  using namespace parkingctl;
  return LevelChain::isParking(n) ? (n - 1) % kBaySets : -1;
}

// --- creation, start, countdown ---

void uiButtons::onCreate() {
  paintBus();
  buildLevel();
}

void uiButtons::paintBus() {
  const int k = shared::colorSelection1::selectedVehicleNo;
  const std::string* tex[] = {&texVehicle1, &texVehicle2, &texVehicle3, &texVehicle4, &texVehicle5};
  if (k < 0 || k > 4) return;  // unknown scheme: the bus keeps its paint
  if (mat1.empty() || !mat1[0]) {
    eng::Log::error("uiButtons: no bus body material (mat1[0]) to paint");
    return;
  }
  mat1[0]->setTexture("_MainTex", *tex[k]);
}

void uiButtons::buildLevel() {
  const int n = shared::LevelSelection::LevelNo;
  if (!LevelChain::isParking(n)) return;  // no such parking level: nothing is built
  const int i = n - 1;
  if (eng::GameObject* l = parkingctl::at(Levels, i)) {
    world::LevelContent::ensureBuilt(l);
    l->setActive(true);
  }
  if (eng::GameObject* b = parkingctl::at(parking, baySetOf(n))) {
    world::LevelContent::ensureBuilt(b);
    b->setActive(true);
  }
  eng::GameObject* start = parkingctl::at(position, i);
  eng::GameObject* player = eng::World::findWithTag("Player");
  if (start && player) {
    player->transform().setPosition(start->transform().position());
    player->transform().setRotation(start->transform().rotation());
  } else {
    eng::Log::error("uiButtons: parking level " + std::to_string(n) +
                    (start ? " has no bus tagged \"Player\"" : " has no start point"));
  }
  if (n == LevelChain::ParkingLevels) eng::setActive(btnNext, false);  // the last parking level shows no next
}

void uiButtons::onStart() {
  applySoundSwitch();
  if (MineSDKManager* ads = MineSDKManager::Instance()) {
    ads->ShowBanner("0");
    ads->ShowNativeLucency(0.6f, 0.4f);
  }
  timer += addtime;
  addtime = 0.f;
}

void uiButtons::onFrame() {
  if (!(timer > 0.f && isTimer)) return;
  timer -= eng::Time::deltaTime();
  if (timerText) {
    const long shown = std::lround(timer);
    timerText->text = std::to_string(shown < 0 ? 0 : shown);
  }
  if (timer <= 0.f) eng::setActive(addTime, true);
}

void uiButtons::onDestroy() {
  if (!started()) return;
  if (MineSDKManager* ads = MineSDKManager::Instance()) ads->HidenNativeLucency();
}

// --- buttons ---

void uiButtons::click() {
  if (audioClick) audioClick->play();
}

void uiButtons::restart() {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  eng::World::loadScene("GameParking");
  eng::setActive(lodo, true);
  eng::setActive(pauseDia, false);
}

void uiButtons::restart1() {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  AdsAddTim();
  eng::World::loadScene("GameParking");
  eng::setActive(lodo, true);
  eng::setActive(pauseDia, false);
}

void uiButtons::AdsAddTim() {
  // Granted before the video is asked for: a missing or failed video still gives it.
  addtime = 30.f;
  if (MineSDKManager* ads = MineSDKManager::Instance()) ads->ShowHiddenVideo([] {});
}

void uiButtons::AddTimer(int seconds) { timer += static_cast<float>(seconds); }

void uiButtons::pause() {
  eng::AudioListener::setVolume(0.f);
  eng::setActive(advertisementpannel, true);
  startRoutine(pauseLater());
}

eng::Routine uiButtons::pauseLater() {
  co_await eng::WaitSeconds(1.f);
  eng::setActive(advertisementpannel, false);
  eng::Time::setTimeScale(0.f);
  eng::setActive(pauseDia, true);
}

void uiButtons::resume() {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  eng::setActive(pauseDia, false);
}

void uiButtons::next() {
  click();
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  eng::setActive(lodo, true);
  startRoutine(loadNext());
}

eng::Routine uiButtons::loadNext() {
  co_await eng::WaitSeconds(2.f);
  eng::setActive(compDia, false);
  const int L = shared::LevelSelection::LevelNo + 1;
  if (!LevelChain::isRoute(L)) {
    // No route level follows (a level number outside the chain): the parking list.
    eng::Log::error("uiButtons.next: no route level follows parking level " + std::to_string(L - 1));
    eng::World::loadScene("LevelSelection");
    co_return;
  }
  // Parking level P is followed by route level P + 1; "CurrentLevels" is left
  // as the route level before it saved it.
  shared::LevelSelection::LevelNo = L;
  shared::levelPlay::LevelNo1 = L;
  eng::setActive(lodo, true);
  eng::World::loadScene("GamePlayScene");
}

void uiButtons::nextlevel() {
  click();
  eng::Time::setTimeScale(1.f);
  eng::World::loadScene("LevelSelection");
}

void uiButtons::main() {
  click();
  eng::Time::setTimeScale(1.f);
  eng::World::loadScene("loading");
  applySoundSwitch();
}

void uiButtons::btns() {
  eng::setActive(buttons, false);
  eng::setActive(streeng, true);
}

void uiButtons::strng() {
  eng::setActive(buttons, true);
  eng::setActive(streeng, false);
}

void uiButtons::beepUp() {
  eng::setActive(audioSour, true);
  // The horn object sounds while it is active: start its sound on every press.
  if (audioSour)
    if (auto* a = audioSour->getComponent<eng::AudioSource>()) a->play();
}
void uiButtons::beepDown() { eng::setActive(audioSour, false); }

void uiButtons::carGame() { eng::Application::openURL(carGameUrl); }
void uiButtons::armyGame() { eng::Application::openURL(armyGameUrl); }
void uiButtons::busAGame() { eng::Application::openURL(busAGameUrl); }
void uiButtons::truckParking() { eng::Application::openURL(truckParkingUrl); }
