// The pooled allocator of components: size classes of 16 bytes up to 1 KiB,
// each served from 64 KiB slabs with a free list; bigger components use the
// general heap. Components are made and destroyed on the main thread only.
#include <cstdint>
#include <new>

#include "platform/core/Component.h"

namespace eng {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeNode {
  FreeNode* next;
};

struct Pool {
  FreeNode* free[kClasses] = {};
  char* bump[kClasses] = {};
  char* end[kClasses] = {};
};

// Never destroyed: a component freed during static destruction still finds it.
Pool& pool() {
  static Pool* p = new Pool();
  return *p;
}

// Under the address sanitizer every component gets its own heap block, so that
// use after destruction is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

}  // namespace

void* Component::operator new(std::size_t size) {
  if (!kPooled || size == 0 || size > kMaxPooled) return ::operator new(size);
  const std::size_t cls = (size + kGranule - 1) / kGranule - 1;
  const std::size_t bytes = (cls + 1) * kGranule;
  Pool& p = pool();
  if (FreeNode* n = p.free[cls]) {
    p.free[cls] = n->next;
    return n;
  }
  if (p.bump[cls] == nullptr || p.bump[cls] + bytes > p.end[cls]) {
    char* slab = static_cast<char*>(::operator new(kSlab));
    p.bump[cls] = slab;
    p.end[cls] = slab + kSlab;
  }
  void* out = p.bump[cls];
  p.bump[cls] += bytes;
  return out;
}

void Component::operator delete(void* ptr, std::size_t size) noexcept {
  if (!ptr) return;
  if (!kPooled || size == 0 || size > kMaxPooled) {
    ::operator delete(ptr);
    return;
  }
  const std::size_t cls = (size + kGranule - 1) / kGranule - 1;
  auto* n = static_cast<FreeNode*>(ptr);
  n->next = pool().free[cls];
  pool().free[cls] = n;
}

}  // namespace eng
