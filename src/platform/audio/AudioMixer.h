// AudioMixer: plays the scene's AudioSources. Once a frame, on the main thread,
// update() reads every active, enabled source: a playing source has a voice
// (restarted when play() is called again, kept in place while paused), one-off
// sounds from playOneShot() get voices of their own, and a source whose clip
// ran out (not looping) is stopped, so isPlaying() turns false as the player
// hears it end. mix() makes the sound: every voice resampled by its pitch (so
// the engine loop's pitch follows the source's pitch), times its volume,
// summed, times the listener's volume; nothing while the listener is paused.
//
// The window's audio device calls mix() from its audio thread; without a
// device (headless, or no sound card) update() advances the voices by the
// frame's real time instead, so the sources' state is the same either way.
// Made and owned by the front end (or a headless runner that wants the
// sources' state to follow their clips) and added to the Runtime as a
// subsystem: it updates at the end of each frame.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Runtime.h"

namespace eng {

class AudioMixer : public Subsystem {
 public:
  explicit AudioMixer(int sampleRate = 44100);

  // Main thread, once a frame (done by onEndFrame).
  void update(double realDt);
  void onEndFrame() override;
  void onSceneUnloading(Scene&) override;

  // Audio thread: writes `frames` stereo frames (left, right interleaved) to out.
  void mix(float* out, int frames);
  // A device calls mix() from now on (true), or no longer (false).
  void setDeviceRunning(bool running) { deviceRunning_ = running; }
  bool deviceRunning() const { return deviceRunning_; }
  int sampleRate() const { return rate_; }

  // What is sounding now (tests, the automation listener report).
  struct VoiceInfo {
    std::string clip;
    float volume = 1, pitch = 1;
    bool loop = false, oneShot = false;
    double position = 0;  // seconds into the clip
  };
  std::vector<VoiceInfo> voices() const;
  SoundBank& bank() { return bank_; }

 private:
  struct Voice {
    // Main-thread side.
    Handle<AudioSource> source;
    long seenPlays = 0;
    // Shared with the audio thread (under the lock).
    const SoundClip* clip = nullptr;
    double pos = 0;  // in clip samples
    float volume = 1, pitch = 1;
    bool loop = false, oneShot = false, held = false, finished = false, live = true;
  };
  void advance(Voice& v, double clipSamples) const;

  int rate_;
  SoundBank bank_;
  mutable std::mutex lock_;
  std::vector<Voice> voices_;
  std::atomic<bool> deviceRunning_{false};
  float listenerVolume_ = 1.f;
  bool listenerPaused_ = false;
};

}  // namespace eng
