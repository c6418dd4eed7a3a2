/*
 * Takes the player from the route level list into a level: a click records the chosen number, then
 * a routine changes the scene after a short overlay. The lock images are derived from the level
 * chain's saved progress by one refresh, which runs at start and again after a rewarded unlock.
 */
#include "frontend/levelPlay.h"

#include "ads/MineSDKManager.h"
#include "frontend/LevelLocks.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "state/SoundSwitch.h"

namespace frontend {

void levelPlay::onStart() {
  applySoundSwitch();
  // Written only while it reads 0, so another saved value is kept.
  if (eng::Prefs::getInt(state::keys::LevelOpens) == 0) eng::Prefs::setInt(state::keys::LevelOpens, 1);
  refreshLocks();
  ads::MineSDKManager::Instance()->ShowBanner("0");
  ads::MineSDKManager::Instance()->ShowInters();
}

// A list found here is kept in LockImages, so the search is not repeated once it has entries; a
// list set by the scene is used as it stands.
void levelPlay::refreshLocks() {
  // The scene may leave the list to the buttons: each level's button has its lock.
  if (LockImages.empty()) LockImages = frontend::levellocks::find(*gameObject(), state::LevelKind::Route, "levelPlay");
  frontend::levellocks::refresh(LockImages, state::LevelKind::Route);
}

void levelPlay::Levels(int num) {
  // Levels count from 1 and the upper bound comes from the chain, so a button with a wrong number
  // stops here before the overlay or the saved level changes.
  if (num < 1 || num > state::LevelChain::count(state::LevelKind::Route)) {
    eng::Log::error("levelPlay: there is no route level " + std::to_string(num));
    return;
  }
  frontend::levellocks::playClick(audioClick);
  // Both records of the level are set before the routine starts, so they are in place when the
  // scene loads.
  LevelNo1 = num;
  state::LevelChain::setCurrentRoute(num);
  eng::setActive(Loading, true);
  startRoutine(startLevel());
}

eng::Routine levelPlay::startLevel() {
  // Real time: the "Loading..." overlay goes on whether or not the window has
  // the focus (losing it freezes the game's time).
  co_await eng::WaitRealSeconds(1.f);
  eng::World::loadScene("GamePlayScene");
}

void levelPlay::Unlock(int num) {
  // The lower bound is 2 because level n is opened by the key of level n - 1, and level 1 has no
  // level before it.
  if (num < 2 || num > state::LevelChain::count(state::LevelKind::Route)) {
    eng::Log::error("levelPlay: route level " + std::to_string(num) + " cannot be unlocked");
    return;
  }
  // The list may be gone when the video ends: the key is written all the same.
  eng::Handle<levelPlay> self(this);
  ads::MineSDKManager::Instance()->ShowReward([self, num] {
    // The level is opened before the refresh, so the locks are redrawn from the new state. The
    // number is captured by value because Unlock() may have returned by the time the video ends.
    state::LevelChain::open({state::LevelKind::Route, num});
    if (levelPlay* l = self.get()) l->refreshLocks();
  });
}

void levelPlay::Backbtn() {
  frontend::levellocks::playClick(audioClick);
  eng::World::loadScene("selection");
}

void levelPlay::shotingGame() { eng::Application::openURL(shotingGameUrl); }
void levelPlay::carGame() { eng::Application::openURL(carGameUrl); }
void levelPlay::armyGame() { eng::Application::openURL(armyGameUrl); }
void levelPlay::truckParking() { eng::Application::openURL(truckParkingUrl); }

void levelPlay::bind(eng::Registry& reg) {
  reg.type<levelPlay>("levelPlay")
      .field("LockImages", &levelPlay::LockImages)
      .field("Loading", &levelPlay::Loading)
      .field("audioClick", &levelPlay::audioClick)
      .field("shotingGameUrl", &levelPlay::shotingGameUrl)
      .field("carGameUrl", &levelPlay::carGameUrl)
      .field("armyGameUrl", &levelPlay::armyGameUrl)
      .field("truckParkingUrl", &levelPlay::truckParkingUrl)
      .method("Levels", &levelPlay::Levels)
      .method("Unlock", &levelPlay::Unlock)
      .method("Backbtn", &levelPlay::Backbtn)
      .method("shotingGame", &levelPlay::shotingGame)
      .method("carGame", &levelPlay::carGame)
      .method("armyGame", &levelPlay::armyGame)
      .method("truckParking", &levelPlay::truckParking)
      .routine("startLevel", &levelPlay::startLevel);
}

}  // namespace frontend
