/*
 * Each late frame turns the playing clip's time into an openness and shifts the renderer's centre
 * by it when the value has changed.
 */
#include "world/DoorLeaves.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Animation.h"

namespace world {

float DoorLeaves::openness(float t, float length, float openSeconds) {
  if (openSeconds <= 0 || length <= 0 || t < 0 || t > length) return 0.f;
  // The lower of the two ramps, capped at 1. With length 4 and openSeconds 0.8, t = 3.8 gives
  // 0.25, which the smoothstep below eases to about 0.156.
  const float o = std::min({1.f, t / openSeconds, (length - t) / openSeconds});
  return o * o * (3 - 2 * o);
}

void DoorLeaves::onLateFrame() {
  auto* anim = gameObject()->getComponent<eng::Animation>();
  float o = 0;
  if (anim && anim->isPlayingAny()) {
    const eng::AnimationClip* clip = anim->findClip(anim->currentClip());
    if (clip) o = openness(anim->time(), clip->length, openSeconds);
  }
  if (o == open_) return;
  open_ = o;
  if (auto* r = gameObject()->getComponent<eng::MeshRenderer>()) r->center = openOffset * o;
}

void DoorLeaves::bind(eng::Registry& reg) {
  reg.type<DoorLeaves>("DoorLeaves")
      .field("openSeconds", &DoorLeaves::openSeconds)
      .field("openOffset", &DoorLeaves::openOffset);
}

}  // namespace world
