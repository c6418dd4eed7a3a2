// The generated models and the static batches: every model kind makes a
// sound mesh whose triangles face the way their normals say (a face turned
// inside out vanishes under back-face culling), the bus shell closes its
// sides below and above the windows, bad model names are refused with one
// line, and a static batch merges only what cannot move, per material.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/graphics/ModelLibrary.h"
#include "platform/graphics/ProceduralModels.h"
#include "platform/graphics/StaticBatch.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/ui/Animation.h"

namespace modelstest {

using rendertest::DrawingTest;

// Triangles whose winding agrees with their vertex normals, out of all.
double facingShare(const eng::MeshData& m) {
  size_t good = 0, all = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    const eng::Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) < 1e-9f) continue;
    ++all;
    if (glm::dot(n, a.normal + b.normal + c.normal) > 0) ++good;
  }
  return all ? double(good) / double(all) : 0.0;
}

// True when some triangle facing along `dir` covers the point p seen along -dir.
bool covered(const eng::MeshData& m, eng::Vec3 p, eng::Vec3 dir) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const eng::Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    const eng::Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, dir) <= 0) continue;
    // Project on the plane across dir and test the point inside the triangle.
    const float t = glm::dot(a - p, n) / glm::dot(dir, n);
    const eng::Vec3 q = p + dir * t;
    const eng::Vec3 c0 = glm::cross(b - a, q - a), c1 = glm::cross(c - b, q - b), c2 = glm::cross(a - c, q - c);
    if (glm::dot(c0, n) >= 0 && glm::dot(c1, n) >= 0 && glm::dot(c2, n) >= 0) return true;
  }
  return false;
}

TEST_F(DrawingTest, EveryModelKindMakesASoundMeshFacingOutwards) {
  const char* names[] = {"bus.body:11,2.5,0.7,3.4",
                         "bus.shell:11,2.5,0.7,3.4",
                         "bus.glass:11,2.5,0.7,3.4",
                         "bus.windscreen:11,2.5,0.7,3.4",
                         "bus.interior:11,2.5,0.7,3.4",
                         "bus.body:10,2.5,0.7,5.2,2,5,0,1.5,1.1",
                         "bus.body:8.2,2.3,0.7,3.2,1,3,0.8,1.5,0.95",
                         "bus.windscreen:8.2,2.3,0.7,3.2,1,3,0.8,1.5,0.95",
                         "bus.interior:10,2.5,0.7,5.2,2,5,0,1.5,1.1",
                         "wheel.tyre:0.5,0.35",
                         "wheel.rim:0.5,0.35",
                         "car.body:4.4,2,1.5",
                         "car.glass:4.4,2,1.5",
                         "street.lamp:6",
                         "street.lampLens:6",
                         "street.tree:6",
                         "street.bench",
                         "street.signal:4",
                         "street.shelter",
                         "person.head",
                         "person.torso",
                         "person.limb:0.8,0.13"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const eng::ModelRef m = eng::ModelLibrary::get(name);
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->triangles(), 0u);
    ASSERT_EQ(m->data.indices.size() % 3, 0u);
    for (uint32_t i : m->data.indices) ASSERT_LT(i, m->data.vertices.size());
    for (const auto& v : m->data.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
    EXPECT_GT(facingShare(m->data), 0.97);
    EXPECT_GT(m->boundsRadius, 0.1f);
    EXPECT_EQ(eng::ModelLibrary::get(name), m) << "made once per name";
  }
}

TEST_F(DrawingTest, TheBusShellIsClosedBelowAndAboveItsWindowsAndOpenBetweenAndAtTheDoor) {
  const float W = 2.5f, y0 = 0.7f, y1 = 3.4f;
  const eng::ModelRef body = eng::ModelLibrary::get("bus.body:11,2.5,0.7,3.4");
  const eng::ModelRef glass = eng::ModelLibrary::get("bus.glass:11,2.5,0.7,3.4");
  const eng::ModelRef screen = eng::ModelLibrary::get("bus.windscreen:11,2.5,0.7,3.4");
  ASSERT_TRUE(body && glass && screen);
  for (int side = -1; side <= 1; side += 2) {
    const eng::Vec3 out(float(side), 0, 0);
    for (float z : {-3.f, 0.f, 2.f}) {
      SCOPED_TRACE(testing::Message() << "side " << side << " z " << z);
      EXPECT_TRUE(covered(body->data, {side * W, y0 + 0.5f, z}, out)) << "the lower side";
      EXPECT_TRUE(covered(body->data, {side * W, y1 - 0.1f, z}, -out + eng::Vec3(0, 0, 0))) << "the roof";
      EXPECT_TRUE(covered(glass->data, {side * W, 2.5f, z}, out)) << "the side windows";
    }
  }
  // The windscreen band of the front face is glass, the panel below it body.
  EXPECT_TRUE(covered(body->data, {0, y0 + 0.4f, 6.f}, {0, 0, 1}));
  EXPECT_TRUE(covered(screen->data, {0, 2.6f, 6.f}, {0, 0, 1}));
  // The doorway on the right (centre 1.5 m behind the front, 1.2 m wide) is
  // open below the windows and has no pane; the left side is closed there.
  EXPECT_FALSE(covered(body->data, {W, y0 + 0.8f, 4.f}, {1, 0, 0})) << "the doorway";
  EXPECT_FALSE(covered(glass->data, {W, 2.5f, 4.f}, {1, 0, 0})) << "no pane in the doorway";
  EXPECT_TRUE(covered(body->data, {-W, y0 + 0.8f, 4.f}, {-1, 0, 0}));
  EXPECT_TRUE(covered(body->data, {W, y0 + 0.8f, 2.f}, {1, 0, 0})) << "closed behind the door";
  EXPECT_TRUE(covered(body->data, {W, y0 + 0.25f, 4.f}, {1, 0, 0})) << "closed below the floor, over the wheel";
  // Longer bodies make longer shells.
  EXPECT_GT(eng::ModelLibrary::get("bus.body:13,2.5,0.7,3.4")->boundsRadius, body->boundsRadius);
}

// Each body's own figures: a double-decker has two window bands and one pair
// of mirrors, at the lower deck's front corners; a bonnet carries the lower
// body on ahead of a set-back windscreen; fewer windows, fewer pillars.
TEST_F(DrawingTest, TheBusFiguresShapeDecksMirrorsAndBonnet) {
  const float W = 2.5f;
  const std::vector<float> dd{10, W, 0.7f, 5.2f, 2, 5, 0, 1.5f, 1.1f};
  const eng::BusLayout l = eng::busLayout(dd);
  ASSERT_EQ(l.bands.size(), 2u);
  EXPECT_LT(l.bands[0].top, l.bands[1].belt);
  const eng::ModelRef two = eng::ModelLibrary::get("bus.body:10,2.5,0.7,5.2,2,5,0,1.5,1.1");
  const eng::ModelRef glass = eng::ModelLibrary::get("bus.glass:10,2.5,0.7,5.2,2,5,0,1.5,1.1");
  ASSERT_TRUE(two && glass);
  bool left = false, right = false;
  for (const auto& v : two->data.vertices) {
    if (std::abs(v.position.x) <= W / 2 + 0.1f) continue;  // out beyond the sides: a mirror
    EXPECT_LT(v.position.y, l.bands[0].top) << "no mirror on the upper deck";
    EXPECT_GT(v.position.z, 3.f) << "at the front";
    (v.position.x < 0 ? left : right) = true;
  }
  EXPECT_TRUE(left && right) << "one on each side";
  for (const auto& b : l.bands) EXPECT_TRUE(covered(glass->data, {W, (b.belt + b.top) / 2, 0}, {1, 0, 0}));
  EXPECT_TRUE(covered(two->data, {W, (l.bands[0].top + l.bands[1].belt) / 2, 0}, {1, 0, 0})) << "between the decks";

  // The minibus: a bonnet 0.8 m long ahead of the windscreen.
  const std::vector<float> mini{8.2f, 2.3f, 0.7f, 3.2f, 1, 3, 0.8f, 1.5f, 0.95f};
  const eng::BusLayout ml = eng::busLayout(mini);
  EXPECT_NEAR(ml.front, 4.1f - 0.8f, 1e-4f);
  const eng::ModelRef van = eng::ModelLibrary::get("bus.body:8.2,2.3,0.7,3.2,1,3,0.8,1.5,0.95");
  const eng::ModelRef screen = eng::ModelLibrary::get("bus.windscreen:8.2,2.3,0.7,3.2,1,3,0.8,1.5,0.95");
  ASSERT_TRUE(van && screen);
  float noseTop = 0.f, maxZ = 0.f;
  for (const auto& v : van->data.vertices)
    if (v.position.z > ml.front + 0.1f && std::abs(v.position.x) < 1.3f) noseTop = std::max(noseTop, v.position.y);
  for (const auto& v : screen->data.vertices) maxZ = std::max(maxZ, v.position.z);
  EXPECT_LE(noseTop, ml.bands[0].belt + 1e-3f) << "ahead of the windscreen only the bonnet, below the windows";
  EXPECT_GT(noseTop, 0.7f + 0.3f);
  EXPECT_LT(maxZ, ml.front) << "the windscreen set back";
  EXPECT_TRUE(covered(van->data, {0, 1.f, 4.5f}, {0, 0, 1})) << "the bonnet's nose";
  // Three windows a side make fewer pillars (and triangles) than six.
  EXPECT_LT(eng::ModelLibrary::get("bus.body:11,2.5,0.7,3.4,1,3")->triangles(),
            eng::ModelLibrary::get("bus.body:11,2.5,0.7,3.4,1,6")->triangles());
}

TEST_F(DrawingTest, BadModelNamesAreRefusedWithOneLine) {
  for (const char* bad : {"bus.bodyx", "bus.body:11,x", "bus.body:,", ":1,2", "nothing.here"}) {
    SCOPED_TRACE(bad);
    const size_t before = eng::Log::size();
    EXPECT_EQ(eng::ModelLibrary::get(bad), nullptr);
    EXPECT_EQ(eng::ModelLibrary::get(bad), nullptr);
    int errors = 0;
    for (const auto& l : eng::Log::lines(before)) errors += l.error && l.text.find(bad) != std::string::npos;
    EXPECT_EQ(errors, 1) << "one line, not one a frame";
  }
  std::string kind;
  std::vector<float> args;
  ASSERT_TRUE(eng::ModelLibrary::parseName("wheel.rim:0.5,0.35", kind, args));
  EXPECT_EQ(kind, "wheel.rim");
  EXPECT_EQ(args, (std::vector<float>{0.5f, 0.35f}));
}

TEST_F(DrawingTest, StaticBatchMergesWhatCannotMovePerMaterial) {
  eng::registerPhysicsTypes(eng::Registry::get());
  eng::GameObject* street = eng::World::spawn(nlohmann::json::parse(R"({
    "name": "Street", "position": [10, 0, 0], "components": [{"type": "StaticBatch"}],
    "children": [
      {"name": "KerbA", "position": [0, 0, 0], "components": [{"type": "MeshRenderer", "material": "kerbStone"},
                                                            {"type": "BoxCollider"}]},
      {"name": "KerbB", "position": [0, 0, 4], "components": [{"type": "MeshRenderer", "material": "kerbStone"}]},
      {"name": "Lamp", "position": [2, 0, 0], "children": [
        {"name": "Head", "components": [{"type": "MeshRenderer", "model": "street.lamp:6", "material": "kerbStone"}]}]},
      {"name": "Tree", "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "leaves"}]},
      {"name": "Door", "components": [{"type": "MeshRenderer", "material": "kerbStone"}, {"type": "Animation"}],
       "children": [{"name": "Leaf", "components": [{"type": "MeshRenderer", "material": "kerbStone"}]}]},
      {"name": "Off", "active": false, "components": [{"type": "MeshRenderer", "material": "kerbStone"}]}
    ]})"));
  ASSERT_NE(street, nullptr);
  struct Drawing {  // what a window's renderer sets, put back as it was after the test
    bool was = eng::StaticBatch::drawing();
    ~Drawing() { eng::StaticBatch::setDrawing(was); }
  } drawing;
  eng::StaticBatch::setDrawing(false);
  // Without a window nothing is merged: the renderers stay as they are.
  rt->frame(1.0 / 60.0);
  auto* batch = street->getComponent<eng::StaticBatch>();
  EXPECT_EQ(batch->merged(), 0);
  EXPECT_TRUE(street->findChild("KerbA")->getComponent<eng::MeshRenderer>()->enabled());
  EXPECT_EQ(street->findChild("Batch0"), nullptr);
  // Once a window draws, the next frame merges.
  eng::StaticBatch::setDrawing(true);
  rt->frame(1.0 / 60.0);
  EXPECT_EQ(batch->merged(), 3)
      << "the kerbs and the lamp; not the moving door and its leaf, the lone tree or the inactive one";
  auto enabled = [&](const char* path) {
    return street->findChild(path)->getComponent<eng::MeshRenderer>()->enabled();
  };
  EXPECT_FALSE(enabled("KerbA"));
  EXPECT_FALSE(enabled("KerbB"));
  EXPECT_FALSE(enabled("Lamp/Head"));
  EXPECT_TRUE(enabled("Tree"));
  EXPECT_TRUE(enabled("Door"));
  EXPECT_TRUE(enabled("Door/Leaf"));
  EXPECT_NE(street->findChild("KerbA")->getComponent<eng::BoxCollider>(), nullptr) << "colliders stay";
  eng::GameObject* merged = street->findChild("Batch0");
  ASSERT_NE(merged, nullptr);
  auto* r = merged->getComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->material.get(), eng::MaterialLibrary::get("kerbStone").get());
  const eng::ModelRef m = r->modelData();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->triangles(), 12u + 12u + eng::ModelLibrary::get("street.lamp:6")->triangles());
  // The merged mesh sits where its parts stood, in the street's own space.
  eng::Vec3 c;
  float rad;
  r->worldBounds(c, rad);
  EXPECT_NEAR(c.x, 10.f + 1.f, 1.0f);
  EXPECT_GT(rad, 3.f);
  // A script hiding a merged part: its group draws one by one again.
  const std::string name = r->model;
  street->findChild("KerbB")->setActive(false);
  rt->frame(1.0 / 60.0);
  EXPECT_TRUE(enabled("KerbA"));
  EXPECT_TRUE(enabled("Lamp/Head"));
  EXPECT_EQ(batch->merged(), 0);
  EXPECT_EQ(batch->groups(), 0);
  EXPECT_EQ(eng::ModelLibrary::get(name), nullptr);
  rt->frame(1.0 / 60.0);
  EXPECT_EQ(street->findChild("Batch0"), nullptr);
  // Merged again from scratch in another street, a part moved by a script elsewhere splits its group too.
  eng::GameObject* gate = eng::World::spawn(nlohmann::json::parse(R"({
    "name": "Gate", "components": [{"type": "StaticBatch"}], "children": [
      {"name": "Post", "components": [{"type": "MeshRenderer", "material": "kerbStone"}]},
      {"name": "Pivot", "children": [{"name": "Arm", "components": [{"type": "MeshRenderer", "material": "kerbStone"}]}]}]})"));
  rt->frame(1.0 / 60.0);
  ASSERT_EQ(gate->getComponent<eng::StaticBatch>()->merged(), 2);
  gate->findChild("Pivot")->transform().setLocalRotation(glm::angleAxis(1.f, eng::Vec3(0, 0, 1)));
  rt->frame(1.0 / 60.0);
  EXPECT_EQ(gate->getComponent<eng::StaticBatch>()->merged(), 0);
  EXPECT_TRUE(gate->findChild("Pivot/Arm")->getComponent<eng::MeshRenderer>()->enabled());
  // Posts of two colours on one texture: one mesh with their colours in its
  // vertices; repainting one of them splits the group so the new paint shows.
  eng::GameObject* posts = eng::World::spawn(nlohmann::json::parse(R"({
    "name": "Posts", "components": [{"type": "StaticBatch"}], "children": [
      {"name": "Red", "components": [{"type": "MeshRenderer", "material": {"color": [0.9, 0.1, 0.1, 1]}}]},
      {"name": "Blue", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "material": {"color": [0.1, 0.1, 0.9, 1]}}]}]})"));
  rt->frame(1.0 / 60.0);
  auto* postBatch = posts->getComponent<eng::StaticBatch>();
  ASSERT_EQ(postBatch->merged(), 2);
  const eng::ModelRef both = posts->findChild("Batch0")->getComponent<eng::MeshRenderer>()->modelData();
  ASSERT_NE(both, nullptr);
  ASSERT_EQ(both->data.colors.size(), both->data.vertices.size());
  EXPECT_EQ(both->data.colors.front(), eng::Color(0.9f, 0.1f, 0.1f, 1));
  EXPECT_EQ(both->data.colors.back(), eng::Color(0.1f, 0.1f, 0.9f, 1));
  posts->findChild("Blue")->getComponent<eng::MeshRenderer>()->getMaterial().setMainColor({0, 1, 0, 1});
  rt->frame(1.0 / 60.0);
  EXPECT_EQ(postBatch->merged(), 0);
  EXPECT_TRUE(posts->findChild("Blue")->getComponent<eng::MeshRenderer>()->enabled());
  // Lamp lenses that may glow share a texture with the posts but keep a group
  // of their own, drawn with their material: switching the glow on and off
  // shows at once and splits nothing.
  eng::GameObject* lamps = eng::World::spawn(nlohmann::json::parse(R"({
    "name": "Lamps", "components": [{"type": "StaticBatch"}], "children": [
      {"name": "Post", "components": [{"type": "MeshRenderer", "material": "kerbStone"}]},
      {"name": "PostB", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "material": "kerbStone"}]},
      {"name": "Lens", "components": [{"type": "MeshRenderer", "material": {"name": "testGlow", "_Emission": 0}}]},
      {"name": "LensB", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "material": {"name": "testGlow"}}]}]})"));
  rt->frame(1.0 / 60.0);
  auto* lampBatch = lamps->getComponent<eng::StaticBatch>();
  ASSERT_EQ(lampBatch->groups(), 2) << "the posts and the lenses apart";
  const eng::MaterialRef glow = eng::MaterialLibrary::get("testGlow");
  bool drawnWithIt = false;
  for (const char* b : {"Batch0", "Batch1"})
    drawnWithIt = drawnWithIt || lamps->findChild(b)->getComponent<eng::MeshRenderer>()->material == glow;
  EXPECT_TRUE(drawnWithIt);
  glow->setFloat("_Emission", 1.f);
  glow->setMainColor({1, 0.9f, 0.6f, 1});
  rt->frame(1.0 / 60.0);
  EXPECT_EQ(lampBatch->merged(), 4) << "the glow going on split a group";
  // Dropped with its street.
  eng::World::destroy(street);
  rt->frame(1.0 / 60.0);
}

}  // namespace modelstest
