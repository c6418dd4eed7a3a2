/*
 * Small per-object behaviours that move, turn or stop things, each working from its own fields and
 * the frame or trigger callbacks. Mover alone also depends on shared state, the flag
 * trigger::isMove, and its frame step and trigger step work as a pair: one heads for the active
 * waypoint, the other changes which waypoint is active. The markers and the wheel script find
 * their targets by tag, while the bind functions at the end register the fields under fixed names.
 */
#include "world/Traffic.h"

#include "platform/core/Registry.h"
#include "platform/physics/PathMover.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "world/trigger.h"

// ---------------------------------------------------------------- Mover

void Mover::onFrame() {
  if (!trigger::isMove) return;
  // The lowest-numbered active waypoint is the target, and entries past the fourth are ignored.
  // With none active the object stands still.
  for (size_t i = 0; i < waypoint.size() && i < 4; ++i) {
    eng::GameObject* w = waypoint[i].get();
    if (!w || !w->activeInHierarchy()) continue;
    eng::Transform& t = transform();
    // Turning comes first because the step runs along the object's own forward axis, so it leads
    // towards the waypoint.
    t.lookAt(w->transform().position());
    t.translate(eng::Vec3(0, 0, speed));  // per frame, not per second
    return;
  }
}

void Mover::onTriggerEnter(eng::GameObject& other) {
  // Shorter lists loop too: with three waypoints n is 3, and reaching index 2 lights (2 + 1) % 3 =
  // 0. An empty list skips the loop, so the modulo never sees zero.
  const size_t n = std::min<size_t>(waypoint.size(), 4);
  for (size_t i = 0; i < n; ++i) {
    if (waypoint[i].get() != &other) continue;
    // The waypoint reached gives way to the next one, so exactly one stays lit
    // and the loop goes round: 0 -> 1 -> 2 -> 3 -> 0.
    other.setActive(false);
    eng::setActive(waypoint[(i + 1) % n], true);
    return;
  }
}

// ---------------------------------------------------------------- AIBus

void AIBus::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("complete")) return;
  eng::GameObject* bus = BusAI.get();
  // A missing bus and a bus without a body both leave rb null and end in the same error message.
  if (auto* rb = bus ? bus->getComponent<eng::RigidBody>() : nullptr) {
    rb->setKinematic(true);
    // A bus that a path mover drives stops dead too.
    if (auto* mover = bus->getComponent<eng::PathMover>()) mover->switchOff();
  } else eng::Log::error("AIBus on " + gameObject()->path() + ": BusAI has no RigidBody");
}

// ---------------------------------------------------------------- markers

namespace {
// Takes x and z from the target and replaces y, so hills under the target don't move the marker;
// without a target the marker keeps its last position.
void followAtMarkerHeight(eng::Transform& t, const eng::GameObject* target) {
  if (!target) return;
  const eng::Vec3 p = target->transform().position();
  t.setPosition(eng::Vec3(p.x, TractorPoint::kHeight, p.z));
}
}  // namespace

void TractorPoint::onStart() { Bus = eng::World::findWithTag("Player"); }
void TractorPoint::onFrame() { followAtMarkerHeight(transform(), Bus.get()); }
void TractorPointAi::onStart() { BusAI = eng::World::findWithTag("ai"); }
void TractorPointAi::onFrame() { followAtMarkerHeight(transform(), BusAI.get()); }

// ---------------------------------------------------------------- spinners

void wheelrotator::onFrame() {
  // Scaling by frame time keeps the spin independent of frame rate: 360 degrees per second over a
  // 0.02 s frame gives 7.2 degrees. With several axes set, the turns are applied one after
  // another, x before y before z.
  const float a = speed * eng::Time::deltaTime();
  eng::Transform& t = transform();
  if (x) t.rotate(eng::Vec3(a, 0, 0));
  if (y) t.rotate(eng::Vec3(0, a, 0));
  if (z) t.rotate(eng::Vec3(0, 0, a));
}

void wheelrotation::onFrame() {
  eng::GameObject* p = player_.get();
  // The cached player is checked each frame, and the search by tag runs only when that check
  // fails.
  if (!p || !p->activeInHierarchy() || !p->compareTag("Player")) {
    p = eng::World::findWithTag("Player");
    player_ = p;
  }
  // Rounding comes before the comparison, so the wheel already spins from 9.5 units (rounded to
  // 10) but not at 9.4 (rounded to 9). Without a player, dist keeps its last value, and that value
  // still decides whether the wheel turns.
  if (p) dist = std::nearbyint(glm::length(p->transform().position() - transform().position()));  // halves to even
  if (dist >= 10.f) transform().rotate(eng::Vec3(rotVal, 0, 0));  // per frame
}

// ---------------------------------------------------------------- rotObject

void rotObject::onFrame() {
  if (!dragging_) return;
  // The negative factor turns the object against the sign of the axis: at rotSpeed 125 an axis
  // value of 1 gives about -2.18. Frame time plays no part.
  const float m = eng::Input::getAxis("Mouse X");
  transform().rotate(eng::Vec3(0, m * rotSpeed * -0.017453292f, 0));
}

// ---------------------------------------------------------------- temp

void temp::onStart() {
  if (eng::Image* i = img.get()) i->sprite = tex;  // the whole picture, centred
  else eng::Log::error("temp on " + gameObject()->path() + ": no image (img) to show \"" + tex + "\" in");
}

void Mover::bind(eng::Registry& reg) {
  reg.type<Mover>("Mover").field("speed", &Mover::speed).field("waypoint", &Mover::waypoint);
}

void AIBus::bind(eng::Registry& reg) {
  reg.type<AIBus>("AIBus").field("BusAI", &AIBus::BusAI);
}

void TractorPoint::bind(eng::Registry& reg) {
  reg.type<TractorPoint>("TractorPoint").field("Bus", &TractorPoint::Bus);
}

void TractorPointAi::bind(eng::Registry& reg) {
  reg.type<TractorPointAi>("TractorPointAi").field("BusAI", &TractorPointAi::BusAI);
}

void wheelrotator::bind(eng::Registry& reg) {
  reg.type<wheelrotator>("wheelrotator")
      .field("speed", &wheelrotator::speed)
      .field("x", &wheelrotator::x)
      .field("y", &wheelrotator::y)
      .field("z", &wheelrotator::z);
}

void wheelrotation::bind(eng::Registry& reg) {
  reg.type<wheelrotation>("wheelrotation").field("rotVal", &wheelrotation::rotVal).field("dist", &wheelrotation::dist);
}

void rotObject::bind(eng::Registry& reg) {
  // The two drag methods are registered by name beside the field, and they alone switch the
  // turning on and off.
  reg.type<rotObject>("rotObject")
      .field("rotSpeed", &rotObject::rotSpeed)
      .method("beginDrag", &rotObject::beginDrag)
      .method("endDrag", &rotObject::endDrag);
}

void temp::bind(eng::Registry& reg) {
  reg.type<temp>("temp").field("img", &temp::img).field("tex", &temp::tex);
}
