/*
 * Registers the picture's fields by name for scene files, on top of those it takes from Graphic.
 */
#include "platform/ui/Image.h"

#include "platform/core/Registry.h"

namespace eng {

void Image::bind(eng::Registry& reg) {
  reg.type<Image>("Image")
      .base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect)
      .field("style", &Image::style);
}

}  // namespace eng
