// ProceduralModels: the generators of the game's own models, registered with
// the ModelLibrary at start (registerGraphicsTypes):
//   bus.body:L,W,y0,y1      the painted shell of a bus body L long, W wide,
//                           from height y0 to y1 (rounded roof and skirt,
//                           bevelled ends, window pillars, mirrors, lamp
//                           housings), u along the length and v up the
//                           sides in the paint scheme's bands
//   bus.shell:L,W,y0,y1     that shell fitted into the unit cube, for a
//                           renderer that sizes it to the body driven
//   bus.glass:L,W,y0,y1     its tinted side windows
//   bus.windscreen:L,W,y0,y1  its windscreen and rear window
//   bus.interior:L,W,y0,y1  the inside faces (floor, walls, roof lining)
//   wheel.tyre:r,w  wheel.rim:r,w   a wheel along x: tyre, and rim with spokes
//   car.body:L,W,H  car.glass:L,W,H a car's shell and its windows
//   street.lamp:h  street.tree:h  street.bench  street.signal:h  street.shelter
//   person.head  person.torso  person.limb   the parts of a walking figure
// Every model stands on y = 0 or is centred as its comment says; z is forward.
#pragma once

namespace eng {

void registerProceduralModels();

}  // namespace eng
