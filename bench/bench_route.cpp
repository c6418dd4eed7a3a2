// Costs of the route scene: one headless frame of the largest route level
// (route 20: five stops, the most obstacles and scenery) with the bus rolling
// along its first straight, and loading the whole scene with its twenty levels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/GameApp.h"
#include "app/GameRegistry.h"
#include "frontend/levelPlay.h"
#include "missions/GameControl.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"  // the game's Bullet objects, copied for the raw scene
#include "platform/store/Prefs.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/SaveKeys.h"
#include "world/OilTankScript.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kLargest = 20;

// Route level 20 on the headless game, kept going for as long as a benchmark runs.
class RouteGame : public bench::BenchGame {
 public:
  explicit RouteGame(const char* host = "sim") : BenchGame("route", host) {}
  void startLevel(int n) { startRouteLevel(n); }

  // Keeps the level going however long the benchmark runs: fuel and countdown
  // topped up (the controller is found once: a search of the scene every frame
  // would cost more than the frame).
  void topUp() {
    world::OilTankScript::counter = 4000;
    if (!control_) control_ = eng::Handle<mission::GameControl>(eng::World::findObjectOfType<mission::GameControl>());
    if (mission::GameControl* gc = control_.get()) gc->timer = 90.f;
  }

 private:
  eng::Handle<mission::GameControl> control_;
};

eng::VehicleInput* busInput() {
  eng::GameObject* bus = eng::World::findWithTag("Player");
  auto* vc = bus ? bus->getComponent<eng::VehicleController>() : nullptr;
  return vc ? vc->input() : nullptr;
}

// The bus rolling gently down the first straight of route 20; it is put back
// at the start every few seconds so that it never leaves the road.
void routeFrameDriving(benchmark::State& st, const char* host) {
  RouteGame g(host);
  g.startLevel(kLargest);
  eng::GameObject* bus = eng::World::findWithTag("Player");
  eng::GameObject* start = eng::World::find("Levels/Level20/Start");
  eng::VehicleInput* in = busInput();
  if (!bus || !start || !in) {
    st.SkipWithError("route 20 did not start");
    return;
  }
  in->setAutomation(0.f, 0.35f, 0.f, false);
  auto* body = bus->getComponent<eng::RigidBody>();
  const eng::Vec3 speed = body ? body->velocity() : eng::Vec3(0.f);
  long n = 0;
  for (auto _ : st) {
    g.rt().frame(kDt);
    g.topUp();
    if (++n % 120 == 0) {  // two seconds: a few metres, still before the first stop
      // Back to the start at the speed it set out with (a teleport keeps the
      // speed: kept, the bus would gather speed every round until it reached
      // the first stop and stood there, the doors open, for the rest of the run).
      bus->transform().setPosition(start->transform().position());
      bus->transform().setRotation(start->transform().rotation());
      if (body) {
        body->setVelocity(speed);
        body->setAngularVelocity(eng::Vec3(0.f));
      }
    }
  }
  st.SetItemsProcessed(st.iterations());
}
void BM_RouteFrameDriving(benchmark::State& st) { routeFrameDriving(st, "sim"); }
BENCHMARK(BM_RouteFrameDriving)->Unit(benchmark::kMicrosecond);
// The same frame without a host application (--host none).
void BM_RouteFrameDrivingNoHost(benchmark::State& st) { routeFrameDriving(st, "none"); }
BENCHMARK(BM_RouteFrameDrivingNoHost)->Unit(benchmark::kMicrosecond);

// The raw cost beside the route frame: the same bodies and colliders (the
// Bullet objects of route 20 as the game made them, shapes shared, the bus's
// chassis a plain dynamic body at its speed, no wheels) in a Bullet world of
// their own, stepped at the game's fixed step with nothing else around it.
void BM_RouteRawPhysics(benchmark::State& st) {
  RouteGame g("none");
  g.startLevel(kLargest);
  eng::VehicleInput* in = busInput();
  eng::PhysicsWorld* pw = eng::PhysicsWorld::current();
  eng::GameObject* bus = eng::World::findWithTag("Player");
  if (!in || !pw || !bus) {
    st.SkipWithError("route 20 did not start");
    return;
  }
  in->setAutomation(0.f, 0.35f, 0.f, false);
  g.rt().frames(30, kDt);  // rolling
  btDiscreteDynamicsWorld* game = pw->impl().bullet();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld raw(&dispatcher, &broadphase, &solver, &config);
  raw.setGravity(game->getGravity());
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* chassis = nullptr;
  btTransform chassisStart;
  auto* busBody = bus->getComponent<eng::RigidBody>();
  btRigidBody* gameChassis = busBody ? pw->impl().bulletBody(*busBody) : nullptr;
  for (int i = 0; i < game->getNumCollisionObjects(); ++i) {
    btRigidBody* o = btRigidBody::upcast(game->getCollisionObjectArray()[i]);
    if (!o) continue;
    const btScalar invMass = o->getInvMass();
    const btScalar mass = invMass > 0 ? 1 / invMass : 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) o->getCollisionShape()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, o->getCollisionShape(), inertia);
    ci.m_startWorldTransform = o->getWorldTransform();
    ci.m_friction = o->getFriction();
    ci.m_restitution = o->getRestitution();
    auto b = std::make_unique<btRigidBody>(ci);
    b->setCollisionFlags(o->getCollisionFlags());
    b->setLinearVelocity(o->getLinearVelocity());
    b->setAngularVelocity(o->getAngularVelocity());
    const btBroadphaseProxy* h = o->getBroadphaseHandle();
    raw.addRigidBody(b.get(), h ? h->m_collisionFilterGroup : 1, h ? h->m_collisionFilterMask : -1);
    if (o->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(DISABLE_DEACTIVATION);
    if (o == gameChassis) {
      chassis = b.get();
      chassisStart = b->getWorldTransform();
    }
    bodies.push_back(std::move(b));
  }
  if (!chassis) {
    st.SkipWithError("no chassis");
    return;
  }
  const btVector3 speed = chassis->getLinearVelocity();
  double acc = 0;
  long n = 0;
  for (auto _ : st) {
    for (acc += kDt; acc >= 0.02 - 1e-9; acc -= 0.02) raw.stepSimulation(0.02f, 0);
    if (++n % 120 == 0) {
      chassis->setWorldTransform(chassisStart);
      chassis->setLinearVelocity(speed);
      chassis->activate(true);
    }
  }
  for (auto& b : bodies) raw.removeRigidBody(b.get());
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_RouteRawPhysics)->Unit(benchmark::kMicrosecond);

// Loading "GamePlayScene" with route 20 in play: every level built from its
// file, the driving screen, the bus and its passengers.
void BM_RouteSceneLoad(benchmark::State& st) {
  RouteGame g;
  frontend::levelPlay::LevelNo1 = kLargest;
  eng::Prefs::setInt(state::keys::CurrentLevels, kLargest);
  for (auto _ : st) {
    g.rt().loadSceneNow("GamePlayScene");
    st.PauseTiming();
    g.rt().loadSceneNow("GameParking");
    st.ResumeTiming();
  }
}
BENCHMARK(BM_RouteSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
