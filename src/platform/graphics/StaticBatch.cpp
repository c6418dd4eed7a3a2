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
  if (!holdsOnlyStatic(o)) return;                       // it and what hangs below it may move
  for (MeshRenderer* r : o.getComponents<MeshRenderer>())
    if (r->enabled()) out.push_back(r);
  for (const auto& c : o.children()) gather(*c, false, out);
}

unsigned long nextBatch = 0;

}  // namespace

int StaticBatch::combine() {
  GameObject* root = gameObject();
  if (!root || done_ || !drawing_) return 0;
  done_ = true;
  std::vector<MeshRenderer*> items;
  gather(*root, true, items);
  const glm::mat4 toLocal = glm::inverse(root->transform().worldMatrix());

  // Opaque shapes group by texture: their materials' colours go into the
  // merged mesh's vertices, so kerbs, walls and posts of many colours on one
  // texture are one draw. See-through ones group by material (drawn far to near
  // with it). Shadow settings split groups too.
  struct Gathered {
    MaterialRef material;  // the first one's
    bool cast = true, receive = true;
    std::map<std::string, MaterialRef> materials;  // by what they say
    std::vector<MeshRenderer*> from;
    std::vector<MeshData> shapes;
  };
  std::map<std::string, Gathered> groups;
  for (MeshRenderer* r : items) {
    const MaterialRef& mat = r->material;
    // Shared materials by name; own materials by what they say.
    const std::string says =
        mat ? (mat->name().empty() ? "own " + mat->describe().dump() : "lib " + mat->name()) : "white";
    std::string key = !mat ? "tex " : mat->color().a < 0.999f ? says : "tex " + mat->mainTexture();
    // A material that may glow (a street lamp's lens, switched on at dusk)
    // keeps a group of its own, drawn with the material itself, so its glow
    // going on and off shows at once without splitting the group.
    if (mat && mat->getFloat("_Emission", -1.f) >= 0.f) key = says;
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
    g.materials.emplace(says, mat);
    g.from.push_back(r);
    g.shapes.push_back(std::move(shape));
  }
  int made = 0;
  merged_ = 0;
  for (auto& [key, g] : groups) {
    if (g.from.size() < 2) continue;  // nothing to gain
    // One material: drawn with it, so a repaint shows at once. Several: their
    // colours and texture tiling baked in, drawn with a plain one on their
    // texture; a repaint of any of them splits the group (see onLateFrame).
    const bool one = g.materials.size() == 1;
    MeshData data;
    MeshBuilder b(data);
    for (size_t i = 0; i < g.from.size(); ++i) {
      const Material* m = g.from[i]->material.get();
      if (one) b.append(g.shapes[i], toLocal * g.from[i]->meshMatrix());
      else
        b.append(
            g.shapes[i], toLocal * g.from[i]->meshMatrix(), m ? m->color() : Color(1),
            m ? glm::vec4(m->getTextureScale("_MainTex"), m->getTextureOffset("_MainTex")) : glm::vec4(1, 1, 0, 0));
    }
    Group kept;
    kept.model = "batch#" + std::to_string(++nextBatch);
    ModelLibrary::put(kept.model, std::move(data));
    for (MeshRenderer* r : g.from) {
      r->setEnabled(false);
      kept.renderers.emplace_back(r);
      kept.placed.push_back(placeOf(*r));
    }
    MaterialRef drawn = g.material;
    if (!one) {
      drawn = std::make_shared<Material>();
      if (g.material) drawn->setMainTexture(g.material->mainTexture());
      for (const MeshRenderer* r : g.from)
        if (r->material && std::find_if(kept.painted.begin(), kept.painted.end(),
                                        [&](const auto& p) { return p.first == r->material; }) == kept.painted.end())
          kept.painted.emplace_back(r->material, r->material->version());
    }
    merged_ += static_cast<int>(g.from.size());
    // Drawn from a child of this object at its origin.
    GameObject* holder = World::create("Batch" + std::to_string(made++), root);
    auto* mr = holder->addComponent<MeshRenderer>();
    mr->model = kept.model;
    mr->material = drawn;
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

StaticBatch::Group::Placed StaticBatch::placeOf(const MeshRenderer& r) {
  return {r.meshMatrix(), r.transform().worldVersion(), r.size, r.center};
}

bool StaticBatch::moved(const MeshRenderer& r, Group::Placed& p) {
  if (r.size != p.size || r.center != p.center) return true;
  const unsigned long v = r.transform().worldVersion();
  if (v == p.worldVersion) return false;
  // Something above it was touched: only a real change of place counts.
  if (r.meshMatrix() != p.matrix) return true;
  p.worldVersion = v;
  return false;
}

void StaticBatch::onStart() { combine(); }

void StaticBatch::onLateFrame() {
  if (!done_) {
    if (drawing_) combine();  // the window came after the start step
    return;
  }
  for (Group& g : groups_) {
    if (g.model.empty()) continue;
    bool repainted = false;
    for (const auto& [m, version] : g.painted) repainted = repainted || m->version() != version;
    if (repainted) {
      split(g);
      continue;
    }
    for (size_t i = 0; i < g.renderers.size(); ++i) {
      const MeshRenderer* m = g.renderers[i].get();
      if (!m || !m->gameObject()->activeInHierarchy() || moved(*m, g.placed[i])) {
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
