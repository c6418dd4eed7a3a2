// Window: the game's one window with its OpenGL context: OpenGL ES 3 (the
// phone's API) or desktop OpenGL 3.3 core (SDL2 makes both, libepoxy loads the
// GL functions). Made and owned by the
// WindowFrontEnd; open() runs once at start, close() (or the destructor) at
// the end. Knows nothing about the game; the front end draws into it.
#pragma once
#include <string>

#include "platform/render/GlApi.h"

struct SDL_Window;

namespace eng {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window with a context of the kind asked for; when that kind
  // cannot be made, the other one, with a log line saying so. False (with an
  // error line) when no window or neither context can be made.
  bool open(int width, int height, const std::string& title, GlKind wanted = GlKind::Es);
  // The kind of context made.
  GlKind kind() const { return kind_; }
  // Throws the GL context away and makes a new one of the same kind, as a
  // phone does to an application in the background: every GL object is gone
  // afterwards. False (with an error line) when no new context can be made.
  bool remakeContext();
  // The context was deleted behind the window's back (a lost context).
  void forgetContext() { context_ = nullptr; }
  // The system made a new context for the window and made it current.
  void adoptContext(void* context) { context_ = context; }
  void close();
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }
  // Size in window units (what mouse positions use) and in drawable pixels.
  void size(int& w, int& h) const;
  void drawableSize(int& w, int& h) const;
  void swap();
  // Waits for the display's refresh on swap when it can.
  void setVSync(bool on);
  void setTitle(const std::string& title);
  // "OpenGL ES 3.2 Mesa ..." or "4.5 (Core Profile) Mesa ..." for the log.
  std::string glVersion() const;

 private:
  bool makeContext();
  SDL_Window* window_ = nullptr;
  GlKind kind_ = GlKind::Desktop;
  void* context_ = nullptr;
  bool ownsVideo_ = false;
};

}  // namespace eng
