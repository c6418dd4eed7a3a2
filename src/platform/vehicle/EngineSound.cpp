/*
 * Maps engine speed linearly onto pitch, and starts or stops the source only when its playing
 * state disagrees with engineRunning.
 */
#include "platform/vehicle/EngineSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/vehicle/VehicleController.h"

namespace eng {

void EngineSound::update(const VehicleController& vc) {
  AudioSource* s = vc.engineSoundSource.get();
  if (!s) return;
  // The floor of 1 avoids dividing by zero when both limits are equal. With 700 and 2600 rpm, 1650
  // gives 0.5.
  const float x =
      std::clamp((vc.engineRPM() - vc.minEngineRPM) / std::max(1.f, vc.maxEngineRPM - vc.minEngineRPM), 0.f, 1.f);
  s->pitch = vc.minEnginePitch + (vc.maxEnginePitch - vc.minEnginePitch) * x;
  if (vc.engineRunning && !s->isPlaying() && s->isActiveAndEnabled()) {
    s->loop = true;
    s->play();
  } else if (!vc.engineRunning && s->isPlaying()) {
    s->stop();
  }
}

}  // namespace eng
