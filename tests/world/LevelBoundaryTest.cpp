// Every level is closed by its fence: the built level holds a "Boundary" of
// four solid walls round its ground, with the bus's start, the road and the
// level's volumes inside; and a bus driven flat out at a wall is held there
// instead of driving off into the grass.
#include <algorithm>
#include <functional>
#include <string>

#include "bot/BotFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/levelPlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleInput.h"
#include "world/OilTankScript.h"

using bottest::GameFixture;

namespace {

constexpr double kDt = 1.0 / 60.0;

eng::GameObject* findActive(eng::GameObject* go, const std::string& name) {
  if (!go->activeInHierarchy()) return nullptr;
  if (go->name() == name) return go;
  for (const auto& c : go->children())
    if (eng::GameObject* f = findActive(c.get(), name)) return f;
  return nullptr;
}
eng::GameObject* findActive(const std::string& name) {
  for (eng::GameObject* r : eng::World::roots())
    if (eng::GameObject* f = findActive(r, name)) return f;
  return nullptr;
}

struct Rect {
  float x0, x1, z0, z1;
  bool holds(const eng::Vec3& p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
};

class LevelBoundary : public GameFixture {
 protected:
  void play(bool parking, int n) {
    world::OilTankScript::counter = 8000;  // a full tank for each drive
    if (parking) {
      frontend::LevelSelection::LevelNo = n;
      ASSERT_TRUE(rt().loadSceneNow("GameParking"));
    } else {
      frontend::levelPlay::LevelNo1 = n;
      ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
    }
    rt().frame(kDt);
    bus_ = eng::World::findWithTag("Player");
    ASSERT_NE(bus_, nullptr);
  }
  // The fence's inner rectangle, from its four walls.
  bool fence(Rect& r) {
    eng::GameObject* g = findActive("Boundary");
    if (!g) return false;
    const char* names[] = {"BoundaryNorth", "BoundarySouth", "BoundaryEast", "BoundaryWest"};
    eng::Vec3 at[4];
    for (int i = 0; i < 4; ++i) {
      eng::GameObject* w = g->findChild(names[i]);
      if (!w) {
        ADD_FAILURE() << "no " << names[i];
        return false;
      }
      auto* box = w->getComponent<eng::BoxCollider>();
      EXPECT_NE(box, nullptr) << names[i];
      if (box) {
        EXPECT_FALSE(box->isTrigger) << names[i] << " must be solid";
      }
      EXPECT_EQ(w->tag(), "Untagged") << names[i] << ": touching the fence costs nothing";
      at[i] = w->transform().position();
    }
    r = {at[3].x, at[2].x, at[1].z, at[0].z};
    return r.x0 < r.x1 && r.z0 < r.z1;
  }
  eng::GameObject* bus_ = nullptr;
};

}  // namespace

TEST_F(LevelBoundary, EveryLevelIsFencedRoundItsGround) {
  for (int parking = 0; parking <= 1; ++parking) {
    for (int n = 1; n <= (parking ? 15 : 20); ++n) {
      SCOPED_TRACE((parking ? "parking " : "route ") + std::to_string(n));
      play(parking, n);
      Rect r{};
      ASSERT_TRUE(fence(r));
      EXPECT_TRUE(r.holds(bus_->transform().position())) << "the start lies inside";
      // Every volume of the level (stops, the depot or bay, the loading dock's
      // buffer, hazards) too.
      int volumes = 0;
      for (eng::Collider* c : eng::World::findObjectsOfType<eng::Collider>()) {
        const std::string& tag = c->gameObject()->tag();
        if (tag != "pick" && tag != "dropPAs" && tag != "park" && tag != "Finish" && tag != "tDamage") continue;
        ++volumes;
        EXPECT_TRUE(r.holds(c->gameObject()->transform().position())) << c->gameObject()->path();
      }
      EXPECT_GT(volumes, 0);
    }
  }
}

// Driven off the level, straight back from its start (nothing stands behind
// a start) or straight ahead flat out (off the road at its first bend), the
// bus is held by the fence: it never leaves the fenced rectangle, and backing
// away it ends up against a wall.
TEST_F(LevelBoundary, ABusDrivenOffTheLevelIsHeldByTheFence) {
  struct Case {
    bool parking;
    int level;
    bool backwards;
    double seconds;
  } cases[] = {{false, 1, true, 40},  {false, 6, true, 40},   {false, 13, true, 40}, {false, 20, true, 40},
               {false, 1, false, 40}, {false, 11, false, 40}, {true, 1, true, 30},   {true, 4, true, 30},
               {true, 9, true, 30},   {true, 14, true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.parking ? "parking " : "route ") + std::to_string(c.level) +
                 (c.backwards ? " backwards" : " ahead"));
    play(c.parking, c.level);
    Rect r{};
    ASSERT_TRUE(fence(r));
    bus_->getComponent<eng::RigidBody>()->setKinematic(false);
    auto* in = bus_->getComponent<eng::VehicleInput>();
    if (c.backwards)
      in->setAutomation(0.f, 0.f, 1.f, false);  // held at a standstill the brake selects reverse, then drives back
    else in->setAutomation(0.f, 1.f, 0.f, false);
    const eng::Vec3 from = bus_->transform().position();
    float travelled = 0;
    for (int i = 0; i < static_cast<int>(c.seconds * 60); ++i) {
      rt().frame(kDt);
      const eng::Vec3 p = bus_->transform().position();
      travelled = std::max(travelled, glm::length(p - from));
      ASSERT_TRUE(r.holds(p)) << "the bus left the level after " << i / 60.0 << " s";
    }
    const eng::Vec3 p = bus_->transform().position();
    const float toWall = std::min({p.x - r.x0, r.x1 - p.x, p.z - r.z0, r.z1 - p.z});
    EXPECT_GT(travelled, 20.f);
    if (c.backwards) {
      EXPECT_LT(toWall, 12.f) << "it backed up to the fence";
    }
  }
}
