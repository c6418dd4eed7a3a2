/*
 * Chooses a body when the menu bus is created and shapes the object to fit it. onCreate settles
 * the body number, records it in built and passes the definition to apply, which is static and so
 * can also shape a bus object that has no ShowroomBus.
 */
#include "frontend/ShowroomBus.h"

#include <string>

#include "missions/BusBodyLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace frontend {

void ShowroomBus::onCreate() {
  int k = body < 0 ? state::BusDefinition::driven() : body;
  // A garage bus takes precedence over body. With an unknown garage number the error is logged and
  // the k from body stands.
  if (garageBus >= 0) {
    if (garageBus < static_cast<int>(state::garageBuses.size())) {
      k = state::garageBuses[static_cast<size_t>(garageBus)].body;
    } else {
      eng::Log::error("ShowroomBus on " + gameObject()->path() + ": no garage bus " + std::to_string(garageBus));
    }
  }
  // Checked after both sources, so a bad number from either one falls back to the city body before
  // it is used as an index.
  if (k < 0 || k >= state::BusDefinition::Count) {
    eng::Log::error("ShowroomBus on " + gameObject()->path() + ": no body " + std::to_string(k) +
                    "; the city bus is shown");
    k = state::BusDefinition::City;
  }
  built = k;
  apply(*gameObject(), state::BusDefinition::body(k));
}

void ShowroomBus::apply(eng::GameObject& bus, const state::BusDefinition& def) {
  mission::BusBodyLook::apply(bus, def);
  for (size_t i = 0; i < def.Wheels.size(); ++i) {
    eng::GameObject* w = bus.findChild("Wheels/Wheel" + std::to_string(i));
    // A missing wheel is logged and the remaining ones are still placed.
    if (!w) {
      eng::Log::error("ShowroomBus on " + bus.path() + ": no wheel Wheels/Wheel" + std::to_string(i));
      continue;
    }
    // The centre sits one radius up, so the tyre touches y = 0: a radius of 0.5 gives a height of
    // 0.5.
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
