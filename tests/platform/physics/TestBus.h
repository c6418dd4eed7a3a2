// Scene pieces for physics tests and benchmarks (no test framework here): flat
// ground, static boxes, trigger volumes and a six-wheel city bus of about 12 m
// and 12 t, built in code the way a scene file would build it.
#pragma once
#include <string>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/vehicle/VehicleController.h"

namespace phystest {

// A static box of the given full size whose centre is at pos.
inline eng::GameObject* makeBox(const std::string& name, const eng::Vec3& pos, const eng::Vec3& size,
                                bool trigger = false, const std::string& tag = "Untagged",
                                eng::GameObject* parent = nullptr) {
  eng::GameObject* g = eng::World::create(name, parent);
  g->setTag(tag);
  g->transform().setPosition(pos);
  auto* b = g->addComponent<eng::BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return g;
}

// Flat ground whose top is at y = 0.
inline eng::GameObject* makeGround(float extent = 2000.f) {
  return makeBox("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(extent, 1, extent));
}

// A dynamic box of mass m.
inline eng::GameObject* makeCrate(const std::string& name, const eng::Vec3& pos, float m = 10.f,
                                  const std::string& tag = "Untagged") {
  eng::GameObject* g = makeBox(name, pos, eng::Vec3(1));
  g->setTag(tag);
  g->addComponent<eng::RigidBody>()->mass = m;
  return g;
}

struct Bus {
  eng::GameObject* root = nullptr;
  eng::RigidBody* body = nullptr;
  eng::VehicleController* vc = nullptr;
  eng::VehicleWheel* wheels[6] = {};
};

// The root stands on the ground at pos, facing +z (turned by yawDeg).
inline Bus makeBus(const eng::Vec3& pos = eng::Vec3(0), float yawDeg = 0, float wheelFriction = 1.f) {
  Bus b;
  b.root = eng::World::create("Bus");
  b.root->setTag("Player");
  b.root->transform().setPosition(pos);
  b.root->transform().setEulerAngles(eng::Vec3(0, yawDeg, 0));
  b.body = b.root->addComponent<eng::RigidBody>();
  b.body->mass = 12000;
  b.body->centerOfMass = eng::Vec3(0, 1.1f, 0);
  eng::GameObject* shell = eng::World::create("Body", b.root);
  auto* box = shell->addComponent<eng::BoxCollider>();
  box->size = eng::Vec3(2.55f, 2.6f, 12.f);
  box->center = eng::Vec3(0, 1.75f, 0);
  const char* names[6] = {"WheelFL", "WheelFR", "WheelML", "WheelMR", "WheelRL", "WheelRR"};
  const float zs[3] = {3.9f, -2.0f, -3.4f};
  for (int i = 0; i < 6; ++i) {
    eng::GameObject* w = eng::World::create(names[i], b.root);
    w->transform().setLocalPosition(eng::Vec3(i % 2 == 0 ? -1.05f : 1.05f, 0.5f, zs[i / 2]));
    auto* vw = w->addComponent<eng::VehicleWheel>();
    vw->radius = 0.5f;
    vw->friction = wheelFriction;
    vw->steer = i < 2;
    vw->powered = i >= 2;
    vw->handbrake = i >= 2;
    b.wheels[i] = vw;
  }
  b.vc = b.root->addComponent<eng::VehicleController>();
  return b;
}

}  // namespace phystest
