// RouteWorldProps: the living part of a route level, laid along the driving
// line the level builder made (Route/p0..pk, one point every 4 m in the
// right lane): traffic in the other lane (cars and buses on a PathMover, each
// with a DistCal volume ahead of it that halts it while the player's bus is in
// its way, wheels spinning), junctions with a side road and a signal that
// turns green while the bus is near (barrierUpDown), guide arrows and a
// one-shot pickTrigger volume before each stop that lights its bay, a barrier
// at the depot that lifts for the bus with flashing lamps on its posts, a
// luggage cart that goes round a loop while passengers walk (Mover) and
// standing vehicles whose wheels turn while the player is far (wheelrotation).
//
// The level file's optional "world" member says what goes where (distances in
// metres along the road from its start):
//   "world": {"traffic": [{"from": s0, "to": s1, "kind": "car" | "bus"}, ...],
//             "junctions": [s, ...], "cart": true | false,
//             "ai": {"from": s0, "to": s1}}
// "ai" puts the opponent bus (tagged "ai") in the other lane at s0, driving
// the player's way on a PathMover to its finish, a volume tagged "complete"
// near s1, where AIBus stops it dead; a TractorPointAi marker shows it on the
// minimap. Its stretch must keep clear of the traffic's and of the blocks
// that send the player's bus into that lane.
// Without it a level gets no traffic and no junctions. Everything goes under
// one child "World" of the level root.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace world {

class RouteWorldProps {
 public:
  // `root` is the level root made so far (its Route, Stops and Park children
  // are read); `level` the level file, `label` its name for errors.
  static nlohmann::json make(const nlohmann::json& root, const nlohmann::json& level, const std::string& label);
};

}  // namespace world
