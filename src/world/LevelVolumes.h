// LevelVolumes: trigger volumes and the tags that give them their meaning, for
// the level builders: "park" (the place a level ends in), "tDamage" (a hazard
// that fails the level), "obstacle" (a keep-clear box that costs a hit),
// "pick" / "dropPAs" (bus stops) and "fuel". A volume is a trigger box
// standing on the ground; its painted mark is a child without a collider, so
// the mark never touches anything.
#pragma once
#include <string>

#include "world/LevelJson.h"

namespace world {

// A trigger box tagged `tag` at p facing yaw: across x height x along, its
// bottom on the ground.
lj::Json volume(const std::string& name, const std::string& tag, lj::V2 p, float yaw, float across, float height,
                float along);
// A painted mark on the ground as a child of a volume or a bay.
lj::Json groundMark(const std::string& name, const char* material, float across, float along, float centreAlong = 0.f);
// A hazard tagged "tDamage": a pit of water or a stretch of works, fenced on
// its near and far sides (kind "pit" or "works"; the builder checks it).
lj::Json hazard(const std::string& name, lj::V2 p, float yaw, float across, float along, const std::string& kind);

}  // namespace world
