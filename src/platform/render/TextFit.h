// TextFit: how a text sits in its box: the lines it breaks into at the rect's
// width (at spaces, and between any two characters of Chinese, which has no
// spaces) and the size it shrinks to when it does not fit, down to its floor.
// The UI renderer draws what this says, and the screen tests ask it whether
// a text overflows its box. Needs a FontSet built (an ImGui context, no GL).
#pragma once
#include <string>
#include <vector>

struct ImFont;

namespace eng {

class FontSet;
class Text;
class Theme;
struct ThemeText;

struct TextFit {
  struct Line {
    const char* b;
    const char* e;
  };
  float size = 0;  // pixels
  ImFont* font = nullptr;
  std::vector<Line> lines;  // into the laid-out string
  bool fits = false;        // false: too big for the box even at the floor size
};

struct TextBox {
  float width = 0, height = 0;  // pixels
  float size = 24, floor = 10;  // pixels: the text's own size and the smallest it may shrink to
  bool wrap = true, shrink = true;
};

// Lays out `s` (kept alive by the caller) in the box at `startSize` (shrinking
// from there when the box allows it).
TextFit fitText(const FontSet& fonts, const std::string& face, const std::string& s, const TextBox& box,
                float startSize);

// The text look of a label: its own style, else that of the button it sits on.
const ThemeText* textStyleOf(const Theme& theme, const Text& t);

// The box and sizes of a UI text as drawn now (its rect, its style or own
// size, the canvas scale), and the face it draws with.
TextBox textBoxOf(const Text& t, std::string* face);

}  // namespace eng
