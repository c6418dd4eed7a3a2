/*
 * Publishes AudioSource to the registry by pairing strings with member pointers, so a member
 * renamed in the class must be renamed here too, while its string can stay.
 */
#include "platform/audio/register.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace eng {

void registerAudioTypes(Registry& reg) {
  reg.type<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnStart", &AudioSource::playOnStart)
      .field("mute", &AudioSource::mute)
      .method("Play", &AudioSource::play)
      .method("Stop", &AudioSource::stop)
      .method("isPlaying", &AudioSource::isPlaying);
}

}  // namespace eng
