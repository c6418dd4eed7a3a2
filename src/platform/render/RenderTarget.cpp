// Camera pictures: a camera with a target texture (a top-down map camera, a
// mirror) draws into a square texture of its own instead of the screen, after
// the screen's cameras, the pictures taking turns (one a frame, each at least
// every other frame); the texture is handed to the texture
// cache under the target's name, so a UI image with that sprite, or a surface
// whose material has it as its texture, shows it.
#include <epoxy/gl.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextureCache.h"

namespace eng {

namespace {

void freeCameraTarget(unsigned& fbo, unsigned& color, unsigned& depth) {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) {
    GlCounters::textureDeleted(color);
    glDeleteTextures(1, &color);
  }
  if (depth) glDeleteRenderbuffers(1, &depth);
  fbo = color = depth = 0;
}

}  // namespace

void SceneRenderer::releaseTargets() {
  for (auto& [name, t] : cameraTargets_) {
    textures_.adopt(name, 0);
    freeCameraTarget(t.fbo, t.color, t.depth);
  }
  cameraTargets_.clear();
}

void SceneRenderer::drawTargets(const std::vector<MeshRenderer*>& items, const QualityProfile& q) {
  static std::set<std::string> reported;
  // A picture is small and seen small: no shadows or fog, coarse round
  // shapes, and fewer pixels at the lower quality levels.
  QualityProfile pq = q;
  pq.shadows = false;
  pq.fog = false;
  pq.roundSegments = std::min(q.roundSegments, 8);
  std::vector<std::pair<Camera*, CameraTarget*>> ready;
  for (Camera* cam : Camera::drawOrder()) {
    const std::string& name = cam->targetTexture;
    if (name.empty()) continue;
    if (!Camera::isTargetName(name)) {
      if (reported.insert(name).second)
        Log::error("Camera: target texture \"" + name + "\" must start with \"target:\"; the camera draws nothing");
      continue;
    }
    // At most 1024 pixels a side, as every texture of the game: a map or a
    // mirror is seen a few hundred pixels wide.
    const int size =
        std::clamp(static_cast<int>(static_cast<float>(cam->targetSize) * std::min(1.f, q.resolutionScale)), 16, 1024);
    CameraTarget& t = cameraTargets_[name];
    if (t.size != size || !t.fbo) {
      freeCameraTarget(t.fbo, t.color, t.depth);
      glGenTextures(1, &t.color);
      glBindTexture(GL_TEXTURE_2D, t.color);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      GlCounters::textureStored(t.color, size, size, 4, true);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindTexture(GL_TEXTURE_2D, 0);
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size, size);
      glGenFramebuffers(1, &t.fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("Camera: the picture \"" + name + "\" could not be made");
        freeCameraTarget(t.fbo, t.color, t.depth);
        cameraTargets_.erase(name);
        continue;
      }
      t.size = size;
      t.frames = 0;
      textures_.adopt(name, t.color);
    }
    ready.push_back({cam, &t});
  }
  // A map or a mirror moves slowly: the pictures take turns, one a frame
  // (each at least every other frame), so a frame never pays for two; a new
  // one draws in its first two frames.
  const size_t cycle = std::max<size_t>(2, ready.size());
  const size_t turn = static_cast<size_t>(targetTurn_++ % static_cast<long>(cycle));
  for (size_t i = 0; i < ready.size(); ++i) {
    Camera* cam = ready[i].first;
    CameraTarget& t = *ready[i].second;
    if (++t.frames > 2 && i != turn) continue;
    const int size = t.size;
    drawInto_ = t.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    drawCamera(*cam, items, pq, size, size);
    drawInto_ = 0;
    // A picture shown on a surface in the world (a mirror) is sampled with
    // mipmaps like every surface texture; without its smaller levels it would
    // be incomplete and read as black.
    glBindTexture(GL_TEXTURE_2D, t.color);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
}

}  // namespace eng
