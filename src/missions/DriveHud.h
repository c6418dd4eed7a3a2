// DriveHud: the driving screen's dashboard line: the bus's speed, in the unit
// the player chose (km/h or mph, "SpeedUnit", read again when it changes), and
// its gear, and on a route the stops served of the level's stops and the
// passengers on board (from the bus's RouteTally). The scene files put it on
// the HUD of both mission scenes; it reads the bus tagged "Player" every
// frame. A text left empty in the scene is not written.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace eng {
class GameObject;
class VehicleController;
}  // namespace eng

namespace mission {
class RouteTally;
}

namespace mission {

class DriveHud : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Text> speedText;       // "42"
  eng::Handle<eng::Text> unitText;        // "km/h" or "mph"
  eng::Handle<eng::Text> gearText;        // "3", "R", "N"
  eng::Handle<eng::Text> stopsText;       // "Stops 1/3"
  eng::Handle<eng::Text> passengersText;  // "On board 2"

  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  // The gear as the dashboard shows it: "R" in reverse, "N" in neutral, else
  // the forward gear from 1.
  static std::string gearName(const eng::VehicleController& vc);

 private:
  // What a template text was last filled with, and the text it gave.
  struct Counts {
    const eng::Text* text = nullptr;
    int first = 0, second = 0;
    std::string written;
    bool unchanged(const eng::Text* t, int a, int b) const;
    void wrote(const eng::Text* t, int a, int b);
  };
  bool mph_ = false;
  int listener_ = 0;
  eng::Handle<eng::GameObject> bus_;
  eng::Handle<eng::VehicleController> vc_;
  eng::Handle<RouteTally> tally_;
  Counts stops_, onBoard_;
};

}  // namespace mission
