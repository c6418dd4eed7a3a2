// AudioSystem: the two volume sliders of the settings dialog. Button(1)
// selects the music slider and Button(2) the effects slider (the sliders'
// value-changed bindings call it, so moving a slider selects it). At start the
// sliders show the saved volumes; every frame the selected slider's value is
// saved ("Music" / "Music00" = 1, or the float "Sound" / "Sound00" = 1) and put
// on its source. Without a MusicClip in the scene the surviving background
// music is used (the music object comes from the boot scene).
#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Slider.h"

namespace frontend {

class AudioSystem : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Slider> Music, Sound;
  eng::Handle<eng::AudioSource> MusicClip, SoundClip;
  int S = 0;               // 1 music slider, 2 effects slider, else none
  float volumessss = 0.f;  // the last value copied from a slider

  void onStart() override;
  void onFrame() override;
  void Button(int i) { S = i; }

  // MusicClip, or the surviving background music when the scene sets none.
  static eng::AudioSource* musicSource(const eng::Handle<eng::AudioSource>& clip);
};

}  // namespace frontend
