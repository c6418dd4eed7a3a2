// GlApi: which kind of OpenGL context the window draws with (OpenGL ES 3, as on
// a phone, or desktop OpenGL 3.3 core), the shader header that kind needs, and
// the counters of what the drawing asked of GL: draw calls and triangles of
// the last frame (3D and UI apart) and the bytes of texture memory held. Set by
// the Window when it makes its context; read by the renderers and `stats`.
// Every shader is written once in GLSL ES 3.00 without a #version line;
// shaderSource() puts the right header in front.
#pragma once
#include <cstddef>
#include <string>

namespace eng {

enum class GlKind { Es, Desktop };

class GlApi {
 public:
  static GlKind kind();
  static void setKind(GlKind k);
  static bool isEs() { return kind() == GlKind::Es; }
  // "es" or "desktop".
  static const char* name(GlKind k);
  static const char* name() { return name(kind()); }
  // Parses "es" / "desktop"; false for anything else.
  static bool parse(const std::string& text, GlKind& out);
  // The header plus the body: "#version 300 es" with the default precisions
  // on OpenGL ES, "#version 330 core" on the desktop.
  static std::string shaderSource(const char* body);
  // The GLSL version line Dear ImGui's GL backend is started with.
  static const char* uiShaderVersion();
};

// The GL work of one drawn frame and the texture memory held. The draw calls
// are counted where they are made (the scene renderer's draws and the UI
// drawer's command list); textures where they are stored and deleted.
class GlCounters {
 public:
  struct Frame {
    long draws3d = 0, drawsUi = 0;
    long long triangles = 0;
  };
  // A shown frame starts and ends; what is drawn outside (a screenshot's
  // picture) counts for no frame.
  static void beginFrame();
  static void endFrame();
  static void draw3d(long long triangles);
  static void drawUi(long long triangles);
  // The last shown frame's counts.
  static Frame lastFrame();
  static Frame current();

  // Texture `id` now holds w x h pixels of `bytesPerPixel`, with a full
  // mipmap chain when `mipmaps`; replaces what was counted for it before.
  static void textureStored(unsigned id, int w, int h, int bytesPerPixel, bool mipmaps = false);
  static void textureDeleted(unsigned id);
  static long long textureBytes();
  static size_t textureCount();
  // Forgets every texture (the context that held them is gone).
  static void contextGone();
};

}  // namespace eng
