// AudioSystemSet: gives a scene's sources the saved volumes at start: the music
// source from "Music", the effect source from the float "Sound" (each only once
// saved), and with Gameplay the four further effect sources too.
#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace frontend {

class AudioSystemSet : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::AudioSource> MusicClip, SoundClip;
  std::vector<eng::Handle<eng::AudioSource>> SoundClipS;  // elements 0 to 3
  bool Gameplay = false;

  void onStart() override;
};

}  // namespace frontend
