// Animator parameters and states, animation clips and cross-fades.
#include "UiFixture.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"

using namespace eng;
using uitest::UiTest;

TEST_F(UiTest, AnimatorFollowsItsBoolParameters) {
  // Both transitions watch "open", one for each value, so one of them fits at any time.
  const Json entry = {{"name", "door"},
                      {"components",
                       {{{"type", "Animator"},
                         {"defaultState", "Closed"},
                         {"transitions",
                          {{{"parameter", "open"}, {"value", true}, {"state", "Open"}},
                           {{"parameter", "open"}, {"value", false}, {"state", "Close"}}}}}}}};
  GameObject* door = World::spawn(entry);
  ASSERT_NE(door, nullptr);
  auto* an = door->getComponent<Animator>();
  // The default state is "Closed", but the transition for false already applies, so the animator
  // has moved on to "Close".
  EXPECT_EQ(an->currentState(), "Close");  // "open" starts false
  an->SetBool("open", true);
  EXPECT_EQ(an->currentState(), "Open");
  EXPECT_TRUE(an->GetBool("open"));
  // 30 frames of 1/60 s make 0.5 s in the state.
  rt->frames(30, 1.0 / 60);
  EXPECT_NEAR(an->stateTime(), 0.5f, 1e-4);
  an->SetBool("open", true);  // unchanged: the state keeps its time
  EXPECT_NEAR(an->stateTime(), 0.5f, 1e-4);
  callMethod(*an, "SetFalse", "open");
  EXPECT_EQ(an->currentState(), "Close");
  EXPECT_EQ(callMethod(*an, "GetBool", "open"), false);
  EXPECT_EQ(callMethod(*an, "GetBool", "missing"), false);
  // Into "Close" at the start, to "Open", and back to "Close"; the repeated SetBool adds none.
  EXPECT_EQ(an->stateChanges(), 3);
}

TEST_F(UiTest, AnimationPlaysCrossFadesAndEnds) {
  // A clip may be given as an object or as a bare name, as "idle" is.
  const Json entry = {
      {"name", "man"},
      {"components",
       {{{"type", "Animation"},
         {"clips", {{{"name", "walk"}, {"length", 1.0}, {"loop", true}}, "idle", {{"name", "wave"}, {"length", 0.5}}}},
         {"clip", "idle"},
         {"playAutomatically", true}}}}};
  GameObject* man = World::spawn(entry);
  ASSERT_NE(man, nullptr);
  auto* an = man->getComponent<Animation>();
  rt->frame(1.0 / 60);
  EXPECT_TRUE(an->isPlaying("idle"));

  EXPECT_TRUE(an->CrossFade("walk", 0.2f));
  EXPECT_TRUE(an->isPlaying("walk"));
  EXPECT_TRUE(an->isPlaying("idle"));  // fading out
  // 15 frames are 0.25 s, longer than the fade of 0.2 s, so the old clip is gone and the weight is
  // full.
  rt->frames(15, 1.0 / 60);
  EXPECT_FALSE(an->isPlaying("idle"));
  EXPECT_EQ(an->blendWeight(), 1.f);
  // 120 frames are 2 s, twice the length of "walk".
  rt->frames(120, 1.0 / 60);
  EXPECT_TRUE(an->isPlaying("walk"));  // loops

  EXPECT_TRUE(an->Play("wave"));
  // 40 frames are about 0.67 s, past the 0.5 s of "wave".
  rt->frames(40, 1.0 / 60);
  EXPECT_FALSE(an->isPlayingAny());  // a clip that does not loop ends

  // An unknown clip is refused and logged with the object's name.
  EXPECT_FALSE(an->Play("dance"));
  EXPECT_TRUE(Log::contains("animation on man has no clip \"dance\""));
}
