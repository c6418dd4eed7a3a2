// TextureFactory: makes the game's pictures from their names, so no image files
// are needed. Textures for surfaces ("road", "asphalt", "grass", "parking",
// "sidewalk", "building", ...; the game adds its own, such as the bus paint
// schemes, with define(); a name nobody knows gets a grey checker board) and
// icons for UI sprites ("circle", "wheel", "arrow_left", "lock", "coin", ...;
// white shapes whose alpha is their coverage, tinted by the image colour).
// Pure CPU work on the caller's thread; the renderer uploads what it gets and
// keeps it, so each name is made once per run.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct TextureImage {
  int width = 0, height = 0;
  // RGBA, 8 bits each; row 0 is the bottom row (texture v = 0).
  std::vector<uint8_t> rgba;
  bool known = false;  // false: the fallback picture for an unknown name

  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// How the UI draws an image's sprite: a plain rectangle of its colour, an
// icon, a rounded panel (buttons, panels, backgrounds), or a surface texture.
enum class SpriteKind { Plain, Icon, Panel, Surface };

class TextureFactory {
 public:
  // The surface texture for this name (case does not matter; names that
  // contain a known word, such as "grass2" or "Road_main", get that word's
  // texture). Unknown names get the checker board with known = false.
  static TextureImage texture(const std::string& name);
  static bool isKnownTexture(const std::string& name);
  // The surface textures it makes by their own names, the game's first.
  static std::vector<std::string> textureNames();

  // A surface texture the game makes itself, under exactly this name (any
  // letter case), ahead of the factory's own; defining a name again replaces
  // its maker. Thread-safe; define before the texture is first drawn.
  static void define(const std::string& name, std::function<TextureImage()> make);
  // A size x size picture filled from f(u, v, x, y): the colour (0..1 each) at
  // the pixel (x, y), whose centre is at (u, v) in 0..1; fully opaque.
  static TextureImage fill(int size, const std::function<Vec3(float u, float v, int x, int y)>& f);

  // An icon for a UI sprite name; false when the name has no icon (the UI then
  // draws a plain rectangle of the image's colour).
  static bool sprite(const std::string& name, TextureImage& out);
  // An icon when the name has one ("btnPause": pause), else a panel when it
  // names one ("GreenButton", "panelBg"), else a surface texture it names
  // exactly ("road", or a name the game defined), else plain.
  static SpriteKind spriteKind(const std::string& name);
};

}  // namespace eng
