/*
 * Records the chosen route level, then shows the overlay and loads the scene from a delayed
 * routine.
 */
#include "frontend/BootMenu.h"

#include "frontend/levelPlay.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/LevelChain.h"
#include "state/SoundSwitch.h"

void BootMenu::onStart() {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
}

void BootMenu::PlayRoute(int level) {
  // Checked first, so a bad number changes neither the stored level nor the overlay.
  if (!LevelChain::isRoute(level)) {
    eng::Log::error("BootMenu: there is no route level " + std::to_string(level));
    return;
  }
  levelPlay::LevelNo1 = level;
  LevelChain::setCurrentRoute(level);
  startRoutine(loadAfter("GamePlayScene"));
}

void BootMenu::TestTrack() { startRoutine(loadAfter("TestTrack")); }

// The name is taken by value because the routine outlives its caller: a reference would dangle
// after the wait.
eng::Routine BootMenu::loadAfter(std::string scene) {
  eng::setActive(loading, true);
  co_await eng::WaitSeconds(1.f);
  eng::World::loadScene(scene);
}
