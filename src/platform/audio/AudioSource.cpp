/*
 * Records play, stop and one-off requests as plain state for the mixer to pick up, and keeps the
 * source in the active list while it is enabled.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/ActiveList.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace eng {

void AudioSource::play() {
  playing_ = true;
  paused_ = false;
  startedAt_ = Time::realTime();
  // Makes a repeated play() visible to the mixer even though playing_ was already true.
  ++plays_;
}
void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
}
void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
  shots_.push_back({clipName, volumeScale});
  ++plays_;
}
std::vector<AudioSource::Shot> AudioSource::takeShots() {
  std::vector<Shot> out;
  // The swap empties the queue, so each shot is handed out once.
  out.swap(shots_);
  return out;
}
void AudioSource::onStart() {
  if (playOnStart) play();
}
void AudioSource::onDisable() {
  // A source that is enabled again stays silent until play() is called.
  playing_ = false;
  ActiveList<AudioSource>::remove(this);
}
void AudioSource::onEnable() { ActiveList<AudioSource>::add(this); }

void AudioSource::bind(eng::Registry& reg) {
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
