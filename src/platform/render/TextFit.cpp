#include "platform/render/TextFit.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/FontSet.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

namespace eng {

namespace {

// Chinese, kana, full-width forms and CJK punctuation: a line may break
// before or after any of them.
bool isCjk(unsigned c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that never start a line (full stops, commas, closing brackets) and
// marks that never end one (opening brackets), as Chinese type is set.
bool noLineStart(unsigned c) {
  static const unsigned marks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01, 0xFF1F,
                                   0xFF09, 0x300D, 0x300F, 0x3011, 0x2026, 0x00B7, 0x201D, 0x2019,
                                   0xFF5E, ')',    ',',    '.',    '!',    '?',    ':',    ';'};
  for (unsigned m : marks)
    if (c == m) return true;
  return false;
}
bool noLineEnd(unsigned c) {
  static const unsigned marks[] = {0xFF08, 0x300C, 0x300E, 0x3010, 0x201C, 0x2018, '('};
  for (unsigned m : marks)
    if (c == m) return true;
  return false;
}
bool breakBetween(unsigned a, unsigned b) {
  if (b == ' ') return false;
  if (a == ' ') return true;
  if (noLineStart(b) || noLineEnd(a)) return false;
  return isCjk(a) || isCjk(b);
}

// Where the line that starts at `s` ends within `width` pixels: at the last
// place a line may break (after a space, beside a Chinese character), or
// inside a word too long for a whole line.
const char* wrapPosition(const ImFont* font, float scale, const char* s, const char* end, float width) {
  float w = 0.f;
  unsigned prev = 0;
  const char* lastBreak = nullptr;
  for (const char* q = s; q < end;) {
    unsigned int c = 0;
    const int n = std::max(1, ImTextCharFromUtf8(&c, q, end));
    if (q > s && breakBetween(prev, c)) lastBreak = q;
    const float adv = font->GetCharAdvance(static_cast<ImWchar>(c <= 0xFFFF ? c : 0xFFFD)) * scale;
    if (c != ' ' && q > s && w + adv > width) return lastBreak ? lastBreak : q;
    w += adv;
    prev = c;
    q += n;
  }
  return end;
}

// Breaks a text into lines at one size; true when they fit the box.
bool layoutAt(const FontSet& fonts, const std::string& face, const std::string& s, const TextBox& box, float px,
              TextFit& out) {
  ImFont* font = fonts.font(face, px);
  out.font = font;
  out.size = px;
  out.lines.clear();
  if (!font) return true;
  const float scale = px / font->FontSize;
  const float wrap = box.wrap ? box.width : 0.f;
  const char* p = s.c_str();
  const char* end = p + s.size();
  bool fits = true;
  while (p <= end) {
    const char* nl = std::find(p, end, '\n');
    const char* ls = p;
    do {
      const char* we = wrap > 1.f ? wrapPosition(font, scale, ls, nl, wrap) : nl;
      if (we <= ls && ls < nl) {  // one character wider than the box: take it anyway
        unsigned int ch = 0;
        we = ls + std::max(1, ImTextCharFromUtf8(&ch, ls, nl));
      }
      const char* le = we;
      while (le > ls && le[-1] == ' ') --le;
      out.lines.push_back({ls, le});
      if (font->CalcTextSizeA(px, FLT_MAX, 0.f, ls, le).x > box.width + 0.5f) fits = false;
      ls = we;
      while (ls < nl && *ls == ' ') ++ls;
    } while (ls < nl);
    if (nl >= end) break;
    p = nl + 1;
  }
  return fits && px * float(out.lines.size()) <= box.height + 0.5f;
}

}  // namespace

TextFit fitText(const FontSet& fonts, const std::string& face, const std::string& s, const TextBox& box,
                float startSize) {
  TextFit out;
  float size = std::max(1.f, startSize);
  bool fits = layoutAt(fonts, face, s, box, size, out);
  if (box.shrink) {
    const float floor = std::max(1.f, box.floor);
    while (!fits && size > floor) {
      size = std::max(floor, size * 0.92f);
      fits = layoutAt(fonts, face, s, box, size, out);
    }
  }
  out.fits = fits;
  return out;
}

const ThemeText* textStyleOf(const Theme& theme, const Text& t) {
  if (!t.style.empty()) return theme.text(t.style);
  for (const GameObject* o = t.gameObject(); o; o = o->parent()) {
    if (o != t.gameObject() && o->getComponent<Text>()) break;
    if (const auto* img = o->getComponent<Image>(); img && !img->style.empty())
      if (const ThemeButton* b = theme.button(img->style)) return theme.text(b->text);
    if (o->getComponent<Selectable>()) break;  // only the nearest control
  }
  return nullptr;
}

TextBox textBoxOf(const Text& t, std::string* face) {
  TextBox box;
  const ThemeText* style = textStyleOf(Theme::current(), t);
  const RectLayout l = t.rectTransform()->layout();
  const Vec2 sc(std::fabs(l.scale.x), std::fabs(l.scale.y));
  box.width = l.size().x * sc.x;
  box.height = l.size().y * sc.y;
  const float designSize = style ? style->size : float(t.fontSize);
  const float minSize =
      std::max(1.f, style ? std::min(style->minSize, designSize) : std::min(float(t.minFontSize), designSize));
  box.size = std::max(1.f, designSize * sc.y);
  box.floor = minSize * sc.y;
  box.wrap = t.wrap;
  box.shrink = t.shrinkToFit;
  if (face) *face = style ? style->font : std::string();
  return box;
}

}  // namespace eng
