/*
 * Queues rectangles and text in one shared list in call order; layer is only stored, not sorted
 * by.
 */
#include "platform/graphics/Overlay.h"

namespace eng {
namespace {
std::vector<OverlayItem> g_items;
}

void Overlay::rect(float x, float y, float w, float h, const Color& c, int layer) {
  OverlayItem i;
  i.kind = OverlayItem::Rect;
  i.x = x;
  i.y = y;
  i.w = w;
  i.h = h;
  i.color = c;
  i.layer = layer;
  g_items.push_back(i);
}
void Overlay::text(float x, float y, const std::string& s, float size, const Color& c, int layer) {
  OverlayItem i;
  i.kind = OverlayItem::Text;
  i.x = x;
  i.y = y;
  i.text = s;
  i.size = size;
  i.color = c;
  i.layer = layer;
  g_items.push_back(i);
}
// Returns the live list, so a later rect(), text() or clear() changes what the caller sees.
const std::vector<OverlayItem>& Overlay::items() { return g_items; }
void Overlay::clear() { g_items.clear(); }

}  // namespace eng
