/*
 * Flattens the active object trees into one back-to-front list of graphics. collect() walks down
 * from a root and fills one layer per enabled canvas; graphicsInDrawOrder() then sorts the layers
 * and joins them. The event system reads the same list from its end, so hit order matches draw
 * order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace eng {

Canvas* Canvas::of(const GameObject* go) {
  for (const GameObject* o = go; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

namespace {
struct Layer {
  Canvas* canvas;
  std::vector<Graphic*> graphics;
};

// Depth first over active objects; a canvas opens a new layer for its subtree.
void collect(GameObject* go, std::vector<Layer>& layers, int layer) {
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->getComponent<Canvas>()) {
    if (!c->enabled()) return;  // a switched-off canvas hides its whole tree
    layers.push_back({c, {}});
    // An index, not a reference: the recursion pushes more layers, which can reallocate the
    // vector.
    layer = static_cast<int>(layers.size()) - 1;
  }
  // -1 means no canvas yet, so graphics outside a canvas are left out.
  if (layer >= 0)
    for (auto* g : go->getComponents<Graphic>())
      if (g->enabled()) layers[static_cast<size_t>(layer)].graphics.push_back(g);
  for (auto& ch : go->children()) collect(ch.get(), layers, layer);
}
}  // namespace

std::vector<Graphic*> Canvas::graphicsInDrawOrder() {
  std::vector<Layer> layers;
  for (GameObject* r : World::roots()) collect(r, layers, -1);
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return a.canvas->sortOrder < b.canvas->sortOrder; });
  std::vector<Graphic*> out;
  for (auto& l : layers) out.insert(out.end(), l.graphics.begin(), l.graphics.end());
  return out;
}

void Canvas::bind(eng::Registry& reg) { reg.type<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder); }

}  // namespace eng
