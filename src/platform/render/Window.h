// Window: the game's one desktop window with an OpenGL 3.3 core context (SDL2
// makes both, libepoxy loads the GL functions). Made and owned by the
// WindowFrontEnd; open() runs once at start, close() (or the destructor) at
// the end. Knows nothing about the game; the front end draws into it.
#pragma once
#include <string>

struct SDL_Window;

namespace eng {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (with an error line) when no window or no 3.3 core context can be made.
  bool open(int width, int height, const std::string& title);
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
  // "4.5 (Core Profile) Mesa ..." for the log.
  std::string glVersion() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsVideo_ = false;
};

}  // namespace eng
