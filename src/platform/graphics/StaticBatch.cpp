#include "platform/graphics/StaticBatch.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ModelLibrary.h"

namespace eng {

namespace {

bool holdsOnlyStatic(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (dynamic_cast<const MeshRenderer*>(c.get()) || dynamic_cast<const StaticBatch*>(c.get()) ||
        dynamic_cast<const BlobShadow*>(c.get()))
      continue;
    const std::string t = c->typeName();
    if (t.size() >= 8 && t.compare(t.size() - 8, 8, "Collider") == 0) continue;
    return false;
  }
  return true;
}

void gather(GameObject& o, bool isRoot, std::vector<MeshRenderer*>& out) {
  if (!o.activeInHierarchy()) return;
  if (!isRoot && o.getComponent<StaticBatch>()) return;  // a batch of its own
  if (!holdsOnlyStatic(o)) return;  // it and what hangs below it may move
  for (MeshRenderer* r : o.getComponents<MeshRenderer>())
    if (r->enabled()) out.push_back(r);
  for (const auto& c : o.children()) gather(*c, false, out);
}

unsigned long nextBatch = 0;

}  // namespace

int StaticBatch::combine() {
  GameObject* root = gameObject();
  if (!root || done_) return 0;
  done_ = true;
  std::vector<MeshRenderer*> items;
  gather(*root, true, items);
  const glm::mat4 toLocal = glm::inverse(root->transform().worldMatrix());

  struct Gathered {
    MaterialRef material;
    bool cast = true, receive = true;
    MeshData data;
    std::vector<MeshRenderer*> from;
  };
  std::map<std::string, Gathered> groups;
  for (MeshRenderer* r : items) {
    const MaterialRef& mat = r->material;
    // One group per shared material; own materials group by what they say.
    std::string key = mat ? (mat->name().empty() ? "own " + mat->describe().dump() : "lib " + mat->name()) : "white";
    key += r->castShadows ? "|c" : "|-";
    key += r->receiveShadows ? "r" : "-";
    Gathered& g = groups[key];
    if (g.from.empty()) {
      g.material = mat;
      g.cast = r->castShadows;
      g.receive = r->receiveShadows;
    }
    MeshData shape;
    if (!r->model.empty()) {
      const ModelRef m = r->modelData();
      if (!m) continue;
      shape = m->data;
    } else {
      const Vec3 s = glm::abs(r->size * r->transform().lossyScale());
      const float aspect = std::max(s.y / std::max(std::max(s.x, s.z), 1e-4f), 1.f);
      shape = PrimitiveMesh::build(r->mesh, roundSegments, aspect);
    }
    MeshBuilder(g.data).append(shape, toLocal * r->meshMatrix());
    g.from.push_back(r);
  }
  int made = 0;
  merged_ = 0;
  for (auto& [key, g] : groups) {
    if (g.from.size() < 2) continue;  // nothing to gain
    Group kept;
    kept.model = "batch#" + std::to_string(++nextBatch);
    ModelLibrary::put(kept.model, std::move(g.data));
    for (MeshRenderer* r : g.from) {
      r->setEnabled(false);
      kept.renderers.emplace_back(r);
      kept.placed.push_back(r->meshMatrix());
    }
    merged_ += static_cast<int>(g.from.size());
    // Drawn from a child of this object at its origin.
    GameObject* holder = World::create("Batch" + std::to_string(made++), root);
    auto* mr = holder->addComponent<MeshRenderer>();
    mr->model = kept.model;
    mr->material = g.material;
    mr->castShadows = g.cast;
    mr->receiveShadows = g.receive;
    kept.holder = holder;
    groups_.push_back(std::move(kept));
  }
  return made;
}

int StaticBatch::groups() const {
  int n = 0;
  for (const Group& g : groups_) n += !g.model.empty();
  return n;
}

void StaticBatch::split(Group& g) {
  if (GameObject* h = g.holder.get()) World::destroy(h);
  for (const Handle<MeshRenderer>& r : g.renderers)
    if (MeshRenderer* m = r.get()) m->setEnabled(true);
  merged_ -= static_cast<int>(g.renderers.size());
  ModelLibrary::drop(g.model);
  g = Group{};
}

void StaticBatch::onStart() { combine(); }

void StaticBatch::onLateFrame() {
  for (Group& g : groups_) {
    if (g.model.empty()) continue;
    for (size_t i = 0; i < g.renderers.size(); ++i) {
      const MeshRenderer* m = g.renderers[i].get();
      if (!m || !m->gameObject()->activeInHierarchy() || m->meshMatrix() != g.placed[i]) {
        split(g);
        break;
      }
    }
  }
}

void StaticBatch::onDestroy() {
  for (Group& g : groups_)
    if (!g.model.empty()) ModelLibrary::drop(g.model);
  groups_.clear();
}

void StaticBatch::bind(eng::Registry& reg) {
  reg.type<StaticBatch>("StaticBatch").field("roundSegments", &StaticBatch::roundSegments);
}

}  // namespace eng
