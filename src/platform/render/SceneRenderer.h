// SceneRenderer: draws the 3D scene: every drawing camera (Camera::drawOrder)
// in turn into its part of the view, each clearing as its clear flags say and
// drawing the active, enabled MeshRenderers lit by the sun (with a shadow map
// when the quality level has shadows), up to four point lights and the
// ambient light, with the scene's fog. The quality level sets the resolution
// the 3D view is drawn at, multisampling, shadows, fog and the detail of round
// shapes. The result is stretched over the window's framebuffer.
// Draw calls are kept few: small shapes (the bus's parts, people, cars, signs)
// are merged each frame per texture into one mesh, their materials' colours in
// its vertices; bigger repeated meshes draw instanced; the level's scenery
// comes merged already (StaticBatch); the shadow map draws all small casters
// in one call.
// A frame with nothing 3D in it (no renderers, shadow patches, sky or camera
// pictures) is only the cameras' clear colours, cleared straight into the
// window; the 3D programs are built when the first frame with something 3D
// in it is drawn.
// Made and owned by the WindowFrontEnd once the GL context exists; render()
// runs in the draw step of every frame and for screenshots.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshCache.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class TextureCache;

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init();
  void release();
  // Draws a w x h picture into framebuffer 0 with its bottom-left corner at (x, y).
  void render(int w, int h, int x = 0, int y = 0);
  // Lets go of the room the frames' merged shapes have grown to (a busier
  // level before this one may have left it large); the next frame takes only
  // what it needs. Called once a newly loaded screen has settled.
  void trim();

  // What the last render() did.
  struct Stats {
    int cameras = 0;
    int drawn = 0;                      // renderer draws over all cameras
    int culled = 0;                     // outside a camera's view
    int viewWidth = 0, viewHeight = 0;  // the 3D view's resolution
    int samples = 0;
    bool shadows = false;
    int shadowMap = 0;  // texels along the side of the shadow map drawn (0: none)
    bool fog = false;
    int anisotropy = 1;  // 1: none
    int instanced = 0;   // draws that drew several copies at once
    int merged = 0;      // draws of several small shapes merged on the fly
    int tooSmall = 0;    // left out for covering less than a pixel or two
  };
  const Stats& stats() const { return stats_; }
  // True once the 3D programs are built (the first frame with something 3D in it).
  bool programsBuilt() const { return programs_ == Programs::Built; }
  // True when the GL drawing is done by the CPU (no graphics card).
  bool software() const { return software_; }
  static bool isSoftwareRenderer(const std::string& glRenderer);

 private:
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;  // color: a texture, or a multisampled buffer
    int w = 0, h = 0, samples = 0;
  };
  // Builds the 3D programs the first time a frame has something 3D to draw;
  // false (with one error line) when they do not build.
  bool ensurePrograms();
  // A frame of nothing but the cameras' clear colours, straight into framebuffer 0.
  void clearOnly(const std::vector<const Camera*>& cameras, int w, int h, int x, int y);
  void ensureTargets(int w, int h, int samples, bool fullSize);
  // The framebuffer the screen's cameras draw into: the window's own (0), or
  // the multisampled or smaller picture that is then put on it.
  unsigned viewFbo() const { return direct_ ? 0 : (msaa_.fbo ? msaa_.fbo : resolve_.fbo); }
  void freeTarget(Target& t);
  void ensureShadowMap(int size);
  // The shadow map's program, made on first use; false when it does not build
  // (the scene then draws without shadows; the error is logged once).
  bool shadowProgram();
  void shadowPass(const Camera& cam, const Light& sun, const std::vector<MeshRenderer*>& items, const QualityProfile& q,
                  glm::mat4& shadowVP);
  void applyAnisotropy(int wanted);
  void drawSky(const Camera& cam, float aspect);
  void drawCamera(const Camera& cam, const std::vector<MeshRenderer*>& items, const QualityProfile& q, int w, int h);
  const GpuMesh& meshFor(const MeshRenderer& r, const QualityProfile& q);
  // Cameras with a target texture draw into their own pictures (RenderTarget.cpp).
  void drawTargets(const std::vector<MeshRenderer*>& items, const QualityProfile& q);
  void releaseTargets();
  // Repeated meshes: the copies' model matrices go to the instance buffer
  // and the mesh draws them in one call (location 3..6, one per copy).
  void drawInstanced(const GpuMesh& m, const std::vector<glm::mat4>& models);
  // Small shapes (the bus's parts, people, cars, signs) are merged each frame,
  // per texture, into meshes made on the fly; null for a shape too big for it.
  const MeshData* smallShape(const MeshRenderer& r, const QualityProfile& q);
  // A scratch mesh and its stream buffers for this frame.
  MeshData& scratch();
  GpuMesh& stream();
  void drawMerged(const MeshData& data, unsigned texture, bool receiveShadows, float emission = 0.f);

  TextureCache& textures_;
  MeshCache meshes_;
  GlProgram surface_, shadow_, sky_;
  bool shadowFailed_ = false;
  enum class Programs { Unbuilt, Built, Failed };
  Programs programs_ = Programs::Unbuilt;
  unsigned skyVao_ = 0;
  unsigned instanceVbo_ = 0;
  // The shadow map's small casters, merged each frame as positions alone.
  std::vector<Vec3> casterPositions_;
  std::vector<uint32_t> casterIndices_;
  unsigned casterVao_ = 0, casterVbo_ = 0, casterIbo_ = 0;
  std::vector<std::unique_ptr<MeshData>> scratch_;  // kept (with their room) from frame to frame
  size_t scratchUsed_ = 0;
  std::vector<GpuMesh> streams_;
  size_t streamsUsed_ = 0;
  unsigned samplerLinear_ = 0, samplerNearest_ = 0;
  Target msaa_, resolve_;
  // What the view's targets were made for: size, multisampling, and whether
  // the view has the window's size.
  int askedW_ = 0, askedH_ = 0, askedSamples_ = 0;
  bool askedFullSize_ = false;
  bool direct_ = false;            // drawn straight into the window's framebuffer
  bool windowDepth_ = false;       // the window's framebuffer has a depth buffer
  int originX_ = 0, originY_ = 0;  // the view's corner in the framebuffer drawn into
  unsigned shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  int maxSamples_ = 0;
  float maxAnisotropy_ = 1.f, anisotropy_ = 1.f;
  bool software_ = false;
  bool ready_ = false;
  Stats stats_;
  struct CameraTarget {
    unsigned fbo = 0, color = 0, depth = 0;
    int size = 0;
    long frames = 0;
  };
  std::map<std::string, CameraTarget> cameraTargets_;
  unsigned drawInto_ = 0;  // a camera target's framebuffer while one is drawn
  long targetTurn_ = 0;    // whose turn it is among the camera pictures
};

}  // namespace eng
