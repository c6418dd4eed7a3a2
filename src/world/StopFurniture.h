// StopFurniture: what stands on a bus stop's pavement beside the bay: a
// shelter (frame, glass, roof) with a bench inside, open toward the road,
// behind the door's place so the waiting passengers stand in front of it; a
// timetable board behind the shelter, a second bench and a litter bin ahead
// of the stop sign, clear of the walking passengers' ways. The route builder
// calls addTo() once the stops and the street are made; the furniture of stop
// i goes to Streetscape/StopFurniture/Stop<i>, so the street's StaticBatch
// merges it with the lamps and the rest of the street per material (frames,
// roofs and bins in the lamp posts' dark grey). Looks only: no colliders, no tags.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace world {

class StopFurniture {
 public:
  // Shelter length along the kerb, and how far its middle stands beyond the road's edge.
  static constexpr float kShelterLength = 4.f;
  static constexpr float kShelterBack = 4.1f;

  // `root`: the level root with its "Stops" and "Streetscape"; `level` the level file, `label` its name.
  static void addTo(nlohmann::json& root, const nlohmann::json& level, const std::string& label);
};

}  // namespace world
