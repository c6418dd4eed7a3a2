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
#include "platform/render/TextureCache.h"
#include "platform/ui/Canvas.h"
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

// Darker while pressed, faded while not interactable: the usual button tint.
Color tinted(const Graphic& g, Color c) {
  if (const auto* s = g.gameObject()->getComponent<Selectable>()) {
    if (!s->isInteractable()) c *= Color(0.78f, 0.78f, 0.78f, 0.5f);
    else if (s->isPressed()) c *= Color(0.78f, 0.78f, 0.78f, 1.f);
  }
  return c;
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
  fonts_.init();
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::error("UI drawing: the GL backend did not start");
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

void UiRenderer::release() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
}

void UiRenderer::drawImage(ImDrawList* dl, const Graphic& g, int h) {
  const auto& img = static_cast<const Image&>(g);
  RectTransform* rt = g.rectTransform();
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

void UiRenderer::drawText(ImDrawList* dl, const Graphic& g, int h) {
  const auto& t = static_cast<const Text&>(g);
  if (t.text.empty()) return;
  RectTransform* rt = g.rectTransform();
  const Color c = g.effectiveColor();
  if (c.a <= 0.f) return;
  const std::array<Vec2, 4> k = rt->screenCorners();
  float x0 = FLT_MAX, x1 = -FLT_MAX, y0 = FLT_MAX, y1 = -FLT_MAX;  // ImGui coordinates
  for (const Vec2& p : k) {
    const ImVec2 q = im(p, h);
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  const float size = std::max(1.f, float(t.fontSize) * std::fabs(rt->screenScale().y));
  ImFont* font = fonts_.font(size);
  const float scale = size / font->FontSize;
  const float wrap = x1 - x0;
  const char* s = t.text.c_str();
  const char* end = s + t.text.size();
  struct Line {
    const char* b;
    const char* e;
  };
  std::vector<Line> lines;
  while (s <= end) {
    const char* nl = std::find(s, end, '\n');
    const char* ls = s;
    do {
      const char* we = wrap > 1.f ? font->CalcWordWrapPositionA(scale, ls, nl, wrap) : nl;
      if (we <= ls && ls < nl) {  // one character wider than the rect: take it anyway
        unsigned int ch = 0;
        we = ls + std::max(1, ImTextCharFromUtf8(&ch, ls, nl));
      }
      const char* le = we;
      while (le > ls && le[-1] == ' ') --le;
      lines.push_back({ls, le});
      ls = we;
      while (ls < nl && *ls == ' ') ++ls;
    } while (ls < nl);
    if (nl >= end) break;
    s = nl + 1;
  }
  const float lineH = size;
  const float total = lineH * float(lines.size());
  const int a = static_cast<int>(t.alignment);
  const int row = a / 3, colA = a % 3;  // 0 upper / left, 1 middle / centre, 2 lower / right
  float y = row == 0 ? y0 : row == 1 ? (y0 + y1 - total) * 0.5f : y1 - total;
  const ImU32 col = toU32(c);
  for (const Line& l : lines) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0.f, l.b, l.e).x;
    const float x = colA == 0 ? x0 : colA == 1 ? (x0 + x1 - w) * 0.5f : x1 - w;
    if (l.e > l.b) dl->AddText(font, size, ImVec2(std::floor(x + 0.5f), std::floor(y + 0.5f)), col, l.b, l.e);
    y += lineH;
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

void UiRenderer::render(int w, int h, const std::vector<OverlayItem>& overlay, float dt) {
  stats_ = Stats{};
  if (!ready_ || w <= 0 || h <= 0) return;
  const std::vector<Graphic*> graphics = Canvas::graphicsInDrawOrder();
  // Every character about to be drawn must be in the font atlas first.
  for (Graphic* g : graphics)
    if (auto* t = dynamic_cast<Text*>(g)) fonts_.require(t->text);
  for (const OverlayItem& i : overlay)
    if (i.kind == OverlayItem::Text) fonts_.require(i.text);
  if (fonts_.rebuildIfNeeded()) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    stats_.fontsRebuilt = true;
  }

  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(w), float(h));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = dt > 0 ? dt : 1.f / 60.f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  for (Graphic* g : graphics) {
    if (!g->rectTransform()) continue;
    // Inside a scroll view's viewport: only what the viewport shows.
    std::array<float, 4> clip{};
    const bool clipped = RectMask2D::clipBox(g->gameObject(), clip);
    if (clipped) {
      if (clip[2] <= clip[0] || clip[3] <= clip[1]) continue;
      dl->PushClipRect(ImVec2(clip[0], float(h) - clip[3]), ImVec2(clip[2], float(h) - clip[1]), true);
    }
    if (dynamic_cast<Image*>(g)) drawImage(dl, *g, h);
    else if (dynamic_cast<Text*>(g)) drawText(dl, *g, h);
    if (clipped) dl->PopClipRect();
  }
  drawBareControls(dl, h);
  drawOverlay(ImGui::GetForegroundDrawList(), overlay, h);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace eng
