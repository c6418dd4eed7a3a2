/*
 * Synthesises the game's sounds from formulas and hands them out by name. clip looks in its cache
 * first; for a new name, resolve finds the sound meant, and that sound's recipe renders mono
 * samples at the bank's rate. The result is stored under both the sound's word and the requested
 * name, so other names for the sound reuse it. The recipes finish with normalise, so the gains
 * inside them set only the balance between parts, and the peak sets the loudness.
 */
#include "platform/audio/SoundBank.h"
#include "platform/core/NameWords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/Log.h"

namespace eng {

namespace {
constexpr double kTau = 6.283185307179586;

// A mono buffer with conversions between seconds and sample indexes. The length is cut to whole
// samples: 0.035 s at 44100 Hz gives 1543.
struct Synth {
  int rate;
  std::vector<float> s;
  explicit Synth(int r, double seconds) : rate(r), s(static_cast<size_t>(seconds * r), 0.f) {}
  double t(size_t i) const { return double(i) / rate; }
  // Limits the index to the buffer, so a note reaching past the end is cut short and does not
  // write outside it.
  size_t at(double seconds) const { return std::min(s.size(), static_cast<size_t>(std::max(0.0, seconds) * rate)); }
};

// Deterministic noise in -1..1.
struct Noise {
  // The generator needs a non-zero state, since shifts and xors of zero stay zero. The fixed start
  // gives the same noise for every rendering.
  uint32_t state = 0x12345678u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Uses the low 24 bits: 0 gives -1, 0x7fffff gives 0 and 0xffffff gives about 1.
    return float(state & 0xffffff) / float(0x7fffff) - 1.f;
  }
};

// A straight rise to 1 over attack seconds, then an exponential fall. With decayRate 9 the level
// is about 0.41 a tenth of a second after the attack.
double env(double t, double attack, double decayRate) {
  return (t < attack ? t / attack : 1.0) * std::exp(-decayRate * std::max(0.0, t - attack));
}

// Brings the loudest sample to `peak`.
void normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // A silent buffer is left alone, which avoids dividing by zero. Otherwise a loudest sample of 2
  // and a peak of 0.5 scale everything by 0.25.
  if (m > 1e-6f)
    for (float& v : s) v *= peak / m;
}

// A band-limited square-ish tone (odd harmonics).
double reedy(double phase, int harmonics) {
  double v = 0;
  for (int k = 1; k <= harmonics; k += 2) v += std::sin(phase * k) / k;
  return v;
}

std::vector<float> click(int rate) {
  Synth y(rate, 0.035);
  Noise n;
  for (size_t i = 0; i < y.s.size(); ++i) {
    const double t = y.t(i);
    y.s[i] = float((0.6 * std::sin(kTau * 1800 * t) + 0.4 * n.next()) * std::exp(-t * 160));
  }
  normalise(y.s, 0.5f);
  return y.s;
}

std::vector<float> horn(int rate) {
  Synth y(rate, 0.7);
  for (size_t i = 0; i < y.s.size(); ++i) {
    const double t = y.t(i);
    // Fades in over 20 ms and out over the last 80 ms, from 0.62 s on, so the horn neither starts
    // nor ends with a pop.
    const double e = std::min(1.0, t / 0.02) * std::min(1.0, (0.7 - t) / 0.08);
    y.s[i] = float(e * (reedy(kTau * 233 * t, 9) + 0.8 * reedy(kTau * 294 * t, 9)));
  }
  normalise(y.s, 0.55f);
  return y.s;
}

// Exactly 0.5 s: every part repeats a whole number of times, so the loop has no seam.
std::vector<float> engine(int rate) {
  Synth y(rate, 0.5);
  Noise n;
  std::vector<float> rumble(y.s.size());
  for (float& v : rumble) v = n.next();
  // Smooth the noise in a circle so it stays seamless.
  for (int pass = 0; pass < 3; ++pass) {
    // Each pass writes to a second buffer, so an average never mixes in values already smoothed in
    // the same pass.
    std::vector<float> out(rumble.size());
    for (size_t i = 0; i < rumble.size(); ++i) {
      // Adding the size before taking 1 away keeps the unsigned index from wrapping below zero; at
      // i = 0 the left neighbour is the last sample.
      const size_t a = (i + rumble.size() - 1) % rumble.size(), b = (i + 1) % rumble.size();
      out[i] = (rumble[a] + rumble[i] + rumble[b]) / 3.f;
    }
    rumble.swap(out);
  }
  for (size_t i = 0; i < y.s.size(); ++i) {
    const double t = y.t(i);
    double v = 0;
    // In 0.5 s harmonic k makes 24 times k whole turns and the 24 Hz pulse makes 12. New
    // frequencies must be multiples of 2 Hz, or the loop gets a seam.
    for (int k = 1; k <= 8; ++k) v += std::sin(kTau * 48 * k * t + k * 0.7) / k;
    const double firing = 0.6 + 0.4 * std::sin(kTau * 24 * t);  // cylinder pulses
    y.s[i] = float(v * firing + 2.5 * rumble[i]);
  }
  normalise(y.s, 0.45f);
  return y.s;
}

std::vector<float> hit(int rate) {
  Synth y(rate, 0.45);
  Noise n;
  double phase = 0;
  for (size_t i = 0; i < y.s.size(); ++i) {
    const double t = y.t(i);
    // The pitch slides from 90 Hz to 40 Hz in 0.3 s, so the phase is summed sample by sample;
    // multiplying the changing frequency by t would give a different slide.
    phase += kTau * (90 - 50 * std::min(1.0, t / 0.3)) / rate;
    y.s[i] = float(std::sin(phase) * env(t, 0.002, 9) + 0.7 * n.next() * env(t, 0.001, 25));
  }
  normalise(y.s, 0.7f);
  return y.s;
}

// A short hollow knock on the body panels: two damped partials and a click,
// sharper and shorter than "hit", so each counted knock reads on its own.
std::vector<float> knock(int rate) {
  Synth y(rate, 0.22);
  Noise n;
  for (size_t i = 0; i < y.s.size(); ++i) {
    const double t = y.t(i);
    const double body =
        std::sin(kTau * 170 * t) * env(t, 0.001, 28) + 0.5 * std::sin(kTau * 415 * t) * env(t, 0.001, 45);
    y.s[i] = float(body + 0.5 * n.next() * env(t, 0.0005, 120));
  }
  normalise(y.s, 0.8f);
  return y.s;
}

std::vector<float> door(int rate) {
  Synth y(rate, 1.1);
  Noise n;
  float lp = 0;
  for (size_t i = 0; i < y.s.size(); ++i) {
    const double t = y.t(i);
    // A simple low-pass filter: lp moves a quarter of the way towards each new noise value, which
    // takes the harshness off the hiss.
    lp += 0.25f * (n.next() - lp);  // a soft pneumatic hiss
    const double hiss = (t < 0.8 ? std::min(1.0, t / 0.05) * (1 - t / 0.8) : 0.0) * lp;
    // The clunk begins 50 ms after the hiss has ended; subtracting 0.85 starts its wave and
    // envelope from zero.
    const double clunk = t > 0.85 ? std::sin(kTau * 110 * (t - 0.85)) * env(t - 0.85, 0.002, 30) : 0.0;
    y.s[i] = float(hiss * 1.5 + clunk);
  }
  normalise(y.s, 0.55f);
  return y.s;
}

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz and -9 about 261.6 Hz.
double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Adds a plucked note (triangle-ish, decaying) starting at `start` seconds.
void pluck(Synth& y, double start, double length, double hz, double gain) {
  const size_t a = y.at(start), b = y.at(start + length);
  for (size_t i = a; i < b; ++i) {
    const double t = y.t(i) - start;
    const double ph = std::fmod(hz * t, 1.0);
    // A triangle wave: phase 0 gives 1, phase 0.5 gives -1, and it climbs back to 1.
    const double tri = 4 * std::fabs(ph - 0.5) - 1;
    // Brings the last 20 ms down to zero, since the decay alone would leave an audible step at the
    // end.
    const double fade = std::min(1.0, (length - t) / 0.02);
    y.s[i] += float(gain * tri * env(t, 0.004, 3.5) * fade);
  }
}

// A looping tune: C, G, A minor, F at 120 beats a minute, two bars each.
std::vector<float> music(int rate) {
  // Sixteen beats of half a second make 8 s, and each of the four roots holds for four beats.
  const double beat = 0.5, total = 16 * beat;
  Synth y(rate, total);
  const int roots[4] = {-9, -2, 0, -4};  // C4, G4, A4, F4 from A4
  const int chord[4][3] = {{0, 4, 7}, {0, 4, 7}, {0, 3, 7}, {0, 4, 7}};
  for (int bar = 0; bar < 4; ++bar)
    for (int b = 0; b < 4; ++b) {
      const double start = (bar * 4 + b) * beat;
      pluck(y, start, beat, noteHz(roots[bar] - 24), 0.5);  // bass
      for (int k = 0; k < 2; ++k) {
        // Runs through the chord tones in half beats: 0, 1, 2, 0, 1, 2, 0, 1 over the four beats
        // of a root.
        const int step = (b * 2 + k) % 3;
        pluck(y, start + k * beat / 2, beat / 2, noteHz(roots[bar] + chord[bar][step]), 0.25);
      }
    }
  // A soft kick on every beat.
  for (int b = 0; b < 16; ++b) {
    const size_t a = y.at(b * beat), e = y.at(b * beat + 0.15);
    for (size_t i = a; i < e; ++i) {
      const double t = y.t(i) - b * beat;
      // The pitch heard is the slope of the phase, 60 - 200t, so each kick drops from 60 Hz to 30
      // Hz in its 0.15 s.
      y.s[i] += float(0.5 * std::sin(kTau * (60 - 100 * t) * t) * env(t, 0.002, 25));
    }
  }
  normalise(y.s, 0.4f);
  return y.s;
}

std::vector<float> notes(int rate, const std::vector<int>& semis, double each, float peak) {
  // Notes start each seconds apart but ring 0.3 s longer, so they overlap. Four notes at 0.12 s
  // need 0.78 s, exactly where the last one ends.
  Synth y(rate, each * double(semis.size()) + 0.3);
  for (size_t k = 0; k < semis.size(); ++k) pluck(y, k * each, each + 0.3, noteHz(semis[k]), 0.5);
  normalise(y.s, peak);
  return y.s;
}

std::vector<float> brake(int rate) {
  Synth y(rate, 0.8);
  for (size_t i = 0; i < y.s.size(); ++i) {
    const double t = y.t(i);
    // The wobble is multiplied by t along with the base tone, so the pitch swings wider as the
    // squeal goes on.
    y.s[i] = float(std::sin(kTau * (2400 + 80 * std::sin(kTau * 7 * t)) * t) * std::min(1.0, t / 0.05) *
                   std::min(1.0, (0.8 - t) / 0.2));
  }
  normalise(y.s, 0.25f);
  return y.s;
}

struct Recipe {
  const char* word;
  std::function<std::vector<float>(int)> make;
  bool loop;
};

const std::vector<Recipe>& recipes() {
  // The order is a priority: a name holding both "hit" and "horn" becomes "horn", whichever word
  // comes first in it.
  static const std::vector<Recipe> r = {
      {"click", click, false},
      {"horn", horn, false},
      {"engine", engine, true},
      {"hit", hit, false},
      {"knock", knock, false},
      {"door", door, false},
      {"music", music, true},
      {"coin",
       [](int rate) {
         return notes(rate, {14, 19}, 0.08, 0.45f);
       },
       false},
      {"tick", [](int rate) { return notes(rate, {15}, 0.03, 0.3f); }, false},
      {"brake", brake, false},
      {"win",
       [](int rate) {
         return notes(rate, {3, 7, 10, 15}, 0.12, 0.5f);
       },
       false},
      {"fail",
       [](int rate) {
         return notes(rate, {10, 6, 3, -2}, 0.18, 0.5f);
       },
       false},
  };
  return r;
}

// Words people name these sounds with, and the sound each stands for.
const std::map<std::string, std::string>& aliases() {
  // The second word of a pair must be a recipe's word, or clip finds nothing to render and returns
  // null.
  static const std::map<std::string, std::string> a = {
      {"button", "click"},     {"tap", "click"},     {"press", "click"},    {"beep", "horn"},   {"motor", "engine"},
      {"crash", "hit"},        {"collision", "hit"}, {"bump", "hit"},       {"damage", "hit"},  {"bgm", "music"},
      {"background", "music"}, {"bg", "music"},      {"theme", "music"},    {"song", "music"},  {"complete", "win"},
      {"success", "win"},      {"victory", "win"},   {"lose", "fail"},      {"failed", "fail"}, {"gameover", "fail"},
      {"reward", "coin"},      {"money", "coin"},    {"countdown", "tick"}, {"timer", "tick"},  {"indicator", "tick"},
      {"signal", "tick"},      {"skid", "brake"},
  };
  return a;
}
}  // namespace

// Recipe words, also with an added "s", are tried over the whole name before any alias, so "door"
// wins over "button". Aliases need an exact word, and an empty result means no match.
std::string SoundBank::resolve(const std::string& name) {
  const std::vector<std::string> ws = nameWords(name);
  for (const Recipe& r : recipes())
    for (const std::string& w : ws)
      if (w == r.word || w == std::string(r.word) + "s") return r.word;
  for (const std::string& w : ws) {
    auto it = aliases().find(w);
    if (it != aliases().end()) return it->second;
  }
  return "";
}

std::vector<std::string> SoundBank::names() {
  std::vector<std::string> out;
  for (const Recipe& r : recipes()) out.push_back(r.word);
  return out;
}

const SoundClip* SoundBank::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  const std::string sound = resolve(name);
  if (sound.empty()) {
    // The mixer asks again on every update, so reported_ limits the message to once for each name.
    if (reported_.insert(name).second) Log::error("audio clip \"" + name + "\" has no sound; it plays silent");
    return nullptr;
  }
  // Clips that name the same sound share the one made for it.
  auto same = clips_.find(sound);
  if (same != clips_.end()) return clips_.emplace(name, same->second).first->second.get();
  for (const Recipe& r : recipes())
    if (sound == r.word) {
      auto c = std::make_shared<SoundClip>();
      c->name = sound;
      c->sampleRate = rate_;
      c->samples = r.make(rate_);
      c->loopable = r.loop;
      clips_.emplace(sound, c);
      // Saves the name search next time; when name is the sound's own word, this second emplace
      // changes nothing.
      clips_.emplace(name, c);
      // Callers get a plain pointer and the mixer's voices keep it, so the entry in clips_ has to
      // outlive them.
      return c.get();
    }
  return nullptr;
}

}  // namespace eng
