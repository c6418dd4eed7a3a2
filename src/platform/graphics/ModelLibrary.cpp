/*
 * Keeps two tables, generators by kind and finished models by full name. get() answers from the
 * models first, and otherwise splits the name, runs the kind's generator, computes bounds and
 * stores the result. put() fills the same table directly, so its names are found without being
 * parsed.
 */
#include "platform/graphics/ModelLibrary.h"

#include <cstdlib>
#include <map>
#include <set>

#include "platform/core/Log.h"

namespace eng {

namespace {
std::map<std::string, ModelLibrary::Generator>& generators() {
  // Built on first call, so registration works even during static initialisation.
  static std::map<std::string, ModelLibrary::Generator> g;
  return g;
}
std::map<std::string, ModelRef>& models() {
  static std::map<std::string, ModelRef> m;
  return m;
}
}  // namespace

// Models already made by a replaced generator stay in the table unchanged.
void ModelLibrary::addGenerator(const std::string& kind, Generator g) { generators()[kind] = std::move(g); }
bool ModelLibrary::hasKind(const std::string& kind) { return generators().count(kind) > 0; }

bool ModelLibrary::parseName(const std::string& name, std::string& kind, std::vector<float>& args) {
  args.clear();
  const size_t colon = name.find(':');
  kind = name.substr(0, colon);
  if (colon == std::string::npos) return !kind.empty();
  std::string rest = name.substr(colon + 1);
  size_t at = 0;
  // `<=` lets a trailing comma reach the empty-part check: "a:1," fails, as does "a:".
  while (at <= rest.size()) {
    const size_t comma = rest.find(',', at);
    const std::string part = rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    char* end = nullptr;
    const float v = std::strtof(part.c_str(), &end);
    // strtof must consume the whole part, so "2.5m" is refused.
    if (part.empty() || end != part.c_str() + part.size()) return false;
    args.push_back(v);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return !kind.empty();
}

void ModelLibrary::computeBounds(Model& m) {
  if (m.data.vertices.empty()) return;
  Vec3 lo(1e30f), hi(-1e30f);
  for (const MeshVertex& v : m.data.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  m.boundsCentre = (lo + hi) * 0.5f;
  // Half the box's diagonal: corners (0,0,0) and (2,4,4) give radius 3.
  m.boundsRadius = glm::length(hi - lo) * 0.5f;
}

ModelRef ModelLibrary::get(const std::string& name) {
  auto& all = models();
  // The key is the exact text, so "k:1" and "k:1.0" are made and kept separately.
  if (auto it = all.find(name); it != all.end()) return it->second;
  static std::set<std::string> reported;
  std::string kind;
  std::vector<float> args;
  if (!parseName(name, kind, args)) {
    if (reported.insert(name).second) Log::error("model \"" + name + "\": a number does not read");
    return nullptr;
  }
  auto g = generators().find(kind);
  if (g == generators().end()) {
    // Failures are not stored, so a kind registered later is still found.
    if (reported.insert(name).second) Log::error("model \"" + name + "\": no such kind of model");
    return nullptr;
  }
  auto m = std::make_shared<Model>();
  m->data = g->second(args);
  computeBounds(*m);
  all[name] = m;
  return m;
}

ModelRef ModelLibrary::put(const std::string& name, MeshData data) {
  auto m = std::make_shared<Model>();
  m->data = std::move(data);
  computeBounds(*m);
  models()[name] = m;
  return m;
}

// Holders of the ModelRef keep the mesh alive.
void ModelLibrary::drop(const std::string& name) { models().erase(name); }

}  // namespace eng
