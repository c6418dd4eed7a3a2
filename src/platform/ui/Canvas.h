// Canvas: the root of a screen-overlay UI tree. Every UI object below it is
// drawn over the 3D view in screen pixels. Canvases with a higher `sortOrder`
// are drawn on top of (and take pointer hits before) lower ones; within one
// canvas, later objects in hierarchy order are on top. A canvas below another
// canvas starts its own layer with its own sort order.
//
// Created by scene files or code; owned by its GameObject. Read by the event
// system and the window front end through graphicsInDrawOrder().
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {

class Graphic;

class Canvas : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  int sortOrder = 0;

  // The canvas an object belongs to: the nearest one on it or above it.
  static Canvas* of(const GameObject* go);
  // Every drawable graphic of the loaded scenes (active, enabled, under an
  // active, enabled canvas), back to front: canvases by sort order (equal
  // orders in hierarchy order), then hierarchy order within a canvas.
  static std::vector<Graphic*> graphicsInDrawOrder();
};

}  // namespace eng
