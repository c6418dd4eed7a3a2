#include "platform/render/UiImages.h"

#include <epoxy/gl.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"

namespace eng {

const UiImages::Picture& UiImages::get(const std::filesystem::path& assetDir, const std::string& file) {
  const std::string path = (assetDir / file).string();
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  Picture p;
  int n = 0;
  // Rows as stored (top first): texture v = 0 is the picture's top edge.
  unsigned char* px = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
  if (!px) {
    Log::error("UI picture " + path + " could not be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    p = Picture{};
  } else {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    GlCounters::textureStored(t, p.width, p.height, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    stbi_image_free(px);
    p.texture = t;
  }
  return pictures_.emplace(path, p).first->second;
}

void UiImages::release() {
  for (auto& [k, p] : pictures_)
    if (p.texture) {
      GLuint t = p.texture;
      GlCounters::textureDeleted(t);
      glDeleteTextures(1, &t);
    }
  pictures_.clear();
}

}  // namespace eng
