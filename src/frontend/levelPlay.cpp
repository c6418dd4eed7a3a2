#include "frontend/levelPlay.h"

#include "ads/MineSDKManager.h"
#include "frontend/LevelLocks.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"
#include "state/SoundSwitch.h"

namespace {
void click(const eng::Handle<eng::AudioSource>& s) {
  if (eng::AudioSource* a = s.get()) a->play();
}
}  // namespace

void levelPlay::onStart() {
  applySoundSwitch();
  if (eng::Prefs::getInt(keys::LevelOpens) == 0) eng::Prefs::setInt(keys::LevelOpens, 1);
  refreshLocks();
  MineSDKManager::Instance()->ShowBanner("0");
  MineSDKManager::Instance()->ShowInters();
}

void levelPlay::refreshLocks() { levellocks::refresh(LockImages, keys::RouteUnlock); }

void levelPlay::Levels(int num) {
  if (num < 1 || num > levellocks::kRouteLevels) {
    eng::Log::error("levelPlay: there is no route level " + std::to_string(num));
    return;
  }
  click(audioClick);
  LevelNo1 = num;
  eng::Prefs::setInt(keys::CurrentLevels, num);
  eng::setActive(Loading, true);
  startRoutine(startLevel());
}

eng::Routine levelPlay::startLevel() {
  co_await eng::WaitSeconds(1.f);
  eng::World::loadScene("GamePlayScene");
}

void levelPlay::Unlock(int num) {
  if (num < 2 || num > levellocks::kRouteLevels) {
    eng::Log::error("levelPlay: route level " + std::to_string(num) + " cannot be unlocked");
    return;
  }
  // The list may be gone when the video ends: the key is written all the same.
  eng::Handle<levelPlay> self(this);
  MineSDKManager::Instance()->ShowReward([self, num] {
    eng::Prefs::setInt(keys::numbered(keys::RouteUnlock, num - 1), 1);
    if (levelPlay* l = self.get()) l->refreshLocks();
  });
}

void levelPlay::Backbtn() {
  click(audioClick);
  eng::World::loadScene("selection");
}

void levelPlay::shotingGame() { eng::Application::openURL(shotingGameUrl); }
void levelPlay::carGame() { eng::Application::openURL(carGameUrl); }
void levelPlay::armyGame() { eng::Application::openURL(armyGameUrl); }
void levelPlay::truckParking() { eng::Application::openURL(truckParkingUrl); }
