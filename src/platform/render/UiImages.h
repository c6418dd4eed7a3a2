// UiImages: one RGBA texture holding every small picture the UI draws, so
// that a screen of buttons, panels, icons and HUD plates goes out in one draw
// call: the theme's pictures (PNG files under the asset folder, such as
// theme/panel.png) as they are; the icons of UI sprites ("circle", "wheel",
// "lock", ...) and the game's own pictures that images name as their sprite
// ("hudRim", a bus paint, ...) halved as often as their place on screen
// allows (which keeps them smooth without mipmaps), each size made on first
// use. Each picture is packed on shelves with a 2-pixel border of its own edge
// pixels, so that filtering at its edge never reaches a neighbour. The
// texture is 1024 x 512, made when the first picture comes, and holds the
// pictures only on the GL side; when a picture no longer fits, the caller
// draws it from a texture of its own for that frame and the next frame packs
// afresh only what it draws. A file that
// cannot be read gives one error line and no region (the UI then draws a
// plain quad). Owned by the UiRenderer; GL context current.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct TextureImage;

class UiImages {
 public:
  // Where a picture sits in the texture, in texels.
  struct Region {
    int x = 0, y = 0, w = 0, h = 0;
  };
  static constexpr int kWidth = 1024, kHeight = 512;
  static constexpr int kLargestSurface = 512;  // larger ones keep their own texture

  UiImages() = default;
  ~UiImages();
  UiImages(const UiImages&) = delete;
  UiImages& operator=(const UiImages&) = delete;

  // The region of a theme picture under `assetDir`; nullptr when it cannot be
  // read or no longer fits. Row 0 of the region is the picture's top row.
  const Region* picture(const std::filesystem::path& assetDir, const std::string& file);
  // The region of a sprite's icon for a place `pixels` across; nullptr when
  // the name has no icon or it no longer fits. Row 0 is the icon's bottom row.
  const Region* icon(const std::string& name, float pixels);
  // The same for a picture the game makes under that name (TextureFactory);
  // nullptr for names it does not know, a camera's picture, or one larger
  // than kLargestSurface at the size drawn.
  const Region* surface(const std::string& name, float pixels);
  // A frame starts: after a frame that found the texture full, it is emptied.
  void beginFrame();
  // 0 until the first picture is packed.
  unsigned texture() const { return texture_; }
  int width() const { return kWidth; }
  int height() const { return kHeight; }
  size_t pictures() const { return regions_.size(); }
  // Deletes the texture and forgets every picture (GL context current).
  void release();

 private:
  // A free place for a w x h picture (with its border), or false when full.
  bool place(int w, int h, Region& out);
  const Region* scaled(const std::string& base, float pixels, int largest,
                       const std::function<bool(TextureImage&)>& make);
  // Sends rgba (w x h, rows in order) to the texture with its border.
  void put(const Region& r, const unsigned char* rgba);
  std::map<std::string, Region> regions_;  // by key: "file:<path>" or "icon:<name>:<size>"
  std::map<std::string, bool> missing_;    // keys without a region: true for good, false until the texture is emptied
  std::map<std::string, int> fullWidth_;   // the full width of each scaled picture made
  bool full_ = false;
  unsigned long frame_ = 0, emptiedAt_ = 0;
  struct Shelf {
    int y, h, x;
  };
  std::vector<Shelf> shelves_;
  unsigned texture_ = 0;
};

}  // namespace eng
