// ActiveList<T>: the behaviours of type T (and its subclasses) that are active
// and enabled now, in creation order, kept by the behaviours themselves: T adds
// itself in onEnable and removes itself in onDisable (which the runtime also
// calls before a destroy). Systems that visit every light, camera, mesh or
// sound each frame read this list instead of searching the scene.
//
// Joining and leaving cost a binary search; leaving leaves a hole that the
// next join or leave may sweep. Main thread only.
#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace eng {

template <class T>
class ActiveList {
 public:
  static void add(T* b) {
    auto& v = entries();
    const std::uint64_t seq = b->creationOrder();
    if (v.empty() || v.back().first < seq) {
      v.emplace_back(seq, b);
      return;
    }
    auto it = lowerBound(seq);
    if (it != v.end() && it->first == seq) {
      if (!it->second) {
        it->second = b;
        --holes();
      }
      return;
    }
    v.emplace(it, seq, b);
  }
  static void remove(T* b) {
    auto& v = entries();
    auto it = lowerBound(b->creationOrder());
    if (it == v.end() || it->second != b) return;
    it->second = nullptr;
    if (++holes() > v.size() / 2 + 8) sweep();
  }
  // Calls f(T*) for each, in creation order. f must not switch behaviours of
  // this type on or off.
  template <class F>
  static void forEach(F&& f) {
    auto& v = entries();
    for (size_t i = 0; i < v.size(); ++i)
      if (T* b = v[i].second) f(b);
  }
  static std::vector<T*> items() {
    std::vector<T*> out;
    out.reserve(entries().size() - holes());
    forEach([&](T* b) { out.push_back(b); });
    return out;
  }
  static size_t size() { return entries().size() - holes(); }
  // The loaded scene's first, then those kept across loads; each part in
  // creation order (for the few lists whose order decides ties).
  static std::vector<T*> inSceneOrder() {
    std::vector<T*> out = items();
    Scene* loaded = World::scene();
    std::stable_partition(out.begin(), out.end(), [loaded](T* b) { return b->gameObject()->scene() == loaded; });
    return out;
  }

 private:
  using Entry = std::pair<std::uint64_t, T*>;
  static std::vector<Entry>& entries() {
    static std::vector<Entry> v;
    return v;
  }
  static size_t& holes() {
    static size_t n = 0;
    return n;
  }
  static typename std::vector<Entry>::iterator lowerBound(std::uint64_t seq) {
    auto& v = entries();
    return std::lower_bound(v.begin(), v.end(), seq, [](const Entry& e, std::uint64_t s) { return e.first < s; });
  }
  static void sweep() {
    auto& v = entries();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.second == nullptr; }), v.end());
    holes() = 0;
  }
};

}  // namespace eng
