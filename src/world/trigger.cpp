/*
 * Runs a bus route from physics events: hits cost lives, and entering a tagged volume stops the
 * bus at a door, completes the level or fails it. At a stop the bus is frozen first; its door then
 * opens by button or by a request made beforehand, and starts two timed routines, one releasing
 * the bus after 5 s, the other switching the waypoints after 9 s. Both endings set levelOver_,
 * which release() checks, so a routine still waiting cannot free the bus afterwards. Damage count,
 * door requests and passenger turn are static and outlast the scene.
 */
#include "world/trigger.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/VehicleController.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "state/SharedStatics.h"
#include "state/SoundSwitch.h"
#include "world/charcterMove.h"

namespace world {

// An empty handle is skipped silently, so a panel or button the scene leaves unset does not stop
// the calling sequence.
void trigger::show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (go) go->setActive(on);
}

// Looked up afresh on each call and null when the bus has no body, so callers check the result.
eng::RigidBody* trigger::body() const { return gameObject()->getComponent<eng::RigidBody>(); }

void trigger::setKinematic(bool on) {
  if (eng::RigidBody* rb = body()) rb->setKinematic(on);
  else eng::Log::error("trigger on " + gameObject()->path() + ": the bus has no physics body");
}

void trigger::setWheels(bool on) {
  for (auto& w : wheel)
    if (w)
      if (auto* vw = w->getComponent<eng::VehicleWheel>()) vw->setEnabled(on);
}

void trigger::freeze() {
  setWheels(false);
  setKinematic(true);
}

// The count is static, so without this the hits of an earlier level would carry over into this
// one.
void trigger::onStart() { count = 4; }

// --- lives ---

void trigger::onContactBegin(const eng::Contact& c) {
  if (!c.other || !c.other->compareTag("Damage") || !collisionDectn) return;
  collisionDectn = false;
  startRoutine(collnisi());               // 5 s of grace before the next hit counts
  eng::Gamepad::rumble(0.6f, 0.9f, 250);  // a pad with motors feels the knock
  // Counting down from 4, the first hit hides no icon, the second (count 3) hides hurt[2], the
  // third (count 2) hides hurt[1] and the fourth (count 1) fails the level.
  if (count == 1) {
    failLevel();
    count = 4;
  }
  if (count == 2 && hurt.size() > 1) show(hurt[1], false);
  if (count == 3 && hurt.size() > 2) show(hurt[2], false);
  count = count - 1;
}

eng::Routine trigger::collnisi() {
  co_await eng::WaitSeconds(5.f);
  collisionDectn = true;
}

// Setting levelOver_ keeps a pending Fade1 or Fade2 from releasing the bus, and clearing the door
// flags keeps an unused request from opening a door in the next level, since they are static.
void trigger::failLevel() {
  levelOver_ = true;
  setKinematic(true);
  show(controlsCanvas, false);
  eng::AudioListener::setVolume(0.f);
  AdsLoading();
  show(fail, true);
  doorClikd1 = doorClikd = isMove = false;
}

void trigger::completeLevel() {
  levelOver_ = true;
  setKinematic(true);
  const int L = state::shared::levelPlay::LevelNo1;
  if (state::LevelChain::isRoute(L)) {
    // Opens the level after it on the chain.
    eng::Prefs::setInt(state::LevelChain::routeCompletedKey(L), 1);
  } else {
    // Only the unlocking is skipped here; the sound, controls and complete panel below are handled
    // the same way for any level number.
    eng::Log::error("trigger: route level " + std::to_string(L) +
                    " completed, but it is no route level; nothing unlocked");
  }
  eng::AudioListener::setVolume(0.f);
  show(controlsCanvas, false);
  AdsLoading();
  show(complete, true);
  doorClikd1 = doorClikd = isMove = false;
}

// --- volumes ---

void trigger::onTriggerEnter(eng::GameObject& other) {
  // This volume fails the level at once, whatever the damage count and even during the grace
  // period after a hit.
  if (other.compareTag("tDamage")) {
    levelOver_ = true;
    setKinematic(true);
    show(controlsCanvas, false);
    eng::AudioListener::setVolume(0.f);
    AdsLoading();
    doorClikd1 = doorClikd = isMove = false;
    show(fail, true);
  } else if (other.compareTag("park")) {
    completeLevel();
  } else if (other.compareTag("pick")) {
    show(door, true);
    // The freeze has to come before doorPick(), which starts the release routines only when it
    // finds the body kinematic.
    freeze();
    if (!ParkCam.empty() && ParkCam[0]) ParkCam[0]->setEnabled(true);
    // A request made through dooor() before arrival is used up here: the button shown above is
    // hidden again by doorPick() and the door opens without another press.
    if (doorClikd) {
      doorPick();
      doorClikd = false;
    }
  } else if (other.compareTag("dropPAs")) {
    show(door1, true);
    freeze();
    if (ParkCam.size() > 1 && ParkCam[1]) ParkCam[1]->setEnabled(true);
    // The alighting stop works the same way with its own flag, so a boarding request never opens
    // this door.
    if (doorClikd1) {
      doorDrop();
      doorClikd1 = false;
    }
  }
}

// --- doors ---

void trigger::doorPick() {
  if (auto* vc = gameObject()->getComponent<eng::VehicleController>())
    if (vc->engineSoundSource) vc->engineSoundSource->volume = 0.f;
  isMove = true;
  show(door, false);
  doorClikd = false;
  if (DoorAnim) DoorAnim->PlayDefault();
  eng::RigidBody* rb = body();
  // The controls are hidden only together with starting Fade2, whose release() brings them back
  // after 5 s.
  if (rb && rb->isKinematic) {
    show(controlsCanvas, false);
    startRoutine(Fade());
    startRoutine(Fade2());
  }
  // Not standing at a stop: no release would follow, so the controls stay.
}

void trigger::doorDrop() {
  if (DoorAnim) DoorAnim->PlayDefault();
  show(door1, false);
  // Runs whether or not the bus is frozen; only the hiding of the controls and the timed routines
  // depend on the kinematic check below.
  letPassengerOut();
  isMove = true;
  eng::RigidBody* rb = body();
  if (rb && rb->isKinematic) {
    show(controlsCanvas, false);
    startRoutine(Fade());
    startRoutine(Fade1());
  }
}

std::vector<eng::Handle<eng::GameObject>>* trigger::sittingSet(int n) {
  switch (n) {
    case 2: return &sittingCharlvl2;
    case 3: return &sittingCharlvl3;
    case 4: return &sittingCharlvl4;
    case 5: return &sittingCharlvl5;
    case 6: return &sittingCharlvl6;
    case 7: return &sittingCharlvl7;
    case 8: return &sittingCharlvl8;
    case 9: return &sittingCharlvl9;
    case 10: return &sittingCharlvl10;
    default: return nullptr;
  }
}

std::vector<eng::Handle<eng::GameObject>>* trigger::standingSet(int n) {
  switch (n) {
    case 2: return &StandingCharlvl2;
    case 3: return &StandingCharlvl3;
    case 4: return &StandingCharlvl4;
    case 5: return &StandingCharlvl5;
    case 6: return &StandingCharlvl6;
    case 7: return &StandingCharlvl7;
    case 8: return &StandingCharlvl8;
    case 9: return &StandingCharlvl9;
    case 10: return &StandingCharlvl10;
    default: return nullptr;
  }
}

namespace {

// Which passenger set a route level ("CurrentLevels") uses, and how many
// passengers take turns in it: 1 (always element 0), 2 or 3; set 0: nobody.
struct DropRule {
  int set = 0;
  int turns = 0;
};

// Later levels reuse earlier passenger sets: level 17, for example, gives {7, 2}, so set 7 with
// two passengers in turn. A level not listed gives set 0, and nobody gets off.
DropRule dropRule(int level) {
  switch (level) {
    case 2:
    case 3:
    case 4: return {level, 1};
    case 5:
    case 9:
    case 15: return {5, 2};
    case 6:
    case 10:
    case 16: return {6, 2};
    case 7:
    case 11:
    case 13:
    case 17: return {7, 2};
    case 8:
    case 12:
    case 14:
    case 18: return {8, 2};
    case 19: return {9, 3};
    case 20: return {10, 3};
    default: return {};
  }
}

}  // namespace

// Swaps one seated figure for its standing twin and enables that twin's walking script. Levels
// with one passenger use element 0 and neither read nor change passengerDrop.
void trigger::letPassengerOut() {
  const DropRule rule = dropRule(state::LevelChain::currentRoute());
  if (rule.set == 0) return;
  int i = 0;
  if (rule.turns > 1) {
    // A value left over from a level with more passengers lets nobody out.
    if (passengerDrop < 0 || passengerDrop >= rule.turns) return;
    i = passengerDrop;
  }
  // Apart from 0, which has already returned, dropRule() gives only sets 2 to 10, so neither
  // pointer is null. A new set number there needs a case in both lookups as well.
  auto& seated = *sittingSet(rule.set);
  auto& standing = *standingSet(rule.set);
  const size_t k = static_cast<size_t>(i);
  // Both figures are checked before either is changed, so a gap in the scene data leaves the
  // passenger seated and the turn where it was.
  if (k >= seated.size() || k >= standing.size() || !seated[k] || !standing[k]) {
    eng::Log::error("trigger: passenger set " + std::to_string(rule.set) + " has no passenger " + std::to_string(i));
    return;
  }
  seated[k]->setActive(false);
  standing[k]->setActive(true);
  if (auto* walker = standing[k]->getComponent<charcterMove>()) walker->setEnabled(true);
  // With three turns the index runs 0, 1, 2 and back to 0, moving on only after a passenger has
  // really got off.
  if (rule.turns > 1) passengerDrop = (passengerDrop + 1) % rule.turns;
}

void trigger::dooor() { doorClikd = true; }
void trigger::dooor1() { doorClikd1 = true; }

// --- routines ---

void trigger::AdsLoading() {
  show(AdLoadingSprite, true);
  startRoutine(AdsLoadingoff());
}

eng::Routine trigger::AdsLoadingoff() {
  co_await eng::WaitSeconds(1.5f);
  show(AdLoadingSprite, false);
}

// Ends a stop for both kinds of door: all stop cameras go off, then the body, the controls and the
// wheels that freeze() and the door had switched off come back.
void trigger::release() {
  // A level that ended while the bus stood at a stop keeps it frozen.
  if (levelOver_) return;
  applySoundSwitch();
  for (auto& cam : ParkCam)
    if (cam) cam->setEnabled(false);
  setKinematic(false);
  show(controlsCanvas, true);
  setWheels(true);
}

eng::Routine trigger::Fade1() {
  co_await eng::WaitSeconds(5.f);
  release();
}

eng::Routine trigger::Fade2() {
  co_await eng::WaitSeconds(5.f);
  release();
}

// Switches the walkers' waypoints once the passengers have had 9 s, 4 s after the bus is released:
// cubes 0 and 1 go off and lose their tags, cubes 3 to 5 become "Destination" and cube 2 becomes
// "des".
eng::Routine trigger::Fade() {
  co_await eng::WaitSeconds(9.f);
  // Yields null for an index past the list or an empty handle, so a scene with fewer cubes simply
  // skips those steps.
  auto cube = [this](size_t i) -> eng::GameObject* { return i < desCube.size() ? desCube[i].get() : nullptr; };
  for (size_t i : {0u, 1u})
    if (auto* c = cube(i)) {
      c->setActive(false);
      c->setTag("Untagged");
    }
  for (size_t i : {3u, 4u, 5u})
    if (auto* c = cube(i)) {
      c->setActive(true);
      c->setTag("Destination");
    }
  if (auto* c = cube(2)) {
    c->setActive(true);
    c->setTag("des");
  }
}

void trigger::bind(eng::Registry& reg) {
  reg.type<trigger>("trigger")
      .field("AdLoadingSprite", &trigger::AdLoadingSprite)
      .field("fail", &trigger::fail)
      .field("complete", &trigger::complete)
      .field("controlsCanvas", &trigger::controlsCanvas)
      .field("DoorAnim", &trigger::DoorAnim)
      .field("ParkCam", &trigger::ParkCam)
      .field("wheel", &trigger::wheel)
      .field("hurt", &trigger::hurt)
      .field("desCube", &trigger::desCube)
      .field("sittingCharlvl2", &trigger::sittingCharlvl2)
      .field("sittingCharlvl3", &trigger::sittingCharlvl3)
      .field("sittingCharlvl4", &trigger::sittingCharlvl4)
      .field("sittingCharlvl5", &trigger::sittingCharlvl5)
      .field("sittingCharlvl6", &trigger::sittingCharlvl6)
      .field("sittingCharlvl7", &trigger::sittingCharlvl7)
      .field("sittingCharlvl8", &trigger::sittingCharlvl8)
      .field("sittingCharlvl9", &trigger::sittingCharlvl9)
      .field("sittingCharlvl10", &trigger::sittingCharlvl10)
      .field("StandingCharlvl2", &trigger::StandingCharlvl2)
      .field("StandingCharlvl3", &trigger::StandingCharlvl3)
      .field("StandingCharlvl4", &trigger::StandingCharlvl4)
      .field("StandingCharlvl5", &trigger::StandingCharlvl5)
      .field("StandingCharlvl6", &trigger::StandingCharlvl6)
      .field("StandingCharlvl7", &trigger::StandingCharlvl7)
      .field("StandingCharlvl8", &trigger::StandingCharlvl8)
      .field("StandingCharlvl9", &trigger::StandingCharlvl9)
      .field("StandingCharlvl10", &trigger::StandingCharlvl10)
      .field("door", &trigger::door)
      .field("door1", &trigger::door1)
      .field("collisionDectn", &trigger::collisionDectn)
      .method("doorPick", &trigger::doorPick)
      .method("doorDrop", &trigger::doorDrop)
      .method("dooor", &trigger::dooor)
      .method("dooor1", &trigger::dooor1)
      .method("AdsLoading", &trigger::AdsLoading)
      .routine("AdsLoadingoff", &trigger::AdsLoadingoff)
      .routine("collnisi", &trigger::collnisi)
      .routine("Fade", &trigger::Fade)
      .routine("Fade1", &trigger::Fade1)
      .routine("Fade2", &trigger::Fade2);
  // Statics belong to no single instance, so they are registered apart from the fields, under
  // names prefixed with the type.
  reg.staticField("trigger.count", &trigger::count);
  reg.staticField("trigger.isMove", &trigger::isMove);
  reg.staticField("trigger.doorClikd", &trigger::doorClikd);
  reg.staticField("trigger.doorClikd1", &trigger::doorClikd1);
  reg.staticField("trigger.passengerDrop", &trigger::passengerDrop);
}

}  // namespace world
