// Animation: named clips of an object and which one plays: Play(name) starts
// a clip from its beginning, CrossFade(name, seconds) starts it while the
// previous one fades out over that time, Stop() ends playing. A clip that
// does not loop stops after its length. State only (no skinning): the front
// end and scripts read currentClip(), time() and isPlaying().
// Created by scene files or code; owned by its GameObject; runs every frame in
// scaled time.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"

namespace eng {

struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds
  bool loop = false;
};

template <>
struct FieldCodec<AnimationClip> {
  static Json toJson(const AnimationClip& c);
  static void fromJson(const Json& j, AnimationClip& c, RefResolver& r);  // {"name",...} or "name"
};

class Animation : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<AnimationClip> clips;
  std::string clip;  // the default clip
  bool playAutomatically = false;

  // False and an error line when there is no clip of that name.
  bool Play(const std::string& name);
  bool PlayDefault() { return Play(clip); }
  bool CrossFade(const std::string& name, float seconds);
  bool CrossFadeDefault(const std::string& name) { return CrossFade(name, 0.3f); }
  void Stop();
  // The clip playing now, or the one fading out during a cross-fade.
  bool isPlaying(const std::string& name) const;
  bool isPlayingAny() const { return playing_; }
  const std::string& currentClip() const { return current_; }
  float time() const { return time_; }
  // Weight of the current clip during a cross-fade (1 when none).
  float blendWeight() const;
  const AnimationClip* findClip(const std::string& name) const;

  void onStart() override;
  void onFrame() override;

 private:
  std::string current_, fading_;
  float time_ = 0, fadeTime_ = 0, fadeLength_ = 0;
  bool playing_ = false;
};

}  // namespace eng
