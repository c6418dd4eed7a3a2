// The floor of a windowed start: open an SDL window with the GL context the
// game asks for first (OpenGL ES 3.0, else OpenGL 3.3 core), clear it once,
// show it and quit. bench/ratios holds the game's windowed start against it.
//
//   raw_gl_window [W H] [--textured] [--hold]
//
// --textured draws 150 frames of one textured, lit quad with a single small
// program (the least a 3D game's frame asks of the driver); --hold prints
// "shown" once drawn and waits for a line on its input before it quits, so
// that bench/memory_map can read its resident pages.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {
void attributes(bool es) {
  SDL_GL_ResetAttributes();
  if (es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}
const char* kVertex = R"(layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() { vUv = aPos * 0.5 + 0.5; gl_Position = vec4(aPos * 0.8, 0.0, 1.0); })";
const char* kFragment = R"(precision mediump float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec3 uLight;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vUv).rgb * uLight, 1.0); })";

GLuint compile(GLenum kind, const char* body, bool es) {
  const char* parts[2] = {es ? "#version 300 es\n" : "#version 330 core\n", body};
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  return s;
}

// One program, one mipmapped 256x256 texture, one quad, 150 frames.
void drawTextured(SDL_Window* win, bool es) {
  GLuint prog = glCreateProgram();
  GLuint vs = compile(GL_VERTEX_SHADER, kVertex, es), fs = compile(GL_FRAGMENT_SHADER, kFragment, es);
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  glUseProgram(prog);
  std::vector<unsigned char> px(256 * 256 * 4);
  for (int i = 0; i < 256 * 256; ++i) {
    const bool dark = ((i % 256) / 32 + (i / 256) / 32) % 2;
    px[size_t(i) * 4 + 0] = dark ? 60 : 220;
    px[size_t(i) * 4 + 1] = dark ? 90 : 200;
    px[size_t(i) * 4 + 2] = dark ? 40 : 160;
    px[size_t(i) * 4 + 3] = 255;
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnable(GL_DEPTH_TEST);
  for (int f = 0; f < 150; ++f) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUniform3f(glGetUniformLocation(prog, "uLight"), 0.8f + 0.001f * float(f), 0.9f, 1.f);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(win);
  }
}
}  // namespace

int main(int argc, char** argv) {
  int w = 1280, h = 720;
  bool textured = false, hold = false;
  int sizes = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--textured") == 0) textured = true;
    else if (std::strcmp(argv[i], "--hold") == 0) hold = true;
    else if (sizes == 0 && i + 1 < argc) {
      w = std::atoi(argv[i]);
      h = std::atoi(argv[++i]);
      sizes = 1;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "raw_gl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = nullptr;
  SDL_GLContext ctx = nullptr;
  bool es = true;
  for (bool tryEs : {true, false}) {
    es = tryEs;
    attributes(es);
    win = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_OPENGL);
    if (!win) break;
    ctx = SDL_GL_CreateContext(win);
    if (ctx) break;
    SDL_DestroyWindow(win);
    win = nullptr;
  }
  if (!ctx) {
    std::fprintf(stderr, "raw_gl_window: no GL context: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GL_MakeCurrent(win, ctx);
  glViewport(0, 0, w, h);
  glClearColor(0.2f, 0.4f, 0.85f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(win);
  if (textured) drawTextured(win, es);
  glFinish();
  if (hold) {
    std::printf("shown\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) line[0] = 0;
  }
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
