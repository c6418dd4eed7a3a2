#include "world/FigurePose.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Animation.h"

namespace world {

namespace {
constexpr float kTwoPi = 6.2831853f;

constexpr const char* kLimbs[] = {"ArmL", "ArmR", "LegL", "LegR"};

// The same number to the bit (a zero keeps its sign, which the rotation keeps).
bool same(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }

// Standing figures breathe in step and walkers often share a phase: the
// rotations of the last few angles are kept (the same numbers as converting
// them again).
eng::Quat limbRotation(float degrees, float roll) {
  struct Entry {
    float degrees, roll;
    eng::Quat q;
    bool used;
  };
  static Entry memo[16] = {};
  static unsigned next = 0;
  for (const Entry& e : memo)
    if (e.used && same(e.degrees, degrees) && same(e.roll, roll)) return e.q;
  Entry& e = memo[next++ % 16];
  e = {degrees, roll, eng::quatFromEuler(eng::Vec3(degrees, 0.f, roll)), true};
  return e.q;
}
}  // namespace

void FigurePose::findLimbs() {
  eng::GameObject* o = gameObject();
  childrenSeen_ = o->childCount();
  for (size_t i = 0; i < 4; ++i) {
    eng::GameObject* g = o->findChild(kLimbs[i]);
    if (limbs_[i].go.get() != g) limbs_[i] = Limb{eng::Handle<eng::GameObject>(g)};
  }
}

void FigurePose::turn(Limb& limb, float degrees, float roll) {
  eng::GameObject* g = limb.go.get();
  if (!g) return;
  eng::Transform& t = g->transform();
  if (limb.posed && same(limb.degrees, degrees) && same(limb.roll, roll) && t.localRotation() == limb.set) return;
  t.setLocalRotation(limbRotation(degrees, roll));
  limb.degrees = degrees;
  limb.roll = roll;
  limb.set = t.localRotation();
  limb.posed = true;
}

float FigurePose::legSwing(float p, bool left) { return 28.f * std::sin(kTwoPi * p + (left ? 0.f : kTwoPi * 0.5f)); }

void FigurePose::onLateFrame() {
  eng::GameObject* o = gameObject();
  bool moved = o->childCount() != childrenSeen_;
  for (Limb& l : limbs_) {
    const eng::GameObject* g = l.go.get();
    moved = moved || (l.go.rawPointer() && (!g || g->parent() != o));
  }
  if (moved) findLimbs();
  Limb &armL = limbs_[0], &armR = limbs_[1], &legL = limbs_[2], &legR = limbs_[3];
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

void FigurePose::bind(eng::Registry& reg) { reg.type<FigurePose>("FigurePose").field("seated", &FigurePose::seated); }

}  // namespace world
