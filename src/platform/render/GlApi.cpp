/*
 * Keeps the kind of GL context in use and a running tally of GL work, all in variables that the
 * static methods share. The context kind picks the version line put before a shader body, so it
 * has to be set before shaders are built. Draw calls and triangles gather in one frame record that
 * is copied aside when the frame ends, while texture sizes are kept per id until the texture is
 * deleted or the context goes.
 */
#include "platform/render/GlApi.h"

#include <unordered_map>

namespace eng {

namespace {
GlKind g_kind = GlKind::Desktop;
GlCounters::Frame g_current, g_last;
std::unordered_map<unsigned, long long> g_textures;
// Equals the sum of the sizes in g_textures, so each change to the map has to adjust it too.
long long g_textureBytes = 0;
}  // namespace

GlKind GlApi::kind() { return g_kind; }
void GlApi::setKind(GlKind k) { g_kind = k; }
const char* GlApi::name(GlKind k) { return k == GlKind::Es ? "es" : "desktop"; }

// On any other text `out` keeps the value it had.
bool GlApi::parse(const std::string& text, GlKind& out) {
  if (text == "es") out = GlKind::Es;
  else if (text == "desktop") out = GlKind::Desktop;
  else return false;
  return true;
}

std::string GlApi::shaderSource(const char* body) {
  // GLSL 3.30 takes the precision statements too (they mean nothing there),
  // so one body serves both.
  std::string s = isEs() ? "#version 300 es\n" : "#version 330 core\n";
  s += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  s += body;
  return s;
}

const char* GlApi::uiShaderVersion() { return isEs() ? "#version 300 es" : "#version 330 core"; }

void GlCounters::beginFrame() { g_current = Frame{}; }
void GlCounters::endFrame() { g_last = g_current; }
void GlCounters::draw3d(long long triangles) {
  ++g_current.draws3d;
  g_current.triangles += triangles;
}
void GlCounters::drawUi(long long triangles) {
  ++g_current.drawsUi;
  g_current.triangles += triangles;
}
GlCounters::Frame GlCounters::lastFrame() { return g_last; }
GlCounters::Frame GlCounters::current() { return g_current; }

// Id 0 is no texture and is skipped; a size of zero or less counts as 0 bytes. Each mipmap level
// halves both sides, never below 1: 4 x 2 at 4 bytes a pixel gives 32, then 8 for 2 x 1 and 4 for
// 1 x 1, 44 in all.
void GlCounters::textureStored(unsigned id, int w, int h, int bytesPerPixel, bool mipmaps) {
  if (!id) return;
  long long bytes = 0;
  if (w > 0 && h > 0) {
    long long lw = w, lh = h;
    bytes = lw * lh * bytesPerPixel;
    if (mipmaps)
      while (lw > 1 || lh > 1) {
        lw = lw > 1 ? lw / 2 : 1;
        lh = lh > 1 ? lh / 2 : 1;
        bytes += lw * lh * bytesPerPixel;
      }
  }
  // emplace() leaves an existing entry alone, so for a known id the old size is taken off the
  // total before the new one replaces it.
  auto [it, fresh] = g_textures.emplace(id, bytes);
  if (!fresh) {
    g_textureBytes -= it->second;
    it->second = bytes;
  }
  g_textureBytes += bytes;
}

void GlCounters::textureDeleted(unsigned id) {
  auto it = g_textures.find(id);
  if (it == g_textures.end()) return;
  g_textureBytes -= it->second;
  g_textures.erase(it);
}

long long GlCounters::textureBytes() { return g_textureBytes; }
size_t GlCounters::textureCount() { return g_textures.size(); }

void GlCounters::contextGone() {
  g_textures.clear();
  g_textureBytes = 0;
}

}  // namespace eng
