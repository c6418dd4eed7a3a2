// UiRenderer: draws the screen-space UI over the 3D view, then the overlay
// items over that, with Dear ImGui's draw lists as the drawing layer (our UI
// model stays in src/platform/ui; nothing here keeps UI state). Images are
// drawn as their sprite says (an icon, a rounded panel, a texture, or a plain
// rectangle) in their colour with fade groups applied, partly when
// `fillAmount` is below 1, turned with their rect; pressed buttons darken and
// controls that are not interactable fade, as players expect. Texts are
// wrapped to their rect and aligned in it; a frame with a text in a font size
// not baked yet is laid out again once the atlas has it (FontSet). Sliders and scrollbars that have no
// pictures of their own get a plain track, fill and handle.
// A frame of UI goes to GL as one vertex stream drawn by one shader: glyphs
// come from the font texture, buttons, panels, icons and HUD plates from the
// one UI picture texture (UiImages), and every vertex carries its clip rect,
// so the whole UI is one draw call; only a picture with a texture of its own
// (a camera's picture, a large one) starts another draw where a second such
// texture follows it in drawing order. The shader is kept by the program
// cache like the 3D ones.
// Made and owned by the WindowFrontEnd once the GL context exists; render()
// runs after the 3D pass in every drawn frame.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/graphics/Overlay.h"
#include "platform/render/FontSet.h"
#include "platform/render/GlProgram.h"
#include "platform/render/UiImages.h"

struct ImDrawData;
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
    int themed = 0;       // images drawn with a theme look
    int shrunk = 0;       // texts made smaller to fit their rect
    int overflowing = 0;  // texts too big for their rect even at their smallest size
    bool fontsRebuilt = false;
    int draws = 0;  // GL draw calls made for the frame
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
  bool sizesMissing_ = false;        // this pass met a font size the atlas lacks
  void layOut(const std::vector<Graphic*>& graphics, const std::vector<OverlayItem>& overlay, float dt, int w, int h,
              int pictureBottom, int pictureHeight);
  void uploadGlyphs();
  // The drawing-command texture id of a texture of its own for this frame.
  void* ownId(unsigned texture);
  void submit(const ImDrawData* d, int w, int h);
  bool ready_ = false;
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned glyphs_ = 0;        // the font atlas, one channel
  std::vector<unsigned> own_;  // this frame's textures of their own
  struct Vertex {
    float x, y, u, v;
    std::uint32_t colour;
    short clip[4];  // x0, y0, x1, y1 in window pixels, y up
    float page;     // 0 glyphs, 1 UI pictures, 2 the draw's own texture
  };
  struct Run {
    unsigned first, count, own;
  };
  std::vector<Vertex> vertices_;
  std::vector<unsigned> indices_;
  std::vector<Run> runs_;
  Stats stats_;
};

}  // namespace eng
