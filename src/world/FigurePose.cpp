#include "world/FigurePose.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Animation.h"

namespace world {

namespace {
constexpr float kTwoPi = 6.2831853f;

void turn(eng::GameObject* limb, float degrees, float roll = 0.f) {
  if (limb) limb->transform().setLocalRotation(eng::quatFromEuler(eng::Vec3(degrees, 0.f, roll)));
}
}  // namespace

float FigurePose::legSwing(float p, bool left) { return 28.f * std::sin(kTwoPi * p + (left ? 0.f : kTwoPi * 0.5f)); }

void FigurePose::onLateFrame() {
  eng::GameObject* o = gameObject();
  eng::GameObject *armL = o->findChild("ArmL"), *armR = o->findChild("ArmR"), *legL = o->findChild("LegL"),
                  *legR = o->findChild("LegR");
  if (seated) {
    turn(legL, -80.f);
    turn(legR, -80.f);
    turn(armL, -35.f, -6.f);
    turn(armR, -35.f, 6.f);
    return;
  }
  const auto* anim = o->getComponent<eng::Animation>();
  const std::string clip = anim && anim->isPlayingAny() ? anim->currentClip() : std::string();
  const eng::AnimationClip* c = anim ? anim->findClip(clip) : nullptr;
  const float length = c && c->length > 0 ? c->length : 1.f;
  const float p = anim ? std::fmod(anim->time(), length) / length : 0.f;
  if (clip == "walking") {
    turn(legL, legSwing(p, true));
    turn(legR, legSwing(p, false));
    turn(armL, armSwing(p, true), -4.f);
    turn(armR, armSwing(p, false), 4.f);
    return;
  }
  // Standing: a slow breath in the arms, a hand raised now and then to talk.
  const float breath = 3.f * std::sin(kTwoPi * static_cast<float>(eng::Time::time()) * 0.25f);
  turn(legL, 0.f);
  turn(legR, 0.f);
  turn(armL, breath, -5.f);
  turn(armR, clip == "Talking" ? -50.f + 15.f * std::sin(kTwoPi * p * 2.f) : breath, 5.f);
}

void FigurePose::bind(eng::Registry& reg) {
  reg.type<FigurePose>("FigurePose").field("seated", &FigurePose::seated);
}

}  // namespace world
