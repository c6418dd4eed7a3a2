// The physics world: contacts and trigger volumes (once per pair, after the
// step, to both objects), kinematic bodies, objects moved by their transform,
// objects that leave the world inside and outside handlers, compound bodies,
// ray casts, meshes and scene unloads.
//
// Sections (the tests in the order they stand):
//   fixtures and helpers: PhysicsWorldTest
//   PhysicsWorldTest: ContactBeginsOncePerPairAfterTheStepAndEndsWhenApart,
//     TriggerVolumesReportEnterAndExitOnceToBothObjects, MakingABodyKinematicStopsItDeadAndDynamicStartsFromRest,
//     ObjectsMovedByTheirTransformMeetTriggerVolumes, HandlersMayDestroyEitherObjectOfAPair,
//     LeavingTheWorldEndsPairsAtOnceAndComingBackEntersAgain, ADeactivatedSolidEndsItsContactAtOnce,
//     ChildCollidersFormOneBodyAndRaycastsNameThem, TheNearestHitIsTheFirstOfAllHitsAlsoWhenHitsAreEquallyNear,
//     RaysAmongTheObjectsOfTheirRegionHitAsRaysThroughTheWholeWorld, MeshGroundCarriesBodiesAndBadMeshesAreReported,
//     ShapeEditsAndSceneUnloadsRebuildTheWorld
//   PhysicsTest: ASceneInTheKeptWorldRunsAsInANewOne, GravitySetBeforeAnyBodyHolds
#include <algorithm>
#include <cstring>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/internal/PhysicsRay.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

using namespace eng;
using phystest::EventLog;
using Names = std::vector<std::string>;

namespace {

GameObject* makeBall(const std::string& name, const Vec3& pos, const std::string& tag = "Untagged") {
  GameObject* g = World::create(name);
  g->setTag(tag);
  g->transform().setPosition(pos);
  g->addComponent<SphereCollider>()->radius = 0.5f;
  g->addComponent<RigidBody>()->mass = 5;
  return g;
}

}  // namespace

class PhysicsWorldTest : public phystest::PhysicsTest {};

TEST_F(PhysicsWorldTest, ContactBeginsOncePerPairAfterTheStepAndEndsWhenApart) {
  GameObject* ground = phystest::makeGround(100);
  GameObject* crate = phystest::makeCrate("Crate", Vec3(0, 2, 0), 10, "Damage");
  EventLog* gl = logOn(ground);
  EventLog* cl = logOn(crate);
  std::string tagSeen;
  gl->onEvent = [&](const std::string&, GameObject& other) { tagSeen = other.tag(); };
  Contact first;
  struct Grab : Behaviour {
    Contact* out;
    void onContactBegin(const Contact& c) override { *out = c; }
  };
  crate->addComponent<Grab>()->out = &first;

  seconds(2);  // falls, lands, rests on four contact points
  EXPECT_EQ(cl->names(), Names{"begin:Ground"});
  EXPECT_EQ(gl->names(), Names{"begin:Crate"});
  EXPECT_EQ(tagSeen, "Damage");
  ASSERT_FALSE(cl->entries.empty());
  const auto& e = cl->entries[0];
  EXPECT_FALSE(e.stepping);       // delivered after the Bullet step
  EXPECT_LT(e.position.y, 0.6f);  // and the transform already shows where it touched
  EXPECT_EQ(first.other, ground);
  EXPECT_GT(first.normal.y, 0.9f);  // pointing from the ground up to the crate
  EXPECT_GT(first.impulse, 0.f);
  EXPECT_NEAR(first.point.y, 0.f, 0.05f);

  crate->transform().setPosition(Vec3(0, 5, 0));  // a script lifts it away
  steps(2);
  EXPECT_EQ(cl->names(), (Names{"begin:Ground", "end:Ground"}));
  EXPECT_EQ(gl->names(), (Names{"begin:Crate", "end:Crate"}));
}

TEST_F(PhysicsWorldTest, TriggerVolumesReportEnterAndExitOnceToBothObjects) {
  phystest::makeGround(100);
  GameObject* stop = phystest::makeBox("Stop", Vec3(0, 3, 0), Vec3(4, 2, 4), true, "pick");
  GameObject* ball = makeBall("Ball", Vec3(0, 8, 0), "Player");
  EventLog* sl = logOn(stop);
  EventLog* bl = logOn(ball);
  std::vector<std::string> tags;
  bl->onEvent = [&](const std::string& kind, GameObject& other) { tags.push_back(kind + ":" + other.tag()); };

  seconds(3);  // falls through the volume (no response) onto the ground
  EXPECT_EQ(bl->names(), (Names{"enter:Stop", "exit:Stop", "begin:Ground"}));
  EXPECT_EQ(sl->names(), (Names{"enter:Ball", "exit:Ball"}));
  EXPECT_EQ(tags, (Names{"enter:pick", "exit:pick", "begin:Untagged"}));
  for (auto& e : bl->entries) EXPECT_FALSE(e.stepping);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, MakingABodyKinematicStopsItDeadAndDynamicStartsFromRest) {
  phystest::makeGround(100);
  GameObject* crate = phystest::makeCrate("Crate", Vec3(0, 20, 0));
  auto* rb = crate->getComponent<RigidBody>();
  seconds(0.5f);
  ASSERT_LT(rb->velocity().y, -4.f);

  rb->setKinematic(true);  // at once
  EXPECT_EQ(rb->velocity(), Vec3(0.f));
  const Vec3 held = crate->transform().position();
  seconds(1);
  EXPECT_EQ(crate->transform().position(), held);

  rb->isKinematic = false;  // the field works too, from the next step
  steps(1);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 0.01f);  // from rest, one step of gravity
  EXPECT_LT(crate->transform().position().y, held.y);

  rb->isKinematic = true;
  steps(1);
  const Vec3 held2 = crate->transform().position();
  seconds(0.5f);
  EXPECT_EQ(crate->transform().position(), held2);
  // A kinematic body follows its transform.
  crate->transform().setPosition(Vec3(3, 10, 0));
  steps(2);
  EXPECT_EQ(crate->transform().position(), Vec3(3, 10, 0));
}

TEST_F(PhysicsWorldTest, ObjectsMovedByTheirTransformMeetTriggerVolumes) {
  GameObject* dest = phystest::makeBox("Destination", Vec3(10, 1, 0), Vec3(2, 2, 2), true, "Destination");
  GameObject* walker = phystest::makeBox("Walker", Vec3(0, 1, 0), Vec3(0.5f, 1.8f, 0.5f));
  GameObject* post = phystest::makeBox("Post", Vec3(20, 1, 0), Vec3(1, 2, 1));
  GameObject* sweep = phystest::makeBox("Sweep", Vec3(20, 1, 0), Vec3(3, 3, 3), true);
  EventLog* dl = logOn(dest);
  EventLog* wl = logOn(walker);
  EventLog* sl = logOn(sweep);
  logOn(post);

  steps(5);  // static geometry that never moved does not report itself
  EXPECT_TRUE(sl->entries.empty());

  for (int i = 0; i < 60; ++i) {  // walks 12 m through the destination
    walker->transform().translate(Vec3(0.2f, 0, 0), true);
    rt->frame(0.02);
  }
  EXPECT_EQ(wl->names(), (Names{"enter:Destination", "exit:Destination"}));
  EXPECT_EQ(dl->names(), (Names{"enter:Walker", "exit:Walker"}));

  sweep->transform().translate(Vec3(0, 0.1f, 0), true);  // a trigger that moves meets static geometry
  steps(1);
  EXPECT_EQ(sl->names(), Names{"enter:Post"});
}

TEST_F(PhysicsWorldTest, HandlersMayDestroyEitherObjectOfAPair) {
  phystest::makeGround(100);
  GameObject* pit = phystest::makeBox("Pit", Vec3(0, 2, 0), Vec3(10, 2, 10), true, "tDamage");
  EventLog* pl = logOn(pit);
  pl->onEvent = [](const std::string& kind, GameObject& other) {
    if (kind == "enter" && other.name() == "Doomed") World::destroyImmediate(&other);
  };
  // Both balls reach the pit in the same step.
  GameObject* doomed = makeBall("Doomed", Vec3(-2, 6, 0));
  GameObject* bomb = makeBall("Bomb", Vec3(2, 6, 0));
  std::vector<std::string> doomedHeard, bombHeard;
  logOn(doomed)->onEvent = [&](const std::string& kind, GameObject& o) {
    doomedHeard.push_back(kind + ":" + o.name());
  };
  logOn(bomb)->onEvent = [&](const std::string& kind, GameObject& other) {
    bombHeard.push_back(kind + ":" + other.name());
    if (kind == "enter" && other.name() == "Pit") World::destroyImmediate(&other);  // the volume itself
  };
  Handle<GameObject> hDoomed(doomed), hPit(pit);
  seconds(2);
  EXPECT_FALSE(hDoomed);
  EXPECT_FALSE(hPit);
  // Its own enter may come before or after the pit's (a fixed order); nothing after its end.
  EXPECT_TRUE(doomedHeard.empty() || doomedHeard == Names{"enter:Pit"});
  EXPECT_EQ(bombHeard, (Names{"enter:Pit", "exit:Pit", "begin:Ground"})) << "the destroyed volume ends its pair";
  EXPECT_EQ(physics->objectCount(), 2);  // the ground and the bomb
}

// An object that leaves the world ends its pairs at once: what it touched
// hears the exit (or end) with it as the other object, before the next step;
// the leaving object hears nothing. Coming back enters again.
TEST_F(PhysicsWorldTest, LeavingTheWorldEndsPairsAtOnceAndComingBackEntersAgain) {
  struct Case {
    const char* what;
    bool volumeLeaves;  // the volume leaves (else the ball)
    std::function<void(GameObject*leaver)> leave, back;
  };
  const std::vector<Case> cases = {
      {"deactivated", false, [](GameObject* g) { g->setActive(false); }, [](GameObject* g) { g->setActive(true); }},
      {"its parent deactivated", false, [](GameObject* g) { g->parent()->setActive(false); },
       [](GameObject* g) { g->parent()->setActive(true); }},
      {"its collider disabled", false, [](GameObject* g) { g->getComponent<SphereCollider>()->setEnabled(false); },
       [](GameObject* g) { g->getComponent<SphereCollider>()->setEnabled(true); }},
      {"its body disabled", false, [](GameObject* g) { g->getComponent<RigidBody>()->setEnabled(false); },
       [](GameObject* g) { g->getComponent<RigidBody>()->setEnabled(true); }},
      {"destroyed", false, [](GameObject* g) { World::destroyImmediate(g); }, nullptr},
      {"the volume deactivated", true, [](GameObject* g) { g->setActive(false); },
       [](GameObject* g) { g->setActive(true); }},
      {"the volume destroyed", true, [](GameObject* g) { World::destroyImmediate(g); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene* s = World::scene();
    while (!s->roots().empty()) World::destroyImmediate(s->roots().back().get());
    GameObject* zone = phystest::makeBox("Zone", Vec3(0, 0, 0), Vec3(10, 10, 10), true);
    GameObject* holder = World::create("Holder");
    GameObject* ball = makeBall("Ball", Vec3(0, 0, 0));
    ball->setParent(holder);
    ball->getComponent<RigidBody>()->useGravity = false;
    EventLog* zl = logOn(zone);
    EventLog* bl = logOn(ball);
    steps(2);
    ASSERT_EQ(zl->names(), Names{"enter:Ball"});
    ASSERT_EQ(bl->names(), Names{"enter:Zone"});
    GameObject* leaver = c.volumeLeaves ? zone : ball;
    EventLog* stayer = c.volumeLeaves ? bl : zl;
    EventLog* left = c.volumeLeaves ? zl : bl;
    const std::string leaverName = leaver->name();
    Handle<GameObject> hl(left->gameObject());
    c.leave(leaver);
    EXPECT_EQ(stayer->names(), (Names{stayer->names().front(), "exit:" + leaverName})) << "at once, before a step";
    if (hl) {
      EXPECT_EQ(left->count("exit:" + std::string(c.volumeLeaves ? "Ball" : "Zone")), 0) << "the leaver hears nothing";
    }
    EXPECT_EQ(physics->pairCount(), 0);
    steps(2);
    EXPECT_EQ(stayer->count("exit:" + leaverName), 1) << "no second exit";
    if (!c.back) continue;
    c.back(leaver);
    steps(2);
    EXPECT_EQ(stayer->count("enter:" + leaverName), 2) << "back in: a fresh enter";
  }
}

// A solid that touches another and is switched off ends the contact at once.
TEST_F(PhysicsWorldTest, ADeactivatedSolidEndsItsContactAtOnce) {
  GameObject* ground = phystest::makeGround(100);
  GameObject* ball = makeBall("Ball", Vec3(0, 0.6f, 0));
  EventLog* gl = logOn(ground);
  seconds(1);
  ASSERT_EQ(gl->names(), Names{"begin:Ball"});
  ball->setActive(false);
  EXPECT_EQ(gl->names(), (Names{"begin:Ball", "end:Ball"}));
}

TEST_F(PhysicsWorldTest, ChildCollidersFormOneBodyAndRaycastsNameThem) {
  phystest::makeGround(200);
  GameObject* cart = World::create("Cart");
  cart->transform().setPosition(Vec3(0, 3, 0));
  auto* rb = cart->addComponent<RigidBody>();
  rb->mass = 50;
  GameObject* left = phystest::makeBox("Left", Vec3(0), Vec3(1), false, "Untagged", cart);
  left->transform().setLocalPosition(Vec3(-1, 0, 0));
  GameObject* right = World::create("Right", cart);
  right->transform().setLocalPosition(Vec3(1, 0, 0));
  auto* sphere = right->addComponent<SphereCollider>();
  sphere->radius = 0.5f;
  GameObject* gate = phystest::makeBox("Gate", Vec3(60, 2, 0), Vec3(2, 2, 2), true);
  EventLog* cl = logOn(cart);

  seconds(2);
  EXPECT_EQ(physics->objectCount(), 3);           // ground, the cart (one compound body), the gate
  EXPECT_EQ(cl->names(), Names{"begin:Ground"});  // both children touch: one pair
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.05f);

  RaycastHit hit;
  ASSERT_TRUE(physics->raycast(Vec3(1, 10, 0), Vec3(0, -1, 0), 50, &hit));
  EXPECT_EQ(hit.object, cart);
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_EQ(hit.rigidBody, rb);
  EXPECT_NEAR(hit.point.y, 1.f, 0.05f);
  ASSERT_TRUE(physics->raycast(Vec3(-1, 10, 0), Vec3(0, -1, 0), 50, &hit));
  EXPECT_EQ(hit.collider, left->getComponent<Collider>());

  // Far out on a long ground box the hit stays exact.
  ASSERT_TRUE(physics->raycast(Vec3(95, 10, 95), Vec3(0, -1, 0), 50, &hit));
  EXPECT_EQ(hit.object->name(), "Ground");
  EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);

  // Trigger volumes only when asked.
  ASSERT_TRUE(physics->raycast(Vec3(60, 10, 0), Vec3(0, -1, 0), 50, &hit));
  EXPECT_EQ(hit.object->name(), "Ground");
  ASSERT_TRUE(physics->raycast(Vec3(60, 10, 0), Vec3(0, -1, 0), 50, &hit, true));
  EXPECT_EQ(hit.object, gate);
  auto all = physics->raycastAll(Vec3(60, 10, 0), Vec3(0, -1, 0), 50, true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object, gate);
  EXPECT_EQ(all[1].object->name(), "Ground");

  EXPECT_FALSE(physics->raycast(Vec3(0, 10, 0), Vec3(0), 50, &hit));        // no direction
  EXPECT_FALSE(physics->raycast(Vec3(0, 10, 0), Vec3(0, 1, 0), 50, &hit));  // nothing above
  EXPECT_FALSE(physics->raycast(Vec3(1, 10, 0), Vec3(0, -1, 0), 5, &hit));  // too short
}

// The nearest hit is the front of the list of all hits, also where hits are
// equally near: two slabs meeting edge to edge at one height, a slab laid
// over another, the two children of one body side by side, a face met along
// its edge.
TEST_F(PhysicsWorldTest, TheNearestHitIsTheFirstOfAllHitsAlsoWhenHitsAreEquallyNear) {
  phystest::makeGround(200);
  phystest::makeBox("SlabA", Vec3(-2, 0.25f, 0), Vec3(4, 0.5f, 4));
  phystest::makeBox("SlabB", Vec3(2, 0.25f, 0), Vec3(4, 0.5f, 4));
  phystest::makeBox("Over", Vec3(0, 0.25f, 3), Vec3(4, 0.5f, 2));
  GameObject* cart = World::create("Cart");
  cart->transform().setPosition(Vec3(20, 0.5f, 0));
  cart->addComponent<RigidBody>()->isKinematic = true;
  phystest::makeBox("Left", Vec3(0), Vec3(1), false, "Untagged", cart)->transform().setLocalPosition(Vec3(-0.5f, 0, 0));
  phystest::makeBox("Right", Vec3(0), Vec3(1), false, "Untagged", cart)->transform().setLocalPosition(Vec3(0.5f, 0, 0));
  steps(1);
  struct Case {
    Vec3 origin, direction;
    const char* nearest;
  } cases[] = {
      {{0, 5, 0}, {0, -1, 0}, nullptr},                                               // on the seam of the two slabs
      {{0, 5, 2}, {0, -1, 0}, nullptr},                                               // where the slab over them starts
      {{0, 5, 3}, {0, -1, 0}, nullptr},                                               // inside all three footprints
      {{-1, 5, 1}, {0, -1, 0}, "SlabA"},                                              // one slab only
      {{20, 5, 0}, {0, -1, 0}, nullptr},                                              // between the two children
      {{20.5f, 5, 0.2f}, {0, -1, 0}, "Right"}, {{-10, 0.5f, 0}, {1, 0, 0}, nullptr},  // along the slabs' top face
      {{-10, 0.25f, 1}, {1, 0, 0}, "SlabA"},                                          // into the side of the first slab
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin.x << " " << c.origin.y << " " << c.origin.z);
    RaycastHit hit;
    const bool found = physics->raycast(c.origin, c.direction, 50, &hit);
    const std::vector<RaycastHit> all = physics->raycastAll(c.origin, c.direction, 50);
    ASSERT_EQ(found, !all.empty());
    if (!found) continue;
    EXPECT_EQ(hit.object, all[0].object);
    EXPECT_EQ(hit.collider, all[0].collider);
    EXPECT_EQ(hit.point, all[0].point);
    EXPECT_EQ(hit.normal, all[0].normal);
    EXPECT_EQ(hit.distance, all[0].distance);
    if (c.nearest) {
      EXPECT_EQ(hit.collider->gameObject()->name(), c.nearest);
    }
  }
}

// Rays looking only at the objects gathered for their region (a vehicle's
// wheels in one step) find the very hit a ray through the whole world finds:
// the same object and child, and the same numbers to the bit.
TEST_F(PhysicsWorldTest, RaysAmongTheObjectsOfTheirRegionHitAsRaysThroughTheWholeWorld) {
  phystest::makeGround(200);
  phystest::makeBox("SlabA", Vec3(-2, 0.25f, 0), Vec3(4, 0.5f, 4));
  phystest::makeBox("SlabB", Vec3(2, 0.25f, 0), Vec3(4, 0.5f, 4));
  phystest::makeBox("Over", Vec3(0, 0.25f, 3), Vec3(4, 0.5f, 2));
  GameObject* ramp = phystest::makeBox("Ramp", Vec3(8, 0.2f, 0), Vec3(3, 0.4f, 6));
  ramp->transform().setRotation(quatFromEuler(Vec3(0, 30, 8)));
  phystest::makeBox("Volume", Vec3(12, 0.5f, 0), Vec3(3, 1, 3), true);
  GameObject* cart = World::create("Cart");
  cart->transform().setPosition(Vec3(18, 0.5f, 0));
  cart->addComponent<RigidBody>()->isKinematic = true;
  phystest::makeBox("Left", Vec3(0), Vec3(1), false, "Untagged", cart)->transform().setLocalPosition(Vec3(-0.5f, 0, 0));
  GameObject* right = World::create("Right", cart);
  right->transform().setLocalPosition(Vec3(0.6f, 0, 0));
  right->addComponent<SphereCollider>()->radius = 0.5f;
  makeBall("Loose", Vec3(22, 0.5f, 0));
  steps(5);  // what stands still settles in the broadphase's tree of resting objects
  cart->transform().setPosition(Vec3(18, 0.6f, 0.3f));
  steps(1);  // the moved cart is in the tree of moving ones

  btCollisionWorld& world = *physics->impl().bullet();
  const PhysicsRayFilter solid = [](const btCollisionObject* o) { return o->hasContactResponse(); };
  PhysicsRayRegion region;
  ASSERT_TRUE(region.gather(world, btVector3(-6, -1, -4), btVector3(24, 3, 6), solid));
  int rays = 0, hits = 0;
  for (float x = -5.f; x <= 23.f; x += 0.37f)
    for (float z = -3.f; z <= 5.f; z += 0.29f)
      for (const btVector3 slant : {btVector3(0, 0, 0), btVector3(0.31f, 0, -0.17f)}) {
        const btVector3 from(x, 2.f, z), to = btVector3(x, -0.5f, z) + slant;
        PhysicsRayHit a, b;
        const bool inRegion = region.closest(from, to, a), inWorld = physicsRayClosest(world, from, to, solid, b);
        ++rays;
        ASSERT_EQ(inRegion, inWorld) << x << " " << z;
        if (!inWorld) continue;
        ++hits;
        ASSERT_EQ(a.object, b.object) << x << " " << z;
        EXPECT_EQ(a.child, b.child);
        EXPECT_EQ(std::memcmp(&a.fraction, &b.fraction, sizeof a.fraction), 0);
        EXPECT_EQ(std::memcmp(a.point.m_floats, b.point.m_floats, 3 * sizeof(btScalar)), 0);
        EXPECT_EQ(std::memcmp(a.normal.m_floats, b.normal.m_floats, 3 * sizeof(btScalar)), 0);
      }
  EXPECT_EQ(hits, rays) << "the ground is under every ray";
}

TEST_F(PhysicsWorldTest, MeshGroundCarriesBodiesAndBadMeshesAreReported) {
  GameObject* floor = World::create("Floor");
  auto* mesh = floor->addComponent<MeshCollider>();
  mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  GameObject* crate = phystest::makeCrate("Crate", Vec3(0, 3, 0));
  seconds(2);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);

  GameObject* broken = World::create("Broken");
  broken->transform().setPosition(Vec3(30, 0, 0));
  auto* bad = broken->addComponent<MeshCollider>();
  bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  bad->indices = {0, 1, 7};
  GameObject* heavy = World::create("Heavy");
  heavy->addComponent<RigidBody>();
  auto* moving = heavy->addComponent<MeshCollider>();
  moving->vertices = mesh->vertices;
  moving->indices = mesh->indices;
  steps(2);
  EXPECT_TRUE(Log::contains("MeshCollider on Broken: index 7 outside the 3 vertices"));
  EXPECT_TRUE(
      Log::contains("MeshCollider on Heavy: a triangle mesh can only be static geometry; left out of its body"));

  bad->indices = {0, 1, 2};  // mended in place: refresh() has it rebuilt at the next step
  steps(1);
  RaycastHit miss;
  EXPECT_FALSE(physics->raycast(Vec3(30.2f, 5, 0.2f), Vec3(0, -1, 0), 10, &miss));
  bad->refresh();
  steps(1);
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast(Vec3(30.2f, 5, 0.2f), Vec3(0, -1, 0), 10, &hit));
  EXPECT_EQ(hit.object, broken);
}

TEST_F(PhysicsWorldTest, ShapeEditsAndSceneUnloadsRebuildTheWorld) {
  phystest::makeGround(100);
  GameObject* crate = phystest::makeCrate("Crate", Vec3(0, 1, 0));
  seconds(1);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  crate->getComponent<BoxCollider>()->size = Vec3(2);  // grows: pushed up out of the ground
  seconds(1);
  EXPECT_NEAR(crate->transform().position().y, 1.f, 0.05f);
  crate->transform().setLocalScale(Vec3(2));  // the object's scale scales the shape
  seconds(1);
  EXPECT_NEAR(crate->transform().position().y, 2.f, 0.05f);
  EXPECT_EQ(physics->objectCount(), 2);

  rt->newEmptyScene("Next");
  EXPECT_EQ(physics->objectCount(), 0);
  EXPECT_EQ(physics->pairCount(), 0);
  phystest::makeGround(100);
  GameObject* again = phystest::makeCrate("Crate", Vec3(0, 1, 0));
  seconds(1);
  EXPECT_EQ(physics->objectCount(), 2);
  EXPECT_NEAR(again->transform().position().y, 0.5f, 0.05f);
}

namespace phystest {
namespace {

// The world is kept from scene to scene: a scene run after another one gives
// the very numbers it gives in a world made for it.
TEST_F(PhysicsTest, ASceneInTheKeptWorldRunsAsInANewOne) {
  auto run = [&](const std::string& name) {
    rt->newEmptyScene(name);
    eng::GameObject* g = eng::World::create("Ground");
    g->addComponent<eng::BoxCollider>()->size = {50, 1, 50};
    g->transform().setPosition({0, -0.5f, 0});
    std::vector<eng::GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
      eng::GameObject* b = eng::World::create("Box" + std::to_string(i));
      b->transform().setPosition({0.3f * static_cast<float>(i % 2), 0.6f + 1.05f * static_cast<float>(i), 0.1f * i});
      b->transform().setEulerAngles({0, 17.f * static_cast<float>(i), 0});
      b->addComponent<eng::RigidBody>()->mass = 1.f + static_cast<float>(i);
      b->addComponent<eng::BoxCollider>()->size = {1, 1, 1};
      boxes.push_back(b);
    }
    steps(150);
    std::vector<float> out;
    for (auto* b : boxes) {
      const eng::Vec3 p = b->transform().position();
      const eng::Quat q = b->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
  };
  const std::vector<float> first = run("First");
  const std::vector<float> again = run("Again");  // the same world, emptied
  rt.reset();
  physics.reset();
  rt = std::make_unique<eng::Runtime>();
  physics = std::make_unique<eng::PhysicsWorld>();
  rt->addSubsystem(physics.get());
  const std::vector<float> fresh = run("Fresh");
  EXPECT_EQ(again, first);
  EXPECT_EQ(fresh, first);

  // A world whose first scene has no physics (the boot screen: frames and a
  // ray, nothing to meet) serves the scene with bodies after it the same way.
  rt.reset();
  physics.reset();
  rt = std::make_unique<eng::Runtime>();
  physics = std::make_unique<eng::PhysicsWorld>();
  rt->addSubsystem(physics.get());
  rt->newEmptyScene("Boot");
  eng::World::create("Logo");
  steps(10);
  EXPECT_EQ(physics->stepCount(), 10);
  EXPECT_EQ(physics->objectCount(), 0);
  EXPECT_FALSE(physics->raycast({0, 5, 0}, {0, -1, 0}, 100));
  EXPECT_TRUE(physics->raycastAll({0, 5, 0}, {0, -1, 0}, 100).empty());
  EXPECT_EQ(run("AfterBoot"), first);
  EXPECT_EQ(physics->objectCount(), 7);
}

// Gravity set while the world holds nothing yet is the gravity its bodies fall with.
TEST_F(PhysicsTest, GravitySetBeforeAnyBodyHolds) {
  physics->setGravity({0, -2, 0});
  steps(3);
  EXPECT_EQ(physics->gravity(), eng::Vec3(0, -2, 0));
  eng::GameObject* b = eng::World::create("Falling");
  b->transform().setPosition({0, 10, 0});
  b->addComponent<eng::RigidBody>();
  b->addComponent<eng::BoxCollider>();
  seconds(1);
  EXPECT_NEAR(b->transform().position().y, 9.f, 0.1f);  // half of 2 m/s² over a second, not 4.9 m
}

}  // namespace
}  // namespace phystest
