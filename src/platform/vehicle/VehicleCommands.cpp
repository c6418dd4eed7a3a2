// The automation "drive" command: sets the driving input of the player's bus.
#include <cmath>
#include <string>

#include "platform/core/Commands.h"
#include "platform/core/World.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRegistration.h"

namespace eng {

namespace {

// A number within [lo, hi] named by `range` in messages; absent reads 0.
double rangedNumber(const nlohmann::json& req, const char* key, double lo, double hi, const char* range) {
  // A key left out counts as 0 and not as "unchanged", so a request with steer alone also lets go
  // of throttle and brake.
  if (!req.contains(key)) return 0;
  const auto& v = req[key];
  if (!v.is_number()) throw CommandError("badArgument", std::string("\"") + key + "\" must be a number " + range);
  const double d = v.get<double>();
  // NaN compares false with both limits, so the range test alone would let it through.
  if (!std::isfinite(d) || d < lo || d > hi)
    throw CommandError("badArgument", std::string("\"") + key + "\" is " + v.dump() + "; it must be " + range);
  return d;
}

// Skips tagged objects that have no controller or a dead one, and takes the first that fits.
VehicleController* playerVehicle() {
  for (GameObject* g : World::findAllWithTag("Player"))
    if (auto* vc = g->getComponent<VehicleController>())
      if (vc->alive()) return vc;
  return nullptr;
}

}  // namespace

void registerVehicleCommands() {
  Commands::add("drive", [](const nlohmann::json& req) -> nlohmann::json {
    // The numbers are checked before the vehicle is looked up or touched, so a bad one leaves the
    // earlier input as it was.
    const float steer = static_cast<float>(rangedNumber(req, "steer", -1, 1, "from -1 to 1"));
    const float throttle = static_cast<float>(rangedNumber(req, "throttle", 0, 1, "from 0 to 1"));
    const float brake = static_cast<float>(rangedNumber(req, "brake", 0, 1, "from 0 to 1"));
    const bool handbrake = Commands::flag(req, "handbrake", false);
    VehicleController* vc = playerVehicle();
    if (!vc || !vc->input()) throw CommandError("notFound", "no vehicle tagged \"Player\" in the scene");
    // The values are stored, not applied here; later collect() calls mix them in, so the vehicle
    // keeps driving after the command returns.
    vc->input()->setAutomation(steer, throttle, brake, handbrake);
    return {{"steer", steer},
            {"throttle", throttle},
            {"brake", brake},
            {"handbrake", handbrake},
            {"vehicle", vc->gameObject()->path()}};
  });
}

}  // namespace eng
