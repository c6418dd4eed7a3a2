// The static fields that scripts of different folders hand each other: the
// level and paint scheme picked in the front end and read by the missions,
// the world and the bot; the countdown switches the ad panels turn off. They
// live here, at the bottom, so that no folder reaches up for them. The script
// classes of the same names derive from these holders, so levelPlay::LevelNo1
// and state::shared::levelPlay::LevelNo1 are one variable, registered as
// "levelPlay.LevelNo1". Loading a scene never resets them.
#pragma once

namespace eng {
class Registry;
}

namespace state::shared {

// Registers them as "levelPlay.LevelNo1", ... for automation and tests.
void bind(eng::Registry& reg);

struct levelPlay {
  static inline int LevelNo1 = 0;  // number of the route level in play, 1 to 20
};
struct LevelSelection {
  static inline int LevelNo = 0;  // number of the parking level in play, 1 to 15
};
struct colorSelection1 {
  static inline int selectedVehicleNo = 0;  // paint scheme 0 to 4 (texture texVehicle1..5)
};
struct GameControl {
  static inline bool isTimer = true;  // the route countdown runs only while true (ad panels stop it)
};
struct uiButtons {
  static inline bool isTimer = true;  // the parking countdown runs only while true
};

}  // namespace state::shared
