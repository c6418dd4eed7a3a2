/*
 * Collects the level's stops, walkers and standing figures once at start, then keeps the counters
 * by polling. Entering a stop volume only marks it pending; onFrame() counts it as served once the
 * bus body is not kinematic. The same method compares each figure's active state with what it saw
 * before to move `onBoard` up or down.
 */
#include "missions/RouteTally.h"

#include "missions/GameControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "state/SharedStatics.h"
#include "world/trigger.h"

namespace mission {

namespace {

// Shared by stopsOf() and onStart(), so the banner and the tally agree on what counts as a stop.
eng::GameObject* stopVolume(eng::GameObject& stop) {
  eng::GameObject* vol = stop.findChild("Volume");
  return vol && (vol->compareTag("pick") || vol->compareTag("dropPAs")) ? vol : nullptr;
}

}  // namespace

// A null root or one without a "Stops" child gives 0.
int RouteTally::stopsOf(eng::GameObject* levelRoot) {
  int n = 0;
  if (eng::GameObject* list = levelRoot ? levelRoot->findChild("Stops") : nullptr)
    for (auto& stop : list->children())
      if (stopVolume(*stop)) ++n;
  return n;
}

void RouteTally::onStart() {
  const int n = state::shared::levelPlay::LevelNo1;
  GameControl* control = eng::World::findObjectOfType<GameControl>();
  eng::GameObject* root = control && n >= 1 && n <= static_cast<int>(control->Levels.size())
                              ? control->Levels[static_cast<size_t>(n - 1)].get()
                              : nullptr;
  if (eng::GameObject* list = root ? root->findChild("Stops") : nullptr) {
    for (auto& stop : list->children()) {
      eng::GameObject* vol = stopVolume(*stop);
      if (!vol) continue;
      ++stops;
      if (vol->compareTag("dropPAs")) ++onBoard;  // seated to get off there
      if (eng::GameObject* group = stop->findChild("Active"))
        for (auto& w : group->children())
          if (w->getComponent("charcterMove")) walkers_.push_back({eng::Handle<eng::GameObject>(w.get())});
    }
  }
  // Figures already standing at the start are recorded as seen, so they don't count as passengers
  // getting off.
  if (auto* bus = gameObject()->getComponent<world::trigger>())
    for (int set = 2; set <= 10; ++set)
      if (auto* standing = bus->standingSet(set))
        for (auto& h : *standing) alighting_.push_back({h, h && h->activeInHierarchy()});
}

// A stop already served is ignored, so driving through it again does not count it twice.
void RouteTally::onTriggerEnter(eng::GameObject& other) {
  if ((other.compareTag("pick") || other.compareTag("dropPAs")) && !served_.count(&other))
    pending_ = eng::Handle<eng::GameObject>(&other);
}

void RouteTally::onFrame() {
  if (eng::GameObject* stop = pending_.get()) {
    auto* body = gameObject()->getComponent<eng::RigidBody>();
    if (body && !body->isKinematic) {  // released from the stop: served
      served_.insert(stop);
      stopsDone = static_cast<int>(served_.size());
      pending_ = {};
    }
  }
  // A walker who vanishes while its group is still about has reached the bus.
  for (auto& w : walkers_) {
    eng::GameObject* g = w.obj.get();
    if (!g || w.counted) continue;
    const bool on = g->activeInHierarchy();
    if (on) w.seen = true;
    // The parent must still be active: switching off the whole group hides its walkers too, and
    // that is not boarding.
    if (w.seen && !on && g->parent() && g->parent()->activeInHierarchy()) {
      w.counted = true;
      ++onBoard;
    }
  }
  // A standing figure that appears has got off.
  for (auto& s : alighting_) {
    eng::GameObject* g = s.obj.get();
    if (!g) continue;
    const bool on = g->activeInHierarchy();
    // Only the change from hidden to shown counts, and the number never drops below 0.
    if (on && !s.seen && onBoard > 0) --onBoard;
    s.seen = on;
  }
}

void RouteTally::bind(eng::Registry& reg) {
  reg.type<RouteTally>("RouteTally")
      .field("stops", &RouteTally::stops)
      .field("stopsDone", &RouteTally::stopsDone)
      .field("onBoard", &RouteTally::onBoard);
}

}  // namespace mission
