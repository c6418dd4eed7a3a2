/*
 * Keeps play state for a mixer to poll: flags tell what is wanted, and a counter raised by play()
 * and playOneShot() alike reveals restarts.
 */
#include "platform/core/ActiveList.h"
#include "platform/audio/AudioSource.h"

#include "platform/core/Time.h"

namespace eng {

void AudioSource::play() {
  playing_ = true;
  paused_ = false;
  startedAt_ = Time::realTime();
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
  // The swap empties the queue as it hands it over, so a shot is taken once.
  out.swap(shots_);
  return out;
}
void AudioSource::onStart() {
  if (playOnStart) play();
}
void AudioSource::onDisable() {
  playing_ = false;
  ActiveList<AudioSource>::remove(this);
}
void AudioSource::onEnable() { ActiveList<AudioSource>::add(this); }

}  // namespace eng
