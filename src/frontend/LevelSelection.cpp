/*
 * Runs the parking level list: it shows the saved locks, starts a level, and opens one in return
 * for a rewarded video. onStart and the reward callback both go through refreshLocks, which reads
 * the saved keys afresh, so a key has to be written before that call. Levels hands its choice on
 * in the shared LevelNo and leaves the scene change to the startLevel routine.
 */
#include "frontend/LevelSelection.h"

#include "ads/MineSDKManager.h"
#include "frontend/LevelLocks.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "state/SoundSwitch.h"

namespace frontend {

void LevelSelection::onStart() {
  applySoundSwitch();
  refreshLocks();
}

// A list found by the search is kept in LockImages, so later calls just reread the keys.
void LevelSelection::refreshLocks() {
  // The scene may leave the list to the buttons: each level's button has its lock.
  if (LockImages.empty())
    LockImages = frontend::levellocks::find(*gameObject(), state::LevelKind::Parking, "LevelSelection");
  frontend::levellocks::refresh(LockImages, state::LevelKind::Parking);
}

void LevelSelection::Levels(int num) {
  // A number outside 1..count is refused before the overlay or LevelNo changes.
  if (num < 1 || num > state::LevelChain::count(state::LevelKind::Parking)) {
    eng::Log::error("LevelSelection: there is no parking level " + std::to_string(num));
    return;
  }
  frontend::levellocks::playClick(audioClick);
  eng::setActive(Loading, true);
  // Set before the routine starts, so the number is in place when GameParking loads.
  LevelNo = num;
  startRoutine(startLevel());
}

eng::Routine LevelSelection::startLevel() {
  // Real time: the "Loading..." overlay goes on whether or not the window has
  // the focus (losing it freezes the game's time).
  co_await eng::WaitRealSeconds(1.f);
  eng::World::loadScene("GameParking");
}

void LevelSelection::Unlock(int num) {
  // The lower limit is 2 because level 1 has no lock to open: refresh skips its entry.
  if (num < 2 || num > state::LevelChain::count(state::LevelKind::Parking)) {
    eng::Log::error("LevelSelection: parking level " + std::to_string(num) + " cannot be unlocked");
    return;
  }
  // The list may be gone when the reward arrives, so the callback holds a handle instead of this.
  // The level is opened either way, and the locks are redrawn if the handle still resolves.
  eng::Handle<LevelSelection> self(this);
  ads::MineSDKManager::Instance()->ShowReward([self, num] {
    state::LevelChain::open({state::LevelKind::Parking, num});
    if (LevelSelection* l = self.get()) l->refreshLocks();
  });
}

void LevelSelection::Backbtn() {
  frontend::levellocks::playClick(audioClick);
  eng::World::loadScene("ModeSelection");
}

void LevelSelection::truckGame() { eng::Application::openURL(truckGameUrl); }
void LevelSelection::carGame() { eng::Application::openURL(carGameUrl); }

void LevelSelection::bind(eng::Registry& reg) {
  // The lock search matches click bindings by the names "LevelSelection" and "Levels", so renaming
  // either one here means changing the search as well.
  reg.type<LevelSelection>("LevelSelection")
      .field("LockImages", &LevelSelection::LockImages)
      .field("Loading", &LevelSelection::Loading)
      .field("audioClick", &LevelSelection::audioClick)
      .field("truckGameUrl", &LevelSelection::truckGameUrl)
      .field("carGameUrl", &LevelSelection::carGameUrl)
      .method("Levels", &LevelSelection::Levels)
      .method("Unlock", &LevelSelection::Unlock)
      .method("Backbtn", &LevelSelection::Backbtn)
      .method("truckGame", &LevelSelection::truckGame)
      .method("carGame", &LevelSelection::carGame)
      .routine("startLevel", &LevelSelection::startLevel);
}

}  // namespace frontend
