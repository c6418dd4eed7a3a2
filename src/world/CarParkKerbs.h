// CarParkKerbs: the kerbs of a car park: a kerb all round its paved pad with a
// paved footway outside it, a kerb along the back of each row of bays (where
// no wall stands close behind it) and a concrete wheel stop at the head of
// every bay. The parking builder calls addTo() with the lot's scenery group,
// so the lot's StaticBatch merges them with the plots and walls of the same
// materials. Looks only: no colliders, no tags.
#pragma once
#include <nlohmann/json.hpp>

#include "world/LevelDefs.h"

namespace world {

class CarParkKerbs {
 public:
  static constexpr float kKerbWidth = 0.3f, kKerbHeight = 0.15f, kFootway = 2.5f;

  // `lot`: the car park as read and checked.
  static void addTo(nlohmann::json& scenery, const CarParkDef& lot);
};

}  // namespace world
