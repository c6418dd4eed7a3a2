// SoundBank: the game's own sounds, synthesised on first use from their names
// so no sound files are needed: "click", "horn", "engine" (a seamless loop
// whose pitch the source's pitch sets), "hit", "knock", "door", "music" (a looping
// tune), and "coin", "tick", "brake", "win", "fail". A clip name made of one
// of these words ("engineSound", "btnClick", "bgMusic") gets that sound.
// Owned by the AudioMixer; used on the main thread only. Clips never change
// once made, so the mixer's audio thread may read them.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1
  bool loopable = false;       // the end runs seamlessly into the start

  double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

class SoundBank {
 public:
  explicit SoundBank(int sampleRate = 44100) : rate_(sampleRate) {}

  // The clip for a name, made on first use; nullptr (and one error line per
  // name) when no sound fits the name.
  const SoundClip* clip(const std::string& name);
  // The sound a clip name stands for ("engineSound" -> "engine"); "" when none.
  static std::string resolve(const std::string& name);
  static std::vector<std::string> names();
  int sampleRate() const { return rate_; }

 private:
  int rate_;
  std::map<std::string, std::shared_ptr<const SoundClip>> clips_;  // by clip name and by sound
  std::set<std::string> reported_;
};

}  // namespace eng
