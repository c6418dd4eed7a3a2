// Theme: the one look every screen shares, read from assets/theme/theme.json:
//   fonts    font faces by name ("body", "title") -> TrueType files
//   sizes    text sizes by name ("small", "body", "large", "title", "huge")
//   palette  colours by name; anywhere a colour is asked for, a palette name
//            or [r, g, b, a] may stand
//   panels   9-slice panel looks: image (under assets/), border (pixels of
//            the image kept unstretched at each edge), borderScale (design
//            units per image pixel), color
//   buttons  a panel look plus the tint of each state: normal, hover,
//            pressed, disabled, and locked (a locked button still clicks,
//            and shows the lock icon `lockIcon`); `text` names the text
//            style of its label
//   texts    text looks: font, size, color, optional alignment, and
//            minSize (how far the text may shrink to fit its rect)
// Screens say what they hold, the theme says how it looks: an Image with
// `style` "dialog" or "primary" takes that panel or button look; a Text with
// `style` "title" takes that text look. The object's own colour tints it.
//
// Loaded once per asset folder on first use (Theme::current()); a missing or
// broken file gives one error line and the built-in look. Read by the UI
// renderer; headless code may ask it too (no drawing here).
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace eng {

struct ThemeText {
  std::string font = "body";
  float size = 24;
  Color color{1, 1, 1, 1};
  bool hasAlignment = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float minSize = 10;
};

struct ThemePanel {
  std::string image;               // under assets/, e.g. "theme/panel.png"; empty: a rounded rectangle
  float border[4] = {0, 0, 0, 0};  // left, right, top, bottom in image pixels
  float borderScale = 1;
  Color color{1, 1, 1, 1};
};

struct ThemeButton {
  ThemePanel panel;
  Color normal{1, 1, 1, 1}, hover{1, 1, 1, 1}, pressed{0.8f, 0.8f, 0.8f, 1}, disabled{0.6f, 0.6f, 0.6f, 0.5f},
      locked{0.5f, 0.5f, 0.55f, 1};
  std::string lockIcon = "lock";
  std::string text = "button";
};

class Theme {
 public:
  std::map<std::string, std::string> fonts;  // name -> file
  std::map<std::string, float> sizes;
  std::map<std::string, Color> palette;
  std::map<std::string, ThemePanel> panels;
  std::map<std::string, ThemeButton> buttons;
  std::map<std::string, ThemeText> texts;
  std::filesystem::path file;

  // The theme of the running game's asset folder.
  static const Theme& current();
  // Reads a theme file; throws std::runtime_error naming the file and the entry.
  static Theme load(const std::filesystem::path& file);
  // Forgets the loaded theme (tests, a changed asset folder).
  static void reset();

  const ThemeText* text(const std::string& name) const;
  const ThemePanel* panel(const std::string& name) const;
  const ThemeButton* button(const std::string& name) const;
  // The font file of a face ("" when unknown).
  std::string fontFile(const std::string& face) const;
};

}  // namespace eng
