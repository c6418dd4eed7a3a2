// ProceduralModels: the generators of the game's own models, registered with
// the ModelLibrary at start (registerGraphicsTypes):
//   bus.body:L,W,y0,y1,decks,windows,bonnet,doorAt,doorWidth
//                           the painted shell of a bus body L long, W wide,
//                           from height y0 to y1 (rounded roof and skirt,
//                           bevelled ends, window pillars, mirrors at the
//                           lower deck's front corners, lamp housings, the
//                           sign's frame), u along the length and v up the
//                           sides in the paint scheme's bands; decks 1 or 2
//                           (default 1), side windows per deck and side
//                           (default 6), a bonnet that long ahead of the
//                           windscreen (default 0, a flat front), the door's
//                           centre behind the front and its width on the
//                           right (defaults 1.5 and 1.2: no pillar there)
//   bus.shell:...           that shell fitted into the unit cube, for a
//                           renderer that sizes it to the body driven
//   bus.glass:...           its tinted side windows
//   bus.windscreen:...      its windscreens and rear windows
//   bus.interior:...        the inside faces of each deck (floor, walls,
//                           ceiling)
//   wheel.tyre:r,w  wheel.rim:r,w   a wheel along x: tyre, and rim with spokes
//   car.body:L,W,H  car.glass:L,W,H a car's shell and its windows
//   street.lamp:h  street.tree:h  street.bench  street.signal:h  street.shelter
//   person.head  person.torso  person.limb   the parts of a walking figure
// Every model stands on y = 0 or is centred as its comment says; z is forward.
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace eng {

void registerProceduralModels();

// Where a generated bus body's own parts stand, from the same figures as its
// model ("bus.body:" numbers), for what is placed beside the shell (lamps,
// sign, door, mirrors, seats). In the body's frame, as the shell is drawn.
struct BusLayout {
  struct Band {
    float belt, top;  // a deck's window band: bottom and top
  };
  float front = 0;  // z of the windscreen's face (the bonnet, if any, reaches on to L / 2)
  float lampY = 0;  // the lamp housings' centre height at both ends
  float signY = 0, signHeight = 0, signWidth = 0;  // the sign's frame on the face at `front`
  std::vector<Band> bands;                         // the window bands, lower deck first
  Vec3 mirror{0};                                  // the right mirror's centre (the left one mirrored)
  float floor = 0;                                 // the lower deck's floor
  float deckHeight = 0;                            // a deck's height (floor to floor)
};
BusLayout busLayout(const std::vector<float>& figures);

}  // namespace eng
