// StreetModels: generated meshes of the street's details, registered with the
// ModelLibrary at start (registerGraphicsTypes) beside ProceduralModels:
//
// Road markings: flat shapes on y = 0, face up, z forward, every vertex of one
// colour taking one swatch of the "markings" texture (0 white, 1 yellow,
// 2 red, 3 green; see markingSwatchU), so every marking of a level shares one
// material and merges into one mesh:
//   mark.strip:L,W,c          a line L long (z) and W wide (x)
//   mark.arrow:L,W,turn,c     a lane arrow L long, its head W wide, pointing
//                             +z (turn 0), bending left (1) or right (2)
//   mark.triangle:L,W,c       a give-way triangle, its point toward -z (the
//                             driver coming up to it)
//   mark.zebra:A,B            zebra stripes over A across and B along, white
//   mark.hatch:A,B,c          a box junction A across and B along: its
//                             border and crossed diagonals, clipped to the box
//   mark.number:n,H,c         the number n (0 to 999) in digits H high, read
//                             upright by a driver heading +z, centred
//
// The road's surface:
//   road.slab:L,W,H           a slab L long, W wide, H high, its top textured
//                             at one repeat per road width both ways
//
// Stop furniture and traffic lights (standing on y = 0, open side or face
// toward -x, the road, unless said):
//   stop.frame:L   stop.glass:L   stop.roof:L   a bus shelter L long (z):
//                  posts and rails, its back and side panes, its roof
//   stop.bench:L   a bench L long with legs and a back rest, seat toward -x
//   stop.board     a timetable board on two legs
//   street.bin     a litter bin on a post
//   signal.post:h  a traffic light's pole h high
//   signal.head    its housing with three dark lenses under hoods, facing -z
//   signal.lens:c  a lit lamp's lens, a flat disc facing -z in swatch c of
//                  the "markings" texture (2 red, 3 green)
//
// Street lamps (beside street.lamp:h, whose head is 1.2 m out along +z):
//   street.lampLens:h   the lens under the head, glowing at dusk
//   street.lightPool:r  a disc of light r wide round on the ground, its
//                       vertex colours fading to nothing at the rim
#pragma once

namespace eng {

// The texture coordinate u of a marking colour's swatch.
float markingSwatchU(int swatch);

void registerStreetModels();

}  // namespace eng
