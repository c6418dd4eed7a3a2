/*
 * Works out the fade group effect on an object by walking from it to the root. eachGroup() does
 * the walk, and the three queries differ in how they fold the groups: a product for alpha (0.5
 * under 0.5 gives 0.25), a logical and for the flags. With no group the answers are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace eng {

namespace {
// Calls f on each enabled group from go upwards, stopping after a group that
// ignores its parents.
template <class F>
void eachGroup(const GameObject* go, F f) {
  for (const GameObject* o = go; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      f(*g);
      // Noted rather than acted on, so that other enabled groups on the same object still count.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::alphaFor(const GameObject* go) {
  float a = 1.f;
  eachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}
bool CanvasGroup::interactableFor(const GameObject* go) {
  bool on = true;
  eachGroup(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}
bool CanvasGroup::blocksRaycastsFor(const GameObject* go) {
  bool on = true;
  eachGroup(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

void CanvasGroup::bind(eng::Registry& reg) {
  reg.type<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace eng
