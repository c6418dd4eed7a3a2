/*
 * Combines a graphic's own settings with the rect on its object and the canvas and fade groups
 * found from there upwards, to give the colour to draw and whether the pointer can hit it.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
}

Color Graphic::effectiveColor() const {
  Color c = color;
  c.a *= CanvasGroup::alphaFor(gameObject());
  return c;
}

bool Graphic::isHittable() const {
  // The rect is part of the test because hit testing goes on to use it.
  if (!raycastTarget || !isActiveAndEnabled() || !rectTransform()) return false;
  const Canvas* canvas = Canvas::of(gameObject());
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  return CanvasGroup::blocksRaycastsFor(gameObject());
}

void Graphic::bind(eng::Registry& reg) {
  reg.type<Graphic>("Graphic")
      .baseOnly()
      .field("color", &Graphic::color)
      .field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng
