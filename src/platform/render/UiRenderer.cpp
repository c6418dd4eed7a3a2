// UiRenderer: the retained UI drawn through the 2D drawing layer.
//
// Sections:
//   helpers          colours, tints, button states, visible canvases
//   set-up           init, release
//   drawing          nine-slice panels, focus rings, images, locks, texts,
//                    bare controls, the host's overlay
//   bookkeeping      the font texture, draw counts
#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/graphics/TextureFactory.h"
#include "platform/render/GlApi.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SliderTrack.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

namespace eng {

namespace {
ImU32 toU32(const Color& c) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(clampf(c.r, 0, 1), clampf(c.g, 0, 1), clampf(c.b, 0, 1), clampf(c.a, 0, 1)));
}

// Our screen points have y up from the bottom edge; ImGui's go down from the top.
ImVec2 im(const Vec2& p, int h) { return ImVec2(p.x, float(h) - p.y); }

// What a drawing command's texture id stands for: the glyph texture, the UI
// picture texture (its texture coordinates in texels), or a texture of its
// own (a material or a camera's picture), the frame's own_[id - kOwnIds].
constexpr intptr_t kGlyphsId = 1, kImagesId = 2, kOwnIds = 3;
ImTextureID idOf(intptr_t v) { return reinterpret_cast<ImTextureID>(v); }

// Darker while pressed, faded while not interactable: the usual button tint
// for images without a theme style.
Color tinted(const Graphic& g, Color c) {
  if (const auto* s = g.gameObject()->getComponent<Selectable>()) {
    if (!s->isInteractable()) c *= Color(0.78f, 0.78f, 0.78f, 0.5f);
    else if (s->isPressed()) c *= Color(0.78f, 0.78f, 0.78f, 1.f);
  }
  return c;
}

// The state colour of a themed button.
Color buttonColour(const ThemeButton& b, const GameObject* go, const GameObject* hovered) {
  const auto* s = go->getComponent<Selectable>();
  if (!s) return b.normal;
  if (!s->isInteractable()) return b.disabled;
  if (const auto* btn = dynamic_cast<const Button*>(s); btn && btn->locked)
    return s->isPressed() ? b.locked * Color(0.85f, 0.85f, 0.85f, 1) : b.locked;
  if (s->isPressed()) return b.pressed;
  if (hovered == go || s->hasFocus()) return b.hover;
  return b.normal;
}

// Bare controls are found through the World, not through the canvas draw order, so they need this
// check; an object under no canvas counts as hidden.
bool canvasShows(const GameObject* go) {
  const Canvas* c = Canvas::of(go);
  return c && c->isActiveAndEnabled();
}
}  // namespace

UiRenderer::~UiRenderer() { release(); }

namespace {
// One shader for everything the UI draws: glyphs (a one-channel texture:
// white in the glyph's coverage), the UI pictures and a texture of its own,
// picked by the vertex's page; each vertex carries the clip rect of its
// command (window pixels, y up), so that scroll views clip without the draw
// being cut in pieces.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aClip;
layout(location = 5) in float aPage;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
flat out vec4 vClip;
flat out float vPage;
void main() {
  vUv = aUv;
  vColour = aColour;
  vClip = aClip;
  vPage = aPage;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
const char* kUiFragment = R"(
uniform sampler2D uGlyphs;
uniform sampler2D uImages;
uniform sampler2D uOwn;
in vec2 vUv;
in vec4 vColour;
flat in vec4 vClip;
flat in float vPage;
out vec4 fragColour;
void main() {
  if (gl_FragCoord.x < vClip.x || gl_FragCoord.x > vClip.z || gl_FragCoord.y < vClip.y || gl_FragCoord.y > vClip.w)
    discard;
  vec2 dx = dFdx(vUv), dy = dFdy(vUv);
  vec4 t;
  if (vPage < 0.5) t = vec4(1.0, 1.0, 1.0, textureLod(uGlyphs, vUv, 0.0).r);
  else if (vPage < 1.5) t = textureLod(uImages, vUv, 0.0);
  else t = textureGrad(uOwn, vUv, dx, dy);
  fragColour = vColour * t;
}
)";

short clipCoord(int v) { return static_cast<short>(std::clamp(v, -32000, 32000)); }
}  // namespace

bool UiRenderer::init() {
  if (ready_) return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Draw lists longer than 16-bit indices reach go on in new commands with a
  // vertex offset, which submit() honours.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  if (!program_.build("ui", kUiVertex, kUiFragment)) {
    Log::error("UI drawing: the UI shader did not build");
    ImGui::DestroyContext();
    return false;
  }
  program_.use();
  program_.set("uGlyphs", 0);
  program_.set("uImages", 1);
  program_.set("uOwn", 2);
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_SHORT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, clip)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, page)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  fonts_.init(Theme::current().fonts);
  uploadGlyphs();
  ready_ = true;
  return true;
}

void UiRenderer::release() {
  if (!ready_) return;
  images_.release();
  if (glyphs_) {
    GlCounters::textureDeleted(glyphs_);
    glDeleteTextures(1, &glyphs_);
  }
  glyphs_ = 0;
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  ImGui::DestroyContext();
  ready_ = false;
}

ImTextureID UiRenderer::ownId(unsigned texture) {
  for (size_t i = 0; i < own_.size(); ++i)
    if (own_[i] == texture) return idOf(kOwnIds + static_cast<intptr_t>(i));
  own_.push_back(texture);
  return idOf(kOwnIds + static_cast<intptr_t>(own_.size() - 1));
}

// The glyphs as a one-channel texture; the atlas's own copies of the pixels
// are freed once it holds them (a rebuild makes them again).
void UiRenderer::uploadGlyphs() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (!atlas->TexPixelsAlpha8) return;  // nothing baked since the last upload
  unsigned char* px = nullptr;
  int w = 0, h = 0;
  atlas->GetTexDataAsAlpha8(&px, &w, &h);
  if (!glyphs_) glGenTextures(1, &glyphs_);
  glBindTexture(GL_TEXTURE_2D, glyphs_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  GlCounters::textureStored(glyphs_, w, h, 1);
  atlas->SetTexID(idOf(kGlyphsId));
  atlas->ClearTexData();
}

void UiRenderer::drawNineSlice(ImDrawList* dl, const RectTransform& rt, const ThemePanel& p, const Color& c, int h) {
  const RectLayout l = rt.layout();
  const UiImages::Region* pic = nullptr;
  if (!p.image.empty()) {
    const Runtime* run = Runtime::current();
    pic = images_.picture(run ? run->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR), p.image);
  }
  const ImU32 col = toU32(c);
  ++stats_.images;
  ++stats_.themed;
  if (!pic) {
    // No picture: a plain quad of the colour.
    const auto k = rt.screenCorners();
    dl->AddQuadFilled(im(k[3], h), im(k[2], h), im(k[1], h), im(k[0], h), col);
    return;
  }
  // Edge widths in design units (the picture's border times its scale), no
  // more than half the rect each way.
  const Vec2 size = l.size();
  float bl = p.border[0] * p.borderScale, br = p.border[1] * p.borderScale;
  float bt = p.border[2] * p.borderScale, bb = p.border[3] * p.borderScale;
  if (bl + br > size.x && bl + br > 0) {
    const float f = size.x / (bl + br);
    bl *= f;
    br *= f;
  }
  if (bt + bb > size.y && bt + bb > 0) {
    const float f = size.y / (bt + bb);
    bt *= f;
    bb *= f;
  }
  const float xs[4] = {l.min.x, l.min.x + bl, l.max.x - br, l.max.x};
  const float ys[4] = {l.max.y, l.max.y - bt, l.min.y + bb, l.min.y};  // top to bottom
  // In texels of the picture texture; row 0 of the region is the picture's top.
  const float X = float(pic->x), Y = float(pic->y), W = float(pic->w), H = float(pic->h);
  const float us[4] = {X, X + p.border[0], X + W - p.border[1], X + W};
  const float vs[4] = {Y, Y + p.border[2], Y + H - p.border[3], Y + H};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j] <= ys[j + 1]) continue;
      const ImVec2 a = im(l.toScreen({xs[i], ys[j]}), h), b = im(l.toScreen({xs[i + 1], ys[j]}), h);
      const ImVec2 cc = im(l.toScreen({xs[i + 1], ys[j + 1]}), h), d = im(l.toScreen({xs[i], ys[j + 1]}), h);
      dl->AddImageQuad(idOf(kImagesId), a, b, cc, d, ImVec2(us[i], vs[j]), ImVec2(us[i + 1], vs[j]),
                       ImVec2(us[i + 1], vs[j + 1]), ImVec2(us[i], vs[j + 1]), col);
    }
}

// The control the pad's focus is on: a white ring just outside its picture,
// edged dark, so the player sees on any button and background where A presses.
void UiRenderer::drawFocusRing(ImDrawList* dl, const Graphic& g, int h) {
  const Selectable* f = Selectable::focused();
  if (!f || f->gameObject() != g.gameObject() || !g.gameObject()->activeInHierarchy()) return;
  if (g.effectiveColor().a <= 0.f) return;
  const std::array<Vec2, 4> k = g.rectTransform()->screenCorners();
  const Vec2 mid = (k[0] + k[2]) * 0.5f;
  auto ring = [&](float out, ImU32 col, float thick) {
    ImVec2 pts[4];
    for (int i = 0; i < 4; ++i) {
      const Vec2 d = k[i] - mid;
      pts[i] = im(k[i] + Vec2(d.x < 0 ? -out : out, d.y < 0 ? -out : out), h);
    }
    dl->AddPolyline(pts, 4, col, ImDrawFlags_Closed, thick);
  };
  ring(11.f, IM_COL32(15, 20, 35, 230), 3.f);
  ring(7.f, IM_COL32(255, 255, 255, 255), 5.f);
}

void UiRenderer::drawImage(ImDrawList* dl, const Graphic& g, int h) {
  const auto& img = static_cast<const Image&>(g);
  RectTransform* rt = g.rectTransform();
  if (!img.style.empty()) {
    const Theme& theme = Theme::current();
    const Color own = g.effectiveColor();
    if (const ThemeButton* b = theme.button(img.style)) {
      const Color c = buttonColour(*b, g.gameObject(), hovered_.get()) * own;
      if (c.a > 0.f) drawNineSlice(dl, *rt, b->panel, c, h);
      const auto* btn = g.gameObject()->getComponent<Button>();
      if (btn && btn->locked && !b->lockIcon.empty()) drawLock(dl, *rt, b->lockIcon, own, h);
      return;
    }
    if (const ThemePanel* p = theme.panel(img.style)) {
      const Color c = p->color * own;
      if (c.a > 0.f) drawNineSlice(dl, *rt, *p, c, h);
      return;
    }
    if (!unknownStyles_.count(img.style) && unknownStyles_.insert(img.style).second)
      Log::error("UI: " + g.gameObject()->path() + " asks for the theme style \"" + img.style + "\", which " +
                 theme.file.string() + " does not have");
  }
  const Color c = tinted(g, g.effectiveColor());
  if (c.a <= 0.f) return;
  std::array<Vec2, 4> k = rt->screenCorners();  // bottom-left, bottom-right, top-right, top-left
  const float fill = clampf(img.fillAmount, 0.f, 1.f);
  if (fill <= 0.f) return;
  const SpriteKind kind = TextureFactory::spriteKind(img.sprite);
  const bool textured = kind == SpriteKind::Icon || kind == SpriteKind::Surface;
  if (textured && img.preserveAspect) {
    // Icons are square: the largest centred square of the rect.
    const Vec2 centre = (k[0] + k[2]) * 0.5f;
    const float wx = glm::length(k[1] - k[0]), wy = glm::length(k[3] - k[0]);
    if (wx > 0 && wy > 0) {
      const float side = std::min(wx, wy);
      const Vec2 ax = (k[1] - k[0]) / wx * (side * 0.5f), ay = (k[3] - k[0]) / wy * (side * 0.5f);
      k = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
    }
  }
  const float across = std::max(glm::length(k[1] - k[0]), glm::length(k[3] - k[0]));
  // Filled from the left edge.
  k[1] = k[0] + (k[1] - k[0]) * fill;
  k[2] = k[3] + (k[2] - k[3]) * fill;
  const ImVec2 bl = im(k[0], h), br = im(k[1], h), tr = im(k[2], h), tl = im(k[3], h);
  const ImU32 col = toU32(c);
  // Texture rows start at the bottom (v = 0).
  if (textured) {
    const UiImages::Region* r =
        kind == SpriteKind::Icon ? images_.icon(img.sprite, across) : images_.surface(img.sprite, across);
    if (r) {
      ++stats_.images;
      const float x0 = float(r->x), x1 = float(r->x) + float(r->w) * fill, y0 = float(r->y), y1 = float(r->y + r->h);
      dl->AddImageQuad(idOf(kImagesId), tl, tr, br, bl, ImVec2(x0, y1), ImVec2(x1, y1), ImVec2(x1, y0), ImVec2(x0, y0),
                       col);
      return;
    }
  }
  unsigned tex = 0;
  if (kind == SpriteKind::Icon) tex = textures_.sprite(img.sprite);  // one that no longer fits the picture texture
  else if (kind == SpriteKind::Surface) tex = textures_.surface(img.sprite);  // a camera's picture, a large one
  ++stats_.images;
  if (tex) {
    dl->AddImageQuad(ownId(tex), tl, tr, br, bl, ImVec2(0, 1), ImVec2(fill, 1), ImVec2(fill, 0), ImVec2(0, 0), col);
    return;
  }
  const bool upright = std::fabs(tl.y - tr.y) < 0.01f && std::fabs(tl.x - bl.x) < 0.01f;
  if (kind == SpriteKind::Panel && upright) {
    const float w = br.x - bl.x, hh = bl.y - tl.y;
    const float round = std::min(12.f, 0.25f * std::min(std::fabs(w), std::fabs(hh)));
    const ImVec2 a(std::min(tl.x, br.x), std::min(tl.y, br.y)), b(std::max(tl.x, br.x), std::max(tl.y, br.y));
    dl->AddRectFilled(a, b, col, round);
    return;
  }
  dl->AddQuadFilled(tl, tr, br, bl, col);
}

void UiRenderer::drawLock(ImDrawList* dl, const RectTransform& rt, const std::string& icon, const Color& own, int h) {
  // A square badge in the top-right corner, a third of the button's height.
  const RectLayout l = rt.layout();
  const Vec2 size = l.size();
  const float side = std::min(size.x, size.y) * 0.42f;
  const Vec2 c(l.max.x - side * 0.55f, l.max.y - side * 0.55f);
  const Vec2 a(c.x - side * 0.5f, c.y - side * 0.5f), b(c.x + side * 0.5f, c.y + side * 0.5f);
  const ImU32 col = toU32(Color(1, 1, 1, 1) * Color(1, 1, 1, own.a));
  const ImVec2 tl = im(l.toScreen({a.x, b.y}), h), tr = im(l.toScreen(b), h), br = im(l.toScreen({b.x, a.y}), h),
               bl = im(l.toScreen(a), h);
  const float across = side * std::max(std::fabs(l.scale.x), std::fabs(l.scale.y));
  if (const UiImages::Region* r = images_.icon(icon, across)) {
    const float x0 = float(r->x), x1 = float(r->x + r->w), y0 = float(r->y), y1 = float(r->y + r->h);
    dl->AddImageQuad(idOf(kImagesId), tl, tr, br, bl, ImVec2(x0, y1), ImVec2(x1, y1), ImVec2(x1, y0), ImVec2(x0, y0),
                     col);
    return;
  }
  if (const unsigned tex = textures_.sprite(icon))
    dl->AddImageQuad(ownId(tex), tl, tr, br, bl, ImVec2(0, 1), ImVec2(1, 1), ImVec2(1, 0), ImVec2(0, 0), col);
}

void UiRenderer::drawText(ImDrawList* dl, const Graphic& g, int h) {
  const auto& t = static_cast<const Text&>(g);
  if (t.text.empty()) return;
  const std::string shown = t.shown();
  if (shown.empty()) return;
  RectTransform* rt = g.rectTransform();
  const ThemeText* style = textStyleOf(Theme::current(), t);
  Color c = g.effectiveColor();
  if (style) c *= style->color;
  if (c.a <= 0.f) return;
  // Laid out in the rect's own unturned frame, in pixels, then turned with it.
  const RectLayout l = rt->layout();
  const Vec2 sc(std::fabs(l.scale.x), std::fabs(l.scale.y));
  std::string faceName;
  const TextBox box = textBoxOf(t, &faceName);
  const float boxW = box.width, boxH = box.height;
  const TextAnchor alignment = style && style->hasAlignment ? style->alignment : t.alignment;
  float size = box.size;
  // The size a text shrinks to is kept while the text, its rect and its look
  // stay the same, so a shrunk label costs one layout a frame.
  FitKey key{shown, faceName, size, boxW, boxH, t.wrap, box.floor};
  auto cached = fits_.find(&t);
  TextFit fit;
  if (t.shrinkToFit && cached != fits_.end() && cached->second.key == key) {
    if (cached->second.size < size) ++stats_.shrunk;
    TextBox fixed = box;
    fixed.shrink = false;
    fit = fitText(fonts_, faceName, shown, fixed, cached->second.size);
    fit.fits = cached->second.fits;
  } else {
    fit = fitText(fonts_, faceName, shown, box, size);
    if (fit.size < size) ++stats_.shrunk;
    if (t.shrinkToFit) {
      if (fits_.size() > 4096) fits_.clear();
      fits_[&t] = {key, fit.size, fit.fits};
    }
  }
  // Drawn once its size is baked: the frame is laid out again after the rebuild.
  if (!fonts_.wantSizes(faceName, fit.size, fit.size)) {
    sizesMissing_ = true;
    return;
  }
  if (!fit.fits) ++stats_.overflowing;
  size = fit.size;
  ImFont* font = fit.font;
  if (!font) return;
  const auto& lines = fit.lines;
  const float lineH = size;
  const float total = lineH * float(lines.size());
  const int a = static_cast<int>(alignment);
  const int row = a / 3, colA = a % 3;  // 0 upper / left, 1 middle / centre, 2 lower / right
  // The rect's top-left corner at (0, 0), y down, in pixels.
  float y = row == 0 ? 0.f : row == 1 ? (boxH - total) * 0.5f : boxH - total;
  const ImU32 col = toU32(c);
  const int first = dl->VtxBuffer.Size;
  const bool upright = std::fabs(l.angle) < 0.01f && l.scale.x > 0 && l.scale.y > 0;
  const Vec2 topLeft = l.toScreen({l.min.x, l.max.y});
  const ImVec2 origin = upright ? im(topLeft, h) : ImVec2(0, 0);
  for (const TextFit::Line& ln : lines) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0.f, ln.b, ln.e).x;
    const float x = colA == 0 ? 0.f : colA == 1 ? (boxW - w) * 0.5f : boxW - w;
    if (ln.e > ln.b)
      dl->AddText(font, size, ImVec2(std::floor(origin.x + x + 0.5f), std::floor(origin.y + y + 0.5f)), col, ln.b,
                  ln.e);
    y += lineH;
  }
  if (!upright) {
    // Turn (and mirror) the glyphs with the rect: each vertex from the box frame to the screen.
    for (int i = first; i < dl->VtxBuffer.Size; ++i) {
      ImDrawVert& v = dl->VtxBuffer[i];
      const Vec2 local(l.min.x + v.pos.x / std::max(sc.x, 1e-6f), l.max.y - v.pos.y / std::max(sc.y, 1e-6f));
      v.pos = im(l.toScreen(local), h);
    }
  }
  ++stats_.texts;
}

// Gives a look to sliders and scrollbars that have no graphics of their own. The bar lambda paints
// the track, then the part between from and to, both shares of the track's length, and for sliders
// a knob at to.
void UiRenderer::drawBareControls(ImDrawList* dl, int h) {
  auto bar = [&](const Selectable& s, const RectTransform& rt, SliderDirection dir, float from, float to, bool knob) {
    const Color fade(1, 1, 1, CanvasGroup::alphaFor(s.gameObject()) * (s.isInteractable() ? 1.f : 0.5f));
    const std::array<Vec2, 4> k = rt.screenCorners();
    const SliderTrack tr = SliderTrack::of(rt, dir);
    // Corners along the track: start edge and end edge.
    Vec2 a0 = k[0], a1 = k[3], b0 = k[1], b1 = k[2];  // left edge, right edge
    // A vertical track starts at the bottom edge and ends at the top one, so the a pair becomes
    // the bottom corners and the b pair the top ones.
    if (tr.vertical) {
      a0 = k[0];
      a1 = k[1];
      b0 = k[3];
      b1 = k[2];
    }
    // Swapping the two ends is all that a reversed direction needs, since everything below
    // measures from the a pair.
    if (tr.reversed) {
      std::swap(a0, b0);
      std::swap(a1, b1);
    }
    auto quad = [&](float t0, float t1, const Color& c) {
      const Vec2 p0 = a0 + (b0 - a0) * t0, p1 = a0 + (b0 - a0) * t1;
      const Vec2 q0 = a1 + (b1 - a1) * t0, q1 = a1 + (b1 - a1) * t1;
      dl->AddQuadFilled(im(q0, h), im(q1, h), im(p1, h), im(p0, h), toU32(c * fade));
    };
    quad(0, 1, Color(0.15f, 0.15f, 0.18f, 0.85f));
    quad(from, to, Color(0.35f, 0.75f, 0.95f, 1.f));
    if (knob) {
      const Vec2 centre = ((a0 + a1) * 0.5f) + ((b0 + b1) * 0.5f - (a0 + a1) * 0.5f) * to;
      // The knob is a little wider than the track: a thickness of 20 gives radius 12, and a thin
      // track still gets 4 pixels.
      const float r = 0.5f * std::min(glm::length(a1 - a0), glm::length(b0 - a0)) * 1.2f;
      dl->AddCircleFilled(im(centre, h), std::max(4.f, r), toU32(Color(0.95f, 0.95f, 0.95f, 1.f) * fade), 24);
    }
    ++stats_.controls;
  };
  for (Slider* s : World::findObjectsOfType<Slider>()) {
    // A slider with a handle, a fill or a graphic on its own object is left to those parts.
    if (!s->enabled() || s->handleRect || s->fillRect || s->gameObject()->getComponent<Graphic>()) continue;
    RectTransform* rt = s->rectTransform();
    if (!rt || !canvasShows(s->gameObject())) continue;
    bar(*s, *rt, s->direction, 0.f, s->normalizedValue(), true);
  }
  for (Scrollbar* s : World::findObjectsOfType<Scrollbar>()) {
    if (!s->enabled() || s->handleRect || s->gameObject()->getComponent<Graphic>()) continue;
    RectTransform* rt = s->rectTransform();
    if (!rt || !canvasShows(s->gameObject())) continue;
    const float size = clampf(s->size, 0.f, 1.f);
    // The value moves the bar only within the free part of the track: value 0.5 and size 0.2 cover
    // 0.4 to 0.6, and value 1 ends exactly at the track's end.
    const float start = clampf(s->value, 0.f, 1.f) * (1.f - size);
    bar(*s, *rt, s->direction, start, start + size, false);
  }
}

void UiRenderer::drawOverlay(ImDrawList* dl, const std::vector<OverlayItem>& items, int h) {
  std::vector<const OverlayItem*> order;
  for (const OverlayItem& i : items) order.push_back(&i);
  std::stable_sort(order.begin(), order.end(),
                   [](const OverlayItem* a, const OverlayItem* b) { return a->layer < b->layer; });
  for (const OverlayItem* i : order) {
    if (i->kind == OverlayItem::Rect) {
      dl->AddRectFilled(ImVec2(i->x, float(h) - (i->y + i->h)), ImVec2(i->x + i->w, float(h) - i->y), toU32(i->color));
    } else if (!i->text.empty()) {
      const float size = std::max(1.f, i->size);
      if (!fonts_.wantSizes("", size, size)) sizesMissing_ = true;
      dl->AddText(fonts_.font(size), size, ImVec2(i->x, float(h) - i->y), toU32(i->color), i->text.c_str());
    }
    ++stats_.overlay;
  }
}

void UiRenderer::render(int w, int h, const std::vector<OverlayItem>& overlay, float dt, int pictureBottom,
                        int pictureHeight) {
  stats_ = Stats{};
  if (!ready_ || w <= 0 || h <= 0) return;
  own_.clear();
  images_.beginFrame();
  const std::vector<Graphic*> graphics = Canvas::graphicsInDrawOrder();
  // The control under the mouse shows its hover look.
  hovered_.reset();
  if (EventSystem* es = EventSystem::current()) {
    Vec2 m;
    if (es->mousePosition(m)) hovered_ = EventSystem::handlerFor(es->raycast(m), PointerEventType::PointerClick);
  }
  // Every character about to be drawn must be in the font atlas first.
  for (Graphic* g : graphics)
    if (auto* t = dynamic_cast<Text*>(g)) fonts_.require(t->shown());
  for (const OverlayItem& i : overlay)
    if (i.kind == OverlayItem::Text) fonts_.require(i.text);
  if (fonts_.rebuildIfNeeded()) {
    uploadGlyphs();
    stats_.fontsRebuilt = true;
  }
  layOut(graphics, overlay, dt, w, h, pictureBottom, pictureHeight);
  if (sizesMissing_ && fonts_.rebuildIfNeeded()) {
    // Texts in sizes the atlas lacked were left out: the atlas has them now.
    uploadGlyphs();
    stats_ = Stats{};
    stats_.fontsRebuilt = true;
    own_.clear();
    layOut(graphics, overlay, dt, w, h, pictureBottom, pictureHeight);
  }
  submit(ImGui::GetDrawData(), w, h);
}

// One pass of the frame's drawing commands into ImGui's draw lists.
void UiRenderer::layOut(const std::vector<Graphic*>& graphics, const std::vector<OverlayItem>& overlay, float dt, int w,
                        int h, int pictureBottom, int pictureHeight) {
  sizesMissing_ = false;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(w), float(h));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = dt > 0 ? dt : 1.f / 60.f;
  ImGui::NewFrame();
  // Our y counts up from the picture's bottom edge; ImGui's down from the window's top.
  const int fh = h - pictureBottom;
  const int ph = pictureHeight < 0 ? fh : pictureHeight;
  const ImVec2 pictureMin{0.f, float(fh - ph)}, pictureMax{float(w), float(fh)};
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  ImDrawList* front = ImGui::GetForegroundDrawList();
  dl->PushClipRect(pictureMin, pictureMax, false);
  front->PushClipRect(pictureMin, pictureMax, false);
  // An opaque overlay rect over the whole picture (a full-screen ad) hides
  // the screen's UI: none of it would show.
  const bool covered = std::any_of(overlay.begin(), overlay.end(), [&](const OverlayItem& i) {
    return i.kind == OverlayItem::Rect && i.color.a >= 1.f && i.x <= 0.f && i.y <= 0.f && i.x + i.w >= float(w) &&
           i.y + i.h >= float(ph);
  });
  for (Graphic* g : covered ? std::vector<Graphic*>{} : graphics) {
    if (!g->rectTransform()) continue;
    // Inside a scroll view's viewport: only what the viewport shows.
    std::array<float, 4> clip{};
    const bool clipped = RectMask2D::clipBox(g->gameObject(), clip);
    if (clipped) {
      if (clip[2] <= clip[0] || clip[3] <= clip[1]) continue;
      dl->PushClipRect(ImVec2(clip[0], float(fh) - clip[3]), ImVec2(clip[2], float(fh) - clip[1]), true);
    }
    if (dynamic_cast<Image*>(g)) {
      drawImage(dl, *g, fh);
      drawFocusRing(dl, *g, fh);
    } else if (dynamic_cast<Text*>(g)) {
      drawText(dl, *g, fh);
    }
    if (clipped) dl->PopClipRect();
  }
  if (!covered) drawBareControls(dl, fh);
  drawOverlay(front, overlay, fh);
  front->PopClipRect();
  dl->PopClipRect();
  ImGui::Render();
}

// The frame's drawing commands as one vertex stream: each command's vertices
// with its clip rect and texture page, cut into draws only where a texture of
// its own changes; in the order drawn, so what is on top stays on top.
void UiRenderer::submit(const ImDrawData* d, int w, int h) {
  if (!d) return;
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  const float iw = 1.f / float(images_.width()), ih = 1.f / float(images_.height());
  for (int n = 0; n < d->CmdListsCount; ++n) {
    const ImDrawList* list = d->CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      // The clip rect in window pixels, y up, cut as a scissor box would be.
      const float x0 = cmd.ClipRect.x - d->DisplayPos.x, y0 = cmd.ClipRect.y - d->DisplayPos.y;
      const float x1 = cmd.ClipRect.z - d->DisplayPos.x, y1 = cmd.ClipRect.w - d->DisplayPos.y;
      if (x1 <= x0 || y1 <= y0) continue;
      const int sx = int(x0), sy = int(float(h) - y1), sw = int(x1 - x0), sh = int(y1 - y0);
      const short clip[4] = {clipCoord(sx), clipCoord(sy), clipCoord(sx + sw), clipCoord(sy + sh)};
      const intptr_t id = reinterpret_cast<intptr_t>(cmd.TextureId);
      float page = 0.f, us = 1.f, vs = 1.f;
      unsigned own = 0;
      if (id == kImagesId) {
        page = 1.f;
        us = iw;
        vs = ih;
      } else if (id >= kOwnIds && size_t(id - kOwnIds) < own_.size()) {
        page = 2.f;
        own = own_[size_t(id - kOwnIds)];
      }
      const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
      unsigned lo = UINT32_MAX, hi = 0;
      for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        lo = std::min<unsigned>(lo, idx[i]);
        hi = std::max<unsigned>(hi, idx[i]);
      }
      const unsigned base = static_cast<unsigned>(vertices_.size());
      for (unsigned v = lo; v <= hi; ++v) {
        const ImDrawVert& src = list->VtxBuffer[static_cast<int>(cmd.VtxOffset + v)];
        Vertex out{src.pos.x, src.pos.y, src.uv.x * us, src.uv.y * vs, src.col, {clip[0], clip[1], clip[2], clip[3]},
                   page};
        vertices_.push_back(out);
      }
      if (runs_.empty() || (own && runs_.back().own && runs_.back().own != own))
        runs_.push_back({static_cast<unsigned>(indices_.size()), 0, own});
      if (own) runs_.back().own = own;
      for (unsigned i = 0; i < cmd.ElemCount; ++i) indices_.push_back(base + idx[i] - lo);
      runs_.back().count += cmd.ElemCount;
    }
  }
  if (runs_.empty()) return;

  // The GL state the UI needs, and back afterwards.
  GLint lastProgram = 0, lastVao = 0, lastArray = 0, lastActive = 0, lastTex[3] = {0, 0, 0};
  GLint lastViewport[4];
  glGetIntegerv(GL_CURRENT_PROGRAM, &lastProgram);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &lastVao);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &lastArray);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &lastActive);
  for (int u = 0; u < 3; ++u) {
    glActiveTexture(GLenum(GL_TEXTURE0 + u));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTex[u]);
  }
  glGetIntegerv(GL_VIEWPORT, lastViewport);
  GLint srcRgb = 0, dstRgb = 0, srcA = 0, dstA = 0, eqRgb = 0, eqA = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcA);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &dstA);
  glGetIntegerv(GL_BLEND_EQUATION_RGB, &eqRgb);
  glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eqA);
  const GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE), depth = glIsEnabled(GL_DEPTH_TEST),
                  stencil = glIsEnabled(GL_STENCIL_TEST), scissor = glIsEnabled(GL_SCISSOR_TEST);

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  program_.use();
  program_.set("uScreen", Vec2(float(w), float(h)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphs_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, images_.texture());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(unsigned)), indices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE2);
  for (const Run& r : runs_) {
    glBindTexture(GL_TEXTURE_2D, r.own);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(unsigned)));
    GlCounters::drawUi(r.count / 3);
    ++stats_.draws;
  }

  glBindVertexArray(static_cast<GLuint>(lastVao));
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(lastArray));
  for (int u = 0; u < 3; ++u) {
    glActiveTexture(GLenum(GL_TEXTURE0 + u));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTex[u]));
  }
  glActiveTexture(static_cast<GLenum>(lastActive));
  glUseProgram(static_cast<GLuint>(lastProgram));
  glBlendEquationSeparate(static_cast<GLenum>(eqRgb), static_cast<GLenum>(eqA));
  glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), static_cast<GLenum>(srcA),
                      static_cast<GLenum>(dstA));
  const auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
  restore(GL_BLEND, blend);
  restore(GL_CULL_FACE, cull);
  restore(GL_DEPTH_TEST, depth);
  restore(GL_STENCIL_TEST, stencil);
  restore(GL_SCISSOR_TEST, scissor);
  glViewport(lastViewport[0], lastViewport[1], lastViewport[2], lastViewport[3]);
}

}  // namespace eng
