// TextureCache: the GL textures of the game's named pictures, made on first
// use from TextureFactory and kept for the run: surface textures (repeating,
// mipmapped) for materials and icon textures for UI sprites. Owned by the
// WindowFrontEnd and shared by the scene and UI renderers; GL context current.
#pragma once
#include <map>
#include <set>
#include <string>

namespace eng {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for a material's texture name; "" gives plain white. An
  // unknown name gets the checker board and one information line.
  unsigned surface(const std::string& name);
  // The icon for a UI sprite name; 0 when the name has no icon.
  unsigned sprite(const std::string& name);
  unsigned white();
  // A texture made elsewhere (a camera's render target) under a surface
  // name; the cache shows it but never deletes it. 0 forgets it.
  void adopt(const std::string& name, unsigned texture);
  size_t size() const { return surfaces_.size() + sprites_.size(); }
  void release();
  // A new frame is drawn: what it asks for counts as on screen.
  void beginFrame() { ++frame_; }
  // Surface textures are made this many times halved (0: at the size they
  // are made; at most 2, never below 32 texels a side), for a quality level
  // that draws its 3D view at a fraction of the screen. A change drops the
  // surface textures made at the old size; they are made again as asked for.
  void setReduction(int halvings);
  int reduction() const { return reduction_; }
  // Deletes the textures neither the frame being drawn nor the one before it
  // used (they are made again from their names when asked for); the number
  // dropped and their bytes.
  size_t dropUnused(long long* bytes = nullptr);

 private:
  struct Entry {
    unsigned texture = 0;
    unsigned long used = 0;  // the frame that last asked for it
  };
  size_t dropFrom(std::map<std::string, Entry>& m, long long& bytes);
  std::map<std::string, Entry> surfaces_;
  std::map<std::string, Entry> sprites_;  // 0 kept for names without an icon
  unsigned long frame_ = 1;
  std::set<std::string> reported_;
  std::map<std::string, unsigned> adopted_;
  unsigned white_ = 0;
  int reduction_ = 0;
};

}  // namespace eng
