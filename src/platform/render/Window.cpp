#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>
// The desktop's GL and message-bus libraries keep a few allocations until the
// process ends; they are not the game's and the leak checker is told so. The
// GL libraries also stay loaded, so what they hold stays reachable.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:_dri.so\n";
}
// The leak checker's record of the drivers' dynamic thread-local blocks can
// take a stray pointer for one (it guesses the block's header from its
// address) and then crashes while scanning it at exit, depending on where the
// blocks happen to land; it does not look at those blocks.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
namespace {
void keepDriversLoaded() {
  // Mesa's drivers are one file under many names; holding one holds them all.
  for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}
}  // namespace
#endif

namespace eng {

Window::~Window() { close(); }

namespace {
void setContextAttributes(GlKind kind) {
  SDL_GL_ResetAttributes();
  if (kind == GlKind::Es) {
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
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

const char* kindLabel(GlKind k) { return k == GlKind::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }
}  // namespace

bool Window::makeContext() {
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::info(std::string("window: no ") + kindLabel(kind_) + " context: " + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  const bool es = !epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
  const bool enough = (kind_ == GlKind::Es) ? (es && version >= 30) : (!es && version >= 33);
  if (!enough) {
    Log::info(std::string("window: the ") + kindLabel(kind_) + " context came as " + (es ? "OpenGL ES " : "OpenGL ") +
              std::to_string(version / 10) + "." + std::to_string(version % 10));
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    return false;
  }
  GlApi::setKind(kind_);
  return true;
}

bool Window::open(int width, int height, const std::string& title, GlKind wanted) {
  if (window_) return true;
#if defined(__SANITIZE_ADDRESS__)
  keepDriversLoaded();
#endif
  // On a phone: the back key comes to the game as a key (the SDK layer asks
  // the native side whether to exit) instead of closing the activity, and the
  // game turns with the phone only between the two landscape ways.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::error(std::string("window: no video system: ") + SDL_GetError());
    return false;
  }
  ownsVideo_ = true;
  const GlKind other = wanted == GlKind::Es ? GlKind::Desktop : GlKind::Es;
  for (GlKind kind : {wanted, other}) {
    // The window is made for its kind of context: SDL picks the GL library
    // (and on some systems EGL) when the window is made.
    setContextAttributes(kind);
    kind_ = kind;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::error(std::string("window: cannot open a window: ") + SDL_GetError());
      close();
      return false;
    }
    if (makeContext()) break;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    Log::error("window: neither an OpenGL ES 3.0 nor an OpenGL 3.3 core context can be made");
    close();
    return false;
  }
  if (kind_ != wanted)
    Log::info(std::string("window: ") + kindLabel(wanted) + " cannot be made here; drawing with " + kindLabel(kind_));
  setVSync(true);
  return true;
}

bool Window::remakeContext() {
  if (!window_) return false;
  if (context_) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (!makeContext()) {
    Log::error(std::string("window: the lost ") + kindLabel(kind_) + " context could not be made again");
    return false;
  }
  return true;
}

void Window::close() {
  // Context, window, subsystem: the reverse of open(). Each is cleared once released, so a second
  // call, such as the destructor's after an explicit close(), does nothing.
  if (context_) {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  // Tracked apart from window_, since open() can fail with the subsystem started and no window
  // made.
  if (ownsVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
  }
}

void Window::size(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void Window::drawableSize(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::setVSync(bool on) {
  if (!context_) return;
  // Adaptive sync first, then plain; a driver without either just runs free.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::setTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

std::string Window::glVersion() const {
  if (!context_) return "";
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(v ? v : "?") + " on " + (r ? r : "?");
}

}  // namespace eng
