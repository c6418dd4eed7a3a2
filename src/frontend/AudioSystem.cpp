/*
 * Links the volume sliders, the stored volumes and the audio sources. onStart loads stored values
 * into the sliders only; sources change in onFrame, which handles the slider chosen by S. Nothing
 * here clears S, so the chosen slider is saved and applied again on each later frame.
 */
#include "frontend/AudioSystem.h"

#include "frontend/ausiosoundscript.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"

namespace frontend {

namespace {
void setVolume(eng::AudioSource* s, float v) {
  if (s) s->volume = v;
}
bool saved(const char* flagKey) { return eng::Prefs::getFloat(flagKey) == 1.f; }
}  // namespace

eng::AudioSource* AudioSystem::musicSource(const eng::Handle<eng::AudioSource>& clip) {
  if (eng::AudioSource* s = clip.get()) return s;
  return ausiosoundscript::music();
}

void AudioSystem::onStart() {
  // Set without notifying, because the value-changed binding would call Button and select the
  // slider.
  if (saved(state::keys::Music00))
    if (eng::Slider* m = Music.get()) m->setValueWithoutNotify(eng::Prefs::getFloat(state::keys::Music));
  if (saved(state::keys::Sound00))
    if (eng::Slider* s = Sound.get()) s->setValueWithoutNotify(eng::Prefs::getFloat(state::keys::Sound));
}

void AudioSystem::onFrame() {
  // Without a slider nothing is saved; without a source the value is still saved and only the
  // volume change is skipped.
  if (S == 1)
    if (eng::Slider* m = Music.get()) {
      volumessss = m->value;
      eng::Prefs::setFloat(state::keys::Music, volumessss);
      eng::Prefs::setFloat(state::keys::Music00, 1.f);
      setVolume(musicSource(MusicClip), volumessss);
    }
  if (S == 2)
    if (eng::Slider* s = Sound.get()) {
      volumessss = s->value;
      eng::Prefs::setFloat(state::keys::Sound, volumessss);
      eng::Prefs::setFloat(state::keys::Sound00, 1.f);
      setVolume(SoundClip.get(), volumessss);
    }
}

void AudioSystem::bind(eng::Registry& reg) {
  reg.type<AudioSystem>("AudioSystem")
      .field("Music", &AudioSystem::Music)
      .field("Sound", &AudioSystem::Sound)
      .field("MusicClip", &AudioSystem::MusicClip)
      .field("SoundClip", &AudioSystem::SoundClip)
      .field("S", &AudioSystem::S)
      .field("volumessss", &AudioSystem::volumessss)
      .method("Button", &AudioSystem::Button);
}

}  // namespace frontend
