#include "platform/render/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/graphics/TextureFactory.h"
#include "platform/render/GlApi.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextureCache.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Theme.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SliderTrack.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {
ImU32 toU32(const Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(clampf(c.r, 0, 1), clampf(c.g, 0, 1), clampf(c.b, 0, 1), clampf(c.a, 0, 1)));
}

// Our screen points have y up from the bottom edge; ImGui's go down from the top.
ImVec2 im(const Vec2& p, int h) { return ImVec2(p.x, float(h) - p.y); }

ImTextureID texId(unsigned t) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)); }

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
  if (const auto* btn = dynamic_cast<const Button*>(s); btn && btn->locked) return s->isPressed() ? b.locked * Color(0.85f, 0.85f, 0.85f, 1) : b.locked;
  if (s->isPressed()) return b.pressed;
  if (hovered == go || s->hasFocus()) return b.hover;
  return b.normal;
}

bool canvasShows(const GameObject* go) {
  const Canvas* c = Canvas::of(go);
  return c && c->isActiveAndEnabled();
}
}  // namespace

UiRenderer::~UiRenderer() { release(); }

bool UiRenderer::init() {
  if (ready_) return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  fonts_.init(Theme::current().fonts);
  // The drawer's shaders in the context's own GLSL: "#version 300 es" on OpenGL ES.
  if (!ImGui_ImplOpenGL3_Init(GlApi::uiShaderVersion())) {
    Log::error("UI drawing: the GL backend did not start");
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

void UiRenderer::release() {
  if (!ready_) return;
  images_.release();
  if (fontTexture_) GlCounters::textureDeleted(fontTexture_);
  fontTexture_ = 0;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
}

void UiRenderer::drawNineSlice(ImDrawList* dl, const RectTransform& rt, const ThemePanel& p, const Color& c, int h) {
  const RectLayout l = rt.layout();
  const UiImages::Picture* pic = nullptr;
  if (!p.image.empty()) {
    const Runtime* run = Runtime::current();
    pic = &images_.get(run ? run->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR), p.image);
  }
  const ImU32 col = toU32(c);
  ++stats_.images;
  ++stats_.themed;
  if (!pic || !pic->texture || pic->width <= 0 || pic->height <= 0) {
    // No picture: a rounded rectangle (or a plain quad when turned).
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
  const float W = float(pic->width), H = float(pic->height);
  const float us[4] = {0, p.border[0] / W, 1 - p.border[1] / W, 1};
  const float vs[4] = {0, p.border[2] / H, 1 - p.border[3] / H, 1};  // v = 0 at the picture's top
  const ImTextureID tex = texId(pic->texture);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j] <= ys[j + 1]) continue;
      const ImVec2 a = im(l.toScreen({xs[i], ys[j]}), h), b = im(l.toScreen({xs[i + 1], ys[j]}), h);
      const ImVec2 cc = im(l.toScreen({xs[i + 1], ys[j + 1]}), h), d = im(l.toScreen({xs[i], ys[j + 1]}), h);
      dl->AddImageQuad(tex, a, b, cc, d, ImVec2(us[i], vs[j]), ImVec2(us[i + 1], vs[j]), ImVec2(us[i + 1], vs[j + 1]),
                       ImVec2(us[i], vs[j + 1]), col);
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
  unsigned tex = 0;
  if (kind == SpriteKind::Icon) tex = textures_.sprite(img.sprite);
  else if (kind == SpriteKind::Surface) tex = textures_.surface(img.sprite);
  if (tex && img.preserveAspect) {
    // Icons are square: the largest centred square of the rect.
    const Vec2 centre = (k[0] + k[2]) * 0.5f;
    const float wx = glm::length(k[1] - k[0]), wy = glm::length(k[3] - k[0]);
    if (wx > 0 && wy > 0) {
      const float side = std::min(wx, wy);
      const Vec2 ax = (k[1] - k[0]) / wx * (side * 0.5f), ay = (k[3] - k[0]) / wy * (side * 0.5f);
      k = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
    }
  }
  // Filled from the left edge.
  k[1] = k[0] + (k[1] - k[0]) * fill;
  k[2] = k[3] + (k[2] - k[3]) * fill;
  const ImVec2 bl = im(k[0], h), br = im(k[1], h), tr = im(k[2], h), tl = im(k[3], h);
  const ImU32 col = toU32(c);
  ++stats_.images;
  if (tex) {
    // Texture rows start at the bottom (v = 0).
    dl->AddImageQuad(texId(tex), tl, tr, br, bl, ImVec2(0, 1), ImVec2(fill, 1), ImVec2(fill, 0), ImVec2(0, 0), col);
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
  const unsigned tex = textures_.sprite(icon);
  if (!tex) return;
  // A square badge in the top-right corner, a third of the button's height.
  const RectLayout l = rt.layout();
  const Vec2 size = l.size();
  const float side = std::min(size.x, size.y) * 0.42f;
  const Vec2 c(l.max.x - side * 0.55f, l.max.y - side * 0.55f);
  const Vec2 a(c.x - side * 0.5f, c.y - side * 0.5f), b(c.x + side * 0.5f, c.y + side * 0.5f);
  const ImU32 col = toU32(Color(1, 1, 1, 1) * Color(1, 1, 1, own.a));
  dl->AddImageQuad(texId(tex), im(l.toScreen({a.x, b.y}), h), im(l.toScreen(b), h), im(l.toScreen({b.x, a.y}), h),
                   im(l.toScreen(a), h), ImVec2(0, 1), ImVec2(1, 1), ImVec2(1, 0), ImVec2(0, 0), col);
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
      dl->AddText(font, size, ImVec2(std::floor(origin.x + x + 0.5f), std::floor(origin.y + y + 0.5f)), col, ln.b, ln.e);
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

void UiRenderer::drawBareControls(ImDrawList* dl, int h) {
  auto bar = [&](const Selectable& s, const RectTransform& rt, SliderDirection dir, float from, float to, bool knob) {
    const Color fade(1, 1, 1, CanvasGroup::alphaFor(s.gameObject()) * (s.isInteractable() ? 1.f : 0.5f));
    const std::array<Vec2, 4> k = rt.screenCorners();
    const SliderTrack tr = SliderTrack::of(rt, dir);
    // Corners along the track: start edge and end edge.
    Vec2 a0 = k[0], a1 = k[3], b0 = k[1], b1 = k[2];  // left edge, right edge
    if (tr.vertical) {
      a0 = k[0];
      a1 = k[1];
      b0 = k[3];
      b1 = k[2];
    }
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
      const float r = 0.5f * std::min(glm::length(a1 - a0), glm::length(b0 - a0)) * 1.2f;
      dl->AddCircleFilled(im(centre, h), std::max(4.f, r), toU32(Color(0.95f, 0.95f, 0.95f, 1.f) * fade), 24);
    }
    ++stats_.controls;
  };
  for (Slider* s : World::findObjectsOfType<Slider>()) {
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
    const float start = clampf(s->value, 0.f, 1.f) * (1.f - size);
    bar(*s, *rt, s->direction, start, start + size, false);
  }
}

void UiRenderer::drawOverlay(ImDrawList* dl, const std::vector<OverlayItem>& items, int h) {
  std::vector<const OverlayItem*> order;
  for (const OverlayItem& i : items) order.push_back(&i);
  std::stable_sort(order.begin(), order.end(), [](const OverlayItem* a, const OverlayItem* b) { return a->layer < b->layer; });
  for (const OverlayItem* i : order) {
    if (i->kind == OverlayItem::Rect) {
      dl->AddRectFilled(ImVec2(i->x, float(h) - (i->y + i->h)), ImVec2(i->x + i->w, float(h) - i->y), toU32(i->color));
    } else if (!i->text.empty()) {
      const float size = std::max(1.f, i->size);
      dl->AddText(fonts_.font(size), size, ImVec2(i->x, float(h) - i->y), toU32(i->color), i->text.c_str());
    }
    ++stats_.overlay;
  }
}

void UiRenderer::render(int w, int h, const std::vector<OverlayItem>& overlay, float dt, int pictureBottom,
                        int pictureHeight) {
  stats_ = Stats{};
  if (!ready_ || w <= 0 || h <= 0) return;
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
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    trackFontTexture();
    stats_.fontsRebuilt = true;
  }

  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(w), float(h));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = dt > 0 ? dt : 1.f / 60.f;
  ImGui_ImplOpenGL3_NewFrame();  // makes the drawer's GL objects and the atlas texture the first time
  trackFontTexture();
  ImGui::NewFrame();
  // Our y counts up from the picture's bottom edge; ImGui's down from the window's top.
  const int fh = h - pictureBottom;
  const int ph = pictureHeight < 0 ? fh : pictureHeight;
  const ImVec2 pictureMin{0.f, float(fh - ph)}, pictureMax{float(w), float(fh)};
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  ImDrawList* front = ImGui::GetForegroundDrawList();
  dl->PushClipRect(pictureMin, pictureMax, false);
  front->PushClipRect(pictureMin, pictureMax, false);
  for (Graphic* g : graphics) {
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
  drawBareControls(dl, fh);
  drawOverlay(front, overlay, fh);
  front->PopClipRect();
  dl->PopClipRect();
  ImGui::Render();
  countDraws();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiRenderer::trackFontTexture() {
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  const auto id = static_cast<unsigned>(reinterpret_cast<intptr_t>(atlas->TexID));
  if (id == fontTexture_) return;
  if (fontTexture_) GlCounters::textureDeleted(fontTexture_);
  fontTexture_ = id;
  // The GL drawer uploads the atlas as 32-bit RGBA.
  if (id) GlCounters::textureStored(id, atlas->TexWidth, atlas->TexHeight, 4);
}

// One GL draw call for every command the drawer will draw: the same commands
// it skips (callbacks, empty ones, those clipped away entirely) are skipped here.
void UiRenderer::countDraws() {
  const ImDrawData* d = ImGui::GetDrawData();
  if (!d) return;
  for (int n = 0; n < d->CmdListsCount; ++n) {
    const ImDrawList* list = d->CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const float x0 = (cmd.ClipRect.x - d->DisplayPos.x) * d->FramebufferScale.x;
      const float y0 = (cmd.ClipRect.y - d->DisplayPos.y) * d->FramebufferScale.y;
      const float x1 = (cmd.ClipRect.z - d->DisplayPos.x) * d->FramebufferScale.x;
      const float y1 = (cmd.ClipRect.w - d->DisplayPos.y) * d->FramebufferScale.y;
      if (x1 <= x0 || y1 <= y0) continue;
      GlCounters::drawUi(cmd.ElemCount / 3);
    }
  }
}

}  // namespace eng
