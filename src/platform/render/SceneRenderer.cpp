// SceneRenderer: the 3D scene drawn with OpenGL ES 3.0.
//
// Sections:
//   set-up           software renderer check, anisotropy, init, the 3D
//                    programs, frames with nothing but clear colours, release
//   targets          render targets and the shadow map
//   meshes           meshFor (the mesh a renderer draws at this quality)
//   shadows          shadowPass
//   drawing          drawInstanced, drawSky, drawCamera (sun, lights, opaque
//                    nearest first, instanced groups, blob shadows)
//   frame            render (every camera, in order)
#include "platform/render/SceneRenderer.h"
#include "platform/core/ActiveList.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ModelLibrary.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/StaticBatch.h"
#include "platform/render/GlApi.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/TextureCache.h"

namespace eng {

namespace {
// Shapes of up to this many vertices are merged on the fly each frame; the
// bigger ones (the level's merged scenery, the ground) keep their own buffers.
constexpr size_t kMergeVertices = 1500;

// The six clip planes of a view-projection matrix, with normals pointing inwards. A point is
// inside when -w <= x <= w in clip space, and likewise for y and z; row 3 plus row 0 gives w + x
// >= 0, the left plane.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // glm stores columns, so a row is gathered across all four of them.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes[0] = row(3) + row(0);
    planes[1] = row(3) - row(0);
    planes[2] = row(3) + row(1);
    planes[3] = row(3) - row(1);
    planes[4] = row(3) + row(2);
    planes[5] = row(3) - row(2);
    // Unit normals make the plane value a distance in world units, which sees() compares with a
    // radius.
    for (auto& p : planes) p /= glm::length(Vec3(p));
  }
  // Rejects a sphere only when it lies wholly behind one plane. Near a corner it can accept one
  // that is just out of view, which costs a draw but never loses an object.
  bool sees(const Vec3& c, float r) const {
    for (const auto& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

Vec3 rgb(const Color& c) { return Vec3(c); }
}  // namespace

// Looks for the name anywhere in the driver's string, since drivers add details after it; an empty
// string counts as hardware.
bool SceneRenderer::isSoftwareRenderer(const std::string& glRenderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glRenderer.find(name) != std::string::npos) return true;
  return false;
}

void SceneRenderer::applyAnisotropy(int wanted) {
  // The wish is held between 1 and the driver's limit: 16 with a limit of 8 gives 8, and 0 gives
  // 1.
  float a = std::clamp(float(wanted), 1.f, std::max(1.f, maxAnisotropy_));
  if (software_ || maxAnisotropy_ <= 1.f) a = 1.f;
  stats_.anisotropy = static_cast<int>(a);
  // Besides saving a call, this keeps the extension's parameter from being set where the limit is
  // 1: the value then stays at the 1 that init() stored.
  if (a == anisotropy_) return;
  anisotropy_ = a;
  glSamplerParameterf(samplerLinear_, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
}

SceneRenderer::~SceneRenderer() { release(); }

bool SceneRenderer::init() {
  if (ready_) return true;
  programs_ = Programs::Unbuilt;
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &instanceVbo_);
  glGenSamplers(1, &samplerLinear_);
  glSamplerParameteri(samplerLinear_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(samplerLinear_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(samplerLinear_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(samplerLinear_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Mesa's software rasteriser stalls for good in its anisotropic sampler on
  // finely tiled surfaces seen at a grazing angle (the ground from a stop
  // camera); software drawing keeps plain mipmapping.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software_ = isSoftwareRenderer(renderer ? renderer : "");
  if (!software_ && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
  anisotropy_ = 1.f;
  glGenSamplers(1, &samplerNearest_);
  glSamplerParameteri(samplerNearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  glSamplerParameteri(samplerNearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(samplerNearest_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(samplerNearest_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  // Whether the window's framebuffer has a depth buffer the 3D view can use.
  GLint depthBits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  while (glGetError() != GL_NO_ERROR) {
  }
  windowDepth_ = depthBits >= 16;
  StaticBatch::setDrawing(true);  // the level's scenery merges for drawing from now on
  ready_ = true;
  return true;
}

bool SceneRenderer::ensurePrograms() {
  if (programs_ == Programs::Unbuilt) {
    // Made when the first frame with something 3D in it is drawn: the boot
    // screen and the menus before it show without paying for them. The
    // shadow map's program waits for the first frame with shadows (the low
    // levels never draw any): a program the driver never compiles costs nothing.
    const bool ok = surface_.build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment) &&
                    sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    programs_ = ok ? Programs::Built : Programs::Failed;
    if (!ok) Log::error("renderer: the 3D shaders did not build; the 3D view stays black");
  }
  return programs_ == Programs::Built;
}

void SceneRenderer::clearOnly(const std::vector<const Camera*>& cameras, int w, int h, int x, int y) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  for (const Camera* cam : cameras) {
    const glm::ivec4 r = cam->pixelRect(w, h);
    if (r.z <= 0 || r.w <= 0) continue;
    ++stats_.cameras;
    if (cam->clearFlags != ClearFlags::SolidColor) continue;  // depth only, or nothing: the colour stays
    glScissor(x + r.x, y + r.y, r.z, r.w);
    glClearColor(cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(x, y, w, h);
}

void SceneRenderer::freeTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) {
    if (t.samples > 0) glDeleteRenderbuffers(1, &t.color);
    else {
      GlCounters::textureDeleted(t.color);
      glDeleteTextures(1, &t.color);
    }
  }
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

void SceneRenderer::release() {
  if (!ready_) return;
  meshes_.release();
  for (GpuMesh& m : streams_) MeshCache::free(m);
  streams_.clear();
  scratch_.clear();
  releaseTargets();
  freeTarget(msaa_);
  freeTarget(resolve_);
  direct_ = false;
  askedW_ = askedH_ = askedSamples_ = 0;
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) {
    GlCounters::textureDeleted(shadowTex_);
    glDeleteTextures(1, &shadowTex_);
  }
  shadowFbo_ = shadowTex_ = 0;
  shadowSize_ = 0;
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  instanceVbo_ = 0;
  if (casterVao_) glDeleteVertexArrays(1, &casterVao_);
  if (casterVbo_) glDeleteBuffers(1, &casterVbo_);
  if (casterIbo_) glDeleteBuffers(1, &casterIbo_);
  casterVao_ = casterVbo_ = casterIbo_ = 0;
  if (samplerLinear_) glDeleteSamplers(1, &samplerLinear_);
  if (samplerNearest_) glDeleteSamplers(1, &samplerNearest_);
  skyVao_ = samplerLinear_ = samplerNearest_ = 0;
  ready_ = false;
}

void SceneRenderer::ensureTargets(int w, int h, int samples, bool fullSize) {
  samples = std::min(samples, maxSamples_);
  if (samples < 2) samples = 0;
  // Compared with what was asked last, so that a driver refusing the
  // multisampled buffers is asked (and logs) once, not every frame.
  if (askedW_ == w && askedH_ == h && askedSamples_ == samples && askedFullSize_ == fullSize &&
      (direct_ || resolve_.fbo))
    return;
  askedW_ = w;
  askedH_ = h;
  askedSamples_ = samples;
  askedFullSize_ = fullSize;
  freeTarget(msaa_);
  freeTarget(resolve_);
  direct_ = false;
  if (samples > 0) {
    msaa_.w = w;
    msaa_.h = h;
    glGenFramebuffers(1, &msaa_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
    glGenRenderbuffers(1, &msaa_.color);
    msaa_.samples = samples;  // freeTarget() needs it to know the colour is a buffer
    glBindRenderbuffer(GL_RENDERBUFFER, msaa_.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    GLint got = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &got);
    // A driver may round the count up (the software rasteriser has only 4x):
    // multisampling is worth it at the count the level asked for, not at
    // twice the memory and fill. Such a level draws without it.
    if (got > samples || got < 2) {
      if (got > samples)
        Log::info("renderer: " + std::to_string(samples) + "x multisampling would take " + std::to_string(got) +
                  "x here; drawing without it");
      freeTarget(msaa_);
    } else {
      msaa_.samples = got;
    }
  }
  if (msaa_.fbo) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_.color);
    glGenRenderbuffers(1, &msaa_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaa_.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa_.samples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaa_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::error("renderer: multisampling is not available; drawing without it");
      freeTarget(msaa_);
    }
  }
  // A view of the window's own size without multisampling is drawn straight
  // into the window's framebuffer (it has a depth buffer of its own): a
  // picture and a depth buffer of the screen's size fewer.
  if (!msaa_.fbo && fullSize && windowDepth_) {
    direct_ = true;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // The resolved (or only) target: a colour texture, and a depth buffer when
  // it is drawn into itself. With multisampling it only takes the resolved
  // colour, and a depth buffer of the view's size would be memory for nothing.
  resolve_.w = w;
  resolve_.h = h;
  glGenFramebuffers(1, &resolve_.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, resolve_.fbo);
  glGenTextures(1, &resolve_.color);
  glBindTexture(GL_TEXTURE_2D, resolve_.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GlCounters::textureStored(resolve_.color, w, h, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolve_.color, 0);
  if (!msaa_.fbo) {
    glGenRenderbuffers(1, &resolve_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, resolve_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolve_.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::error("renderer: the 3D view's framebuffer is incomplete");
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::ensureShadowMap(int size) {
  if (shadowFbo_ && shadowSize_ == size) return;
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) {
    GlCounters::textureDeleted(shadowTex_);
    glDeleteTextures(1, &shadowTex_);
  }
  shadowSize_ = size;
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  // 16-bit depth (a pairing OpenGL ES 3.0 guarantees): over the light's 400 m
  // a step is 6 mm, far finer than the shadows' bias, at half the memory of 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  GlCounters::textureStored(shadowTex_, size, size, 2);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // Depth only: no colour buffer is drawn or read.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::error("renderer: the shadow map's framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const GpuMesh& SceneRenderer::meshFor(const MeshRenderer& r, const QualityProfile& q) {
  if (!r.model.empty()) {
    if (ModelRef m = r.modelData()) return meshes_.get(m);
    static const GpuMesh none;  // an unknown model draws nothing (its error is logged once)
    return none;
  }
  float aspect = 2.f;
  if (r.mesh == PrimitiveShape::Capsule) {
    const Vec3 s = glm::abs(r.size * r.transform().lossyScale());
    const float d = std::max(std::max(s.x, s.z), 1e-4f);
    aspect = s.y / d;
  }
  return meshes_.get(r.mesh, q.roundSegments, aspect);
}

const MeshData* SceneRenderer::smallShape(const MeshRenderer& r, const QualityProfile& q) {
  const MeshData* d = nullptr;
  if (!r.model.empty()) {
    const ModelRef m = r.modelData();
    if (!m) return nullptr;
    d = &m->data;  // the library keeps it while the renderer names it
  } else {
    float aspect = 2.f;
    if (r.mesh == PrimitiveShape::Capsule) {
      const Vec3 s = glm::abs(r.size * r.transform().lossyScale());
      aspect = s.y / std::max(std::max(s.x, s.z), 1e-4f);
    }
    d = &meshes_.shape(r.mesh, q.roundSegments, aspect);
  }
  return d->vertices.size() <= kMergeVertices ? d : nullptr;
}

MeshData& SceneRenderer::scratch() {
  if (scratchUsed_ == scratch_.size()) scratch_.push_back(std::make_unique<MeshData>());
  MeshData& d = *scratch_[scratchUsed_++];
  d.vertices.clear();
  d.indices.clear();
  d.colors.clear();
  return d;
}

void SceneRenderer::trim() {
  scratch_.clear();
  scratch_.shrink_to_fit();
  scratchUsed_ = 0;
  casterPositions_ = {};
  casterIndices_ = {};
}

GpuMesh& SceneRenderer::stream() {
  if (streamsUsed_ == streams_.size()) streams_.emplace_back();
  return streams_[streamsUsed_++];
}

void SceneRenderer::drawMerged(const MeshData& data, unsigned texture, bool receiveShadows, float emission) {
  if (data.indices.empty()) return;
  GpuMesh& m = stream();
  MeshCache::stream(m, data);
  surface_.set("uEmission", emission);
  surface_.set("uModel", glm::mat4(1));
  surface_.set("uNormalMat", glm::mat3(1));
  surface_.set("uColor", Color(1));
  surface_.set("uTexST", glm::vec4(1, 1, 0, 0));
  surface_.set("uReceiveShadows", receiveShadows ? 1 : 0);
  surface_.set("uVertexColor", m.vertexColors ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glFrontFace(GL_CW);  // merged in world space, mirrored shapes turned round
  glBindVertexArray(m.vao);
  glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
  GlCounters::draw3d(m.indexCount / 3);
  surface_.set("uVertexColor", 0);
  ++stats_.merged;
}

bool SceneRenderer::shadowProgram() {
  if (!shadow_.valid() && !shadowFailed_)
    shadowFailed_ = !shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  return shadow_.valid();
}

void SceneRenderer::shadowPass(const Camera& cam, const Light& sun, const std::vector<MeshRenderer*>& items,
                               const QualityProfile& q, glm::mat4& shadowVP) {
  ensureShadowMap(q.shadowMapSize);
  const Vec3 dir = sun.direction();
  // The map is spent on the round area the quality level gives shadows to,
  // from just behind the camera (the bus in the chase view) to its reach.
  const float reach = std::min(q.shadowDistance, cam.farClip);
  const Vec3 focus = cam.transform().position() + cam.transform().forward() * (reach * 0.4f);
  const float radius = reach * 0.6f;
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(focus - dir * 200.f, focus, up);
  // Whole texel steps, so the shadows do not crawl as the camera moves.
  const float texel = 2 * radius / float(shadowSize_);
  glm::vec4 origin = view * glm::vec4(focus, 1);
  const Vec2 snapped = glm::floor(Vec2(origin) / texel) * texel;
  view = glm::translate(glm::mat4(1), Vec3(snapped - Vec2(origin), 0)) * view;
  const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 1.f, 400.f);
  const glm::mat4 lightVP = proj * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);  // without the test no depth is written
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  shadow_.use();
  shadow_.set("uLightVP", lightVP);
  const Frustum lightFrustum(lightVP);
  // Casters of one mesh go together: one draw for all the copies.
  std::map<unsigned, std::pair<const GpuMesh*, std::vector<glm::mat4>>> byMesh;
  // Small casters all go into one mesh of positions alone: depth needs no
  // material, normal or texture coordinate.
  casterPositions_.clear();
  casterIndices_.clear();
  const float minRadius = 1.5f * texel;  // smaller than a texel or two casts no shadow worth a draw
  for (MeshRenderer* r : items) {
    if (!r->castShadows || (r->model.empty() && r->mesh == PrimitiveShape::Plane)) continue;
    Vec3 c;
    float rad;
    r->worldBounds(c, rad);
    if (rad < minRadius || !lightFrustum.sees(c, rad)) continue;
    if (const MeshData* d = smallShape(*r, q)) {
      const glm::mat4 model = r->meshMatrix();
      const uint32_t base = static_cast<uint32_t>(casterPositions_.size());
      for (const MeshVertex& v : d->vertices) casterPositions_.push_back(Vec3(model * glm::vec4(v.position, 1)));
      for (uint32_t i : d->indices) casterIndices_.push_back(base + i);
      continue;
    }
    const GpuMesh& m = meshFor(*r, q);
    if (m.indexCount == 0) continue;
    auto& slot = byMesh[m.vao];
    slot.first = &m;
    slot.second.push_back(r->meshMatrix());
  }
  for (auto& [vao, group] : byMesh) {
    const GpuMesh& m = *group.first;
    if (group.second.size() == 1) {
      shadow_.set("uInstanced", 0);
      shadow_.set("uLightMVP", lightVP * group.second[0]);
      glBindVertexArray(m.vao);
      glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
      GlCounters::draw3d(m.indexCount / 3);
    } else {
      shadow_.set("uInstanced", 1);
      drawInstanced(m, group.second);
    }
  }
  shadow_.set("uInstanced", 0);
  if (!casterIndices_.empty()) {
    if (!casterVao_) {
      glGenVertexArrays(1, &casterVao_);
      glGenBuffers(1, &casterVbo_);
      glGenBuffers(1, &casterIbo_);
      glBindVertexArray(casterVao_);
      glBindBuffer(GL_ARRAY_BUFFER, casterVbo_);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, casterIbo_);
    }
    glBindVertexArray(casterVao_);
    glBindBuffer(GL_ARRAY_BUFFER, casterVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterPositions_.size() * sizeof(Vec3)),
                 casterPositions_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterIndices_.size() * sizeof(uint32_t)),
                 casterIndices_.data(), GL_STREAM_DRAW);
    shadow_.set("uLightMVP", lightVP);
    const GLsizei count = static_cast<GLsizei>(casterIndices_.size());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    GlCounters::draw3d(count / 3);
    ++stats_.merged;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  const glm::mat4 bias = glm::translate(glm::mat4(1), Vec3(0.5f)) * glm::scale(glm::mat4(1), Vec3(0.5f));
  shadowVP = bias * lightVP;
}

void SceneRenderer::drawInstanced(const GpuMesh& m, const std::vector<glm::mat4>& models) {
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(glm::mat4)), models.data(),
               GL_STREAM_DRAW);
  for (unsigned i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(sizeof(glm::vec4) * i));
    glVertexAttribDivisor(3 + i, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(models.size()));
  GlCounters::draw3d(static_cast<long long>(m.indexCount / 3) * static_cast<long long>(models.size()));
  for (unsigned i = 0; i < 4; ++i) glDisableVertexAttribArray(3 + i);
  ++stats_.instanced;
}

void SceneRenderer::drawSky(const Camera& cam, float aspect) {
  const Vec3 bg = rgb(cam.backgroundColor);
  const bool fog = RenderSettings::fog && QualitySettings::current().fog;
  glm::mat4 view = cam.viewMatrix();
  view[3] = glm::vec4(0, 0, 0, 1);
  sky_.use();
  sky_.set("uInvViewProj", glm::inverse(cam.projectionMatrix(aspect) * view));
  sky_.set("uZenith", bg * 0.85f);
  sky_.set("uHorizon", fog ? rgb(RenderSettings::fogColor) : glm::mix(bg, Vec3(1), 0.45f));
  sky_.set("uGround", fog ? rgb(RenderSettings::fogColor) : glm::mix(bg, Vec3(0.35f, 0.33f, 0.30f), 0.7f));
  Light* sun = Light::sun();
  sky_.set("uSunDir", sun ? sun->direction() : Vec3(0, -1, 0));
  sky_.set("uSunColor", sun ? rgb(sun->color) * sun->intensity : Vec3(0));
  sky_.set("uClouds", 0.35f);
  // Where the scene drew, the depth is nearer than the far plane: those
  // pixels fail the test and cost nothing (the clouds' noise is the dearest
  // shading of the frame when the CPU draws).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  GlCounters::draw3d(1);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::drawCamera(const Camera& cam, const std::vector<MeshRenderer*>& items, const QualityProfile& q,
                               int w, int h) {
  const glm::ivec4 rect = cam.pixelRect(w, h);
  if (rect.z <= 0 || rect.w <= 0) return;
  ++stats_.cameras;
  const float aspect = float(rect.z) / float(rect.w);
  const glm::mat4 view = cam.viewMatrix(), proj = cam.projectionMatrix(aspect);

  // The sun and its shadow map come first: they use their own framebuffer.
  Light* sun = Light::sun();
  glm::mat4 shadowVP(1);
  const bool shadows = q.shadows && sun && sun->shadows && shadowProgram();
  if (shadows) {
    shadowPass(cam, *sun, items, q, shadowVP);
    stats_.shadowMap = shadowSize_;
  }
  stats_.shadows = stats_.shadows || shadows;

  glBindFramebuffer(GL_FRAMEBUFFER, drawInto_ ? drawInto_ : viewFbo());
  const int ox = drawInto_ ? 0 : originX_, oy = drawInto_ ? 0 : originY_;
  glViewport(rect.x + ox, rect.y + oy, rect.z, rect.w);
  glScissor(rect.x + ox, rect.y + oy, rect.z, rect.w);
  glEnable(GL_SCISSOR_TEST);
  const Color bg = cam.backgroundColor;
  switch (cam.clearFlags) {
    case ClearFlags::Skybox:
    case ClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearFlags::Nothing: break;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  surface_.use();
  surface_.set("uInstanced", 0);
  surface_.set("uVertexColor", 0);
  surface_.set("uEmission", 0.f);
  surface_.set("uView", view);
  surface_.set("uProj", proj);
  surface_.set("uCamPos", cam.transform().position());
  surface_.set("uTex", 0);
  surface_.set("uShadowMap", 1);
  surface_.set("uShadowVP", shadowVP);
  surface_.set("uShadowMode", shadows ? (q.softShadows ? 2 : 1) : 0);
  surface_.set("uShadowTexel", shadowSize_ > 0 ? 1.f / float(shadowSize_) : 0.f);
  surface_.set("uAmbient", rgb(RenderSettings::ambientLight));
  if (sun) {
    surface_.set("uSunDir", sun->direction());
    surface_.set("uSunColor", rgb(sun->color) * sun->intensity);
  } else {
    surface_.set("uSunDir", Vec3(0, -1, 0));
    surface_.set("uSunColor", Vec3(0));
  }
  // The point lights nearest to the camera.
  std::vector<Light*> points;
  ActiveList<Light>::forEach([&](Light* l) {
    if (l->type == LightType::Point) points.push_back(l);
  });
  const Vec3 camPos = cam.transform().position();
  std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
    return glm::distance(a->transform().position(), camPos) < glm::distance(b->transform().position(), camPos);
  });
  const int pointCount = static_cast<int>(std::min<size_t>(4, points.size()));
  surface_.set("uPointCount", pointCount);
  static const char* const posNames[4] = {"uPointPosRange[0]", "uPointPosRange[1]", "uPointPosRange[2]",
                                          "uPointPosRange[3]"};
  static const char* const colourNames[4] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]", "uPointColor[3]"};
  for (int i = 0; i < pointCount; ++i) {
    surface_.set(posNames[i], glm::vec4(points[i]->transform().position(), points[i]->range));
    surface_.set(colourNames[i], rgb(points[i]->color) * points[i]->intensity);
  }
  const bool fog = RenderSettings::fog && q.fog;
  stats_.fog = stats_.fog || fog;
  int fogMode = 0;
  if (fog)
    fogMode = RenderSettings::fogMode == FogMode::Linear ? 1 : RenderSettings::fogMode == FogMode::Exponential ? 2 : 3;
  surface_.set("uFogMode", fogMode);
  surface_.set("uFogColor", rgb(RenderSettings::fogColor));
  surface_.set("uFogParams",
               Vec3(RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, q.textureFiltering ? samplerLinear_ : samplerNearest_);

  struct Item {
    MeshRenderer* r;
    float depth;
  };
  std::vector<Item> opaque, blended;
  const Frustum frustum(proj * view);
  const float halfHeight = float(rect.w) * 0.5f;
  const float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  auto pixelsPerMetre = [&](float depth) {
    if (cam.orthographic) return halfHeight / std::max(cam.orthographicSize, 1e-3f);
    return halfHeight / std::max(depth * tanHalf, 1e-3f);
  };
  for (MeshRenderer* r : items) {
    // A camera drawing its own picture leaves out the surfaces that show it:
    // reading the picture being drawn into is undefined.
    if (!cam.targetTexture.empty() && r->material && r->material->mainTexture() == cam.targetTexture) continue;
    Vec3 c;
    float rad;
    r->worldBounds(c, rad);
    if (!frustum.sees(c, rad)) {
      ++stats_.culled;
      continue;
    }
    const float a = r->material ? r->material->color().a : 1.f;
    const float depth = -(view * glm::vec4(c, 1)).z;
    // What would cover less than about a pixel and a half is left out (on a
    // camera's own picture, a map, what is smaller than four).
    if (pixelsPerMetre(depth) * rad < (drawInto_ ? 4.f : 1.5f)) {
      ++stats_.tooSmall;
      continue;
    }
    if (a <= 0.f) continue;  // wholly see-through (a lamp's light pool by day): nothing to draw
    // A glow laid over the ground (a lamp's pool of light) is no part of a
    // camera's own picture (the minimap).
    if (drawInto_ && a < 0.999f && r->material->getFloat("_Emission") > 0.f) continue;
    (a < 0.999f ? blended : opaque).push_back({r, depth});
  }
  std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  // Nearest first: what is hidden behind fails the depth test before it is
  // shaded, which is most of the cost when the CPU draws.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });

  auto draw = [&](const MeshRenderer& r) {
    const glm::mat4 model = r.meshMatrix();
    const glm::mat3 m3(model);
    const float det = glm::determinant(m3);
    if (std::fabs(det) < 1e-12f) return;  // squashed flat: nothing to see
    const GpuMesh& mesh = meshFor(r, q);
    if (mesh.indexCount == 0) return;
    const Material* mat = r.material.get();
    const Color color = mat ? mat->color() : Color(1);
    glm::vec4 st(1, 1, 0, 0);
    unsigned tex = textures_.white();
    if (mat) {
      const Vec2 s = mat->getTextureScale("_MainTex"), o = mat->getTextureOffset("_MainTex");
      st = glm::vec4(s, o);
      tex = textures_.surface(mat->mainTexture());
    }
    surface_.set("uModel", model);
    surface_.set("uNormalMat", glm::transpose(glm::inverse(m3)));
    surface_.set("uColor", color);
    surface_.set("uTexST", st);
    surface_.set("uEmission", mat ? mat->getFloat("_Emission") : 0.f);
    surface_.set("uReceiveShadows", r.receiveShadows ? 1 : 0);
    surface_.set("uVertexColor", mesh.vertexColors ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Meshes are wound for the world's left-handed axes; a mirroring scale turns them round.
    glFrontFace(det > 0 ? GL_CW : GL_CCW);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    GlCounters::draw3d(mesh.indexCount / 3);
    ++stats_.drawn;
  };
  // Copies of one mesh with one material draw in one instanced call, the
  // groups nearest first.
  struct Batch {
    const GpuMesh* mesh = nullptr;
    const MeshRenderer* first = nullptr;
    std::vector<glm::mat4> models;
  };
  std::vector<Batch> batches;
  std::map<std::tuple<unsigned, const Material*, bool, bool>, size_t> batchOf;
  // Small shapes on one texture merge into one mesh for the frame, their
  // materials' colours in its vertices.
  struct Merge {
    unsigned texture;
    bool receive;
    float emission;  // the materials' "_Emission": glowing shapes merge apart
    MeshData* data;
    int count;
    float depth;  // the farthest shape's, for the see-through ones
  };
  auto mergeInto = [&](std::vector<Merge>& into, const MeshRenderer& r, const MeshData& shape, const glm::mat4& model,
                       float depth) {
    const Material* mat = r.material.get();
    const unsigned tex = mat ? textures_.surface(mat->mainTexture()) : textures_.white();
    const float emission = mat ? mat->getFloat("_Emission") : 0.f;
    Merge* g = nullptr;
    for (Merge& m : into)
      if (m.texture == tex && m.receive == r.receiveShadows && m.emission == emission) g = &m;
    if (!g) {
      into.push_back({tex, r.receiveShadows, emission, &scratch(), 0, depth});
      g = &into.back();
    }
    const glm::vec4 st =
        mat ? glm::vec4(mat->getTextureScale("_MainTex"), mat->getTextureOffset("_MainTex")) : glm::vec4(1, 1, 0, 0);
    MeshBuilder(*g->data).append(shape, model, mat ? mat->color() : Color(1), st);
    ++g->count;
    g->depth = std::max(g->depth, depth);
  };
  std::vector<Merge> opaqueMerged, blendedMerged;
  for (const Item& i : opaque) {
    const glm::mat4 model = i.r->meshMatrix();
    const float det = glm::determinant(glm::mat3(model));
    if (std::fabs(det) < 1e-12f) continue;
    if (const MeshData* d = smallShape(*i.r, q)) {
      mergeInto(opaqueMerged, *i.r, *d, model, i.depth);
      continue;
    }
    const GpuMesh& mesh = meshFor(*i.r, q);
    if (mesh.indexCount == 0) continue;
    const auto key = std::make_tuple(mesh.vao, i.r->material.get(), i.r->receiveShadows, det > 0);
    auto [it, fresh] = batchOf.emplace(key, batches.size());
    if (fresh) batches.push_back({&mesh, i.r, {}});
    batches[it->second].models.push_back(model);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // The merged small shapes first: they are mostly near (the bus and what is
  // round it), so they hide the most.
  for (const Merge& m : opaqueMerged) {
    drawMerged(*m.data, m.texture, m.receive, m.emission);
    stats_.drawn += m.count;
  }
  for (const Batch& b : batches) {
    if (b.models.size() == 1) {
      draw(*b.first);
      continue;
    }
    const Material* mat = b.first->material.get();
    glm::vec4 st(1, 1, 0, 0);
    unsigned tex = textures_.white();
    if (mat) {
      st = glm::vec4(mat->getTextureScale("_MainTex"), mat->getTextureOffset("_MainTex"));
      tex = textures_.surface(mat->mainTexture());
    }
    surface_.set("uInstanced", 1);
    surface_.set("uColor", mat ? mat->color() : Color(1));
    surface_.set("uTexST", st);
    surface_.set("uEmission", mat ? mat->getFloat("_Emission") : 0.f);
    surface_.set("uReceiveShadows", b.first->receiveShadows ? 1 : 0);
    surface_.set("uVertexColor", b.mesh->vertexColors ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glFrontFace(glm::determinant(glm::mat3(b.models[0])) > 0 ? GL_CW : GL_CCW);
    drawInstanced(*b.mesh, b.models);
    surface_.set("uInstanced", 0);
    stats_.drawn += static_cast<int>(b.models.size());
  }
  // Without a shadow map, soft patches on the ground under what stands on it.
  if (!shadows) {
    std::vector<glm::mat4> blobs;
    ActiveList<BlobShadow>::forEach([&](BlobShadow* b) {
      const glm::mat4 m = b->patchMatrix();
      const Vec3 c(m[3]);
      const float rad = 0.75f * std::max(b->size.x, b->size.y);
      if (frustum.sees(c, rad) && pixelsPerMetre(-(view * glm::vec4(c, 1)).z) * rad >= 1.5f) blobs.push_back(m);
    });
    if (!blobs.empty()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      surface_.set("uInstanced", 1);
      surface_.set("uColor", Color(0.f, 0.f, 0.f, 0.5f));
      surface_.set("uTexST", glm::vec4(1, 1, 0, 0));
      surface_.set("uReceiveShadows", 0);
      surface_.set("uVertexColor", 0);
      surface_.set("uEmission", 0.f);
      glBindTexture(GL_TEXTURE_2D, textures_.surface("blobShadow"));
      glFrontFace(GL_CW);
      drawInstanced(meshes_.get(PrimitiveShape::Plane, 4, 2.f), blobs);
      surface_.set("uInstanced", 0);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
  }
  // The sky after everything solid: it fills only what is left.
  if (cam.clearFlags == ClearFlags::Skybox) {
    drawSky(cam, aspect);
    surface_.use();
  }
  if (!blended.empty()) {
    // See-through small shapes merge per texture too (glass of one tint);
    // each merged mesh is drawn in its farthest shape's turn, far to near.
    std::vector<const Item*> single;
    for (const Item& i : blended) {
      const glm::mat4 model = i.r->meshMatrix();
      if (std::fabs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;
      if (const MeshData* d = smallShape(*i.r, q)) mergeInto(blendedMerged, *i.r, *d, model, i.depth);
      else single.push_back(&i);
    }
    std::sort(blendedMerged.begin(), blendedMerged.end(),
              [](const Merge& a, const Merge& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    size_t next = 0;
    for (const Item* i : single) {
      for (; next < blendedMerged.size() && blendedMerged[next].depth >= i->depth; ++next) {
        drawMerged(*blendedMerged[next].data, blendedMerged[next].texture, blendedMerged[next].receive,
                   blendedMerged[next].emission);
        stats_.drawn += blendedMerged[next].count;
      }
      draw(*i->r);
    }
    for (; next < blendedMerged.size(); ++next) {
      drawMerged(*blendedMerged[next].data, blendedMerged[next].texture, blendedMerged[next].receive,
                 blendedMerged[next].emission);
      stats_.drawn += blendedMerged[next].count;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glFrontFace(GL_CCW);
  glBindSampler(0, 0);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::render(int w, int h, int x, int y) {
  stats_ = Stats{};
  scratchUsed_ = 0;
  streamsUsed_ = 0;
  if (!ready_ || w <= 0 || h <= 0) return;
  meshes_.collect();
  const QualityProfile q = QualitySettings::current();
  const int vw = std::max(1, static_cast<int>(std::lround(w * q.resolutionScale)));
  const int vh = std::max(1, static_cast<int>(std::lround(h * q.resolutionScale)));
  stats_.viewWidth = vw;
  stats_.viewHeight = vh;

  std::vector<MeshRenderer*> items = ActiveList<MeshRenderer>::items();
  std::vector<const Camera*> screen;
  bool pictures = false;  // a camera drawing into a texture of its own
  for (const Camera* cam : Camera::drawOrder()) {
    if (!cam->targetTexture.empty()) pictures = true;
    else screen.push_back(cam);
  }
  // A camera drawn over whole by a later one that clears its picture (a stop's
  // camera taking over the view) would be drawn for nothing.
  auto hidden = [&](size_t i, int fw, int fh) {
    const glm::ivec4 r = screen[i]->pixelRect(fw, fh);
    for (size_t j = i + 1; j < screen.size(); ++j) {
      const Camera& over = *screen[j];
      if (over.clearFlags != ClearFlags::Skybox && over.clearFlags != ClearFlags::SolidColor) continue;
      const glm::ivec4 o = over.pixelRect(fw, fh);
      if (o.x <= r.x && o.y <= r.y && o.x + o.z >= r.x + r.z && o.y + o.w >= r.y + r.w) return true;
    }
    return false;
  };
  // Nothing to draw but the cameras' clear colours (the boot screen, the
  // menus over a plain background): cleared straight into the window, with
  // no 3D view to make, fill and stretch.
  const bool only =
      items.empty() && !pictures && ActiveList<BlobShadow>::size() == 0 &&
      std::none_of(screen.begin(), screen.end(), [](const Camera* c) { return c->clearFlags == ClearFlags::Skybox; });
  if (only || !ensurePrograms()) {
    std::vector<const Camera*> shown;
    for (size_t i = 0; i < screen.size(); ++i)
      if (!hidden(i, w, h)) shown.push_back(screen[i]);
    clearOnly(only ? shown : std::vector<const Camera*>{}, w, h, x, y);
    return;
  }
  textures_.setReduction(q.textureReduction);
  ensureTargets(vw, vh, q.msaaSamples, vw == w && vh == h);
  originX_ = direct_ ? x : 0;
  originY_ = direct_ ? y : 0;
  applyAnisotropy(q.textureFiltering ? q.anisotropy : 1);
  stats_.samples = msaa_.fbo ? msaa_.samples : 0;

  // Nothing drawn by a camera shows black.
  glBindFramebuffer(GL_FRAMEBUFFER, viewFbo());
  glViewport(originX_, originY_, vw, vh);
  glScissor(originX_, originY_, vw, vh);
  glEnable(GL_SCISSOR_TEST);  // the window's framebuffer may be bigger than the view
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  for (size_t i = 0; i < screen.size(); ++i)
    if (!hidden(i, vw, vh)) drawCamera(*screen[i], items, q, vw, vh);
  drawTargets(items, q);
  glBindFramebuffer(GL_FRAMEBUFFER, viewFbo());

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (direct_) {
    glViewport(x, y, w, h);
    return;
  }
  if (msaa_.fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
    glBlitFramebuffer(0, 0, vw, vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, vw, vh, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                    (vw == w && vh == h) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(x, y, w, h);
}

}  // namespace eng
