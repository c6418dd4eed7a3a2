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

 private:
  std::map<std::string, unsigned> surfaces_;
  std::map<std::string, unsigned> sprites_;  // 0 kept for names without an icon
  std::set<std::string> reported_;
  std::map<std::string, unsigned> adopted_;
  unsigned white_ = 0;
};

}  // namespace eng
