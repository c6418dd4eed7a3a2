/*
 * Turns names into GL textures, made on first request and then kept by name. Surfaces repeat and
 * may be reduced in size, while sprites are clamped at their edges and keep full size; both get
 * their pixels from TextureFactory and pass through upload(). Each lookup of a kept entry stamps
 * it with the current frame, which is how dropUnused() tells what may go. Adopted textures belong
 * to whoever handed them in and are not deleted here. The GL context must be current for anything
 * that makes or deletes a texture, the destructor included.
 */
#include "platform/render/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/graphics/TextureFactory.h"
#include "platform/render/GlApi.h"

namespace eng {

namespace {
// The next smaller level of a mipmap chain: each texel the mean of the 2x2
// block above it (the last row or column repeated for odd sizes). Made here
// rather than by glGenerateMipmap, which a software driver turns into a
// shader compiled on the first texture of the run.
std::vector<unsigned char> halve(const std::vector<unsigned char>& src, int w, int h, int& nw, int& nh) {
  nw = std::max(1, w / 2);
  nh = std::max(1, h / 2);
  std::vector<unsigned char> dst(size_t(nw) * size_t(nh) * 4);
  for (int y = 0; y < nh; ++y) {
    // The clamp matters when a side is 1: both rows are then row 0, rather than one past the end.
    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const unsigned char* a = &src[(size_t(y0) * size_t(w) + size_t(x0)) * 4];
      const unsigned char* b = &src[(size_t(y0) * size_t(w) + size_t(x1)) * 4];
      const unsigned char* c = &src[(size_t(y1) * size_t(w) + size_t(x0)) * 4];
      const unsigned char* d = &src[(size_t(y1) * size_t(w) + size_t(x1)) * 4];
      unsigned char* o = &dst[(size_t(y) * size_t(nw) + size_t(x)) * 4];
      // Adding 2 rounds to the nearest value instead of down: 10, 10, 11, 11 sum to 42 and give
      // 11.
      for (int k = 0; k < 4; ++k) o[k] = static_cast<unsigned char>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
    }
  }
  return dst;
}

// The picture halved `times` times, each side kept at 32 texels or more.
TextureImage reduced(const TextureImage& img, int times) {
  TextureImage out = img;
  // Both sides must be at least 64 before a step: 128x64 becomes 64x32 and stops there, even when
  // two halvings were asked for.
  for (int i = 0; i < times && out.width >= 64 && out.height >= 64; ++i) {
    // halve() reads width * height * 4 bytes, so a picture with fewer is left as it is.
    if (out.rgba.size() < size_t(out.width) * size_t(out.height) * 4) break;
    int nw = 0, nh = 0;
    out.rgba = halve(out.rgba, out.width, out.height, nw, nh);
    out.width = nw;
    out.height = nh;
  }
  return out;
}

GLuint upload(const TextureImage& img, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  if (img.width > 0 && img.height > 0 && img.rgba.size() >= size_t(img.width) * size_t(img.height) * 4) {
    std::vector<unsigned char> level;
    const std::vector<unsigned char>* above = &img.rgba;
    int w = img.width, h = img.height;
    // Runs down to 1x1, as 8x2, 4x1, 2x1, 1x1, because the mipmap filter set below needs a
    // complete chain.
    for (GLint l = 1; w > 1 || h > 1; ++l) {
      int nw = 0, nh = 0;
      // From the second round on, above points at level itself; this works because halve() fills a
      // new vector before level is replaced.
      level = halve(*above, w, h, nw, nh);
      glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
      w = nw;
      h = nh;
      above = &level;
    }
  } else {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  GlCounters::textureStored(t, img.width, img.height, 4, true);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}
}  // namespace

TextureCache::~TextureCache() { release(); }

unsigned TextureCache::white() {
  if (!white_) {
    TextureImage img;
    img.width = img.height = 1;
    img.rgba = {255, 255, 255, 255};
    white_ = upload(img, true);
  }
  return white_;
}

void TextureCache::adopt(const std::string& name, unsigned texture) {
  if (texture) adopted_[name] = texture;
  else adopted_.erase(name);
}

unsigned TextureCache::surface(const std::string& name) {
  if (name.empty()) return white();
  // Adopted names come first, so they hide a made texture of the same name.
  if (auto a = adopted_.find(name); a != adopted_.end()) return a->second;
  // The 0 is not stored, so the picture is found as soon as it is adopted.
  if (name.rfind("target:", 0) == 0) return 0;  // a camera's picture not drawn yet
  auto it = surfaces_.find(name);
  if (it != surfaces_.end()) {
    it->second.used = frame_;
    return it->second.texture;
  }
  TextureImage img = TextureFactory::texture(name);
  // insert() succeeds once per name, so a texture dropped and made again is not reported twice.
  if (!img.known && reported_.insert(name).second)
    Log::info("texture \"" + name + "\" is not one the game makes; drawn as a checker board");
  const unsigned t = upload(reduction_ > 0 ? reduced(img, reduction_) : img, true);
  surfaces_.emplace(name, Entry{t, frame_});
  return t;
}

unsigned TextureCache::sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) {
    it->second.used = frame_;
    return it->second.texture;
  }
  TextureImage img;
  unsigned t = 0;
  if (!name.empty() && TextureFactory::sprite(name, img)) t = upload(img, false);
  // A failed sprite is stored as 0 too, which saves asking the factory again while the entry
  // lives.
  sprites_.emplace(name, Entry{t, frame_});
  return t;
}

size_t TextureCache::dropFrom(std::map<std::string, Entry>& m, long long& bytes) {
  size_t n = 0;
  for (auto it = m.begin(); it != m.end();) {
    // Entries used in this frame or the one before stay: at frame 10, one last used in 9 is kept
    // and one from 8 goes.
    if (it->second.used + 1 >= frame_) {
      ++it;
      continue;
    }
    if (GLuint t = it->second.texture) {
      // The size is not kept in the entry, so the bytes freed are read as the fall in the
      // counter's total.
      const long long before = GlCounters::textureBytes();
      GlCounters::textureDeleted(t);
      bytes += before - GlCounters::textureBytes();
      glDeleteTextures(1, &t);
      ++n;
    }
    it = m.erase(it);
  }
  return n;
}

void TextureCache::setReduction(int halvings) {
  halvings = std::clamp(halvings, 0, 2);
  if (halvings == reduction_) return;
  reduction_ = halvings;
  // Surfaces hold pixels of the old size, so all go and surface() makes them anew when next asked.
  // Texture ids handed out earlier are dead after this; look them up by name again.
  for (auto& [_, e] : surfaces_) {
    GLuint t = e.texture;
    GlCounters::textureDeleted(t);
    glDeleteTextures(1, &t);
  }
  surfaces_.clear();
}

size_t TextureCache::dropUnused(long long* bytes) {
  long long b = 0;
  const size_t n = dropFrom(surfaces_, b) + dropFrom(sprites_, b);
  if (bytes) *bytes = b;
  return n;
}

void TextureCache::release() {
  for (auto& [_, e] : surfaces_) {
    GLuint t = e.texture;
    GlCounters::textureDeleted(t);
    glDeleteTextures(1, &t);
  }
  for (auto& [_, e] : sprites_)
    if (GLuint t = e.texture) {
      GlCounters::textureDeleted(t);
      glDeleteTextures(1, &t);
    }
  surfaces_.clear();
  sprites_.clear();
  adopted_.clear();
  if (white_) {
    GlCounters::textureDeleted(white_);
    glDeleteTextures(1, &white_);
  }
  // With the maps empty and this at 0, a second release(), such as the destructor's, finds nothing
  // to delete, and white() can build its texture again.
  white_ = 0;
}

}  // namespace eng
