// Player: the parking bus's contact and damage script. The scene file puts it
// on the bus tagged "Player" in "GameParking"; the bus owns it. Contacts and
// volume entries become the level's outcome: counted hits cost health (a 1 s
// debounce between them) and the third fails the level, a "tDamage" volume
// fails it at once, a "Finish" contact or a "park" volume completes it and
// saves the keys that open the next level.
#pragma once
#include <functional>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace mission {

class HitCue;

class Player : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static int count;  // parking damage count: 4 unhurt, a failure when it falls to 1

  // --- scene-set fields ---
  eng::Handle<eng::GameObject> complete;           // level-complete panel
  eng::Handle<eng::GameObject> fail;               // level-failed panel
  eng::Handle<eng::GameObject> controlsCanvas;     // on-screen driving controls, hidden at the level's end
  eng::Handle<eng::GameObject> AdLoadingSprite;    // overlay for 1.5 s at the end and before the pause panel
  eng::Handle<eng::GameObject> pauseDia;           // pause panel
  std::vector<eng::Handle<eng::GameObject>> hurt;  // health icons; [1] and [2] are hidden as health drops
  eng::Handle<eng::AudioSource> m_MyAudioSource;   // hit sound
  eng::Handle<eng::GameObject> bus;                // present in the scene, not used here
  eng::Handle<HitCue> hitCue;                      // flash, knock and shrinking life of each counted hit

  // The hit debounce: false for 1 s after each counted hit.
  bool collisionDect = true;

  // --- public operations ---
  void pause();
  void AdsLoading();

  // --- routines (scaled time) ---
  eng::Routine debounce();       // 1 s, then hits count again
  eng::Routine AdsLoadingoff();  // 1.5 s, then hides AdLoadingSprite
  eng::Routine pauseLater();     // 1 s, then the pause panel over a frozen game

  void onStart() override;
  void onContactBegin(const eng::Contact& c) override;
  void onTriggerEnter(eng::GameObject& other) override;

 private:
  void countedHit(const std::function<void()>& extras);
  void failLevel(const char* why);  // "hits" or "hazard", for the failed panel
  void completeLevel(bool finish);  // through a "Finish" contact, else a "park" volume
  void setKinematic(bool on);
};

}  // namespace mission
