// RouteTally: what the route bus has done in its level, for the driving
// screen: stops served of the level's stops, and passengers on board. The
// scene file puts it on the route bus (tagged "Player") beside trigger; the
// bus owns it. At start it reads the level in play (its root from
// GameControl): the stop volumes ("pick", "dropPAs") under Stops and their
// walking passengers. A stop is served when the bus, held in its volume, is
// released again (the door was opened and the passengers walked). On board:
// the passengers seated for the level's alighting stops, plus each walker who
// reached the bus, less each passenger who got off.
#pragma once
#include <set>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace mission {

class RouteTally : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  int stops = 0;      // stops of the level
  int stopsDone = 0;  // stops served
  int onBoard = 0;    // passengers in the bus

  // The stop volumes ("pick", "dropPAs") of a route level's root.
  static int stopsOf(eng::GameObject* levelRoot);

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(eng::GameObject& other) override;

 private:
  struct Watched {
    eng::Handle<eng::GameObject> obj;
    bool seen = false, counted = false;
  };
  std::vector<Watched> walkers_;    // boarding passengers of the level's stops
  std::vector<Watched> alighting_;  // standing figures of the bus
  std::set<const eng::GameObject*> served_;
  eng::Handle<eng::GameObject> pending_;  // the stop volume the bus stands in
};

}  // namespace mission
