// Image: a UI picture: a sprite by name (the front end's texture of that name;
// empty draws a plain rectangle in `color`), tinted by `color`. `fillAmount`
// (0..1) draws only that part of the rect from its left edge (gauges, bars).
// Created by scene files or code; owned by its GameObject; drawn by the
// window front end. `style` names a panel or button look of the theme
// (Theme.h): its 9-slice picture and colours (the button's by state), tinted
// by `color`; the sprite is then not used.
#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  static void bind(eng::Registry& reg);

  std::string sprite;
  float fillAmount = 1.f;
  bool preserveAspect = false;
  std::string style;
};

}  // namespace eng
