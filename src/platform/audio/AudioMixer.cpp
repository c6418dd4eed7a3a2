/*
 * Turns the state of the active AudioSources into voices and mixes those into stereo samples.
 * update matches the voice list to the sources: it takes their queued one-off sounds, finds or
 * makes one main voice for each playing or paused source, and erases voices that were not marked
 * live. mix works on the same list from the audio thread, so lock_ guards the list wherever it is
 * read or changed. The end of a clip travels back the other way, through the finished flag that
 * the next update reads.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/core/ActiveList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// Limits how fast a voice moves through its clip: a pitch of 5 advances like 3, while voices()
// still reports 5.
constexpr float kMaxPitch = 3.f;
}

// The lower limit keeps rate_ from being zero as a divisor. rate_ is declared before bank_, so it
// is set by the time the bank is built from it.
AudioMixer::AudioMixer(int sampleRate) : rate_(std::max(8000, sampleRate)), bank_(rate_) {}

// frames counts output frames at rate_, not clip samples. At 44100 Hz for both, 735 frames (1/60
// s) at pitch 2 move pos by 1470.
void AudioMixer::advance(Voice& v, double frames) const {
  if (!v.clip || v.held || v.finished || v.pitch <= 0) return;
  const double n = double(v.clip->samples.size());
  if (n <= 0) {
    v.finished = true;
    return;
  }
  v.pos += frames * std::min(v.pitch, kMaxPitch) * v.clip->sampleRate / rate_;
  if (v.pos >= n) {
    // Keeps the overshoot so the loop stays in time: pos 1010 in a clip of 1000 samples goes on
    // from 10.
    if (v.loop) v.pos = std::fmod(v.pos, n);
    else v.finished = true;
  }
}

void AudioMixer::onEndFrame() { update(Time::unscaledDeltaTime()); }

void AudioMixer::onSceneUnloading(Scene& scene) {
  std::lock_guard<std::mutex> g(lock_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) {
                                 const AudioSource* s = v.source.get();
                                 return !s || s->gameObject()->scene() == &scene;
                               }),
                voices_.end());
}

void AudioMixer::update(double realDt) {
  std::lock_guard<std::mutex> g(lock_);
  // The listener's settings are copied under the lock, so mix uses these copies and does not read
  // AudioListener from the audio thread.
  listenerVolume_ = AudioListener::volume();
  listenerPaused_ = AudioListener::paused();

  // Without a device the frame's real time moves the voices along.
  if (!deviceRunning_ && !listenerPaused_ && realDt > 0)
    for (Voice& v : voices_) advance(v, realDt * rate_);

  // A voice already in the list survives the erase at the end only if one of the passes below
  // marks it live again.
  for (Voice& v : voices_) v.live = false;

  for (AudioSource* s : ActiveList<AudioSource>::items()) {
    // The count rises for play() and playOneShot() alike, so the shots are subtracted later to
    // find real restarts. With 3 seen, 5 now and 1 shot taken, 5 - 3 - 1 = 1 new play().
    const long plays = s->playCount();
    std::vector<AudioSource::Shot> shots = s->takeShots();
    for (const AudioSource::Shot& shot : shots) {
      Voice v;
      v.source = Handle<AudioSource>(s);
      v.clip = bank_.clip(shot.clip);
      if (!v.clip) continue;
      v.oneShot = true;
      // A one-off sound keeps the volume and pitch of this moment, while a main voice gets the
      // source's current values on every update.
      v.volume = s->mute ? 0.f : s->volume * shot.volume;
      v.pitch = s->pitch;
      voices_.push_back(std::move(v));
    }

    // Searched for after the shots are added, because push_back can move the voices and would
    // invalidate an earlier iterator.
    auto main =
        std::find_if(voices_.begin(), voices_.end(), [s](const Voice& v) { return !v.oneShot && v.source.get() == s; });
    const bool wants = s->isPlaying() || s->isPaused();
    if (!wants) continue;  // its voice, if any, is dropped below
    if (main != voices_.end() && main->finished) {
      // The clip ran out: the source stops, unless play() was called again since.
      if (plays - main->seenPlays - long(shots.size()) <= 0) {
        s->stop();
        continue;
      }
    }
    if (main == voices_.end()) {
      Voice v;
      v.source = Handle<AudioSource>(s);
      v.clip = bank_.clip(s->clip);
      if (!v.clip) continue;  // nothing to hear; the source's state is left alone
      voices_.push_back(std::move(v));
      main = voices_.end() - 1;
    } else {
      const bool restarted = plays - main->seenPlays - long(shots.size()) > 0;
      const SoundClip* clip = bank_.clip(s->clip);
      if (!clip) continue;
      // Pointers can be compared because the bank gives names of the same sound one shared clip;
      // switching between such names does not restart it.
      if (restarted || clip != main->clip) {
        main->clip = clip;
        main->pos = 0;
        main->finished = false;
      }
    }
    main->seenPlays = plays;
    main->volume = s->mute ? 0.f : s->volume;
    main->pitch = s->pitch;
    main->loop = s->loop;
    main->held = s->isPaused();
    main->live = true;
  }

  // One-off sounds live on while their source is active and they have not run out.
  for (Voice& v : voices_)
    if (v.oneShot) {
      const AudioSource* s = v.source.get();
      // stop() and pause() on the source do not touch its one-off sounds; disabling it or
      // deactivating its object ends them.
      v.live = s && s->enabled() && s->gameObject()->activeInHierarchy() && !v.finished;
    }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.live; }), voices_.end());
}

void AudioMixer::mix(float* out, int frames) {
  if (frames <= 0) return;
  // Cleared before the pause check, so a paused listener gives silence and not old buffer
  // contents.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  std::lock_guard<std::mutex> g(lock_);
  if (listenerPaused_) return;
  for (Voice& v : voices_) {
    if (!v.clip || v.held || v.finished || v.pitch <= 0) continue;
    const std::vector<float>& s = v.clip->samples;
    const double n = double(s.size());
    if (n < 2) {
      v.finished = true;
      continue;
    }
    const double step = std::min(v.pitch, kMaxPitch) * double(v.clip->sampleRate) / rate_;
    const float gain = v.volume * listenerVolume_;
    for (int i = 0; i < frames; ++i) {
      const size_t i0 = static_cast<size_t>(v.pos);
      // Blends two neighbouring samples: pos 10.25 gives three quarters of sample 10 and one
      // quarter of 11. The last sample blends into the first in a loop, otherwise into itself.
      const size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.loop ? 0 : i0);
      const float f = float(v.pos - double(i0));
      const float x = (s[i0] + (s[i1] - s[i0]) * f) * gain;
      out[2 * i] += x;
      out[2 * i + 1] += x;
      v.pos += step;
      // Checked after every step, so pos is below n again before the next read of s[i0].
      if (v.pos >= n) {
        if (v.loop) {
          v.pos = std::fmod(v.pos, n);
        } else {
          v.finished = true;
          break;
        }
      }
    }
  }
  // Voices simply add up, so two at 0.8 and 0.5 reach 1.3 and are cut to 1.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::voices() const {
  std::lock_guard<std::mutex> g(lock_);
  std::vector<VoiceInfo> out;
  for (const Voice& v : voices_) {
    if (!v.clip || v.finished) continue;
    VoiceInfo i;
    i.clip = v.clip->name;
    i.volume = v.volume;
    i.pitch = v.pitch;
    i.loop = v.loop;
    i.oneShot = v.oneShot;
    i.position = v.pos / v.clip->sampleRate;
    out.push_back(i);
  }
  return out;
}

}  // namespace eng
