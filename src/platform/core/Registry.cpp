#include "platform/core/Registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

std::string sourcePath(const char* file) {
  std::string_view p = file ? file : "";
  const bool backslashes = p.find('\\') != std::string_view::npos;
  std::string copy;
  if (backslashes) {
    copy.assign(p);
    for (char& c : copy)
      if (c == '\\') c = '/';
    p = copy;
  }
  // build/.../include_roots/<library>/sdk/RegistryExtras.h: the part after the library's root.
  auto roots = p.rfind("/include_roots/");
  if (roots != std::string_view::npos) {
    auto lib = p.find('/', roots + 15);
    if (lib != std::string_view::npos) return std::string(p.substr(lib + 1));
  }
  if (p.starts_with("src/")) return std::string(p.substr(4));
  auto at = p.rfind("/src/");
  return std::string(at == std::string_view::npos ? p : p.substr(at + 5));
}

namespace detail {

namespace {

// The last name of a plain class or enum straight from its mangled name
// ("N3eng10ButtonTypeE" or "10ButtonType": "ButtonType"), without the cost of
// demangling; false for anything else (templates, std::, anonymous namespaces,
// local classes), which the demangler reads.
bool plainMangledName(const char* m, std::string& out) {
  const bool nested = *m == 'N';
  if (nested) ++m;
  const char* last = nullptr;
  size_t lastLen = 0;
  do {
    if (*m < '1' || *m > '9') return false;
    size_t len = 0;
    while (*m >= '0' && *m <= '9') {
      len = len * 10 + static_cast<size_t>(*m++ - '0');
      if (len > 4096) return false;
    }
    for (size_t k = 0; k < len; ++k) {
      const char c = m[k];
      const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (k > 0 && c >= '0' && c <= '9');
      if (!word) return false;  // also the end of the text
    }
    if (std::string_view(m, len).starts_with("_GLOBAL__N")) return false;
    last = m;
    lastLen = len;
    m += len;
  } while (nested && *m != 'E');
  if (nested) ++m;
  if (*m != '\0') return false;
  out.assign(last, lastLen);
  return true;
}

}  // namespace

std::string shortTypeName(const std::type_info& t) {
  std::string plain;
  if (plainMangledName(t.name(), plain)) return plain;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  const std::string name = status == 0 && d ? d.get() : t.name();
  // Drops every qualifier, an identifier followed by "::" ("std::vector<eng::Foo>"
  // gives "vector<Foo>"); "(anonymous namespace)::" stays. A run of word
  // characters starting with digits loses only the part from its first letter.
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto word = [&](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || digit(c); };
  std::string out;
  out.reserve(name.size());
  size_t i = 0;
  while (i < name.size()) {
    if (!word(name[i])) {
      out += name[i++];
      continue;
    }
    size_t end = i;
    while (end < name.size() && word(name[end])) ++end;
    size_t first = i;
    while (first < end && digit(name[first])) ++first;
    if (first < end && name.compare(end, 2, "::") == 0) {
      out.append(name, i, first - i);
      i = end + 2;
    } else {
      out.append(name, i, end - i);
      i = end;
    }
  }
  return out;
}
}  // namespace detail

Registry& Registry::get() {
  // Kept to the very end of the process: taking apart every type's entry as
  // the program exits only costs time (the types are registered for the
  // whole run).
  static Registry& r = *new Registry;
  return r;
}

TypeInfo& Registry::add(TypeInfo t) {
  auto it = types_.find(t.name);
  if (it != types_.end()) {
    // Registering again (a second registration pass) refreshes the entry in place,
    // so components made earlier keep a valid type pointer.
    byCpp_.erase(it->second->cpp);
    *it->second = std::move(t);
    // The old key had to be erased before the assignment, which overwrites cpp; the new key leads
    // to the same entry.
    byCpp_[it->second->cpp] = it->second.get();
    return *it->second;
  }
  // The entry has its own heap allocation, so the pointer in byCpp_ and the returned reference
  // stay good while types_ grows.
  auto p = std::make_unique<TypeInfo>(std::move(t));
  TypeInfo& ref = *p;
  byCpp_[ref.cpp] = &ref;
  types_[ref.name] = std::move(p);
  return ref;
}

TypeInfo& Registry::entry(std::string_view name, std::type_index cpp, const char* where, bool& full) {
  auto it = types_.find(std::string(name));
  if (pass_ == Pass::Fill && it != types_.end()) {
    // The bind runs again for a type looked up: it fills the types it
    // registers that are still empty, and passes over the others.
    TypeInfo& t = *it->second;
    full = !t.filled;
    lastFull_ = full ? &t : nullptr;
    if (full) {
      t.filled = true;
      t.file = sourcePath(t.where);
      t.fields.clear();  // what helpers added during the names pass
      t.methods.clear();
      t.routines.clear();
      t.base = nullptr;
    }
    return t;
  }
  // A first registration, or a registration again: the entry starts over in
  // place (components made earlier keep a valid type pointer).
  TypeInfo* t;
  if (it != types_.end()) {
    t = it->second.get();
    byCpp_.erase(t->cpp);
    *t = TypeInfo{};
  } else {
    if (types_.empty()) {
      types_.reserve(256);
      byCpp_.reserve(256);
    }
    auto p = std::make_unique<TypeInfo>();
    t = p.get();
    types_.emplace(std::string(name), std::move(p));
  }
  t->name = name;
  t->cpp = cpp;
  t->where = where;
  byCpp_[cpp] = t;
  if (pass_ == Pass::Names) {
    t->bind = current_;
    t->filled = false;
    full = false;
    lastFull_ = nullptr;
  } else {
    lastFull_ = t;
    t->file = sourcePath(where);
    full = true;
  }
  return *t;
}

void Registry::bind(std::initializer_list<Bind> binds) {
  // A bind run from a bind (a folder's list inside another) keeps the pass.
  const Pass outer = pass_;
  const Bind outerBind = current_;
  if (outer == Pass::Eager) pass_ = Pass::Names;
  for (Bind b : binds) {
    if (pass_ == Pass::Names) current_ = b;
    b(*this);
  }
  pass_ = outer;
  current_ = outerBind;
}

void Registry::fill(TypeInfo& t) const {
  // Filling changes only what a lookup hands out, not which types there are;
  // the table itself is otherwise read-only here.
  auto& self = const_cast<Registry&>(*this);
  const Pass outer = self.pass_;
  const Bind outerBind = self.current_;
  self.pass_ = Pass::Fill;
  self.current_ = nullptr;
  TypeInfo* const outerLast = self.lastFull_;
  if (t.bind) t.bind(self);
  t.filled = true;  // also when its bind no longer registers it: it stays as it is
  self.lastFull_ = outerLast;
  self.pass_ = outer;
  self.current_ = outerBind;
}

const TypeInfo* Registry::find(const std::string& name) const {
  auto it = types_.find(name);
  if (it == types_.end()) return nullptr;
  TypeInfo* t = it->second.get();
  // During the names pass a type stays as it is: its own bind may look itself up.
  if (!t->filled && pass_ != Pass::Names) fill(*t);
  return t;
}
const TypeInfo* Registry::find(std::type_index cpp) const {
  auto it = byCpp_.find(cpp);
  if (it == byCpp_.end()) return nullptr;
  TypeInfo* t = it->second;
  if (!t->filled && pass_ != Pass::Names) fill(*t);
  return t;
}
std::vector<std::string> Registry::typeNames() const {
  std::vector<std::string> out;
  for (auto& [n, _] : types_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}
const StaticField* Registry::findStatic(const std::string& name) const {
  auto it = statics_.find(name);
  return it == statics_.end() ? nullptr : &it->second;
}
void Registry::resetStatics() {
  for (auto& [n, f] : statics_) f.reset();
}
std::vector<std::string> Registry::staticNames() const {
  std::vector<std::string> out;
  for (auto& [n, _] : statics_) out.push_back(n);
  return out;
}
const KeptSceneBuilder* Registry::findBuilder(const std::string& name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}
std::vector<std::string> Registry::builderNames() const {
  std::vector<std::string> out;
  for (auto& [n, _] : builders_) out.push_back(n);
  return out;
}
const std::function<void(Scene&)>* Registry::findSceneFactory(const std::string& name) const {
  auto it = sceneFactories_.find(name);
  return it == sceneFactories_.end() ? nullptr : &it->second;
}

const FieldInfo* TypeInfo::field(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}
const MethodInfo* TypeInfo::method(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}
const std::function<Routine(Component&)>* TypeInfo::routine(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->routines.find(n);
    if (it != t->routines.end()) return &it->second;
  }
  return nullptr;
}
// Compares registered names, and a type counts as being itself.
bool TypeInfo::isA(const std::string& typeName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

// ---- references ----
void ImmediateResolver::object(const std::string& path, std::function<void(GameObject*)> assign) {
  // Calls assign before returning, so an error thrown by the callback reaches whoever asked for
  // the reference.
  assign(World::find(path));
}

std::string refPath(const Json& j) {
  // "a/b" and {"path": "a/b"} both give a/b; anything else throws, JSON null included.
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object() && j.contains("path") && j["path"].is_string()) return j["path"].get<std::string>();
  throw FieldError("expected a reference {\"path\": ...} or null, got " + j.dump());
}
Json objectRefJson(const GameObject* go) {
  if (!go || !go->alive()) return nullptr;
  return Json{{"path", go->path()}, {"active", go->activeSelf()}};
}
Json componentRefJson(const Component* c) {
  if (!c || !c->alive()) return nullptr;
  Json j{{"path", c->gameObject()->path()}, {"component", c->typeName()}};
  // The cast is valid only after isBehaviour(); other components are written as enabled.
  j["enabled"] = c->isBehaviour() ? static_cast<const Behaviour*>(c)->enabled() : true;
  return j;
}
Component* findComponentOn(GameObject* go, const std::string& typeName) {
  return go ? go->getComponent(typeName) : nullptr;
}

// ---- bindings ----
Json callMethod(Component& c, const std::string& method, const Json& arg) {
  const TypeInfo* t = c.typeInfo();
  // A component without type data ends in the same error as an unknown method.
  const MethodInfo* m = t ? t->method(method) : nullptr;
  if (!m) throw FieldError("component " + c.typeName() + " has no operation " + method);
  // An argument given to an operation without one is ignored, as a button would.
  if (m->arg != ArgKind::None && arg.is_null())
    throw FieldError("operation " + c.typeName() + "." + method + " needs an argument");
  return m->call(c, arg);
}

void Binding::invoke(const Json& dynamicArg) const {
  // The handle reads as null once the target is destroyed, so targetPath is what the message can
  // still name.
  GameObject* go = target.get();
  if (!go) {
    Log::error("button binding to a missing object " + targetPath);
    return;
  }
  Component* c = go->getComponent(component);
  if (!c) {
    Log::error("button binding: " + targetPath + " has no component " + component);
    return;
  }
  try {
    // The argument stored in the binding wins: with arg 3 and dynamicArg 7 the method gets 3.
    // dynamicArg is passed on only when arg is null.
    callMethod(*c, method, arg.is_null() ? dynamicArg : arg);
  } catch (const std::exception& e) {
    // Logged rather than passed on, so a failing method does not unwind into the caller of invoke.
    Log::error("button binding " + targetPath + " " + component + "." + method + ": " + e.what());
  }
}

Json FieldCodec<Binding>::toJson(const Binding& b) {
  // A live target gives its current path, which may differ from targetPath after a rename or a
  // move.
  Json j{{"path", b.target ? b.target->path() : b.targetPath}, {"component", b.component}, {"method", b.method}};
  if (!b.arg.is_null()) j["arg"] = b.arg;
  return j;
}
void FieldCodec<Binding>::fromJson(const Json& j, Binding& b, RefResolver& r) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string() || !j.contains("component") ||
      !j["component"].is_string())
    throw FieldError("expected a binding {\"path\", \"component\", \"method\", \"arg\"}, got " + j.dump());
  b.component = j["component"].get<std::string>();
  b.method = j["method"].get<std::string>();
  b.arg = j.contains("arg") ? j["arg"] : Json();
  b.targetPath = j.contains("path") ? refPath(j["path"]) : std::string();
  const std::string path = b.targetPath;
  const std::string comp = b.component;
  const std::string method = b.method;
  // The strings are captured as copies but b by reference, so b must stay at the same address
  // until the resolver has called back.
  r.object(path, [&b, path, comp, method](GameObject* go) {
    if (!go) throw FieldError("binding to a missing object \"" + path + "\"");
    Component* c = go->getComponent(comp);
    if (!c) throw FieldError("binding: \"" + path + "\" has no component " + comp);
    // The same lookup as in callMethod, so an unknown method name fails on reading and not at the
    // first press.
    if (!c->typeInfo() || !c->typeInfo()->method(method))
      throw FieldError("binding: " + comp + " has no operation " + method);
    // Set only after every check has passed, so a failed binding does not gain a new target.
    b.target = Handle<GameObject>(go);
  });
}

}  // namespace eng
