#include "world/FigurePose.h"

#include <cmath>
#include <string>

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
  static unsigned next = 0, last[2] = {0, 0};
  // Figures in step ask for the same angles one after another (the left arm's,
  // then the right arm's): the last two entries found are tried first.
  for (unsigned k : last)
    if (const Entry& e = memo[k]; e.used && same(e.degrees, degrees) && same(e.roll, roll)) return e.q;
  unsigned at = next;
  bool found = false;
  for (unsigned i = 0; i < 16 && !found; ++i)
    if (const Entry& e = memo[i]; e.used && same(e.degrees, degrees) && same(e.roll, roll)) {
      at = i;
      found = true;
    }
  last[1] = last[0];
  last[0] = at;
  if (found) return memo[at].q;
  next = (next + 1) % 16;
  Entry& e = memo[at];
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

inline void FigurePose::turn(Limb& limb, float degrees, float roll) {
  eng::GameObject* g = limb.now;
  if (!g) return;
  eng::Transform& t = g->transform();
  if (limb.posed && same(limb.degrees, degrees) && same(limb.roll, roll) && t.localRotation() == limb.set) return;
  pose(limb, t, degrees, roll);
}

void FigurePose::pose(Limb& limb, eng::Transform& t, float degrees, float roll) {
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
    l.now = l.go.get();  // each limb looked at once this frame
    moved = moved || (l.go.rawPointer() && (!l.now || l.now->parent() != o));
  }
  if (moved) {
    findLimbs();
    for (Limb& l : limbs_) l.now = l.go.get();
  }
  Limb &armL = limbs_[0], &armR = limbs_[1], &legL = limbs_[2], &legR = limbs_[3];
  if (seated) {
    turn(legL, -80.f);
    turn(legR, -80.f);
    turn(armL, -35.f, -6.f);
    turn(armR, -35.f, 6.f);
    return;
  }
  if (!anim_.get()) anim_ = o->getComponent<eng::Animation>();
  const eng::Animation* anim = anim_.get();
  static const std::string kNone, kWalking = "walking", kTalking = "Talking";
  const std::string& clip = anim && anim->isPlayingAny() ? anim->currentClip() : kNone;
  const bool walking = clip == kWalking, talking = !walking && clip == kTalking;
  // Phase in the clip (walking and talking only).
  float p = 0.f;
  if (anim && (walking || talking)) {
    const eng::AnimationClip* c = anim->findClip(clip);
    const float length = c && c->length > 0 ? c->length : 1.f;
    p = std::fmod(anim->time(), length) / length;
  }
  if (walking) {
    turn(legL, legSwing(p, true));
    turn(legR, legSwing(p, false));
    turn(armL, armSwing(p, true), -4.f);
    turn(armR, armSwing(p, false), 4.f);
    return;
  }
  // Standing: a slow breath in the arms, a hand raised now and then to talk.
  // Every standing figure breathes in step: the breath of this moment is
  // worked out once.
  static double breathAt = -1.0;
  static float breathNow = 0.f;
  if (const double now = eng::Time::time(); now != breathAt) {
    breathAt = now;
    breathNow = 3.f * std::sin(kTwoPi * static_cast<float>(now) * 0.25f);
  }
  const float breath = breathNow;
  turn(legL, 0.f);
  turn(legR, 0.f);
  turn(armL, breath, -5.f);
  turn(armR, talking ? -50.f + 15.f * std::sin(kTwoPi * p * 2.f) : breath, 5.f);
}

void FigurePose::bind(eng::Registry& reg) { reg.type<FigurePose>("FigurePose").field("seated", &FigurePose::seated); }

}  // namespace world
