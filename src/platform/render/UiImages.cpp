#include "platform/render/UiImages.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <functional>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/graphics/TextureFactory.h"
#include "platform/render/GlApi.h"

namespace eng {

namespace {
constexpr int kBorder = 2;  // edge pixels repeated around each picture

// Half the size each way: each texel the mean of the 2x2 block above it.
std::vector<unsigned char> halve(const std::vector<unsigned char>& src, int w, int h) {
  const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  std::vector<unsigned char> dst(size_t(nw) * size_t(nh) * 4);
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x)
      for (int k = 0; k < 4; ++k) {
        const auto at = [&](int xx, int yy) {
          return int(src[(size_t(std::min(yy, h - 1)) * size_t(w) + size_t(std::min(xx, w - 1))) * 4 + size_t(k)]);
        };
        dst[(size_t(y) * size_t(nw) + size_t(x)) * 4 + size_t(k)] = static_cast<unsigned char>(
            (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) / 4);
      }
  return dst;
}
}  // namespace

UiImages::~UiImages() { release(); }

bool UiImages::place(int w, int h, Region& out) {
  const int sw = w + 2 * kBorder, sh = h + 2 * kBorder;
  if (sw > kWidth || sh > kHeight) return false;
  // The lowest shelf tall enough with room left, else a new one.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_)
    if (s.h >= sh && s.x + sw <= kWidth && (!best || s.h < best->h)) best = &s;
  if (!best) {
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().h;
    if (top + sh > kHeight) return false;
    shelves_.push_back({top, sh, 0});
    best = &shelves_.back();
  }
  out = {best->x + kBorder, best->y + kBorder, w, h};
  best->x += sw;
  return true;
}

void UiImages::put(const Region& r, const unsigned char* rgba) {
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GlCounters::textureStored(texture_, kWidth, kHeight, 4);
  }
  // The picture with its border, straight to the texture: nothing kept here.
  const int bw = r.w + 2 * kBorder, bh = r.h + 2 * kBorder;
  std::vector<unsigned char> block(size_t(bw) * size_t(bh) * 4);
  for (int y = 0; y < bh; ++y) {
    const int sy = std::clamp(y - kBorder, 0, r.h - 1);
    for (int x = 0; x < bw; ++x) {
      const int sx = std::clamp(x - kBorder, 0, r.w - 1);
      std::memcpy(&block[(size_t(y) * size_t(bw) + size_t(x)) * 4], &rgba[(size_t(sy) * size_t(r.w) + size_t(sx)) * 4],
                  4);
    }
  }
  GLint last = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &last);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, r.x - kBorder, r.y - kBorder, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(last));
}

const UiImages::Region* UiImages::picture(const std::filesystem::path& assetDir, const std::string& file) {
  const std::string path = (assetDir / file).string();
  const std::string key = "file:" + path;
  if (auto it = regions_.find(key); it != regions_.end()) return &it->second;
  if (missing_.count(key)) return nullptr;
  int w = 0, h = 0, n = 0;
  // Rows as stored (top first).
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!px) {
    Log::error("UI picture " + path + " could not be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    missing_[key] = true;  // for good
    return nullptr;
  }
  Region r;
  const bool fits = w > 0 && h > 0 && place(w, h, r);
  if (fits) put(r, px);
  stbi_image_free(px);
  if (!fits) {
    full_ = true;
    missing_[key] = false;  // until the texture is emptied
    return nullptr;
  }
  return &regions_.emplace(key, r).first->second;
}

const UiImages::Region* UiImages::scaled(const std::string& base, float pixels, int largest,
                                         const std::function<bool(TextureImage&)>& make) {
  if (missing_.count(base)) return nullptr;
  // The picture halved until the next halving would be smaller than its place
  // on screen: the version drawn, made on first use.
  auto halvings = [&](int w) {
    int n = 0;
    while (w / 2 >= std::max(1.f, pixels) && w / 2 >= 8) {
      w /= 2;
      ++n;
    }
    return n;
  };
  // Which version is wanted depends only on the full size, known after the
  // first make; the sizes already made are looked up by their width.
  if (auto f = fullWidth_.find(base); f != fullWidth_.end()) {
    const int n = halvings(f->second);
    if (auto it = regions_.find(base + ":" + std::to_string(n)); it != regions_.end()) return &it->second;
  }
  TextureImage img;
  if (!make(img) || img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * size_t(img.height) * 4) {
    missing_[base] = true;
    return nullptr;
  }
  fullWidth_[base] = img.width;
  const int n = halvings(img.width);
  std::vector<unsigned char> level = std::move(img.rgba);
  int w = img.width, h = img.height;
  for (int i = 0; i < n; ++i) {
    level = halve(level, w, h);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  Region r;
  if (std::max(w, h) > largest || !place(w, h, r)) {
    if (std::max(w, h) > largest) missing_[base] = true;  // drawn from its own texture
    else {
      full_ = true;
      missing_[base] = false;  // until the texture is emptied
    }
    return nullptr;
  }
  put(r, level.data());
  return &regions_.emplace(base + ":" + std::to_string(n), r).first->second;
}

const UiImages::Region* UiImages::icon(const std::string& name, float pixels) {
  if (name.empty()) return nullptr;
  return scaled("icon:" + name, pixels, kWidth, [&](TextureImage& img) { return TextureFactory::sprite(name, img); });
}

const UiImages::Region* UiImages::surface(const std::string& name, float pixels) {
  if (name.empty() || name.rfind("target:", 0) == 0) return nullptr;
  return scaled("surface:" + name, pixels, kLargestSurface, [&](TextureImage& img) {
    img = TextureFactory::texture(name);
    return img.known;
  });
}

void UiImages::beginFrame() {
  ++frame_;
  // Not more often than every few seconds, should one screen hold more than fits.
  if (!full_ || (emptiedAt_ && frame_ - emptiedAt_ < 300)) return;
  emptiedAt_ = frame_;
  // Full: the pictures of earlier screens make way; what this frame draws
  // is packed again.
  full_ = false;
  regions_.clear();
  fullWidth_.clear();
  for (auto it = missing_.begin(); it != missing_.end();) it = it->second ? std::next(it) : missing_.erase(it);
  shelves_.clear();
}

void UiImages::release() {
  if (texture_) {
    GlCounters::textureDeleted(texture_);
    glDeleteTextures(1, &texture_);
  }
  texture_ = 0;
  regions_.clear();
  missing_.clear();
  fullWidth_.clear();
  full_ = false;
  shelves_.clear();
}

}  // namespace eng
