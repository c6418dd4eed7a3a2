// LevelProps: props and obstacles for the level builders: cones, barriers,
// crates, bins, parked cars and vans, roadworks, walls, kerbs and bollards (a
// box or cylinder with a solid collider, standing on the ground), people
// standing about, and scenery (buildings and trees).
//
// Order-dependent rule: an obstacle made with a hit effect gets that effect as
// its FIRST child (inactive until the bus hits it: the parking bus's script
// switches on the first child of what it touches), so any detail a kind adds
// (a car's cabin) comes after it.
#pragma once
#include <string>

#include "world/LevelJson.h"

namespace world {

struct PropKind {
  const char* name;
  const char* mesh;
  float sx, sy, sz;  // size: across, height, along
  const char* material;
};

// The kind named `kind`, or nullptr.
const PropKind* findPropKind(const std::string& kind);
// "cone, barrier, ..." for error lines.
std::string propKindNames();

// An obstacle of `kind` at p facing yaw, tagged `tag`; with hitEffect, its
// first child "HitFx" is the (inactive) effect shown when the bus hits it.
// `length` stretches walls and kerbs along their facing (0: the kind's own).
// Throws naming label and where for an unknown kind.
lj::Json prop(const std::string& name, const std::string& kind, lj::V2 p, float yaw, const std::string& tag,
              bool hitEffect, const std::string& label, const std::string& where, float length = 0.f);

// A figure: body, head, arms and legs (posed by its FigurePose: walking,
// waiting, talking) in one of fifteen sets of clothes.
void addFigure(lj::Json& o, unsigned variant);
// Arms and legs on pivots at the shoulders and hips (the seated passengers' too).
void addLimbs(lj::Json& o, const lj::Json& shirt, const lj::Json& trousers, float hipY, float shoulderY,
              float legLength);
// The walk, idle and talk clips of a walking figure.
lj::Json walkerAnimation();

// Scenery with solid colliders, clear of the roads (the builder checks).
lj::Json building(const std::string& name, lj::V2 p, float yaw, float wx, float h, float wz, bool darker);
lj::Json tree(const std::string& name, lj::V2 p);

// A barrier's trigger volume "Approach" (or `name`) at p facing yaw, sized
// `size`: while the player's bus is inside, its "signalon" state lifts the arm
// at `pivotPath` (relative to the volume) by 80 degrees in 1 s.
lj::Json barrierApproach(const std::string& name, lj::V2 p, float yaw, lj::Json size, lj::Json center,
                         const std::string& pivotPath);
// A lamp post with a red and a blue lamp flashing in turn (the blue starts off).
lj::Json flashingLampPost(const std::string& name, lj::V2 p, float yaw);

}  // namespace world
