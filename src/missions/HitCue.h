// HitCue: what the player sees and hears of each counted hit of the parking
// bus: a short red flash along the screen's edges, a knock, and the life
// lost shrinking away from its place in the lives row. The scene file puts it
// on an overlay object of the parking driving screen (drawn over the HUD,
// taking no input); the bus's Player calls hit() for every counted hit.
// The flash and the shrinking run in real time, so a hit just before a
// frozen panel still finishes its cue.
#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace mission {

class HitCue : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // --- scene-set fields ---
  eng::Handle<eng::GameObject> flash;     // the edge bars (children with an Image)
  eng::Handle<eng::AudioSource> knock;    // the knock sound
  eng::Handle<eng::GameObject> lostLife;  // an icon that shrinks where a life was
  float flashSeconds = 0.45f;
  float shrinkSeconds = 0.5f;
  float flashAlpha = 0.75f;

  // Cue state, readable for tests: seconds left of each part; hits cued.
  float flashLeft = 0.f, shrinkLeft = 0.f;
  int hits = 0;

  // A counted hit; `lifeIcon`, when given, is the life icon it took (already
  // hidden), from which the shrinking icon starts.
  void hit(eng::GameObject* lifeIcon);

  void onFrame() override;

 private:
  void setFlash(float alpha);
};

}  // namespace mission
