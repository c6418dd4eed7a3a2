// SideStreets: short streets of scenery meeting a route level's road from
// either side, so that the main road runs through a city rather than along a
// lone strip: a stub of asphalt with kerbs and pavements on both sides, the
// main road's pavement turning round its corners, and a hedge closing its far
// end (StreetMarkings paints its centre line, give-way line and triangle, and
// breaks the main road's edge line across its mouth).
//
// Spots are chosen from the level as built so far, the same every build: on
// a straight stretch of the road, away from the stops, the fuel station, the
// depot, the junctions with signals, the zebra crossings and the blocks that
// send the bus into the other lane, clear of every object with a collider
// (buildings, hazards, obstacles at the kerb, the luggage cart, signals; the
// paved plots round the buildings give way where they reach in) and of
// the road where it comes back round; at least 50 m apart. Looks only: no
// colliders, no tags; the route builder lays their kerbs and pavements in
// its Streetscape group and their asphalt in its Road group, whose
// StaticBatches merge them with the main road's own.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "world/LevelDefs.h"
#include "world/LevelJson.h"
#include "world/RoadPieces.h"

namespace world {

struct SideStreetSpot {
  float at;      // metres along the road of the side street's middle
  int side;      // -1 left, +1 right of the road
  float length;  // from the main road's edge to the hedge at its end
};

class SideStreets {
 public:
  // Width of the side street's asphalt, its length from the main road's edge,
  // and the width of its pavements (beyond a kerb of kKerb).
  static constexpr float kWidth = 7.f, kLength = 24.f, kWalk = 2.f, kKerb = 0.25f;
  // Where a building stands across its way a side street ends sooner, as a
  // close with a hedge before the house, but never shorter than this.
  static constexpr float kShortest = 10.f;
  // The main road's pavement, as the route builder lays it (beyond its kerb).
  static constexpr float kMainWalk = 3.2f;
  // How many side streets a level gets at most.
  static constexpr int kMost = 3;

  // Where the side streets of a route level go. `objects`: the level root's
  // children made so far and anything else that will stand in the level
  // (its World group); every collider among them is kept clear.
  static std::vector<SideStreetSpot> choose(const RouteLevelDef& def,
                                            const std::vector<const nlohmann::json*>& objects);
  // Whether the side street's mouth takes the main road's kerb and pavement
  // piece on `side` whose middle is `pieceMiddle` metres along (4 m pieces).
  static bool takesPiece(const SideStreetSpot& spot, float pieceMiddle, int side);
  // Whether p lies on the ground the side street takes, `margin` wider all round.
  static bool covers(const Road& road, const SideStreetSpot& spot, lj::V2 p, float margin);
  // Narrows the paved border of a building's plot (its child "Plot", 2.5 m
  // round the house) on the sides where it would reach into a side street.
  static void trimPlot(const Road& road, const std::vector<SideStreetSpot>& spots, nlohmann::json& building);
  // The group "SideStreets" with one "SideStreet<k>" per spot; each holds
  // its kerbs, pavements and the hedge at its end (for the Streetscape).
  static nlohmann::json make(const Road& road, const std::vector<SideStreetSpot>& spots);
  // Their asphalt: the group "SideStreets" with one "SideStreet<k>" per spot
  // holding "SideRoad" (a road.slab, its z axis toward the main road), for
  // the road's own group, so that it merges with the main road's surface.
  static nlohmann::json asphalt(const Road& road, const std::vector<SideStreetSpot>& spots);
};

}  // namespace world
