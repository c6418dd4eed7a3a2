// The inside of PhysicsWorld: the Bullet objects and the records that tie them
// to scene components. Only the physics folder sees this folder (internal/ is
// on no other library's include path); everything else uses PhysicsWorld.h.
//
// Records: one per Bullet collision object. A Body record belongs to a
// RigidBody and carries the compound shape of its solid colliders; a Static
// record belongs to one solid collider without a body; a Trigger record belongs
// to one trigger collider (with or without a body above it). Records live in
// creation order, which is also the order in which they enter the Bullet world,
// so the same scene builds the same world.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace eng {

// Collision filter groups: who meets whom.
enum PhysicsGroup : int {
  kGroupDynamic = 1,        // dynamic bodies: meet everything
  kGroupKinematic = 2,      // kinematic bodies: dynamic bodies and triggers
  kGroupStatic = 4,         // static solids that never moved
  kGroupMover = 8,          // static solids moved by their transform
  kGroupTrigger = 16,       // trigger volumes that never moved
  kGroupMovingTrigger = 32  // trigger volumes that moved (or ride on a body)
};
int physicsMaskFor(int group);

// An object that receives physics events, with a stable number for ordering.
struct PhysicsOwner {
  Handle<GameObject> go;
  const Life* key = nullptr;
  uint32_t id = 0;
  int refs = 0;
};

// One collider's share of a record's shape.
struct PhysicsPart {
  Handle<Collider> collider;
  float signature[Collider::kMaxSignature] = {};  // shape fields at build
  int signatureLength = 0;
  Vec3 scale{1.f};  // the object's scale at build
  unsigned revision = 0;
  unsigned long localVersion = 0;  // transform versions between the part and its body
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
};

struct PhysicsRecord {
  enum Kind { Body, Static, Trigger };
  Kind kind = Static;
  uint32_t serial = 0;
  PhysicsOwner* owner = nullptr;
  Handle<RigidBody> rb;                       // Body
  Handle<GameObject> go;                      // whose transform places the record
  std::vector<PhysicsPart> parts;             // Body: solid colliders; others: one
  std::unique_ptr<btCompoundShape> compound;  // Body
  std::unique_ptr<btEmptyShape> empty;        // Body without solid colliders
  std::unique_ptr<btRigidBody> obj;
  int group = 0;
  bool inWorld = false;
  bool moved = false;              // static or trigger that moved by its transform
  bool attached = false;           // trigger under a body
  unsigned long chainVersion = 0;  // the object's world version at the last sync
  unsigned long scaleVersion = 0;  // the same, when the parts' scales were last checked (bodies)
  const GameObject* parentAtSync = nullptr;
  // Body state as applied.
  bool kinematic = false;
  float mass = 1;
  Vec3 comOffset{0.f};  // centre of mass from the object origin, scaled, local axes
  bool gravity = true;
  float drag = -1, angularDrag = -1;  // the fields as last applied (none yet)
  bool touched = false;               // seen in the current reconcile pass
  bool stale = false;                 // its shape must be rebuilt
  // Traffic out of reach: a traffic vehicle (and the volumes riding on it)
  // kept out of the Bullet world while nothing it could meet is near. Out of
  // reach it is in no list of the world's step: only the traffic pass reads
  // its object's pose, and Bullet's copy is placed when it is looked at.
  bool far = false;
  float farBudget = 0.f;      // metres it and what it could meet may still close in before a look
  Handle<RigidBody> carrier;  // Trigger riding on a body: that body
  float farReach = 0.f;       // from its origin to the far corner of its group's bounds
  // Its object's local pose at the traffic pass of the last step and of the
  // one before (read in the parent's space: out of reach nothing needs its
  // world pose worked out), the parent's world pose it was read under (its
  // stamp, linear map and whether it turns about up alone).
  Vec3 farPos{0.f}, farPrevPos{0.f};
  Quat farRot{1.f, 0.f, 0.f, 0.f}, farPrevRot{1.f, 0.f, 0.f, 0.f};
  long farSeenAt = -1;  // the world's step count when farPos was read
  unsigned long farParentStamp = ~0ul;
  unsigned long farChain = 0;  // a volume riding on a vehicle: where it sits on it (transform versions)
  glm::mat3 farParentLinear{1.f};
  bool farParentUpright = true;
  // Coasting: a vehicle out of reach with nothing standing near and no
  // riders, whose pose since `coastPos`/`coastRot` (read under the parent
  // stamp `coastParentStamp`) is only measured against the budgets it had
  // then (`coastFar`, `coastStill`) and the closing moves of the rest since
  // (the traffic pass's running total `coastClosing` then): no per-step
  // spending while it cannot have come near anything.
  bool coasting = false;
  Vec3 coastPos{0.f};
  Quat coastRot{1.f, 0.f, 0.f, 0.f};
  unsigned long coastParentStamp = ~0ul;
  double coastClosing = 0.0;
  float coastFar = 0.f, coastStill = 0.f;
  float coastSlack = 0.f;  // how far it may move before a limit of the last look toward a near standing one
  float coastReach = 0.f;  // the larger of its reach and its reach at that look
  btVector3 anchorMin{0, 0, 0}, anchorMax{0, 0, 0};  // its bounds at this step, when traffic may meet it
  bool anchorSeenValid = false;
  bool movingAnchor = false;  // in the world's list of moving anchors as last sorted
  // Body: whether it counts as traffic (see PhysicsWorld.h), worked out again
  // when its object's components change.
  size_t trafficKey = ~size_t{0};
  bool traffic = false;
  // Whether its owner has a behaviour that takes contact or trigger events, the same way.
  size_t listenKey = ~size_t{0};
  bool listener = false;
  int trafficGroup = -1;  // its place in the traffic list while sorting
  // The scene objects whose world pose places it (its own, and a body's
  // parts' objects), as keys of the world's watches; `polled` when one of
  // them is followed by another world, so that this one looks every step.
  std::vector<uint32_t> watchKeys;
  bool polled = false;
  bool queued = false;  // its objects moved: looked at in the next reconcile
  bool edited = false;  // a field of its body or colliders was written since
  bool listed = false;  // in the world's list of records to look at

  ~PhysicsRecord();
};

// The Bullet world of one scene. Bullet refreshes the bounds of every awake
// object each step; here only what can have moved is refreshed: awake
// dynamic bodies (the solver moves them) and the objects placed from their
// transforms in this step (kinematic bodies, movers, riding triggers), which
// the sync lists. Trigger volumes and kinematic bodies stay awake to meet
// what comes by, but while they stand still their bounds stand too.
class PhysicsBulletWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
  // An object placed since the last step; its bounds follow in the step.
  void placed(btCollisionObject* o) { placed_.push_back(o); }
  // Forgets an object leaving the world before the step saw it.
  void forget(const btCollisionObject* o);

 private:
  std::vector<btCollisionObject*> placed_;
};

// A scene object whose world pose records follow: its transform tells the
// world when that pose goes stale, and the records placed by it are looked
// at for moves in the next step (standing scenery is not).
struct PhysicsWatch {
  GameObject* go = nullptr;
  std::shared_ptr<Life> life;  // whether go may still be followed
  std::vector<PhysicsRecord*> records;
  bool stale = false;  // listed in staleWatches
};

struct PhysicsWorld::Impl : Transform::Watcher {
  explicit Impl(PhysicsWorld& self);
  ~Impl();

  // Applies pending joins, leaves and edits (when dirty) and per-step polls;
  // with `place`, records that stay are moved to their transforms on the way
  // (syncIn's work). True when changes were applied (records made or rebuilt).
  // Reported changes are applied one by one (applyChanges); the whole scene
  // is read again (rescanScene) after a scene change or when most of it changed.
  // Only the records listed are looked at: those whose objects moved or whose
  // fields were written (and those polled).
  bool reconcile(bool place = false);
  void rescanScene();
  void applyChanges();
  void noteChange(Component& c);
  void ensure() {
    if (dirty) reconcile();
  }
  void syncIn(bool outsideStep);
  // Marks (`queued`) the records to look at for moves this step: those whose
  // objects' poses went stale, and those polled.
  void markMoved();
  // Transform::Watcher: a watched object's pose went stale.
  void poseStale(uint32_t key) override;
  void watchRecord(PhysicsRecord& r);  // (again) after its object or parts changed
  void unwatchRecord(PhysicsRecord& r);
  std::vector<std::unique_ptr<PhysicsWatch>> watches;  // by key; empty slots are free
  std::vector<uint32_t> freeWatches;
  std::vector<uint32_t> staleWatches;
  std::vector<PhysicsRecord*> polledRecords;
  std::vector<PhysicsRecord*> listedRecords;  // to look at in the next reconcile
  void list(PhysicsRecord& r) {
    if (r.listed) return;
    r.listed = true;
    listedRecords.push_back(&r);
  }
  // A field of a body or collider was written / it leaves: its record is looked at again.
  void fieldWritten(const Component& c);
  std::vector<PhysicsRecord*> bodyRecords;  // bodies in record order, as of bodiesEpoch
  uint64_t bodiesEpoch = ~uint64_t{0};
  // syncIn for one record whose object's chain version is v.
  void syncOne(PhysicsRecord& r, GameObject& g, unsigned long v, bool outsideStep);
  // Brings the Bullet world up to date for a query between steps.
  void prepareQuery();
  void syncOut();
  void collectAndDeliver();
  void clearAll();
  void makeBulletWorld();
  // Makes the Bullet world if there is none yet; every record is made after it.
  void ensureWorld() {
    if (!world) makeBulletWorld();
  }
  void resetBulletWorld();  // empties the world for the next scene, made anew only when it cannot be
  // Applies the body's kinematic flag, mass, gravity and damping.
  void applyBodyState(PhysicsRecord& r, bool force);

  PhysicsRecord* recordOf(const RigidBody& rb);
  btRigidBody* bulletBody(const RigidBody& rb);
  // Changes with every new Bullet world and every new body: a vehicle compares it.
  uint64_t bodyStamp(const RigidBody& rb);
  btDiscreteDynamicsWorld* bullet() {
    ensureWorld();
    return world.get();
  }
  uint64_t worldGeneration() const { return generation; }
  static PhysicsRecord* recordOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsRecord*>(o->getUserPointer()) : nullptr;
  }

  // Pairs of objects touching, as Bullet finds them in a step (or the traffic pass out of reach).
  struct PairKey {
    uint32_t a, b;  // owner ids, a < b
    bool trigger;
    bool operator<(const PairKey& o) const {
      if (a != o.a) return a < o.a;
      if (b != o.b) return b < o.b;
      return trigger < o.trigger;
    }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
  };
  struct PairNow {
    PairKey key;
    PhysicsOwner* oa;
    PhysicsOwner* ob;
    Vec3 point{0.f};
    Vec3 normalOnB{0.f};  // from b toward a
    float impulse = 0;
    int points = 0;
  };
  // Traffic out of reach. Before each step: traffic vehicles near nothing
  // that moves leave the Bullet world, those coming near join it again; out
  // of reach they meet standing volumes with a listener through the world's
  // own overlap test (farPairs, delivered with the world's pairs).
  // How far any point of a vehicle out of reach (and of what rides on it)
  // moved, up or down and across: the path mover keeps it on the level.
  struct FarMove {
    float up = 0.f, across = 0.f;
    float length() const { return std::sqrt(up * up + across * across); }
  };
  // A bound on its moves since a look: along the world direction e (or any
  // way), no point of it moved m or more.
  struct MoveLimit {
    btVector3 e;
    float m;
    bool anyWay;
    // The share of a turn's swing that can lie along e: when it turns about
    // up alone (only across), and otherwise.
    float swingUpright, swingAny;
  };
  struct TrafficGroup {
    PhysicsRecord* car;
    std::vector<PhysicsRecord*> riders;
    // The serials of the car and its riders: a group sorted again keeps what
    // it knew when they are the same records (and the standing ones too).
    std::vector<uint32_t> serials;
    std::vector<int> nearStill;  // standing volumes tested each step, indices into stillAnchors
    float stillBudget = 0.f;     // how far it may go before another standing volume could be near
    // While its moves since the last look keep within every limit, no pair
    // with a near one can begin or end (apart: the gap between them; touching:
    // how deep one lies in the other), and the pairs of that look hold.
    std::vector<MoveLimit> limits;
    bool holding = false;
    Vec3 lookPos{0.f};  // the vehicle's local pose at that look (see farPos), and its reach from there
    Quat lookRot{1.f, 0.f, 0.f, 0.f};
    unsigned long lookParentStamp = ~0ul;
    float lookReach = 0.f;
    std::vector<unsigned long> riderChains;  // where the riders sat on it then (transform versions)
    std::vector<PairNow> held;
    long placedAt = -1;  // the step count when Bullet's copies were last placed
  };
  struct StillAnchor {
    PhysicsRecord* rec;
    btVector3 mn, mx;
  };
  void updateTraffic(float dt);
  void sortTraffic();
  void keepLooks(TrafficGroup& t, TrafficGroup& old);  // what the same group knew before it was sorted again
  void groupBounds(const TrafficGroup& t, btVector3& mn, btVector3& mx) const;
  void meetStill(TrafficGroup& t, const FarMove& moved);
  bool holdsSinceLook(const TrafficGroup& t) const;
  float limitSlack(const TrafficGroup& t) const;
  void wakeAllTraffic();  // for a query between steps
  bool isTraffic(PhysicsRecord& r);
  bool hasPairs(const PhysicsRecord& r) const;
  bool listensHere(PhysicsRecord& r);
  void setFar(PhysicsRecord& r, bool far);
  // Out of reach: how far any point of the group moved since the last step
  // (its objects' poses read and kept); Bullet's copies placed where they are.
  FarMove farStep(TrafficGroup& t);
  void readFar(PhysicsRecord& r, bool first);  // its local pose and its parent's, for farStep
  static unsigned long riderChain(const PhysicsRecord& r);
  void placeFar(TrafficGroup& t);
  // Coasting: how far the vehicle may have moved since it began (metres,
  // any point of it), and its budgets brought up to now when it stops.
  float coastMoved(const PhysicsRecord& car) const;
  void stopCoasting(TrafficGroup& t);
  void placeBack(PhysicsRecord& r);  // before it joins the world again
  uint64_t recordsEpoch = 0;         // bumped whenever records come, go or change group
  uint64_t trafficEpoch = ~uint64_t{0};
  std::vector<TrafficGroup> traffic;          // as of trafficEpoch
  std::vector<PhysicsRecord*> movingAnchors;  // bodies and moving volumes that are not traffic
  std::vector<StillAnchor> stillAnchors;      // standing volumes and solids with a listener
  std::vector<uint32_t> stillOwners;          // their owners' ids, sorted
  std::vector<uint32_t> stillSerials;         // their records' serials, in order
  bool anyFar = false;
  double closingTotal = 0.0;  // the closing moves of the moving anchors summed over the traffic passes
  bool trafficOn = true;
  struct FarPiece {  // a shape of a vehicle out of reach (or of a volume on it) at its pose
    int mover;       // -1: the vehicle, else its rider's index
    const btCollisionShape* shape;
    btTransform pose;
    btVector3 mn, mx;
  };
  std::vector<FarPiece> farPieces;  // room for meetStill

  PhysicsWorld& self;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> triggerPairs;  // pairs with a trigger
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<PhysicsBulletWorld> world;
  btVector3 gravityVec{0, -9.81f, 0};
  uint64_t generation = 0;

  std::vector<std::unique_ptr<PhysicsRecord>> records;                    // creation order
  std::unordered_map<const Component*, PhysicsRecord*> byComponent;       // lookup only, never iterated
  std::unordered_map<const Life*, std::unique_ptr<PhysicsOwner>> owners;  // lookup only
  uint32_t nextSerial = 1, nextOwner = 1;
  bool dirty = true;
  bool rescan = true;  // read the whole scene at the next pass
  struct Change {
    Handle<GameObject> go;  // the object of the component that changed
    bool body;              // a RigidBody: the colliders below it change owner
  };
  std::vector<Change> changes;
  bool inStep = false;
  long steps = 0;

  struct PairEntry {
    PairKey key;
    Handle<GameObject> a, b;
    bool operator<(const PairEntry& o) const { return key < o.key; }
  };
  std::vector<PairEntry> pairs;  // touching after the last step, sorted by key
  // Room for the next step's lists (used only before events go out).
  std::vector<PairNow> pairsNow;
  std::vector<PairNow> farPairs;  // pairs of traffic out of reach this step
  std::vector<PairEntry> pairsNext;

  // A body or collider is being disabled (its object deactivated or destroyed,
  // or the component itself switched off). When that takes the last physics
  // component of its owner out of play, the owner's pairs end now: the objects
  // it touched get their exit and end events, with the leaving object, while
  // it still exists.
  void componentLeaving(const Component& c);
  void componentBack(const Component& c);
  std::vector<Handle<Component>> leaving;  // disabled since they joined; purged as they die

 private:
  PhysicsOwner* acquireOwner(GameObject* go);
  void releaseOwner(PhysicsOwner* o);
  void dropPairs(uint32_t ownerId);
  void addToWorld(PhysicsRecord& r);
  void removeFromWorld(PhysicsRecord& r);
  void destroyRecord(size_t index);
  void destroyRecord(PhysicsRecord* r);
  PhysicsRecord* findRecord(const Component* c);
  // Brings the records of one body or collider up to date; bodies whose parts
  // may have changed are added to `refresh`.
  void updateBody(RigidBody* rb, std::vector<PhysicsRecord*>& refresh);
  void updateCollider(Collider* c, std::vector<PhysicsRecord*>& refresh);
  void refreshBody(PhysicsRecord& r);
  static void remember(PhysicsPart& p, const Collider& c);
  static bool changed(const PhysicsPart& p, const Collider& c);
  bool buildPart(PhysicsPart& p, bool forBody);
  void rebuildBody(PhysicsRecord& r, std::vector<Collider*>& solids);
  void rebuildSingle(PhysicsRecord& r, Collider* c);
  void placeSingle(PhysicsRecord& r);
  void setGroup(PhysicsRecord& r, int group);
  PhysicsRecord* newRecord(PhysicsRecord::Kind k, GameObject* ownerGo, GameObject* placeGo);
  // A record of its own for a collider without a body of its own (static, or a trigger riding on one).
  PhysicsRecord* newColliderRecord(Collider* c, PhysicsRecord::Kind kind, bool attached);
};

// Pose helpers between the engine's glm types and Bullet's.
inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace eng
