/*
 * Keeps the player's choice of body in the saved preferences and works out from the garage table
 * which bodies they may drive.
 */
#include "state/BusDefinition.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"

namespace state {

int BusDefinition::driven() {
  const int k = eng::Prefs::getInt(state::keys::BusDriven);
  return (k >= 0 && k < Count) ? k : City;
}

// Ownership is not checked here; callers ask owned() themselves.
void BusDefinition::setDriven(int k) {
  if (k < 0 || k >= Count) {
    eng::Log::error("bus: no body " + std::to_string(k) + " to drive (0.." + std::to_string(Count - 1) + ")");
    return;
  }
  eng::Prefs::setInt(state::keys::BusDriven, k);
}

// Double is garage bus 1 and 4, so either one bought is enough.
bool BusDefinition::owned(int k) {
  for (std::size_t n = 0; n < garageBuses.size(); ++n)
    if (garageBuses[n].body == k &&
        (n == 0 || eng::Prefs::getInt(state::keys::numbered(state::keys::Bus, static_cast<int>(n))) == 1))
      return true;
  return false;
}

}  // namespace state
