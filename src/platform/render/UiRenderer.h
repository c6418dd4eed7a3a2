// UiRenderer: draws the screen-space UI over the 3D view, then the overlay
// items over that, with Dear ImGui's draw lists as the drawing layer (our UI
// model stays in src/platform/ui; nothing here keeps UI state). Images are
// drawn as their sprite says (an icon, a rounded panel, a texture, or a plain
// rectangle) in their colour with fade groups applied, partly when
// `fillAmount` is below 1, turned with their rect; pressed buttons darken and
// controls that are not interactable fade, as players expect. Texts are
// wrapped to their rect and aligned in it. Sliders and scrollbars that have no
// pictures of their own get a plain track, fill and handle.
// Made and owned by the WindowFrontEnd once the GL context exists; render()
// runs after the 3D pass in every drawn frame.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/graphics/Overlay.h"
#include "platform/render/FontSet.h"
#include "platform/render/UiImages.h"

struct ImDrawList;

namespace eng {

class GameObject;
class Graphic;
class RectTransform;
class TextureCache;
struct ThemePanel;

class UiRenderer {
 public:
  explicit UiRenderer(TextureCache& textures) : textures_(textures) {}
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool init();
  void release();
  // Draws into framebuffer 0 of w x h pixels (screen pixels, y up in our
  // model). The game's screen is the picture `pictureBottom` pixels above the
  // bottom edge, `pictureHeight` high (-1: all of it), across the width;
  // nothing is drawn outside it.
  void render(int w, int h, const std::vector<OverlayItem>& overlay, float dt, int pictureBottom = 0,
              int pictureHeight = -1);

  struct Stats {
    int images = 0, texts = 0, controls = 0, overlay = 0;
    int themed = 0;  // images drawn with a theme look
    int shrunk = 0;  // texts made smaller to fit their rect
    int overflowing = 0;  // texts too big for their rect even at their smallest size
    bool fontsRebuilt = false;
  };
  const Stats& stats() const { return stats_; }
  FontSet& fonts() { return fonts_; }

 private:
  void drawFocusRing(ImDrawList* dl, const Graphic& g, int h);
  void drawImage(ImDrawList* dl, const Graphic& g, int h);
  void drawText(ImDrawList* dl, const Graphic& g, int h);
  void drawNineSlice(ImDrawList* dl, const RectTransform& rt, const ThemePanel& p, const Color& c, int h);
  void drawLock(ImDrawList* dl, const RectTransform& rt, const std::string& icon, const Color& own, int h);
  void drawBareControls(ImDrawList* dl, int h);
  void drawOverlay(ImDrawList* dl, const std::vector<OverlayItem>& items, int h);

  TextureCache& textures_;
  FontSet fonts_;
  UiImages images_;
  Handle<GameObject> hovered_;
  std::set<std::string> unknownStyles_;
  struct FitKey {
    std::string text, face;
    float size, w, h;
    bool wrap;
    float minSize;
    bool operator==(const FitKey&) const = default;
  };
  struct Fit {
    FitKey key;
    float size;
    bool fits;
  };
  std::map<const void*, Fit> fits_;  // by Text: the size it was shrunk to
  void trackFontTexture();
  void countDraws();
  bool ready_ = false;
  unsigned fontTexture_ = 0;  // the atlas texture counted in GlCounters
  Stats stats_;
};

}  // namespace eng
