#include "frontend/ShowroomBus.h"

#include <array>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/graphics/MeshRenderer.h"

namespace frontend {

namespace {

// The size a deck's shell is drawn at, read from its model's numbers
// ("bus.body:L,W,y0,y1"); the part's own when they cannot be read.
struct Drawn {
  float L = 11.f, W = 2.5f, y0 = 0.6f, y1 = 3.3f;
};

Drawn drawnSize(const eng::MeshRenderer* shell) {
  Drawn d;
  if (!shell) return d;
  const std::string& m = shell->model;
  const auto colon = m.find(':');
  if (colon == std::string::npos) return d;
  std::array<float, 4> v{d.L, d.W, d.y0, d.y1};
  size_t at = colon + 1;
  for (float& x : v) {
    if (at >= m.size()) break;
    try {
      size_t used = 0;
      x = std::stof(m.substr(at), &used);
      at += used + 1;
    } catch (const std::exception&) {
      return Drawn{};
    }
  }
  if (v[0] <= 0.f || v[1] <= 0.f || v[3] <= v[2]) return Drawn{};
  return {v[0], v[1], v[2], v[3]};
}

// Fits deck `g` (drawn as `d`) to span from y `bottom` to `top`, `length`
// long and `width` wide.
void fit(eng::GameObject& g, const Drawn& d, float bottom, float top, float length, float width) {
  const eng::Vec3 s{width / d.W, (top - bottom) / (d.y1 - d.y0), length / d.L};
  g.transform().setLocalScale(s);
  g.transform().setLocalPosition({0.f, bottom - d.y0 * s.y, 0.f});
}

}  // namespace

void ShowroomBus::onCreate() {
  int k = body < 0 ? state::BusDefinition::driven() : body;
  if (garageBus >= 0) {
    if (garageBus < static_cast<int>(state::garageBuses.size())) {
      k = state::garageBuses[static_cast<size_t>(garageBus)].body;
    } else {
      eng::Log::error("ShowroomBus on " + gameObject()->path() + ": no garage bus " + std::to_string(garageBus));
    }
  }
  if (k < 0 || k >= state::BusDefinition::Count) {
    eng::Log::error("ShowroomBus on " + gameObject()->path() + ": no body " + std::to_string(k) +
                    "; the city bus is shown");
    k = state::BusDefinition::City;
  }
  built = k;
  apply(*gameObject(), state::BusDefinition::body(k));
}

void ShowroomBus::apply(eng::GameObject& bus, const state::BusDefinition& def) {
  // The painted shell: from the body's floor line to a little over its
  // collision box, as the mission bus draws it.
  const float bottom = def.BodyCentreY - def.Height / 2.f;
  const float top = bottom + def.Height + 0.2f;
  eng::GameObject* lower = bus.findChild("Body");
  eng::GameObject* upper = bus.findChild("Upper");
  if (!lower) {
    eng::Log::error("ShowroomBus on " + bus.path() + ": no Body to shape");
    return;
  }
  auto* shell = lower->getComponent<eng::MeshRenderer>();
  const Drawn drawn = drawnSize(shell);
  const bool twoDecks = def.Height >= TwoDeckHeight && upper;
  if (twoDecks) {
    // Two decks of equal height; the upper one's skirt hides the lower roof.
    const float deck = (top - bottom) / 2.f, overlap = 0.12f;
    fit(*lower, drawn, bottom, bottom + deck + overlap, def.Length, def.Width);
    fit(*upper, drawn, bottom + deck - overlap, top, def.Length, def.Width);
    if (auto* up = upper->getComponent<eng::MeshRenderer>(); up && shell) up->material = shell->material;
  } else {
    fit(*lower, drawn, bottom, top, def.Length, def.Width);
  }
  if (upper) upper->setActive(twoDecks);
  if (eng::GameObject* b = bus.findChild("Bumper")) {
    b->transform().setLocalPosition({0.f, bottom + 0.16f, 0.f});
    if (auto* mr = b->getComponent<eng::MeshRenderer>()) mr->size = {def.Width + 0.04f, 0.32f, def.Length + 0.1f};
  }
  for (size_t i = 0; i < def.Wheels.size(); ++i) {
    eng::GameObject* w = bus.findChild("Wheels/Wheel" + std::to_string(i));
    if (!w) {
      eng::Log::error("ShowroomBus on " + bus.path() + ": no wheel Wheels/Wheel" + std::to_string(i));
      continue;
    }
    w->transform().setLocalPosition({def.Wheels[i].x, def.WheelRadius, def.Wheels[i].z});
  }
}

void ShowroomBus::bind(eng::Registry& reg) {
  reg.type<ShowroomBus>("ShowroomBus")
      .field("body", &ShowroomBus::body)
      .field("garageBus", &ShowroomBus::garageBus)
      .field("built", &ShowroomBus::built);
}

}  // namespace frontend
