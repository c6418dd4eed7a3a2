// Costs of the route scene: one headless frame of the largest route level
// (route 20: five stops, the most obstacles and scenery) with the bus rolling
// along its first straight, and loading the whole scene with its twenty levels.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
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
#include "platform/physics/VehicleRig.h"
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
// chassis a dynamic body at its speed) in a Bullet world of their own,
// stepped at the game's fixed step with nothing else around it. Without
// wheels the chassis is a plain body; with them it stands on Bullet's own
// raycast vehicle with every wheel of the bus (the same mounts, suspension and
// friction figures), its rays cast by a plain closest-hit query that skips
// the chassis and trigger volumes, and Bullet's own tyre friction.
class RawRouteScene {
 public:
  // Filled from the route 20 game `g` after the bus has rolled for a while;
  // error() says why not.
  RawRouteScene(RouteGame& g, bool withVehicle)
      : dispatcher_(&config_), raw_(&dispatcher_, &broadphase_, &solver_, &config_) {
    g.startLevel(kLargest);
    eng::VehicleInput* in = busInput();
    eng::PhysicsWorld* pw = eng::PhysicsWorld::current();
    eng::GameObject* bus = eng::World::findWithTag("Player");
    if (!in || !pw || !bus) {
      error_ = "route 20 did not start";
      return;
    }
    in->setAutomation(0.f, 0.35f, 0.f, false);
    g.rt().frames(30, kDt);  // rolling
    btDiscreteDynamicsWorld* game = pw->impl().bullet();
    raw_.setGravity(game->getGravity());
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
      raw_.addRigidBody(b.get(), h ? h->m_collisionFilterGroup : 1, h ? h->m_collisionFilterMask : -1);
      if (o->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(DISABLE_DEACTIVATION);
      if (o == gameChassis) {
        chassis_ = b.get();
        chassisStart_ = b->getWorldTransform();
      }
      bodies_.push_back(std::move(b));
    }
    if (!chassis_) {
      error_ = "no chassis";
      return;
    }
    speed_ = chassis_->getLinearVelocity();
    if (!withVehicle) return;
    auto* vc = bus->getComponent<eng::VehicleController>();
    const eng::VehicleRig* rig = vc ? vc->rig() : nullptr;
    if (!rig || rig->wheelCount() == 0) {
      error_ = "the bus has no wheels";
      return;
    }
    raycaster_ = std::make_unique<Raycaster>(&raw_, chassis_);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    chassis_->setActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < rig->wheelCount(); ++i) {
      const eng::VehicleRig::Mount m = rig->mount(i);
      tuning.m_suspensionStiffness = m.stiffness;
      tuning.m_suspensionCompression = m.dampingCompression;
      tuning.m_suspensionDamping = m.dampingRelaxation;
      tuning.m_maxSuspensionTravelCm = m.travelCm;
      tuning.m_frictionSlip = m.frictionSlip;
      tuning.m_maxSuspensionForce = m.maxSuspensionForce;
      btWheelInfo& w =
          vehicle_->addWheel(btVector3(m.connection.x, m.connection.y, m.connection.z), btVector3(0, -1, 0),
                             btVector3(-1, 0, 0), m.restLength, m.radius, tuning, m.steered);
      w.m_rollInfluence = m.rollInfluence;
    }
    raw_.addAction(vehicle_.get());
  }
  ~RawRouteScene() {
    if (vehicle_) raw_.removeAction(vehicle_.get());
    for (auto& b : bodies_) raw_.removeRigidBody(b.get());
  }
  RawRouteScene(const RawRouteScene&) = delete;
  RawRouteScene& operator=(const RawRouteScene&) = delete;

  const char* error() const { return error_; }
  // Wheels of the raw vehicle on the ground after the last step (shown beside
  // the time: a floor whose bus stood on its chassis would cost too little).
  int groundedWheels() const {
    int n = 0;
    for (int i = 0; vehicle_ && i < vehicle_->getNumWheels(); ++i)
      if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
  }

  // One frame's worth of fixed steps; every two seconds the chassis is put
  // back at its start with its speed, as the game's frame is.
  void frame() {
    for (acc_ += kDt; acc_ >= 0.02 - 1e-9; acc_ -= 0.02) raw_.stepSimulation(0.02f, 0);
    if (++n_ % 120 == 0) {
      chassis_->setWorldTransform(chassisStart_);
      chassis_->setLinearVelocity(speed_);
      chassis_->setAngularVelocity(btVector3(0, 0, 0));
      chassis_->activate(true);
    }
  }

 private:
  // Closest hit along a wheel's ray, the chassis and volumes without contact
  // response left out.
  class Raycaster : public btVehicleRaycaster {
   public:
    Raycaster(btCollisionWorld* w, const btCollisionObject* self) : world_(w), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
      struct Closest : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), self(s) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
          auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
          return o != self && o->hasContactResponse() && ClosestRayResultCallback::needsCollision(p);
        }
        const btCollisionObject* self;
      } cb(from, to, self_);
      // The default convex test is coarse on the long road boxes (hits
      // anywhere down the suspension): the GJK one finds their surface.
      cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      world_->rayTest(from, to, cb);
      if (!cb.hasHit()) return nullptr;
      result.m_hitPointInWorld = cb.m_hitPointWorld;
      result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
      result.m_distFraction = cb.m_closestHitFraction;
      return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

   private:
    btCollisionWorld* world_;
    const btCollisionObject* self_;
  };

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld raw_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btRigidBody* chassis_ = nullptr;
  btTransform chassisStart_;
  btVector3 speed_{0, 0, 0};
  const char* error_ = nullptr;
  double acc_ = 0;
  long n_ = 0;
};

void rawRoutePhysics(benchmark::State& st, bool withVehicle) {
  RouteGame g("none");
  RawRouteScene raw(g, withVehicle);
  if (raw.error()) {
    st.SkipWithError(raw.error());
    return;
  }
  for (auto _ : st) raw.frame();
  if (withVehicle) st.counters["grounded_wheels"] = raw.groundedWheels();
  st.SetItemsProcessed(st.iterations());
}
// The chassis a plain body, no wheels.
void BM_RouteRawPhysics(benchmark::State& st) { rawRoutePhysics(st, false); }
BENCHMARK(BM_RouteRawPhysics)->Unit(benchmark::kMicrosecond);
// The chassis on Bullet's raycast vehicle with the bus's wheels.
void BM_RouteRawPhysicsRaycastVehicle(benchmark::State& st) { rawRoutePhysics(st, true); }
BENCHMARK(BM_RouteRawPhysicsRaycastVehicle)->Unit(benchmark::kMicrosecond);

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
