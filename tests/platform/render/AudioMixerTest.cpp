// The mixer without a sound card: which sources sound, how they are mixed
// under the listener, that the engine's pitch follows its source, and that
// sources whose clip ran out stop.
#include <cmath>

#include "RenderFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"

namespace rendertest {
namespace {

// Registers the mixer with the runtime, so rt->frame brings its voices in line with the sources. A
// change to a source or the listener therefore needs a frame before listen can hear it.
class MixerTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    rt->addSubsystem(&mixer);
  }
  void TearDown() override {
    // The runtime holds a pointer to a member of this fixture, so the mixer is taken out before
    // the base class tears the runtime's side down.
    rt->removeSubsystem(&mixer);
    DrawingTest::TearDown();
  }
  // Looping is the default so that a source does not run out in the middle of a measurement; tests
  // about endings pass false.
  eng::AudioSource* source(const std::string& clip, bool loop = true, bool play = true) {
    auto* s = eng::World::create("Sound " + clip)->addComponent<eng::AudioSource>();
    s->clip = clip;
    s->loop = loop;
    if (play) s->play();
    return s;
  }
  // Mixes `seconds` of sound as a device would; left channel.
  std::vector<float> listen(double seconds) {
    // Samples are interleaved left and right, so the buffer holds two floats per frame. At 48000
    // frames a second, for example, half a second is 24000 frames and 48000 floats, and 24000
    // values are returned.
    std::vector<float> out(static_cast<size_t>(seconds * mixer.sampleRate()) * 2);
    // The device counts as running only around the mix call. Outside it, rt->frame alone moves the
    // voices along, which the tests on clips running out depend on.
    mixer.setDeviceRunning(true);
    mixer.mix(out.data(), static_cast<int>(out.size() / 2));
    mixer.setDeviceRunning(false);
    std::vector<float> left;
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    return left;
  }
  // Root mean square as a measure of loudness: {0.3, -0.3} gives 0.3, where a plain mean would
  // give 0. An empty signal counts as silent instead of dividing by zero.
  static float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / double(s.size())));
  }
  // The strongest repeat period of a signal, in samples (autocorrelation peak).
  static int period(const std::vector<float>& s, int minLag, int maxLag) {
    int best = minLag;
    // Starts far below any real score, so a range in which all sums are negative still yields its
    // best lag.
    double bestScore = -1e30;
    for (int lag = minLag; lag <= maxLag; ++lag) {
      double score = 0;
      for (size_t i = 0; i + lag < s.size(); ++i) score += double(s[i]) * s[i + lag];
      // A strict comparison keeps the shorter lag when two score the same. Longer lags also add up
      // fewer products, which leans towards the first repeat and away from its multiples.
      if (score > bestScore) {
        bestScore = score;
        best = lag;
      }
    }
    return best;
  }
  eng::AudioMixer mixer;
};

TEST_F(MixerTest, PlayingSourcesSoundUnderTheListener) {
  eng::AudioSource* music = source("bgMusic");
  rt->frame(1.0 / 60);
  ASSERT_EQ(mixer.voices().size(), 1u);
  // The source asked for "bgMusic", but the voice carries the name of the sound it was matched to.
  EXPECT_EQ(mixer.voices()[0].clip, "music");
  const float full = rms(listen(0.5));
  EXPECT_GT(full, 0.01f);

  eng::AudioListener::setVolume(0.5f);
  rt->frame(1.0 / 60);
  // The band is wide, 0.3 to 0.7, because the two recordings cover different stretches of the
  // music, which need not be equally loud.
  EXPECT_NEAR(rms(listen(0.5)) / full, 0.5f, 0.2f) << "half the listener volume is about half as loud";

  eng::AudioListener::setPaused(true);
  rt->frame(1.0 / 60);
  const double heldAt = mixer.voices()[0].position;
  EXPECT_EQ(rms(listen(0.2)), 0.f);
  // A frame of half a second would move a playing voice clearly, so an exactly equal position
  // shows that it is held.
  rt->frame(0.5);
  EXPECT_EQ(mixer.voices()[0].position, heldAt) << "a paused listener holds the sounds in place";
  eng::AudioListener::setPaused(false);
  eng::AudioListener::setVolume(1.f);

  music->mute = true;
  rt->frame(1.0 / 60);
  EXPECT_EQ(rms(listen(0.2)), 0.f);
  music->mute = false;

  // Stopped, disabled and inactive sources fall silent.
  for (int k = 0; k < 3; ++k) {
    // Each pass leaves the source stopped, disabled or inactive, so all three are undone before
    // the next one; otherwise a later pass would begin silent and prove nothing.
    music->play();
    music->setEnabled(true);
    music->gameObject()->setActive(true);
    rt->frame(1.0 / 60);
    ASSERT_EQ(mixer.voices().size(), 1u) << k;
    if (k == 0) music->stop();
    if (k == 1) music->setEnabled(false);
    if (k == 2) music->gameObject()->setActive(false);
    rt->frame(1.0 / 60);
    EXPECT_TRUE(mixer.voices().empty()) << k;
    EXPECT_EQ(rms(listen(0.1)), 0.f) << k;
  }
}

TEST_F(MixerTest, EnginePitchFollowsTheSource) {
  eng::AudioSource* engine = source("engineSound");
  rt->frame(1.0 / 60);
  const int slow = period(listen(0.25), 300, 1200);
  engine->pitch = 2.f;
  rt->frame(1.0 / 60);
  // The lag range is halved along with the expected period. If the slow sound repeats every 600
  // samples, double pitch repeats every 300, and the ratio must lie between 1.85 and 2.15.
  const int fast = period(listen(0.25), 150, 600);
  EXPECT_NEAR(double(slow) / double(fast), 2.0, 0.15) << slow << " vs " << fast;
}

TEST_F(MixerTest, ClipsThatRunOutStopTheirSource) {
  eng::AudioSource* horn = source("horn", /*loop=*/false);
  rt->frame(1.0 / 60);
  EXPECT_TRUE(horn->isPlaying());
  rt->frames(60, 1.0 / 60);  // a second: the horn is shorter
  EXPECT_FALSE(horn->isPlaying());
  EXPECT_TRUE(mixer.voices().empty());

  // A looping engine goes on; a paused source keeps its place and resumes there.
  eng::AudioSource* engine = source("engine");
  rt->frames(30, 1.0 / 60);
  engine->pause();
  rt->frame(1.0 / 60);
  // Index 0 is the engine here, because the horn's voice was just checked to be gone.
  const double at = mixer.voices()[0].position;
  rt->frames(30, 1.0 / 60);
  EXPECT_TRUE(engine->isPaused());
  EXPECT_EQ(mixer.voices()[0].position, at);
  engine->unPause();
  rt->frames(2, 1.0 / 60);
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_NE(mixer.voices()[0].position, at);

  // Playing again restarts the clip from its start.
  horn->play();
  // Twenty frames put a third of a second behind the first play. One frame after the second play
  // the clip should be only about 0.017 s in, below the 0.05 limit; carrying on would give about
  // 0.35 s.
  rt->frames(20, 1.0 / 60);
  horn->play();
  rt->frame(1.0 / 60);
  bool fresh = false;
  for (const auto& v : mixer.voices())
    if (v.clip == "horn") fresh = v.position < 0.05;
  EXPECT_TRUE(fresh);
}

TEST_F(MixerTest, OneShotsSoundBesideTheSourcesClip) {
  eng::AudioSource* ui = source("music");
  ui->playOneShot("click", 0.5f);
  ui->playOneShot("door");
  rt->frame(1.0 / 60);
  int shots = 0;
  for (const auto& v : mixer.voices())
    if (v.oneShot) ++shots;
  EXPECT_EQ(shots, 2);
  // Two one-shots plus the source's own looping clip. Playing a one-shot must neither replace that
  // clip nor, once over, stop the source.
  EXPECT_EQ(mixer.voices().size(), 3u);
  rt->frames(90, 1.0 / 60);  // both one-offs are over within a second and a half
  EXPECT_EQ(mixer.voices().size(), 1u);
  EXPECT_TRUE(ui->isPlaying());
}

TEST_F(MixerTest, UnknownClipsPlaySilentWithOneErrorLine) {
  eng::AudioSource* s = source("xylophoneSolo");
  // Several frames, since the missing clip is met again on each one while the error may be logged
  // only once.
  rt->frames(3, 1.0 / 60);
  EXPECT_TRUE(mixer.voices().empty());
  EXPECT_TRUE(s->isPlaying()) << "the source's own state is left as the script set it";
  int lines = 0;
  for (const auto& l : eng::Log::lines(0))
    if (l.error && l.text == "audio clip \"xylophoneSolo\" has no sound; it plays silent") ++lines;
  EXPECT_EQ(lines, 1);
  // The game's own sounds all exist.
  for (const std::string& name : eng::SoundBank::names()) {
    const eng::SoundClip* c = mixer.bank().clip(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_GT(c->seconds(), 0.01) << name;
    // Catches a clip that has a length but holds next to nothing audible.
    EXPECT_GT(rms(c->samples), 0.01f) << name;
  }
}

}  // namespace
}  // namespace rendertest
