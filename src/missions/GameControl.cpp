/*
 * Runs a route level from the creation of its scene to the loading of the next one. onCreate
 * builds the level named by the shared LevelNo1, onStart releases the bus and adds any bonus
 * seconds, and onFrame runs the countdown and the pause. The remaining methods are mostly button
 * handlers, and those that must wait hand over to a routine. LevelNo1 and addtime are static, so
 * they outlive a scene load and carry the choice of level and the bonus from one scene to the
 * next.
 */
#include "missions/GameControl.h"

#include <string>

#include "missions/MissionControl.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "state/SharedStatics.h"
#include "state/SoundSwitch.h"
#include "world/PlayerBus.h"
#include "world/trigger.h"

namespace mission {

using mission::at;

// --- creation, start, countdown ---

void GameControl::onCreate() {
  mission::forgetPause();
  paintBus();
  buildLevel();
}

void GameControl::paintBus() {
  mission::paintBus("GameControl", {&texVehicle1, &texVehicle2, &texVehicle3, &texVehicle4, &texVehicle5}, mat1);
}

void GameControl::buildLevel() {
  const int n = state::shared::levelPlay::LevelNo1;
  if (!state::LevelChain::isRoute(n)) {  // no such route level: nothing is built
    // 0 is no level chosen (the scene opened by itself); any other number is a fault.
    if (n != 0)
      eng::Log::error("GameControl: no route level " + std::to_string(n) + " (the game has 1 to " +
                      std::to_string(state::LevelChain::RouteLevels) + "): no level is shown");
    return;
  }
  // Levels count from 1 and the scene's arrays from 0, so level 3 uses element 2 of job, Levels
  // and position. The three arrays must therefore list the levels in the same order.
  const int i = n - 1;
  if (eng::GameObject* j = at(job, i)) j->setActive(true);
  mission::showLevelPart(at(Levels, i));
  mission::placeBus("GameControl", "route", n, at(position, i));
  // The test is the same one next() makes, so the button is hidden exactly where next() would find
  // no level to go to.
  if (!state::LevelChain::next(state::LevelChain::route(n))) eng::setActive(btnNext, false);  // the last route level
}

void GameControl::onStart() {
  mission::startAds();
  // The OK button's handler also runs at the start, so the bus is released without waiting for a
  // press.
  okButon();
  // The bonus is used once. With timer at 120 and addtime at 60 the level starts with 180 seconds,
  // and clearing addtime keeps the next load of the scene from adding the 60 again.
  timer += addtime;
  addtime = 0.f;
}

void GameControl::onFrame() {
  mission::countDown(timer, isTimer, timerText, addTime);
  mission::pauseFrame(pauseDia);
}

void GameControl::onDestroy() { mission::hideNativeAd(started()); }

// --- buttons ---

void GameControl::okButon() {
  if (m_MyAudioSource) m_MyAudioSource->play();
  world::playerBus::setKinematic(false, "GameControl.okButon");
  // All the job objects are turned off, so the handler needs no level number and also works when
  // no level was built.
  for (auto& j : job) eng::setActive(j, false);
}

void GameControl::restart() { mission::restartScene("GamePlayScene", lvlLoading, pauseDia, nullptr); }

// Differs from restart only in the last argument: the helper is given the address of addtime,
// where restart gives it null.
void GameControl::restart1() { mission::restartScene("GamePlayScene", lvlLoading, pauseDia, &addtime); }

void GameControl::AdsAddTim() { mission::grantExtraTime(addtime); }

// Acts on the countdown of the current level at once, whereas seconds held in addtime join the
// timer in onStart.
void GameControl::AddTimer(int seconds) { timer += static_cast<float>(seconds); }

void GameControl::pause() {
  // This test comes before everything else, so a press while a dialog is up neither clears the
  // door and movement flags nor starts a second pauseLater.
  if (!mission::beginPause(AdLoadingSprite)) return;  // a dialog is up
  world::trigger::isMove = false;
  world::trigger::doorClikd = false;
  world::trigger::doorClikd1 = false;
  startRoutine(pauseLater());
}

// Opens the pause panel one second after beginPause accepted the press. Both calls are given the
// same AdLoadingSprite.
eng::Routine GameControl::pauseLater() {
  co_await eng::WaitSeconds(1.f);
  mission::showPausePanel(AdLoadingSprite, pauseDia);
}

void GameControl::resume() { mission::resume(pauseDia); }

void GameControl::next() {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  const int n = state::shared::levelPlay::LevelNo1;
  // The successor is checked before any progress is stored, so a refused call leaves the saved
  // route and LevelNo1 as they were.
  if (!state::LevelChain::next(state::LevelChain::route(n))) {
    // The last route level ends the chain (its next button is hidden); a level
    // number outside the chain has no successor either: back to the route list.
    eng::Log::error("GameControl.next: no level follows route level " + std::to_string(n));
    level();
    return;
  }
  // The new route is recorded before the two-second wait, while LevelNo1 keeps the finished level
  // until loadNext resumes and needs it.
  state::LevelChain::setCurrentRoute(n + 1);  // the next route level, after a parking level or not
  eng::setActive(lvlLoading, true);
  startRoutine(loadNext());
}

eng::Routine GameControl::loadNext() {
  co_await eng::WaitSeconds(2.f);
  // The successor has to be read before LevelNo1 goes up, or it would be the one after the next
  // route level. From route 4, `after` is what follows route 4 and LevelNo1 becomes 5 either way.
  // If a parking level comes between, its number goes to LevelNo and GameParking loads, with 5
  // already set for the route that comes later.
  const auto after = state::LevelChain::next(state::LevelChain::route(state::shared::levelPlay::LevelNo1));
  // The route level after the parking level, or the next one straight away.
  state::shared::levelPlay::LevelNo1 = state::shared::levelPlay::LevelNo1 + 1;
  if (after && after->kind == state::LevelKind::Parking) {
    state::shared::LevelSelection::LevelNo = after->number;
    eng::World::loadScene("GameParking");
  } else {
    eng::World::loadScene("GamePlayScene");
  }
}

// Besides being a button handler, this is where next() falls back to when the chain has no further
// level.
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

// The sprite goes off after a fixed 1.5 seconds; nothing here waits for an ad to finish.
eng::Routine GameControl::AdsLoadingoff() {
  co_await eng::WaitSeconds(1.5f);
  eng::setActive(AdLoadingSprite, false);
}

// The flag has the sense of the `!buttons` that applyDrivingSettings passes to the same helper:
// true is its choice for every steering mode except Buttons. Keep the two callers in step when
// changing it.
void GameControl::btns() { mission::showControls(buttons, streeng, true); }

void GameControl::strng() { mission::showControls(buttons, streeng, false); }

// The four link buttons open addresses held in registered fields, so scene data can set them.
void GameControl::miniPub() { eng::Application::openURL(miniPubUrl); }
void GameControl::truckGame() { eng::Application::openURL(truckGameUrl); }
void GameControl::busAGame() { eng::Application::openURL(busAGameUrl); }
void GameControl::truckParking() { eng::Application::openURL(truckParkingUrl); }

void GameControl::bind(eng::Registry& reg) {
  reg.type<GameControl>("GameControl")
      .field("texVehicle1", &GameControl::texVehicle1)
      .field("texVehicle2", &GameControl::texVehicle2)
      .field("texVehicle3", &GameControl::texVehicle3)
      .field("texVehicle4", &GameControl::texVehicle4)
      .field("texVehicle5", &GameControl::texVehicle5)
      .field("mat1", &GameControl::mat1)
      .field("Levels", &GameControl::Levels)
      .field("position", &GameControl::position)
      .field("job", &GameControl::job)
      .field("lvlLoading", &GameControl::lvlLoading)
      .field("AdLoadingSprite", &GameControl::AdLoadingSprite)
      .field("btnNext", &GameControl::btnNext)
      .field("pauseDia", &GameControl::pauseDia)
      .field("buttons", &GameControl::buttons)
      .field("streeng", &GameControl::streeng)
      .field("m_MyAudioSource", &GameControl::m_MyAudioSource)
      .field("timerText", &GameControl::timerText)
      .field("addTime", &GameControl::addTime)
      .field("controlsCanvas", &GameControl::controlsCanvas)
      .field("bus", &GameControl::bus)
      .field("miniPubUrl", &GameControl::miniPubUrl)
      .field("truckGameUrl", &GameControl::truckGameUrl)
      .field("busAGameUrl", &GameControl::busAGameUrl)
      .field("truckParkingUrl", &GameControl::truckParkingUrl)
      .field("timer", &GameControl::timer)
      .method("okButon", &GameControl::okButon)
      .method("restart", &GameControl::restart)
      .method("restart1", &GameControl::restart1)
      .method("AdsAddTim", &GameControl::AdsAddTim)
      .method("AddTimer", &GameControl::AddTimer)
      .method("pause", &GameControl::pause)
      .method("resume", &GameControl::resume)
      .method("next", &GameControl::next)
      .method("level", &GameControl::level)
      .method("home", &GameControl::home)
      .method("AdsLoading", &GameControl::AdsLoading)
      .method("btns", &GameControl::btns)
      .method("strng", &GameControl::strng)
      .method("miniPub", &GameControl::miniPub)
      .method("truckGame", &GameControl::truckGame)
      .method("busAGame", &GameControl::busAGame)
      .method("truckParking", &GameControl::truckParking)
      .routine("pauseLater", &GameControl::pauseLater)
      .routine("loadNext", &GameControl::loadNext)
      .routine("AdsLoadingoff", &GameControl::AdsLoadingoff);
  // addtime is a static member shared by all instances, so it is registered by its qualified name
  // and not among the fields above.
  reg.staticField("GameControl.addtime", &GameControl::addtime);
}

}  // namespace mission
