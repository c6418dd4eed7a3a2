#include "missions/BusBodyLook.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/MeshRenderer.h"
#include "world/DoorLeaves.h"

namespace mission {

namespace {

std::vector<float> numbers(const state::BusDefinition& def) {
  return {def.Length,
          def.Width,
          BusBodyLook::bottom(def),
          BusBodyLook::top(def),
          static_cast<float>(def.Decks),
          static_cast<float>(def.SideWindows),
          def.Bonnet,
          def.DoorBehindFront,
          def.DoorWidth};
}

// "kind:" + figures, when the renderer draws a model of that kind.
void setModel(eng::MeshRenderer* r, const std::string& kind, const std::string& figs) {
  if (!r || r->model.rfind(kind + ":", 0) != 0) return;
  r->model = kind + ":" + figs;
}

eng::MeshRenderer* rendererOf(eng::GameObject* g) { return g ? g->getComponent<eng::MeshRenderer>() : nullptr; }

// A lamp: its object at `p`, its box `size`.
void lamp(eng::GameObject& lights, const char* name, const eng::Vec3& p, const eng::Vec3& size) {
  eng::GameObject* g = lights.findChild(name);
  if (!g) return;
  g->transform().setLocalPosition(p);
  if (auto* r = rendererOf(g)) r->size = size;
}

// The tyre and rim models of one wheel (on it or on its children).
void fitWheel(eng::GameObject& w, const std::string& size) {
  std::vector<eng::GameObject*> todo{&w};
  while (!todo.empty()) {
    eng::GameObject* g = todo.back();
    todo.pop_back();
    auto* r = rendererOf(g);
    setModel(r, "wheel.tyre", size);
    setModel(r, "wheel.rim", size);
    for (auto& c : g->children()) todo.push_back(c.get());
  }
}

}  // namespace

std::string BusBodyLook::figures(const state::BusDefinition& def) {
  std::string s;
  for (float v : numbers(def)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    if (!s.empty()) s += ',';
    s += buf;
  }
  return s;
}

eng::BusLayout BusBodyLook::layout(const state::BusDefinition& def) { return eng::busLayout(numbers(def)); }

eng::Vec3 BusBodyLook::doorCentre(const state::BusDefinition& def) {
  const eng::BusLayout l = layout(def);
  const float lo = l.floor - 0.05f, hi = l.bands.front().top;
  return {def.HalfWidth() + 0.02f, (lo + hi) / 2.f, def.HalfLength() - def.DoorBehindFront};
}

eng::Vec3 BusBodyLook::doorSize(const state::BusDefinition& def) {
  const eng::BusLayout l = layout(def);
  return {0.04f, l.bands.front().top - (l.floor - 0.05f), def.DoorWidth};
}

void BusBodyLook::apply(eng::GameObject& bus, const state::BusDefinition& def) {
  const std::string figs = figures(def);
  const eng::BusLayout l = layout(def);
  const float lo = bottom(def), hi = top(def), hw = def.HalfWidth(), hl = def.HalfLength();

  // The painted shell, the bus's own renderer in the unit cube.
  if (auto* shell = rendererOf(&bus); shell && shell->model.rfind("bus.shell:", 0) == 0) {
    shell->model = "bus.shell:" + figs;
    shell->size = {def.Width, hi - lo, def.Length};
    shell->center = {0.f, (lo + hi) / 2.f, 0.f};
  }
  if (eng::GameObject* body = bus.findChild("Body")) {
    body->transform().setLocalPosition({0.f, 0.f, 0.f});
    body->transform().setLocalScale({1.f, 1.f, 1.f});
    setModel(rendererOf(body), "bus.body", figs);
    setModel(rendererOf(body->findChild("Windows")), "bus.glass", figs);
    setModel(rendererOf(body->findChild("Windscreen")), "bus.windscreen", figs);
    setModel(rendererOf(body->findChild("Interior")), "bus.interior", figs);
    if (auto* r = rendererOf(body->findChild("Bumpers"))) {
      r->size = {def.Width + 0.02f, 0.32f, def.Length + 0.1f};
      r->center = {0.f, lo + 0.16f, 0.f};
    }
    if (auto* blob = body->getComponent<eng::BlobShadow>()) blob->size = {def.Width + 0.9f, def.Length + 1.2f};
    if (auto* r = rendererOf(body->findChild("Sign"))) {
      r->size = {std::min(1.72f, l.signWidth * 0.95f), l.signHeight * 0.78f, 0.02f};
      r->center = {0.f, l.signY, l.front + 0.015f};
    }
  }
  // The lamps in the housings: head and high beams, brake and reverse
  // lights inside, the indicators at the corners.
  if (eng::GameObject* lights = bus.findChild("Lights")) {
    lights->transform().setLocalScale({1.f, 1.f, 1.f});
    const float y = l.lampY, zf = hl + 0.03f, zr = -hl - 0.03f;
    for (int side = -1; side <= 1; side += 2) {
      const bool left = side < 0;
      const float x = static_cast<float>(side);
      lamp(*lights, left ? "HeadL" : "HeadR", {x * (hw - 0.56f), y, zf}, {0.26f, 0.2f, 0.05f});
      lamp(*lights, left ? "HighL" : "HighR", {x * (hw - 0.3f), y, zf}, {0.2f, 0.16f, 0.05f});
      lamp(*lights, left ? "IndFL" : "IndFR", {x * (hw - 0.07f), y, zf}, {0.1f, 0.2f, 0.05f});
      lamp(*lights, left ? "BrakeL" : "BrakeR", {x * (hw - 0.52f), y, zr}, {0.3f, 0.22f, 0.05f});
      lamp(*lights, left ? "ReverseL" : "ReverseR", {x * (hw - 0.26f), y, zr}, {0.16f, 0.16f, 0.05f});
      lamp(*lights, left ? "IndRL" : "IndRR", {x * (hw - 0.07f), y, zr}, {0.1f, 0.2f, 0.05f});
    }
  }
  // The door over the opening the shell leaves for it; it slides back
  // along the side by its own width to open.
  if (eng::GameObject* door = bus.findChild("Door")) {
    door->transform().setLocalPosition(doorCentre(def));
    if (auto* r = rendererOf(door)) r->size = doorSize(def);
    if (auto* leaves = door->getComponent<world::DoorLeaves>())
      leaves->openOffset = {0.14f, 0.f, -(def.DoorWidth - 0.05f)};
  }
  if (eng::GameObject* wheels = bus.findChild("Wheels")) {
    char size[48];
    std::snprintf(size, sizeof size, "%g,0.35", static_cast<double>(def.WheelRadius));
    for (auto& w : wheels->children()) fitWheel(*w, size);
  }
  // The seated passengers, placed as on the city bus's seats (front row
  // 3.2 m, back row 4 m behind the middle) and spread over this body's
  // seats; on a double-decker the back rows ride upstairs.
  if (eng::GameObject* seats = bus.findChild("Seats")) {
    const float cityFront = 3.2f, cityBack = -4.0f, split = -0.7f;
    const float rear = -hl + 1.2f, frontSeat = hl - def.DoorBehindFront - def.DoorWidth / 2.f - 0.5f;
    const bool twoDecks = def.Decks > 1;
    auto map = [](float z, float a0, float a1, float b0, float b1) { return b0 + (z - a0) / (a1 - a0) * (b1 - b0); };
    for (auto& set : seats->children())
      for (auto& fig : set->children()) {
        eng::Vec3 p = fig->transform().localPosition();
        const float z = std::clamp(p.z, cityBack, cityFront);
        p.y = seatY(def);
        if (!twoDecks) {
          p.z = map(z, cityBack, cityFront, rear, frontSeat);
        } else if (z > split) {
          p.z = map(z, split, cityFront, rear, frontSeat);
        } else {
          p.y += l.deckHeight - 0.35f;  // the upper floor is the lower deck's ceiling
          p.z = map(z, cityBack, split, rear, l.front - 1.2f);
        }
        fig->transform().setLocalPosition(p);
      }
  }
}

}  // namespace mission
