/*
 * Keeps the tree of named objects: ownership, tags, active state, components and lookup by path. A
 * parent or a scene owns each linked object through a unique_ptr, so moving one hands that pointer
 * over, then updates scene and active state for the whole subtree. activeInHierarchy_ is a cached
 * result of the object's own flag, its ancestors' flags and whether the scene is loaded. When that
 * result changes, the current Runtime takes over the switch; with no Runtime, only the flags are
 * refreshed. The tag index holds bare pointers, so an object must leave it before its tag changes
 * or its memory goes.
 */
#include "platform/core/GameObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"

namespace eng {

// ---- Component ----
Transform& Component::transform() const { return owner_->transform(); }
// Without a registered type this falls back to the demangled C++ class name, namespace included,
// or to the raw typeid name if demangling fails. The demangler allocates its buffer with malloc,
// hence the free, which also accepts null.
std::string Component::typeName() const {
  if (type_) return type_->name;
  int status = 0;
  char* n = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && n) ? n : typeid(*this).name();
  std::free(n);
  return out;
}
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::compareTag(const std::string& t) const { return owner_->tag() == t; }

// ---- the objects by tag ----
namespace {
// Must equal the starting value of tag_ in the header: new objects carry that tag with slot -1 and
// are in no list.
constexpr const char* kUntagged = "Untagged";
std::unordered_map<std::string, std::vector<GameObject*>>& tagIndex() {
  // Allocated once and not destroyed at exit, so objects that die during static destruction can
  // still take themselves out.
  static auto* index = new std::unordered_map<std::string, std::vector<GameObject*>>();
  return *index;
}
}  // namespace

// The result refers to the live list, not a copy. Changing a tag or destroying an object while
// walking it can reorder or shrink the list.
const std::vector<GameObject*>& GameObject::taggedObjects(const std::string& tag) {
  static const std::vector<GameObject*>* none = new std::vector<GameObject*>();
  if (tag == kUntagged) return *none;
  auto& index = tagIndex();
  auto it = index.find(tag);
  return it == index.end() ? *none : it->second;
}

// Needs the old tag_ to find the list, so it runs before the tag changes. With A, B, C in slots 0,
// 1, 2, removing A puts C in slot 0 and leaves C, B. When the object is itself the last one, the
// swap writes it onto itself, which is why its slot becomes -1 only at the end.
void GameObject::untag() {
  if (tagSlot_ < 0) return;
  // Out of its tag's list: the last one takes its place.
  auto& v = tagIndex()[tag_];
  GameObject* last = v.back();
  v[static_cast<size_t>(tagSlot_)] = last;
  last->tagSlot_ = tagSlot_;
  v.pop_back();
  tagSlot_ = -1;
}

void GameObject::setTag(std::string t) {
  if (t == tag_) return;
  untag();
  tag_ = std::move(t);
  if (tag_ != kUntagged) {
    auto& v = tagIndex()[tag_];
    tagSlot_ = static_cast<std::int32_t>(v.size());
    v.push_back(this);
  }
}

// ---- GameObject ----
GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}
GameObject::~GameObject() {
  // Leaves the index while tag_ and tagSlot_ still exist. Components then go before children, with
  // the object's other members still intact.
  untag();
  components_.clear();
  children_.clear();
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // A root has no parent to ask, so its scene's loaded flag stands in for one.
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
  const bool now = on && parentActive;
  // Under an inactive parent only the object's own flag changes; it takes effect once the parent
  // becomes active.
  if (now == activeInHierarchy_) return;
  Runtime* rt = Runtime::current();
  if (!rt) {
    refreshActive(parentActive);
    return;
  }
  if (now) rt->activateTree(this);
  else rt->deactivateTree(this);
}

// A child whose own flag is off stays inactive, and so does everything below it, whatever the
// parent's state.
void GameObject::refreshActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& c : children_) c->refreshActive(activeInHierarchy_);
}

void GameObject::setParent(GameObject* p) {
  if (p == parent_) return;
  // Walking up from the new parent also catches p being this object itself. A cycle would make the
  // recursive walks endless.
  for (GameObject* a = p; a; a = a->parent())
    if (a == this) {
      Log::error("cannot move " + name_ + " below its own child");
      return;
    }
  std::unique_ptr<GameObject> self;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == this) {
        // Ownership moves out before the erase; otherwise erasing the slot would delete this
        // object in the middle of its own method.
        self = std::move(*it);
        v.erase(it);
        return;
      }
  };
  if (parent_) take(parent_->children_);
  else if (scene_) take(scene_->roots_);
  // Neither list owned the object, so nothing has changed yet and the move is dropped.
  if (!self) return;
  parent_ = p;
  // The local transform stays, so the world transform has to be worked out again from the new
  // parent.
  transform_.markWorldDirty();
  Scene* newScene = p ? p->scene_ : scene_;
  if (p) p->children_.push_back(std::move(self));
  else if (newScene) newScene->roots_.push_back(std::move(self));
  // The subtree gets its scene before any activation below, so code run by the switch sees the new
  // place in the tree.
  setSceneTree(newScene);
  const bool parentActive = p ? p->activeInHierarchy_ : (newScene && newScene->loaded_);
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  Runtime* rt = Runtime::current();
  if (!rt) refreshActive(parentActive);
  else if (now) rt->activateTree(this);
  else rt->deactivateTree(this);
}

void GameObject::setSceneTree(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setSceneTree(s);
}

namespace {

// One segment of a path: a name with an optional "[k]" (the k-th of that
// name, from 0). Read in place, nothing copied.
struct Segment {
  std::string_view name;
  size_t index = 0;
};
// "a[2]" gives name "a" and index 2; plain "a" gives index 0, and so does "a[x]", which has no
// digits. Without a closing bracket the whole text is the name.
Segment segment(std::string_view seg) {
  Segment out{seg, 0};
  if (!seg.empty() && seg.back() == ']') {
    const size_t lb = seg.rfind('[');
    if (lb != std::string_view::npos) {
      out.name = seg.substr(0, lb);
      // The number as atoi reads it: optional blanks and sign, then digits.
      size_t i = lb + 1;
      while (i < seg.size() && (seg[i] == ' ' || (seg[i] >= '\t' && seg[i] <= '\r'))) ++i;
      bool negative = false;
      if (i < seg.size() && (seg[i] == '+' || seg[i] == '-')) negative = seg[i++] == '-';
      long v = 0;
      // The bound on v ends the loop long before a 64-bit long could overflow.
      for (; i < seg.size() && seg[i] >= '0' && seg[i] <= '9' && v < (1L << 40); ++i) v = v * 10 + (seg[i] - '0');
      // A negative number turns into a huge index, which matches no sibling.
      out.index = static_cast<size_t>(negative ? -v : v);
    }
  }
  return out;
}

template <class List>
GameObject* nth(const List& list, const Segment& s) {
  // Only siblings with the wanted name advance the count: among a, b, a the segment "a[1]" finds
  // the third.
  size_t seen = 0;
  for (auto& c : list)
    if (c->name() == s.name && seen++ == s.index) return c.get();
  return nullptr;
}

}  // namespace

GameObject* GameObject::findChild(const std::string& pathBelow) const {
  const std::string_view path(pathBelow);
  const GameObject* cur = this;
  size_t start = 0;
  // Equality is let in so that the empty segment after a trailing slash is still looked up: "a/"
  // asks for a nameless child of a, and an empty path for one of this object.
  while (cur && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view seg =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    cur = nth(cur->children_, segment(seg));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

// Counts same-named siblings ahead of the object, the inverse of nth. The first gets no suffix,
// since a segment without one means index 0.
static std::string segmentOf(const GameObject* go, const std::vector<std::unique_ptr<GameObject>>& siblings) {
  size_t k = 0;
  for (auto& s : siblings) {
    if (s.get() == go) break;
    if (s->name() == go->name()) ++k;
  }
  return k == 0 ? go->name() : go->name() + "[" + std::to_string(k) + "]";
}

std::string GameObject::path() const {
  std::string seg;
  if (parent_) seg = segmentOf(this, parent_->children_);
  else if (scene_) seg = segmentOf(this, scene_->roots_);
  else seg = name_;
  return parent_ ? parent_->path() + "/" + seg : seg;
}

Component* GameObject::addComponent(const std::string& typeName) {
  const TypeInfo* t = Registry::get().find(typeName);
  if (!t || !t->factory) {
    Log::error("unknown component type " + typeName);
    return nullptr;
  }
  auto c = t->factory();
  Component* raw = c.get();
  // Set before attach, which then skips its own registry lookup; typeid(void) tells it that no
  // static class is known.
  c->type_ = t;
  attach(std::move(c), typeid(void));
  return raw;
}

// Owner, type and list entry are all in place before the hooks run. The type stays null for a
// class the registry lacks.
void GameObject::attach(std::unique_ptr<Component> c, const std::type_info& ti) {
  Component* raw = c.get();
  raw->owner_ = this;
  if (!raw->type_ && ti != typeid(void)) raw->type_ = Registry::get().find(std::type_index(ti));
  components_.push_back(std::move(c));
  Runtime* rt = Runtime::current();
  if (rt && activeInHierarchy_ && !rt->lifecycleSuspended()) rt->runCreateHooks(this);
}

Component* GameObject::getComponent(const std::string& typeName) const {
  // A registered component also matches the names its type's isA accepts; one without a type
  // matches only its exact class name.
  for (auto& c : components_)
    if (c->type_ ? c->type_->isA(typeName) : c->typeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::sendContactBegin(const Contact& ct) {
  // Indexing and rereading the size each round keeps this valid when a hook adds a component and
  // the vector reallocates; the newcomer is visited too. Liveness and enabled state are checked
  // just before each call, since an earlier hook may have changed them. The hook bit, filled in by
  // make, skips behaviours without this hook.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isBehaviour() && c->alive()) {
      auto* b = static_cast<Behaviour*>(c);
      if ((b->hooks_ & kHookContactBegin) && b->isActiveAndEnabled()) b->onContactBegin(ct);
    }
  }
}
void GameObject::sendContactEnd(GameObject& other) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isBehaviour() && c->alive()) {
      auto* b = static_cast<Behaviour*>(c);
      if ((b->hooks_ & kHookContactEnd) && b->isActiveAndEnabled()) b->onContactEnd(other);
    }
  }
}
void GameObject::sendTriggerEnter(GameObject& other) {
  // Walks by index for the same reason as sendContactBegin.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isBehaviour() && c->alive()) {
      auto* b = static_cast<Behaviour*>(c);
      if ((b->hooks_ & kHookTriggerEnter) && b->isActiveAndEnabled()) b->onTriggerEnter(other);
    }
  }
}
void GameObject::sendTriggerExit(GameObject& other) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isBehaviour() && c->alive()) {
      auto* b = static_cast<Behaviour*>(c);
      if ((b->hooks_ & kHookTriggerExit) && b->isActiveAndEnabled()) b->onTriggerExit(other);
    }
  }
}

// ---- Scene ----
Scene::~Scene() { roots_.clear(); }

GameObject* Scene::find(const std::string& path) const {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  // With no slash the substr takes the whole path. "a[1]/b" picks the second root named a, then
  // looks for b below it.
  GameObject* r = nth(roots_, segment(std::string_view(path).substr(0, slash)));
  if (!r || slash == std::string::npos) return r;
  return r->findChild(path.substr(slash + 1));
}

}  // namespace eng
