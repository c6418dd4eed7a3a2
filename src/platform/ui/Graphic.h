// Graphic: the common part of UI pictures and texts: a colour and whether the
// pointer can hit it (`raycastTarget`). Disabling the component hides it and
// takes it out of hit tests. Base class of Image and Text; not created alone.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class RectTransform;

class Graphic : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // color with the alpha of the fade groups above it applied (what is drawn).
  Color effectiveColor() const;
  // Active, enabled and a raycast target not cut off by a fade group: what the
  // event system may hit.
  bool isHittable() const;
};

}  // namespace eng
