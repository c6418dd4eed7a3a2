/*
 * Copies the stored volumes to the scene's audio sources once, at start. Later changes in the
 * store do not reach them through this script. Music shares AudioSystem's source lookup, so both
 * act on the same fallback.
 */
#include "frontend/AudioSystemSet.h"

#include "frontend/AudioSystem.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"

namespace frontend {

void AudioSystemSet::onStart() {
  auto setVolume = [](eng::AudioSource* s, float v) {
    if (s) s->volume = v;
  };
  auto saved = [](const char* flagKey) { return eng::Prefs::getFloat(flagKey) == 1.f; };
  const float effects = eng::Prefs::getFloat(state::keys::Sound);
  // Takes at most the first four entries; a shorter list is fine, and empty handles are skipped.
  if (Gameplay && saved(state::keys::Sound00))
    for (size_t i = 0; i < SoundClipS.size() && i < 4; ++i) setVolume(SoundClipS[i].get(), effects);
  if (saved(state::keys::Music00))
    setVolume(AudioSystem::musicSource(MusicClip), eng::Prefs::getFloat(state::keys::Music));
  // Without its flag set to 1, a source keeps the volume it already has.
  if (saved(state::keys::Sound00)) setVolume(SoundClip.get(), effects);
}

void AudioSystemSet::bind(eng::Registry& reg) {
  reg.type<AudioSystemSet>("AudioSystemSet")
      .field("MusicClip", &AudioSystemSet::MusicClip)
      .field("SoundClip", &AudioSystemSet::SoundClip)
      .field("SoundClipS", &AudioSystemSet::SoundClipS)
      .field("Gameplay", &AudioSystemSet::Gameplay);
}

}  // namespace frontend
