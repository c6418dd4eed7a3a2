// AudioSource: a sound an object plays: a clip by name (the mixer makes the
// game's own sounds: "click", "horn", "engine", "hit", "door", "music", ...),
// volume, pitch, looping, and whether it starts by itself. State only: the
// window's mixer reads the playing sources every frame and mixes them under the
// listener's volume and pause; headless runs keep the same state.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::string clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool playOnStart = false;
  bool mute = false;

  void play();
  void stop();
  void pause() { paused_ = true; }
  void unPause() { paused_ = false; }
  // One-off sound mixed alongside whatever the source plays.
  void playOneShot(const std::string& clipName, float volumeScale = 1.f);
  bool isPlaying() const { return playing_ && !paused_; }
  // Started and held by pause(): the mixer keeps its place for unPause().
  bool isPaused() const { return playing_ && paused_; }
  // Seconds since play() for a looping or running source (the mixer's position).
  double playStartedAt() const { return startedAt_; }
  // Clips started by playOneShot since the mixer last took them.
  struct Shot {
    std::string clip;
    float volume;
  };
  std::vector<Shot> takeShots();
  long playCount() const { return plays_; }

  void onStart() override;
  void onDisable() override;  // also leaves ActiveList<AudioSource>
  void onEnable() override;   // kept in ActiveList<AudioSource> while active and enabled

 private:
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;
  long plays_ = 0;
  std::vector<Shot> shots_;
};

}  // namespace eng
