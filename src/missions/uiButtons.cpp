/*
 * Runs one parking level from the creation of its scene to the loading of another, handing much of
 * the work to shared mission helpers. The level number comes from
 * state::shared::LevelSelection::LevelNo, which has to be set before the scene is created. Extra
 * time travels through the static addtime: it outlives a scene reload, and onStart moves it into
 * timer. Pausing and going to the next level both finish in routines that wait in scaled time, so
 * the time scale matters when they start.
 */
#include "missions/uiButtons.h"

#include <string>

#include "missions/MissionControl.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "state/LevelChain.h"
#include "state/SharedStatics.h"
#include "state/SoundSwitch.h"

namespace mission {

// The scene holds the car parks' bay sets in order; parking level n uses the
// one of its car park.
int uiButtons::baySetOf(int n) { return state::LevelChain::carParkOf(n) - 1; }

// --- creation, start, countdown ---

void uiButtons::onCreate() {
  mission::forgetPause();
  paintBus();
  buildLevel();
}

void uiButtons::paintBus() {
  mission::paintBus("uiButtons", {&texVehicle1, &texVehicle2, &texVehicle3, &texVehicle4, &texVehicle5}, mat1);
}

// Level numbers count from 1 and the vectors from 0. Level 7 therefore uses Levels[6] and
// position[6], while its bay set is (7 - 1) mod 5, so parking[1].
void uiButtons::buildLevel() {
  const int n = state::shared::LevelSelection::LevelNo;
  if (!state::LevelChain::isParking(n)) {  // no such parking level: nothing is built
    // 0 is no level chosen (the scene opened by itself); any other number is a fault.
    if (n != 0)
      eng::Log::error("uiButtons: no parking level " + std::to_string(n) + " (the game has 1 to " +
                      std::to_string(state::LevelChain::ParkingLevels) + "): no level is shown");
    // Only the building stops here. The controller stays in the scene, and onStart and onFrame
    // still run.
    return;
  }
  const int i = n - 1;
  mission::showLevelPart(mission::at(Levels, i));
  mission::showLevelPart(mission::at(parking, baySetOf(n)));
  mission::placeBus("uiButtons", "parking", n, mission::at(position, i));
  if (n == state::LevelChain::ParkingLevels) eng::setActive(btnNext, false);  // the last parking level shows no next
}

void uiButtons::onStart() {
  mission::startAds();
  // Spends the extra seconds once: 90 in timer and 30 in addtime start the level at 120. Without
  // the reset, the next scene start would add the same 30 again.
  timer += addtime;
  addtime = 0.f;
}

void uiButtons::onFrame() {
  // addTime is the time-up panel; the static addtime, with a small t, is the number of seconds.
  mission::countDown(timer, isTimer, timerText, addTime);
  mission::pauseFrame(pauseDia);
}

// startAds runs in onStart, so hideNativeAd is told whether this controller got that far.
void uiButtons::onDestroy() { mission::hideNativeAd(started()); }

// --- buttons ---

void uiButtons::click() {
  // The click source is optional; without it the buttons still work, silently.
  if (audioClick) audioClick->play();
}

void uiButtons::restart() { mission::restartScene("GameParking", lodo, pauseDia, nullptr); }

// Differs from restart in passing the address of addtime, so that restartScene can reach the
// seconds the reloaded scene will add in onStart.
void uiButtons::restart1() { mission::restartScene("GameParking", lodo, pauseDia, &addtime); }

// The grant goes to addtime, so it counts from the next onStart, whereas AddTimer changes the
// running countdown at once.
void uiButtons::AdsAddTim() { mission::grantExtraTime(addtime); }

void uiButtons::AddTimer(int seconds) { timer += static_cast<float>(seconds); }

void uiButtons::pause() {
  // A refusal also skips pauseLater, so no pause panel turns up a second later on top of the
  // dialog.
  if (!mission::beginPause(advertisementpannel)) return;  // a dialog is up
  startRoutine(pauseLater());
}

eng::Routine uiButtons::pauseLater() {
  // This wait uses scaled time, so the game may only be frozen after it. Setting the time scale to
  // 0 first would keep the panel from ever appearing.
  co_await eng::WaitSeconds(1.f);
  mission::showPausePanel(advertisementpannel, pauseDia);
}

void uiButtons::resume() { mission::resume(pauseDia); }

void uiButtons::next() {
  click();
  // loadNext waits two scaled seconds, so time has to run again before it starts; at scale 0 the
  // next level would never load.
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  eng::setActive(lodo, true);
  startRoutine(loadNext());
}

eng::Routine uiButtons::loadNext() {
  co_await eng::WaitSeconds(2.f);
  eng::setActive(compDia, false);
  const int L = state::shared::LevelSelection::LevelNo + 1;
  // The check comes before the shared numbers are written, so on the error path LevelNo and
  // LevelNo1 keep their old values.
  if (!state::LevelChain::isRoute(L)) {
    // No route level follows (a level number outside the chain): the parking list.
    eng::Log::error("uiButtons.next: no route level follows parking level " + std::to_string(L - 1));
    eng::World::loadScene("LevelSelection");
    co_return;
  }
  // Parking level P is followed by route level P + 1; "CurrentLevels" is left
  // as the route level before it saved it.
  state::shared::LevelSelection::LevelNo = L;
  state::shared::levelPlay::LevelNo1 = L;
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
  // Restores normal speed before the load, as the pause panel leaves the game frozen.
  eng::Time::setTimeScale(1.f);
  eng::World::loadScene("loading");
  applySoundSwitch();
}

void uiButtons::btns() { mission::showControls(buttons, streeng, true); }

void uiButtons::strng() { mission::showControls(buttons, streeng, false); }

void uiButtons::beepUp() {
  // Activation comes before play(), because the mixer reads only sources in the active list, which
  // they join when enabled.
  eng::setActive(audioSour, true);
  // The horn object sounds while it is active: start its sound on every press.
  if (audioSour)
    if (auto* a = audioSour->getComponent<eng::AudioSource>()) a->play();
}
// Deactivating the object disables its source, whose onDisable clears the playing state, so the
// horn stops without a call to stop().
void uiButtons::beepDown() { eng::setActive(audioSour, false); }

void uiButtons::carGame() { eng::Application::openURL(carGameUrl); }
void uiButtons::armyGame() { eng::Application::openURL(armyGameUrl); }
void uiButtons::busAGame() { eng::Application::openURL(busAGameUrl); }
void uiButtons::truckParking() { eng::Application::openURL(truckParkingUrl); }

// The strings are the names by which scene data reaches these members, so they have to keep
// matching the scene even if a C++ member is renamed.
void uiButtons::bind(eng::Registry& reg) {
  reg.type<uiButtons>("uiButtons")
      .field("texVehicle1", &uiButtons::texVehicle1)
      .field("texVehicle2", &uiButtons::texVehicle2)
      .field("texVehicle3", &uiButtons::texVehicle3)
      .field("texVehicle4", &uiButtons::texVehicle4)
      .field("texVehicle5", &uiButtons::texVehicle5)
      .field("mat1", &uiButtons::mat1)
      .field("Levels", &uiButtons::Levels)
      .field("position", &uiButtons::position)
      .field("parking", &uiButtons::parking)
      .field("pauseDia", &uiButtons::pauseDia)
      .field("compDia", &uiButtons::compDia)
      .field("buttons", &uiButtons::buttons)
      .field("streeng", &uiButtons::streeng)
      .field("advertisementpannel", &uiButtons::advertisementpannel)
      .field("lodo", &uiButtons::lodo)
      .field("btnNext", &uiButtons::btnNext)
      .field("audioSour", &uiButtons::audioSour)
      .field("audioClick", &uiButtons::audioClick)
      .field("timerText", &uiButtons::timerText)
      .field("addTime", &uiButtons::addTime)
      .field("m_MyAudioSource", &uiButtons::m_MyAudioSource)
      .field("soundBg", &uiButtons::soundBg)
      .field("failedDia", &uiButtons::failedDia)
      .field("carGameUrl", &uiButtons::carGameUrl)
      .field("armyGameUrl", &uiButtons::armyGameUrl)
      .field("busAGameUrl", &uiButtons::busAGameUrl)
      .field("truckParkingUrl", &uiButtons::truckParkingUrl)
      .field("timer", &uiButtons::timer)
      .method("restart", &uiButtons::restart)
      .method("restart1", &uiButtons::restart1)
      .method("AdsAddTim", &uiButtons::AdsAddTim)
      .method("AddTimer", &uiButtons::AddTimer)
      .method("pause", &uiButtons::pause)
      .method("resume", &uiButtons::resume)
      .method("next", &uiButtons::next)
      .method("nextlevel", &uiButtons::nextlevel)
      .method("main", &uiButtons::main)
      .method("btns", &uiButtons::btns)
      .method("strng", &uiButtons::strng)
      .method("beepUp", &uiButtons::beepUp)
      .method("beepDown", &uiButtons::beepDown)
      .method("carGame", &uiButtons::carGame)
      .method("armyGame", &uiButtons::armyGame)
      .method("busAGame", &uiButtons::busAGame)
      .method("truckParking", &uiButtons::truckParking)
      .routine("pauseLater", &uiButtons::pauseLater)
      .routine("loadNext", &uiButtons::loadNext);
  // addtime is one value shared by all controllers, so it is registered under a full name and not
  // as a field of the type.
  reg.staticField("uiButtons.addtime", &uiButtons::addtime);
}

}  // namespace mission
