// A passenger's limbs: posed from what the figure does, and posed again when
// another hand turns a limb, when a limb is made anew or comes later.
#include <cmath>
#include <string>

#include "RouteWorldFixture.h"
#include "platform/core/World.h"
#include "platform/ui/Animation.h"
#include "world/FigurePose.h"

namespace worldtest {
namespace {

class FigurePoseTest : public RouteWorldTest {
 protected:
  eng::GameObject* figure(bool withLegR = true) {
    eng::GameObject* go = make("Figure");
    auto* a = go->addComponent<eng::Animation>();
    a->clips = {{"walking", 1.f, true}, {"Idle_Combat_Base", 1.f, true}};
    for (const char* n : {"ArmL", "ArmR", "LegL", "LegR"})
      if (withLegR || std::string(n) != "LegR") make(n, go);
    pose = go->addComponent<world::FigurePose>();
    return go;
  }
  // A limb's rotation as setLocalRotation keeps it.
  static eng::Quat turned(float degrees, float roll = 0.f) {
    return glm::normalize(eng::quatFromEuler(eng::Vec3(degrees, 0.f, roll)));
  }
  static eng::Quat at(eng::GameObject* go, const char* limb) {
    return go->findChild(limb)->transform().localRotation();
  }
  void expectSeated(eng::GameObject* go) {
    EXPECT_EQ(at(go, "LegL"), turned(-80.f));
    EXPECT_EQ(at(go, "LegR"), turned(-80.f));
    EXPECT_EQ(at(go, "ArmL"), turned(-35.f, -6.f));
    EXPECT_EQ(at(go, "ArmR"), turned(-35.f, 6.f));
  }
  world::FigurePose* pose = nullptr;
};

TEST_F(FigurePoseTest, ASeatedFigureKeepsItsPoseWhateverTurnsOrRemakesItsLimbs) {
  eng::GameObject* go = figure();
  pose->seated = true;
  frame();
  expectSeated(go);

  // Someone else turns a leg: the next frame folds it again.
  go->findChild("LegL")->transform().setLocalRotation(eng::Quat(1, 0, 0, 0));
  frame();
  expectSeated(go);

  // An arm made anew (the old one gone at the end of the frame) is posed too.
  eng::World::destroy(go->findChild("ArmL"));
  frame();
  make("ArmL", go);
  frame();
  expectSeated(go);

  // Standing up: the legs straighten, the arms hang by the breath.
  pose->seated = false;
  frame();
  EXPECT_EQ(at(go, "LegL"), turned(0.f));
  EXPECT_EQ(at(go, "LegR"), turned(0.f));
}

TEST_F(FigurePoseTest, ALimbMadeLaterIsPosedAndAWalkerSwingsItsLegsInTurn) {
  eng::GameObject* go = figure(false);
  pose->seated = true;
  frame();
  make("LegR", go);
  frame();
  expectSeated(go);

  pose->seated = false;
  go->getComponent<eng::Animation>()->Play("walking");
  for (int i = 0; i < 7; ++i) {
    frame();
    const auto* anim = go->getComponent<eng::Animation>();
    const float p = std::fmod(anim->time(), 1.f);
    EXPECT_EQ(at(go, "LegL"), turned(world::FigurePose::legSwing(p, true))) << "frame " << i;
    EXPECT_EQ(at(go, "LegR"), turned(world::FigurePose::legSwing(p, false))) << "frame " << i;
    EXPECT_EQ(at(go, "ArmR"), turned(world::FigurePose::armSwing(p, false), 4.f)) << "frame " << i;
  }
}

}  // namespace
}  // namespace worldtest
