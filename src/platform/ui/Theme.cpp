/*
 * Reads a theme file into named tables and hands out looks from one cached theme. load() fills the
 * tables in dependency order, since entries are checked against those already read, and throws at
 * the first bad entry; current() catches that and keeps a default-constructed theme instead. A
 * reference from current(), and pointers looked up through it, reach into the cache, so they end
 * when reset() or a changed asset folder drops it.
 */
#include "platform/ui/Theme.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace eng {

namespace {

// The cache: dir is the asset folder the theme was read for, and a null theme makes the next
// current() load.
struct Loaded {
  std::filesystem::path dir;
  std::unique_ptr<Theme> theme;
};
Loaded& loaded() {
  static Loaded l;
  return l;
}

// Being noreturn lets colourOf and sizeOf end in a call to it without a return value.
[[noreturn]] void fail(const Theme& t, const std::string& where, const std::string& what) {
  throw std::runtime_error("theme " + t.file.string() + ": " + where + ": " + what);
}

Color colourOf(const Theme& t, const Json& j, const std::string& where) {
  if (j.is_string()) {
    auto it = t.palette.find(j.get<std::string>());
    if (it == t.palette.end()) fail(t, where, "no colour \"" + j.get<std::string>() + "\" in the palette");
    return it->second;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so [0.2, 0.4, 0.6] is opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) fail(t, where, "colour parts must be numbers, got " + j.dump());
      c[i] = j[i].get<float>();
    }
    return Color(c[0], c[1], c[2], c[3]);
  }
  fail(t, where, "expected a palette name or [r, g, b, a], got " + j.dump());
}

float sizeOf(const Theme& t, const Json& j, const std::string& where) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    auto it = t.sizes.find(j.get<std::string>());
    if (it == t.sizes.end()) fail(t, where, "no size \"" + j.get<std::string>() + "\"");
    return it->second;
  }
  fail(t, where, "expected a size name or a number, got " + j.dump());
}

const Json& objectAt(const Theme& t, const Json& j, const std::string& where) {
  if (!j.is_object()) fail(t, where, "expected an object");
  return j;
}

ThemePanel panelOf(const Theme& t, const Json& j, const std::string& where) {
  ThemePanel p;
  objectAt(t, j, where);
  if (j.contains("image")) {
    if (!j["image"].is_string()) fail(t, where + ".image", "expected a file name");
    p.image = j["image"].get<std::string>();
    // Refuses a name with ".." anywhere in it, even a..b.png, and one starting with a slash, as
    // names are relative to the asset folder.
    if (p.image.find("..") != std::string::npos || (!p.image.empty() && p.image[0] == '/'))
      fail(t, where + ".image", "must be a file under the asset folder");
  }
  if (j.contains("border")) {
    const Json& b = j["border"];
    if (b.is_number()) {
      // One number serves all four edges; in the array form each edge may also be a size name.
      for (float& v : p.border) v = b.get<float>();
    } else if (b.is_array() && b.size() == 4) {
      for (size_t i = 0; i < 4; ++i) p.border[i] = sizeOf(t, b[i], where + ".border");
    } else {
      fail(t, where + ".border", "expected a number or [left, right, top, bottom]");
    }
  }
  if (j.contains("borderScale")) p.borderScale = sizeOf(t, j["borderScale"], where + ".borderScale");
  if (j.contains("color")) p.color = colourOf(t, j["color"], where + ".color");
  return p;
}
}  // namespace

Theme Theme::load(const std::filesystem::path& path) {
  Theme t;
  // Set first, because fail() puts the file name in its message.
  t.file = path;
  std::ifstream in(path);
  if (!in) fail(t, "file", "cannot be read");
  Json j;
  try {
    j = Json::parse(in);
  } catch (const std::exception& e) {
    fail(t, "file", std::string("not valid JSON: ") + e.what());
  }
  objectAt(t, j, "top level");
  if (j.contains("fonts"))
    for (auto& [k, v] : objectAt(t, j["fonts"], "fonts").items()) {
      if (!v.is_string()) fail(t, "fonts." + k, "expected a font file");
      t.fonts[k] = v.get<std::string>();
    }
  if (j.contains("sizes"))
    for (auto& [k, v] : objectAt(t, j["sizes"], "sizes").items()) {
      if (!v.is_number() || v.get<float>() <= 0) fail(t, "sizes." + k, "expected a size above 0");
      t.sizes[k] = v.get<float>();
    }
  // The map is filled while it is being looked up, so an entry can name another palette colour
  // only when that one was read before it.
  if (j.contains("palette"))
    for (auto& [k, v] : objectAt(t, j["palette"], "palette").items()) t.palette[k] = colourOf(t, v, "palette." + k);
  if (j.contains("texts"))
    for (auto& [k, v] : objectAt(t, j["texts"], "texts").items()) {
      const std::string w = "texts." + k;
      objectAt(t, v, w);
      ThemeText s;
      if (v.contains("font")) {
        // The name must be in the fonts table, which is why fonts are read before texts.
        if (!v["font"].is_string() || !t.fonts.count(v["font"].get<std::string>()))
          fail(t, w + ".font", "expected one of the theme's fonts");
        s.font = v["font"].get<std::string>();
      }
      if (v.contains("size")) s.size = sizeOf(t, v["size"], w + ".size");
      if (v.contains("minSize")) s.minSize = sizeOf(t, v["minSize"], w + ".minSize");
      if (v.contains("color")) s.color = colourOf(t, v["color"], w + ".color");
      if (v.contains("alignment")) {
        try {
          // The error thrown here knows nothing of the theme, so it is caught and thrown again
          // with the file and entry added.
          textAnchorFromJson(v["alignment"], s.alignment);
        } catch (const std::exception& e) {
          fail(t, w + ".alignment", e.what());
        }
        // Tells a written MiddleCenter from the default one.
        s.hasAlignment = true;
      }
      t.texts[k] = s;
    }
  if (j.contains("panels"))
    for (auto& [k, v] : objectAt(t, j["panels"], "panels").items()) t.panels[k] = panelOf(t, v, "panels." + k);
  if (j.contains("buttons"))
    for (auto& [k, v] : objectAt(t, j["buttons"], "buttons").items()) {
      const std::string w = "buttons." + k;
      ThemeButton b;
      b.panel = panelOf(t, v, w);
      // Later keys override earlier ones: the panel colour serves normal and hover, "normal"
      // replaces both, and "hover" replaces its own. With just "normal" given, hovering shows no
      // change of tint.
      b.normal = b.hover = b.panel.color;
      if (v.contains("normal")) b.normal = b.hover = colourOf(t, v["normal"], w + ".normal");
      if (v.contains("hover")) b.hover = colourOf(t, v["hover"], w + ".hover");
      if (v.contains("pressed")) b.pressed = colourOf(t, v["pressed"], w + ".pressed");
      if (v.contains("disabled")) b.disabled = colourOf(t, v["disabled"], w + ".disabled");
      if (v.contains("locked")) b.locked = colourOf(t, v["locked"], w + ".locked");
      if (v.contains("lockIcon")) {
        if (!v["lockIcon"].is_string()) fail(t, w + ".lockIcon", "expected a sprite name");
        b.lockIcon = v["lockIcon"].get<std::string>();
      }
      if (v.contains("text")) {
        // Text styles are read before buttons so that this check can find them.
        if (!v["text"].is_string() || !t.texts.count(v["text"].get<std::string>()))
          fail(t, w + ".text", "expected one of the theme's text styles");
        b.text = v["text"].get<std::string>();
      }
      t.buttons[k] = b;
    }
  return t;
}

const Theme& Theme::current() {
  Loaded& l = loaded();
  const Runtime* rt = Runtime::current();
  const std::filesystem::path dir = rt ? rt->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR);
  // Just the latest folder is kept: going to another folder and back reads the first one's file
  // again.
  if (!l.theme || l.dir != dir) {
    l.dir = dir;
    // A default theme is stored before loading. If load() throws, nothing has been assigned, so
    // the tables stay empty and lookups give null; and being stored, it is not loaded and reported
    // again on the next call for the same folder.
    l.theme = std::make_unique<Theme>();
    try {
      *l.theme = load(dir / "theme" / "theme.json");
    } catch (const std::exception& e) {
      Log::error(std::string(e.what()) + "; using the built-in look");
      l.theme->file = dir / "theme" / "theme.json";
    }
  }
  return *l.theme;
}

void Theme::reset() { loaded().theme.reset(); }

// Null means the name is unknown. Map entries do not move, so the pointer holds while the entry
// exists.
const ThemeText* Theme::text(const std::string& n) const {
  auto it = texts.find(n);
  return it == texts.end() ? nullptr : &it->second;
}
const ThemePanel* Theme::panel(const std::string& n) const {
  auto it = panels.find(n);
  return it == panels.end() ? nullptr : &it->second;
}
const ThemeButton* Theme::button(const std::string& n) const {
  auto it = buttons.find(n);
  return it == buttons.end() ? nullptr : &it->second;
}
std::string Theme::fontFile(const std::string& face) const {
  auto it = fonts.find(face);
  return it == fonts.end() ? std::string() : it->second;
}

}  // namespace eng
