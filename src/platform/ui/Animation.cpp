/*
 * Tracks which clip plays and which one fades out, by name rather than by pointer, so the clips
 * list can change meanwhile. Clips arrive through the JSON codec, Play() and CrossFade() look them
 * up, and onFrame() advances the clip and fade times. A non-looping clip ends through Stop(),
 * which leaves its name and time readable.
 */
#include "platform/ui/Animation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace eng {

Json FieldCodec<AnimationClip>::toJson(const AnimationClip& c) {
  return Json{{"name", c.name}, {"length", c.length}, {"loop", c.loop}};
}

void FieldCodec<AnimationClip>::fromJson(const Json& j, AnimationClip& c, RefResolver&) {
  // Starts from the defaults, so a bare name or an object without the optional keys gives a length
  // of 1 second and no loop.
  c = AnimationClip{};
  if (j.is_string()) {
    c.name = j.get<std::string>();
    return;
  }
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    throw FieldError("expected a clip \"name\" or {\"name\", \"length\", \"loop\"}, got " + j.dump());
  c.name = j["name"].get<std::string>();
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() < 0)
      throw FieldError("clip length must be a number of seconds, got " + j["length"].dump());
    c.length = j["length"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw FieldError("clip loop must be true or false, got " + j["loop"].dump());
    c.loop = j["loop"].get<bool>();
  }
}

const AnimationClip* Animation::findClip(const std::string& name) const {
  // The first of two clips with the same name wins; the pointer holds only until the list changes.
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play(const std::string& name) {
  if (!findClip(name)) {
    Log::error("animation on " + (gameObject() ? gameObject()->path() : std::string("?")) + " has no clip \"" + name +
               "\"");
    return false;
  }
  current_ = name;
  fading_.clear();
  time_ = 0;
  playing_ = true;
  return true;
}

bool Animation::CrossFade(const std::string& name, float seconds) {
  if (!playing_ || seconds <= 0 || current_.empty()) return Play(name);
  if (name == current_) return findClip(name) != nullptr;  // already on its way
  // Copied because Play() overwrites current_ and clears the fade. Cross-fading to C while A fades
  // into B therefore drops A at once and fades out B.
  const std::string previous = current_;
  if (!Play(name)) return false;
  fading_ = previous;
  fadeTime_ = 0;
  fadeLength_ = seconds;
  return true;
}

void Animation::Stop() {
  playing_ = false;
  fading_.clear();
}

bool Animation::isPlaying(const std::string& name) const {
  return playing_ && !name.empty() && (name == current_ || name == fading_);
}

float Animation::blendWeight() const {
  if (fading_.empty() || fadeLength_ <= 0) return 1.f;
  // With a 0.3 second fade, 0.1 seconds in gives about 0.33; the outgoing clip has the rest.
  return clampf(fadeTime_ / fadeLength_, 0.f, 1.f);
}

void Animation::onStart() {
  // A clip already started by other code is not restarted.
  if (playAutomatically && !clip.empty() && !playing_) Play(clip);
}

void Animation::onFrame() {
  if (!playing_) return;
  const float dt = Time::deltaTime();
  time_ += dt;
  if (!fading_.empty()) {
    fadeTime_ += dt;
    if (fadeTime_ >= fadeLength_) fading_.clear();
  }
  const AnimationClip* c = findClip(current_);
  // A looping clip's time is not wrapped: at length 1 it reads 2.5 after 2.5 seconds. A clip
  // shorter than its fade ends the fade too.
  if (c && !c->loop && time_ >= c->length) {
    time_ = c->length;
    Stop();
  }
}

void Animation::bind(eng::Registry& reg) {
  reg.type<Animation>("Animation")
      .field("clips", &Animation::clips)
      .field("clip", &Animation::clip)
      .field("playAutomatically", &Animation::playAutomatically)
      .method("Play", &Animation::Play)
      .method("PlayDefault", &Animation::PlayDefault)
      .method("CrossFade", &Animation::CrossFadeDefault)
      .method("Stop", &Animation::Stop)
      .method("currentClip", &Animation::currentClip)
      .method("isPlayingAny", &Animation::isPlayingAny)
      .operation("isPlaying", [](Animation& a, const std::string& clip) { return a.isPlaying(clip); });
}

}  // namespace eng
