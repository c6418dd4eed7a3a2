/*
 * Sorts contacts and volume entries by tag: hits go through countedHit(), the rest straight to
 * failLevel() or completeLevel(). Both endings make the bus kinematic, hide the controls, mute the
 * sound and show the loading overlay through AdsLoading(). The debounce, the overlay and the pause
 * panel are timed by routines started on this object.
 */
#include "missions/Player.h"

#include "missions/FailReason.h"
#include "missions/HitCue.h"
#include "missions/MissionControl.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Prefs.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "state/SharedStatics.h"

namespace mission {

// The count is static and starts the program at 0, so each start must reset it: from 0 the hits
// would run -1, -2 and never meet the test for 1.
void Player::onStart() { count = 4; }

void Player::setKinematic(bool on) {
  if (auto* rb = gameObject()->getComponent<eng::RigidBody>()) rb->setKinematic(on);
  else eng::Log::error("Player on " + gameObject()->path() + ": the bus has no physics body");
}

// --- hits ---

void Player::countedHit(const std::function<void()>& extras) {
  if (!collisionDect) return;  // a hit within the debounce second changes nothing
  count = count - 1;
  // Closed before anything else happens, so a second contact in the same moment is not counted;
  // debounce() opens it again.
  collisionDect = false;
  startRoutine(debounce());
  eng::Gamepad::rumble(0.6f, 0.9f, 250);  // a pad with motors feels the knock
  if (extras) extras();
  // From 4, three hits give 3, 2 and 1. The third fails the level and puts the count back to 4, so
  // neither icon test below matches for that hit and `lost` stays null.
  if (count == 1) {
    failLevel("hits");
    count = 4;
  }
  eng::GameObject* lost = nullptr;
  // The icons go from the back: the first hit hides hurt[2], the second hurt[1]. With a shorter
  // list the hit still counts, only without an icon.
  if (count == 2 && hurt.size() > 1) lost = hurt[1].get();
  if (count == 3 && hurt.size() > 2) lost = hurt[2].get();
  if (lost) lost->setActive(false);
  // Every counted hit shows and sounds; the life it took shrinks away.
  if (HitCue* cue = hitCue.get()) cue->hit(lost);
}

eng::Routine Player::debounce() {
  co_await eng::WaitSeconds(1.f);
  collisionDect = true;
}

void Player::onContactBegin(const eng::Contact& c) {
  eng::GameObject* other = c.other;
  if (!other) return;
  if (other->compareTag("Damage")) {
    countedHit(nullptr);
  } else if (other->compareTag("obstacles") || other->compareTag("obstacle")) {
    eng::Handle<eng::GameObject> hit(other);
    // Passed as extras so that the effect and sound come only with a hit that counts, not with
    // contacts inside the debounce second.
    countedHit([this, hit] {
      // The hit effect is the first child of the object hit.
      if (hit && !hit->children().empty()) hit->children().front()->setActive(true);
      if (m_MyAudioSource) m_MyAudioSource->play();
    });
  } else if (other->compareTag("Finish")) {
    completeLevel(true);
  }
}

// Volumes match only the singular "obstacle" tag, while solid contacts accept "obstacles" too.
void Player::onTriggerEnter(eng::GameObject& other) {
  if (other.compareTag("obstacle")) {
    countedHit([this] {
      if (m_MyAudioSource) m_MyAudioSource->play();
    });
  } else if (other.compareTag("tDamage")) {
    failLevel("hazard");  // at once, whatever the count and the debounce
  } else if (other.compareTag("park")) {
    completeLevel(false);
  }
}

// --- level end ---

void Player::failLevel(const char* why) {
  // The reason is handed over before the panel is shown at the end of this method.
  if (eng::GameObject* panel = fail.get())
    if (auto* reason = panel->getComponent<FailReason>()) reason->set(why);
  setKinematic(true);
  eng::setActive(controlsCanvas, false);
  // Mutes the listener as a whole, not one source; this class does not raise the volume again.
  eng::AudioListener::setVolume(0.f);
  AdsLoading();
  eng::setActive(fail, true);
}

void Player::completeLevel(bool finish) {
  const int P = state::shared::LevelSelection::LevelNo;
  eng::Prefs::setInt(state::keys::CurrentLevels2, P);
  setKinematic(true);
  // Finish: "NewLevel" + P opens parking level P + 1, and "level" + P the route
  // level that follows it in the chain; park: "level" + P route level P + 1.
  for (const std::string& key : state::LevelChain::parkingCompletedKeys(P, finish)) eng::Prefs::setInt(key, 1);
  eng::setActive(complete, true);
  eng::setActive(controlsCanvas, false);
  eng::AudioListener::setVolume(0.f);
  AdsLoading();
}

void Player::AdsLoading() {
  eng::setActive(AdLoadingSprite, true);
  startRoutine(AdsLoadingoff());
}

eng::Routine Player::AdsLoadingoff() {
  co_await eng::WaitSeconds(1.5f);
  eng::setActive(AdLoadingSprite, false);
}

// Pausing takes two steps: beginPause() now, showPausePanel() a second later with the same
// overlay. If the first is refused, no routine starts and the panel stays closed.
void Player::pause() {
  if (!mission::beginPause(AdLoadingSprite)) return;  // a dialog is up
  startRoutine(pauseLater());
}

eng::Routine Player::pauseLater() {
  co_await eng::WaitSeconds(1.f);
  mission::showPausePanel(AdLoadingSprite, pauseDia);
}

void Player::bind(eng::Registry& reg) {
  reg.type<Player>("Player")
      .field("complete", &Player::complete)
      .field("fail", &Player::fail)
      .field("controlsCanvas", &Player::controlsCanvas)
      .field("AdLoadingSprite", &Player::AdLoadingSprite)
      .field("pauseDia", &Player::pauseDia)
      .field("hurt", &Player::hurt)
      .field("m_MyAudioSource", &Player::m_MyAudioSource)
      .field("bus", &Player::bus)
      .field("hitCue", &Player::hitCue)
      .field("collisionDect", &Player::collisionDect)
      .method("pause", &Player::pause)
      .method("AdsLoading", &Player::AdsLoading)
      .routine("debounce", &Player::debounce)
      .routine("AdsLoadingoff", &Player::AdsLoadingoff)
      .routine("pauseLater", &Player::pauseLater);
  // Belongs to the class and not to one bus, so it is registered under its full name.
  reg.staticField("Player.count", &Player::count);
}

}  // namespace mission
