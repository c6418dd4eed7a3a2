// DrivingSettings: the player's saved driving choices put to work in a mission
// scene as it starts: the steering sensitivity on the bus's input and the
// steering mode on the driving controls (the wheel, or the buttons). The
// runner calls it for every scene it loads; a scene without a player's bus or
// its driving controls is left as it is.
#pragma once

namespace mission {

void applyDrivingSettings();

}  // namespace mission
