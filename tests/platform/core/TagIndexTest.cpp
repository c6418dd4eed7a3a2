// Finding by tag goes through an index kept by setTag and destruction; it must
// answer exactly what a walk of the hierarchy answers, whatever happened to the
// objects (activation, tags, parents, destruction, keeping across loads).
#include <random>

#include "CoreFixture.h"

using namespace coretest;
using eng::GameObject;
using eng::World;

namespace {

void walk(GameObject* g, const std::string& tag, std::vector<GameObject*>& out) {
  if (!g->activeInHierarchy()) return;
  if (g->tag() == tag) out.push_back(g);
  for (auto& c : g->children()) walk(c.get(), tag, out);
}
std::vector<GameObject*> byWalking(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* r : World::roots()) walk(r, tag, out);
  return out;
}

}  // namespace

TEST_F(CoreTest, FindingByTagMatchesAWalkOfTheHierarchy) {
  std::mt19937 rng(7);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const std::vector<std::string> tags = {"A", "B", "Untagged"};
  std::vector<eng::Handle<GameObject>> all;
  auto alive = [&] {
    std::vector<GameObject*> out;
    for (auto& h : all)
      if (GameObject* g = h.get()) out.push_back(g);
    return out;
  };
  for (int step = 0; step < 600; ++step) {
    std::vector<GameObject*> live = alive();
    const size_t op = live.empty() ? 0 : pick(11);
    GameObject* g = live.empty() ? nullptr : live[pick(live.size())];
    switch (op) {
      case 0:
      case 1:
      case 2:
      case 3: {  // a new object, at the root or under another
        GameObject* parent = (g && pick(3)) ? g : nullptr;
        GameObject* made = World::create("o", parent);
        made->setTag(tags[pick(tags.size())]);
        all.emplace_back(made);
        break;
      }
      case 4: g->setActive(!g->activeSelf()); break;
      case 5:
      case 6: g->setTag(tags[pick(tags.size())]); break;
      case 7: {  // a new parent (never one of its own descendants), or a root
        GameObject* p = live[pick(live.size())];
        bool below = false;
        for (GameObject* q = p; q; q = q->parent()) below = below || q == g;
        g->setParent(below ? nullptr : p);
        break;
      }
      case 8:
        if (pick(3) == 0) World::destroyImmediate(g);
        break;
      case 9:
        if (!g->parent() && !World::isPersistent(g) && pick(4) == 0) World::keepAcrossLoads(g);
        break;
      case 10: rt->frame(1.0 / 60); break;  // deferred work and freed memory
    }
    for (const std::string& tag : tags) {
      const std::vector<GameObject*> want = byWalking(tag);
      ASSERT_EQ(World::findAllWithTag(tag), want) << "step " << step << " tag " << tag;
      ASSERT_EQ(World::findWithTag(tag), want.empty() ? nullptr : want.front()) << "step " << step;
    }
  }
  // A scene load leaves the kept objects; the index forgets the rest.
  rt->newEmptyScene("Other");
  for (const std::string& tag : tags) EXPECT_EQ(World::findAllWithTag(tag), byWalking(tag));
}
