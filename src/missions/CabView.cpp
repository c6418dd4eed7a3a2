#include "missions/CabView.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

#include "missions/BusBody.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

namespace mission {

namespace {

constexpr const char* kMirrorPicture = "target:mirror";

void placeAt(eng::GameObject* g, const eng::Vec3& p) {
  if (g) g->transform().setLocalPosition(p);
}

// A mirror shows half of the rear camera's picture, flipped as a mirror flips:
// the left mirror what is behind on the left, the right one the right.
void dressMirror(eng::GameObject* g, bool left) {
  if (!g) return;
  auto* r = g->getComponent<eng::MeshRenderer>();
  if (!r) return;
  eng::Material& m = r->makeMaterialOwn();
  m.setMainTexture(kMirrorPicture);
  m.setTextureScale("_MainTex", eng::Vec2(-0.5f, 1.f));
  m.setTextureOffset("_MainTex", eng::Vec2(left ? 1.f : 0.5f, 0.f));
}

template <class T>
T* inAncestors(eng::GameObject* g) {
  for (; g; g = g->parent())
    if (T* c = g->getComponent<T>()) return c;
  return nullptr;
}

}  // namespace

CabView::Layout CabView::layoutFor(const state::BusDefinition& def) {
  const float floor = def.BodyCentreY - def.Height / 2.f;  // the cab floor above the road
  // The windscreen stands at the front bumper, or behind the bonnet of a
  // body that has one; the cab is the lower deck of a double-decker.
  const float front = def.HalfLength() - def.Bonnet;
  const float cabHeight = def.Height / static_cast<float>(def.Decks > 1 ? def.Decks : 1);
  Layout l;
  // The driver sits on the left, a little behind the windscreen, eyes 1.7 m
  // above the cab floor; the door is on the right, behind the driver.
  // Behind a bonnet the door comes soon after the windscreen: the driver
  // sits closer to the glass, still ahead of it, and the dashboard reaches
  // forward over the bonnet.
  const float door = def.HalfLength() - def.DoorBehindFront;
  const float eyeBack = std::min(1.15f, front - door - 0.1f);
  l.eye = {-(def.HalfWidth() - 0.75f), floor + 1.7f, front - eyeBack};
  l.wheel = {l.eye.x, floor + 1.42f, l.eye.z + 0.42f};
  l.dashboardSize = {def.Width - 0.12f, 0.38f, 0.6f + def.Bonnet * 0.5f};
  l.dashboard = {0.f, floor + 1.0f, l.wheel.z + 0.08f + l.dashboardSize.z / 2.f};
  // The mirrors stand out on arms ahead of the front corners, at eye height.
  l.mirrorLeft = {-(def.HalfWidth() + 0.15f), floor + 1.6f, front + 0.35f};
  l.mirrorRight = {def.HalfWidth() + 0.15f, floor + 1.6f, front + 0.35f};
  // The windscreen's frame: two pillars at the front corners and the header.
  const float pillarH = cabHeight - 1.1f;
  l.pillarSize = {0.12f, pillarH, 0.12f};
  l.pillarLeft = {-(def.HalfWidth() - 0.08f), floor + 1.1f + pillarH / 2.f, front - 0.1f};
  l.pillarRight = {def.HalfWidth() - 0.08f, l.pillarLeft.y, front - 0.1f};
  l.headerSize = {def.Width, 0.32f, 0.6f};
  l.header = {0.f, floor + cabHeight - 0.16f, front - 0.35f};
  // The camera the mirrors show looks back from the top of the rear end.
  l.rearCamera = {0.f, floor + def.Height * 0.8f, -def.HalfLength() - 0.2f};
  return l;
}

eng::VehicleController* CabView::vehicle() { return inAncestors<eng::VehicleController>(gameObject()); }

void CabView::place(const state::BusDefinition& def) {
  const Layout l = layoutFor(def);
  placeAt(view.get(), l.eye);
  placeAt(dashboard.get(), l.dashboard);
  if (eng::GameObject* d = dashboard.get()) d->transform().setLocalScale(l.dashboardSize);
  placeAt(wheel.get(), l.wheel);
  placeAt(mirrorLeft.get(), l.mirrorLeft);
  placeAt(mirrorRight.get(), l.mirrorRight);
  placeAt(rearCamera.get(), l.rearCamera);
  placeAt(pillarLeft.get(), l.pillarLeft);
  placeAt(pillarRight.get(), l.pillarRight);
  placeAt(header.get(), l.header);
  for (eng::GameObject* g : {pillarLeft.get(), pillarRight.get()})
    if (g) g->transform().setLocalScale(l.pillarSize);
  if (eng::GameObject* h = header.get()) h->transform().setLocalScale(l.headerSize);
  if (eng::GameObject* r = rearCamera.get()) r->transform().setLocalEulerAngles({8.f, 180.f, 0.f});
  dressMirror(mirrorLeft.get(), true);
  dressMirror(mirrorRight.get(), false);
}

void CabView::showParts(bool on) {
  const int state = on ? 1 : 0;
  if (state == shownState_) return;
  shownState_ = state;
  for (eng::GameObject* g : {dashboard.get(), wheel.get(), mirrorLeft.get(), mirrorRight.get(), rearCamera.get(),
                             pillarLeft.get(), pillarRight.get(), header.get()})
    if (g) g->setActive(on);
  showShell(!on);
}

void CabView::showShell(bool on) {
  for (auto& h : shell) {
    eng::GameObject* g = h.get();
    if (!g) continue;
    bool holdsCab = false;
    for (eng::GameObject* a = gameObject(); a; a = a->parent()) holdsCab = holdsCab || a == g;
    if (holdsCab) {
      if (auto* r = g->getComponent<eng::MeshRenderer>()) r->setEnabled(on);
      continue;
    }
    std::vector<eng::GameObject*> todo{g};
    while (!todo.empty()) {
      eng::GameObject* o = todo.back();
      todo.pop_back();
      if (auto* r = o->getComponent<eng::MeshRenderer>()) r->setEnabled(on);
      for (auto& c : o->children()) todo.push_back(c.get());
    }
  }
}

void CabView::onStart() {
  if (!view) eng::Log::error("CabView on " + gameObject()->path() + ": no driver's-seat camera");
  const BusBody* body = inAncestors<BusBody>(gameObject());
  place(body && body->built >= 0 ? state::BusDefinition::body(body->built) : state::BusDefinition::drivenBody());
  if (eng::GameObject* d = door.get()) doorClosed_ = d->transform().localPosition();  // where the body put it
  onFrame();
}

void CabView::onFrame() {
  eng::GameObject* eye = view.get();
  const bool seated = eye && eye->activeInHierarchy();
  showParts(seated);

  // The wheel follows the steering input whatever the view, so it is right
  // the moment the player switches to it.
  float steer = 0.f;
  if (eng::VehicleController* vc = vehicle()) steer = eng::clampf(vc->steerInput, -1.f, 1.f);
  wheelAngle_ = steer * wheelTurn;
  if (eng::GameObject* w = wheel.get()) {
    const eng::Quat lean = glm::angleAxis(glm::radians(-wheelTilt), eng::Vec3(1, 0, 0));
    const eng::Quat turn = glm::angleAxis(glm::radians(wheelAngle_), eng::Vec3(0, 1, 0));
    w->transform().setLocalRotation(lean * turn);
  }

  // At a stop the trigger lights a camera showing the stop from outside; from
  // the driver's seat the driver turns to the door instead.
  bool stopCam = false;
  for (auto& c : stopCameras)
    if (eng::Camera* cam = c.get(); cam && cam->enabled()) {
      stopCam = true;
      if (seated) cam->setEnabled(false);
    }
  const eng::RigidBody* rb = inAncestors<eng::RigidBody>(gameObject());
  const bool frozen = rb && rb->isKinematic;
  atStop_ = stopCam || (atStop_ && frozen);

  const float target = seated && atStop_ ? doorLook : 0.f;
  headYaw_ = seated ? eng::moveTowards(headYaw_, target, lookSpeed * eng::Time::deltaTime()) : 0.f;
  if (eye) eye->transform().setLocalEulerAngles({lookPitch, headYaw_, 0.f});

  // The door slides back along the outside of the body while the bus stands
  // at the stop, so the passengers come in through the opening; it is shut
  // again as the bus moves off, and at once in the other views.
  if (eng::GameObject* d = door.get()) {
    const float want = seated && atStop_ ? doorSlide : 0.f;
    const float before = doorOpen_;
    doorOpen_ = seated ? eng::moveTowards(doorOpen_, want, doorSpeed * eng::Time::deltaTime()) : 0.f;
    if (before == 0.f && doorOpen_ == 0.f) return;            // shut: left where the body put it
    const float out = doorClosed_.x >= 0.f ? 0.06f : -0.06f;  // just clear of the side
    const float k = doorSlide > 0.f ? doorOpen_ / doorSlide : 0.f;
    d->transform().setLocalPosition(doorClosed_ + eng::Vec3(out * k, 0.f, -doorOpen_));
  }
}

void CabView::bind(eng::Registry& reg) {
  reg.type<CabView>("CabView")
      .field("view", &CabView::view)
      .field("dashboard", &CabView::dashboard)
      .field("wheel", &CabView::wheel)
      .field("mirrorLeft", &CabView::mirrorLeft)
      .field("mirrorRight", &CabView::mirrorRight)
      .field("rearCamera", &CabView::rearCamera)
      .field("stopCameras", &CabView::stopCameras)
      .field("door", &CabView::door)
      .field("doorSlide", &CabView::doorSlide)
      .field("doorSpeed", &CabView::doorSpeed)
      .field("pillarLeft", &CabView::pillarLeft)
      .field("pillarRight", &CabView::pillarRight)
      .field("header", &CabView::header)
      .field("shell", &CabView::shell)
      .field("wheelTurn", &CabView::wheelTurn)
      .field("wheelTilt", &CabView::wheelTilt)
      .field("lookPitch", &CabView::lookPitch)
      .field("doorLook", &CabView::doorLook)
      .field("lookSpeed", &CabView::lookSpeed)
      .method("wheelAngle", &CabView::wheelAngle)
      .method("headYaw", &CabView::headYaw)
      .method("atStop", &CabView::atStop)
      .method("doorOpening", &CabView::doorOpening);
}

}  // namespace mission
