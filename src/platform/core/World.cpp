/*
 * Offers static calls to create, find, move and destroy objects and to ask for scene loads, all
 * working on the current Runtime. Searches cover the loaded scene first and then the persistent
 * set, and find by name or tag skips inactive objects. Tag searches collect candidates from an
 * index and use hierarchyKey to restore hierarchy order. Without a runtime, calls do nothing or
 * return an empty answer. Returned pointers don't own their objects.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"

namespace eng {

static Runtime* rt() { return Runtime::current(); }

GameObject* World::create(const std::string& name, GameObject* parent) {
  Runtime* r = rt();
  if (!r) return nullptr;
  auto go = std::make_unique<GameObject>(name);
  // Taken before the move below, which leaves go empty.
  GameObject* raw = go.get();
  if (parent) {
    parent->setParentRaw(std::move(go));
  } else {
    // An object without a parent needs a scene to own it, so an empty one is made if none is
    // loaded.
    if (!r->scene_) r->newEmptyScene();
    r->scene_->addRootRaw(std::move(go));
  }
  // Comes last, when the object already has its place in the hierarchy.
  r->activateTree(raw);
  return raw;
}

GameObject* World::spawn(const nlohmann::json& entry, GameObject* parent) {
  Runtime* r = rt();
  if (!r) return nullptr;
  if (!r->scene_) r->newEmptyScene();
  // Below a parent the parent's own scene is used, which may be the persistent set and not the
  // loaded scene.
  Scene& target = parent && parent->scene() ? *parent->scene() : *r->scene_;
  std::vector<GameObject*> made;
  try {
    // The counter is raised for the build and lowered on both the success and the error path, so a
    // failed spawn doesn't leave it raised.
    ++r->suspendLifecycle_;
    made = SceneLoader::buildEntries(r->assetDir(), entry, target, parent, "prefab");
    --r->suspendLifecycle_;
  } catch (const std::exception& e) {
    --r->suspendLifecycle_;
    Log::error(std::string("spawn failed: ") + e.what());
    return nullptr;
  }
  for (GameObject* g : made) {
    // Cleared so that activateTree starts from an inactive object, whatever the build left in the
    // flag.
    g->activeInHierarchy_ = false;
    r->activateTree(g);
  }
  // An entry list may build several objects; all are activated but only the first is returned. An
  // empty list gives null without an error.
  return made.empty() ? nullptr : made.front();
}

// A file that can't be read is logged here and a failed build is logged by spawn; both return
// null.
GameObject* World::spawnPrefab(const std::string& prefabName, GameObject* parent) {
  Runtime* r = rt();
  if (!r) return nullptr;
  if (prefabName.empty() || prefabName.find("..") != std::string::npos) {
    Log::error("bad prefab name " + prefabName);
    return nullptr;
  }
  try {
    auto j = SceneLoader::readJsonFile(r->assetDir() / "prefabs" / (prefabName + ".json"));
    return spawn(j, parent);
  } catch (const std::exception& e) {
    Log::error(std::string("prefab ") + prefabName + ": " + e.what());
    return nullptr;
  }
}

void World::destroy(GameObject* go) {
  if (Runtime* r = rt()) r->destroyLater(go);
}
void World::destroy(Component* c) {
  if (Runtime* r = rt()) r->destroyLater(c);
}
void World::destroyImmediate(GameObject* go) {
  if (Runtime* r = rt()) r->destroyNow(go);
}
void World::destroyImmediate(Component* c) {
  if (Runtime* r = rt()) r->destroyNow(c);
}

// Moves the whole tree that holds go, since a scene's list owns only roots. A repeated call finds
// the tree already persistent and returns.
void World::keepAcrossLoads(GameObject* go) {
  Runtime* r = rt();
  if (!r || !go || !go->alive()) return;
  while (go->parent()) go = go->parent();
  if (go->scene() == &r->persistent_) return;
  Scene* from = go->scene();
  if (!from) return;
  for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it)
    if (it->get() == go) {
      // Ownership is taken out before the erase, which would otherwise destroy the object. The
      // loop must end here because the erase invalidates its iterator.
      auto keep = std::move(*it);
      from->roots_.erase(it);
      keep->setSceneTree(&r->persistent_);
      r->persistent_.roots_.push_back(std::move(keep));
      return;
    }
}

bool World::isPersistent(const GameObject* go) {
  Runtime* r = rt();
  return r && go && go->scene() == &r->persistent_;
}

// The order, loaded scene before persistent set, decides which match findByName returns first. The
// list is a copy, so later changes to the roots don't show in it.
std::vector<GameObject*> World::roots() {
  std::vector<GameObject*> out;
  Runtime* r = rt();
  if (!r) return out;
  if (r->scene_)
    for (auto& g : r->scene_->roots_) out.push_back(g.get());
  for (auto& g : r->persistent_.roots_) out.push_back(g.get());
  return out;
}

// Depth first, with an object tested before its children. An inactive object ends its whole
// branch.
static GameObject* findTagRec(GameObject* go, const std::string& tag) {
  if (!go->activeInHierarchy()) return nullptr;
  if (go->tag() == tag) return go;
  for (auto& c : go->children())
    if (GameObject* g = findTagRec(c.get(), tag)) return g;
  return nullptr;
}
static void findAllTagRec(GameObject* go, const std::string& tag, std::vector<GameObject*>& out) {
  if (!go->activeInHierarchy()) return;
  if (go->tag() == tag) out.push_back(go);
  for (auto& c : go->children()) findAllTagRec(c.get(), tag, out);
}
static GameObject* findNameRec(GameObject* go, const std::string& name) {
  if (!go->activeInHierarchy()) return nullptr;
  if (go->name() == name) return go;
  for (auto& c : go->children())
    if (GameObject* g = findNameRec(c.get(), name)) return g;
  return nullptr;
}

// Where an object comes in the hierarchy order of the searches: its scene
// (the loaded one first, then the persistent set), then its place among the
// siblings at each level from the root down.
static std::vector<size_t> hierarchyKey(const GameObject* go, const Scene* loaded) {
  std::vector<size_t> key;
  // Collected from the object up to its root and reversed below. The second child of the loaded
  // scene's first root gives 1, 0, 0 and ends as {0, 0, 1}; its parent's key {0, 0} is a prefix
  // and so sorts before it.
  for (const GameObject* o = go; o; o = o->parent()) {
    const auto& siblings = o->parent() ? o->parent()->children() : o->scene()->roots();
    size_t at = 0;
    while (at < siblings.size() && siblings[at].get() != o) ++at;
    key.push_back(at);
  }
  key.push_back(go->scene() == loaded ? 0 : 1);
  std::reverse(key.begin(), key.end());
  return key;
}

// The active objects with this tag in the loaded scene and the persistent set,
// found through the tag index.
static std::vector<GameObject*> activeTagged(const std::string& tag, Runtime* r) {
  std::vector<GameObject*> out;
  const Scene* loaded = r->scene();
  const Scene* kept = &r->persistent();
  // The index can also list objects that are dead, inactive or in another scene, so each is
  // checked.
  for (GameObject* g : GameObject::taggedObjects(tag)) {
    if (!g->alive() || !g->activeInHierarchy()) continue;
    if (g->scene() != loaded && g->scene() != kept) continue;
    out.push_back(g);
  }
  return out;
}

GameObject* World::findWithTag(const std::string& tag) {
  Runtime* r = rt();
  if (!r) return nullptr;
  if (tag == "Untagged") {  // not indexed: the whole hierarchy
    for (GameObject* root : roots())
      if (GameObject* g = findTagRec(root, tag)) return g;
    return nullptr;
  }
  std::vector<GameObject*> found = activeTagged(tag, r);
  // With no rival there is nothing to order, so the cost of building keys is spared.
  if (found.size() < 2) return found.empty() ? nullptr : found.front();
  GameObject* best = found.front();
  std::vector<size_t> bestKey = hierarchyKey(best, r->scene());
  for (size_t i = 1; i < found.size(); ++i) {
    std::vector<size_t> key = hierarchyKey(found[i], r->scene());
    // Vectors compare element by element, so the smallest key is the object a walk of the
    // hierarchy would meet first.
    if (key < bestKey) {
      bestKey = std::move(key);
      best = found[i];
    }
  }
  return best;
}
std::vector<GameObject*> World::findAllWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  Runtime* r = rt();
  if (!r) return out;
  if (tag == "Untagged") {
    for (GameObject* root : roots()) findAllTagRec(root, tag, out);
    return out;
  }
  out = activeTagged(tag, r);
  if (out.size() < 2) return out;
  // Keys are built once per object, not anew in each comparison. Pairs sort by key first, which
  // gives hierarchy order.
  std::vector<std::pair<std::vector<size_t>, GameObject*>> keyed;
  keyed.reserve(out.size());
  for (GameObject* g : out) keyed.emplace_back(hierarchyKey(g, r->scene()), g);
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < out.size(); ++i) out[i] = keyed[i].second;
  return out;
}
// Needs no runtime check of its own, as roots() is empty without one.
GameObject* World::findByName(const std::string& name) {
  for (GameObject* r : roots())
    if (GameObject* g = findNameRec(r, name)) return g;
  return nullptr;
}
// A match in the loaded scene hides one at the same path in the persistent set.
GameObject* World::find(const std::string& path) {
  Runtime* r = rt();
  if (!r) return nullptr;
  if (r->scene_)
    if (GameObject* g = r->scene_->find(path)) return g;
  return r->persistent_.find(path);
}

void World::loadScene(const std::string& name) {
  Runtime* r = rt();
  if (!r) return;
  // Checked before the request, so an unknown name is only logged and no load is requested.
  if (!SceneLoader::sceneExists(r->assetDir(), name)) {
    Log::error("cannot load scene \"" + name + "\": no such scene");
    return;
  }
  r->requestLoad(name);
}
void World::loadScene(int index) {
  Runtime* r = rt();
  if (!r) return;
  // Read on first use and then kept, so later edits to the file aren't picked up while the list
  // has entries.
  if (r->build_.empty()) r->build_ = SceneLoader::readBuildOrder(r->assetDir());
  if (index < 0 || index >= static_cast<int>(r->build_.size())) {
    Log::error("cannot load scene " + std::to_string(index) + ": no scene with that build index");
    return;
  }
  // Goes through the overload by name, so a listed scene whose file doesn't exist is still caught.
  loadScene(r->build_[static_cast<size_t>(index)]);
}
std::string World::sceneName() {
  Runtime* r = rt();
  return r && r->scene_ ? r->scene_->name() : std::string();
}
// -1 means that no runtime or no scene is there.
int World::sceneIndex() {
  Runtime* r = rt();
  return r && r->scene_ ? r->scene_->buildIndex() : -1;
}
Scene* World::scene() {
  Runtime* r = rt();
  return r ? r->scene_.get() : nullptr;
}

}  // namespace eng
