// World poses are kept between reads; every kind of change above or at an
// object must show in its next read, equal to the last bit to a fresh walk
// of the parent chain.
#include <gtest/gtest.h>

#include <functional>

#include "CoreFixture.h"

using namespace coretest;

namespace {

using eng::GameObject;
using eng::Quat;
using eng::Vec3;

// The world pose worked out from the local values alone, as a walk up the chain.
struct Pose {
  glm::mat4 m;
  Vec3 pos, scale;
  Quat rot;
};
Pose walk(const GameObject* g) {
  const eng::Transform& t = g->transform();
  if (!g->parent()) return {t.localMatrix(), t.localPosition(), t.localScale(), t.localRotation()};
  const Pose p = walk(g->parent());
  return {p.m * t.localMatrix(), Vec3(p.m * glm::vec4(t.localPosition(), 1.f)), p.scale * t.localScale(),
          glm::normalize(p.rot * t.localRotation())};
}

void expectFresh(const GameObject* g, const char* what) {
  const Pose w = walk(g);
  const eng::Transform& t = g->transform();
  EXPECT_EQ(t.worldMatrix(), w.m) << what << ": " << g->name();
  EXPECT_EQ(t.position(), w.pos) << what << ": " << g->name();
  EXPECT_EQ(t.lossyScale(), w.scale) << what << ": " << g->name();
  EXPECT_EQ(t.rotation(), w.rot) << what << ": " << g->name();
  for (auto& c : g->children()) expectFresh(c.get(), what);
}

TEST_F(CoreTest, WorldPosesFollowEveryChangeAboveThem) {
  GameObject* root = eng::World::create("Root");
  GameObject* mid = eng::World::create("Mid", root);
  GameObject* leaf = eng::World::create("Leaf", mid);
  GameObject* other = eng::World::create("Other");
  mid->transform().setLocalPosition({1, 2, 3});
  leaf->transform().setLocalPosition({0, 0, 5});
  other->transform().setLocalEulerAngles({0, 90, 0});
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"grandparent moved",
       [&] {
         root->transform().setLocalPosition({10, 0, -4});
       }},
      {"grandparent turned",
       [&] {
         root->transform().rotate({0, 30, 0});
       }},
      {"parent scaled",
       [&] {
         mid->transform().setLocalScale({2, 1, 0.5f});
       }},
      {"object moved in world space",
       [&] {
         leaf->transform().setPosition({3, 3, 3});
       }},
      {"parent moved by translate",
       [&] {
         mid->transform().translate({0, 1, 0});
       }},
      {"moved below another parent", [&] { mid->setParent(other); }},
      {"new parent turned",
       [&] {
         other->transform().setLocalEulerAngles({10, 45, 0});
       }},
      {"moved to the top", [&] { leaf->setParent(nullptr); }},
      {"back below", [&] { leaf->setParent(root); }},
  };
  for (const auto& c : cases) {
    // Read everything first, so that the cache is warm when the change comes.
    expectFresh(root, "before");
    expectFresh(other, "before");
    c.change();
    expectFresh(root, c.what);
    expectFresh(other, c.what);
  }
}

}  // namespace
