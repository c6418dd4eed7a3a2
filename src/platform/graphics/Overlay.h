// Overlay: immediate 2D drawing on top of everything for one frame, in screen
// pixels with y from the bottom edge: what engine parts outside the scene UI
// show (the simulated publisher SDK's ads and dialogs, debug text). Anyone may
// add items during a frame; the window front end draws them after the scene UI
// and the list is cleared at the end of the frame. Headless runs keep the list
// so tests can read what would be drawn.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct OverlayItem {
  enum Kind { Rect, Text } kind = Rect;
  float x = 0, y = 0, w = 0, h = 0;  // Rect: corner at bottom-left; Text: position of its top-left
  Color color{1};
  float size = 20;  // text height in pixels
  std::string text;
  int layer = 0;  // higher on top
};

class Overlay {
 public:
  static void rect(float x, float y, float w, float h, const Color& c, int layer = 0);
  static void text(float x, float y, const std::string& s, float size, const Color& c, int layer = 0);
  static const std::vector<OverlayItem>& items();
  static void clear();
};

}  // namespace eng
