// RouteMap: a route level as the bot sees it in the loaded "GamePlayScene":
// the driving line (the level's Route/p* points), the stops in route order
// with their volumes and walkers, the fuel station and the end of the route,
// each placed by its distance along the line. Read once after the level is
// built (RouteMap::read); RouteBot owns it for one play. It holds handles to
// scene objects, so it is only good while that scene is loaded.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace bot {

struct RouteStop {
  int index = 0;     // 1.. in route order
  bool pick = true;  // "pick" (boarding) or "dropPAs" (alighting)
  float s = 0.f;     // the near face of its volume along the line
  eng::Handle<eng::GameObject> volume;
  eng::Handle<eng::GameObject> active;  // the walkers' group, shown as the bus arrives
  std::vector<eng::Handle<eng::GameObject>> walkers;
};

class RouteMap {
 public:
  // The level root "Levels/Level<n>" of the loaded scene, when it is there and
  // switched on; nullopt with the reason in `error` otherwise.
  static std::optional<RouteMap> read(int level, std::string* error);

  float length() const { return s_.empty() ? 0.f : s_.back(); }
  // Distance along the line of the point nearest to p; `hint` is the segment
  // found last time (searched around, then kept up to date).
  float project(const eng::Vec3& p, int& hint) const;
  eng::Vec3 pointAt(float s) const;
  eng::Vec3 directionAt(float s) const;
  // How sharply the line bends around s (1 / radius), looking `span` metres each way.
  float curvatureAt(float s, float span = 5.f) const;

  const std::vector<RouteStop>& stops() const { return stops_; }
  std::vector<RouteStop>& stops() { return stops_; }
  float fuelAt() const { return fuelAt_; }  // centre of the fuel station's lane
  float parkAt() const { return parkAt_; }  // near face of the "park" volume
  eng::GameObject* fuelZone() const { return fuelZone_.get(); }
  eng::GameObject* root() const { return root_.get(); }

 private:
  float along(const eng::Vec3& p) const;
  std::vector<eng::Vec3> points_;
  std::vector<float> s_;
  std::vector<RouteStop> stops_;
  float fuelAt_ = -1.f, parkAt_ = 0.f;
  eng::Handle<eng::GameObject> fuelZone_, root_;
};

}  // namespace bot
