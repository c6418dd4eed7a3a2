#include "platform/render/WindowFrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Application.h"
#include "platform/core/ApplicationUrlOpener.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/render/GlApi.h"
#include "platform/render/ProgramCache.h"

namespace eng {

WindowFrontEnd::WindowFrontEnd() = default;

WindowFrontEnd::~WindowFrontEnd() { close(); }

bool WindowFrontEnd::startRenderers() {
  scene_ = std::make_unique<SceneRenderer>(textures_);
  ui_ = std::make_unique<UiRenderer>(textures_);
  if (!scene_->init() || !ui_->init()) {
    Log::error("window: the renderer did not start");
    return false;
  }
  return true;
}

void WindowFrontEnd::stopRenderers() {
  ui_.reset();
  scene_.reset();
  textures_.release();
}

bool WindowFrontEnd::open(int w, int h, const std::string& title) {
  if (isOpen()) return true;
  if (!window_.open(std::max(1, w), std::max(1, h), title, gl)) return false;
  ProgramCache::setFolder(programCache);
  window_.setVSync(vsync);
  Log::info(std::string("window: drawing with ") + (GlApi::isEs() ? "OpenGL ES" : "desktop OpenGL") + " (--gl " +
            GlApi::name() + "): " + window_.glVersion());
  if (!startRenderers()) {
    close();
    return false;
  }
  autoQuality_.watch = scene_->software();
  if (scene_->software()) {
    // Drawn by the CPU: start at the level such a machine holds at 30 frames
    // a second or more; the window loop lowers it further when it does not.
    QualitySettings::autoLevel = std::min(QualitySettings::autoLevel, kSoftwareAutoLevel);
    if (QualitySettings::automatic) QualitySettings::useAutomatic();
    Log::info("window: software drawing; automatic graphics quality starts at " +
              QualitySettings::levelName(QualitySettings::autoLevel));
  }
  updateGeometry();
  input_.openDevices(!focusEvents);
  if (audio) device_.open(mixer_);
  if (openURLs)
    Application::setURLHandler([](const std::string& url) {
      std::string why;
      if (!UrlOpener::open(url, &why)) Log::error("could not open \"" + url + "\": " + why);
    });
  lastTick_ = SDL_GetPerformanceCounter();
  return true;
}

void WindowFrontEnd::close() {
  if (!window_.isOpen()) return;
  device_.close();
  releaseVirtualPad();
  input_.closeDevices();
  if (openURLs) Application::setURLHandler(nullptr);
  // After a lost context the deletes below go to a fresh one, which knows none
  // of the names: the objects went with the old context.
  if (lost_) window_.remakeContext();
  stopRenderers();
  GlCounters::contextGone();
  window_.close();
  lost_ = false;
}

void WindowFrontEnd::loseContext() {
  if (!isOpen() || lost_) return;
  // What the system does: the context goes, and every object in it, without
  // the game being asked.
  SDL_GL_MakeCurrent(window_.sdlWindow(), nullptr);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(window_.glContext()));
  window_.forgetContext();
  lost_ = true;
  Log::info("window: the GL context was lost");
}

bool WindowFrontEnd::restoreContext() {
  if (!lost_) return true;
  if (!window_.remakeContext()) return false;
  lost_ = false;
  return rebuildGpuObjects();
}

bool WindowFrontEnd::rebuildGpuObjects() {
  // The old names mean nothing in the new context; deleting them first (a
  // no-op for names the context never made) leaves every cache empty, and
  // each object is made again from its source as the next frame asks for it.
  stopRenderers();
  GlCounters::contextGone();
  window_.setVSync(vsync);
  ++rebuilds_;
  if (!startRenderers()) return false;
  Log::info("window: every GL object made again in a new " + std::string(GlApi::name()) + " context");
  return true;
}

bool WindowFrontEnd::drawingStopped() const { return lost_ || Application::inBackground(); }

void WindowFrontEnd::onLowMemory() {
  if (!isOpen() || lost_) return;
  long long bytes = 0;
  const size_t n = textures_.dropUnused(&bytes);
  Log::info("low memory: dropped " + std::to_string(n) + " textures not on screen (" + std::to_string(bytes / 1024) +
            " KiB); they are made again when seen");
}

int WindowFrontEnd::fps() const {
  const unsigned long long now = SDL_GetPerformanceCounter();
  const unsigned long long second = SDL_GetPerformanceFrequency();
  int n = 0;
  for (unsigned long long t : shownAt_)
    if (now - t <= second) ++n;
  return n;
}

void WindowFrontEnd::updateGeometry() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  window_.size(ww, wh);
  window_.drawableSize(dw, dh);
  if (dw <= 0 || dh <= 0) return;  // minimised
  winW_ = dw;
  winH_ = dh;
  // The game is drawn landscape: a window taller than wide shows a 16:9
  // picture across its width, centred, with black above and below.
  w_ = dw;
  h_ = dh;
  pictureBottom_ = 0;
  if (dh > dw) {
    h_ = std::max(1, static_cast<int>(std::lround(double(dw) * 9.0 / 16.0)));
    pictureBottom_ = (dh - h_) / 2;
  }
  if (Screen::width() != w_ || Screen::height() != h_) Screen::setSize(w_, h_);
  input_.setGeometry(ww > 0 ? float(dw) / float(ww) : 1.f, wh > 0 ? float(dh) / float(wh) : 1.f, dw, dh, 0,
                     pictureBottom_);
}

bool WindowFrontEnd::pumpEvents() {
  if (!isOpen()) return false;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    handleAppEvent(e);
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
      updateGeometry();
    if (!focusEvents && e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
         e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED))
      continue;
    if (!input_.handle(e)) open = false;
  }
  return open && !Application::quitRequested();
}

void WindowFrontEnd::handleAppEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // The first of the two does it all: the scripts hear of it and the
      // store is written while the system still lets the game run.
      Application::enterBackground();
      break;
    case SDL_APP_WILLENTERFOREGROUND: restoreContext(); break;
    case SDL_APP_DIDENTERFOREGROUND:
      restoreContext();
      Application::enterForeground();
      break;
    case SDL_APP_LOWMEMORY: Application::lowMemory(); break;
    case SDL_APP_TERMINATING: Application::quit(); break;
    case SDL_RENDER_DEVICE_RESET:
      // The system made a new context for the window (a phone does on return):
      // it is the current one now; everything is made again in it.
      if (SDL_GLContext now = SDL_GL_GetCurrentContext(); now && now != window_.glContext()) {
        window_.adoptContext(now);
        lost_ = false;
        rebuildGpuObjects();
      }
      break;
    default: break;
  }
}

void WindowFrontEnd::onSceneLoaded(Scene&) {
  // The first frames make the new screen's textures and programs; two
  // seconds of them show what it draws.
  trimAt_ = framesShown_ + 2;
  dropAt_ = framesShown_ + 120;
}

void WindowFrontEnd::onEndFrame() { mixer_.update(Time::unscaledDeltaTime()); }

void WindowFrontEnd::renderFrame(const std::vector<OverlayItem>& overlay) {
  updateGeometry();
  if (w_ <= 0 || h_ <= 0) return;
  if (letterboxed()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, winW_, winH_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  scene_->render(w_, h_, 0, pictureBottom_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, winW_, winH_);
  ui_->render(winW_, winH_, overlay, static_cast<float>(lastFrameSeconds_), pictureBottom_, h_);
}

void WindowFrontEnd::draw() {
  if (!isOpen()) return;
  lastOverlay_ = Overlay::items();
  Overlay::clear();
  if (lost_ && !Application::inBackground()) restoreContext();
  // In the background the frame loop draws nothing (a phone shows no surface).
  if (drawingStopped()) return;
  GlCounters::beginFrame();
  textures_.beginFrame();
  renderFrame(lastOverlay_);
  window_.swap();
  GlCounters::endFrame();
  ++framesShown_;
  if (framesShown_ == dropAt_) {
    // The screen has drawn for a while: what it never asked for belongs to
    // the screens before it.
    textures_.dropUnused();
    if (scene_) scene_->trim();
    trimAt_ = framesShown_;
  }
  if (framesShown_ == trimAt_) {
#if defined(__GLIBC__)
    malloc_trim(0);  // the pages the load and the dropped textures freed
#endif
    trimAt_ = -1;
  }
  const unsigned long long now = SDL_GetPerformanceCounter();
  // Automatic quality watches the real time from one shown frame to the
  // next, however the frames come (the window's loop, or automation driving
  // the game frame by frame as fast as it draws).
  if (!shownAt_.empty()) autoQuality_.frame(double(now - shownAt_.back()) / double(SDL_GetPerformanceFrequency()));
  shownAt_.push_back(now);
  while (!shownAt_.empty() && now - shownAt_.front() > SDL_GetPerformanceFrequency()) shownAt_.pop_front();
}

bool WindowFrontEnd::screenshot(const std::filesystem::path& file) {
  if (!isOpen()) {
    Log::error("screenshot: there is no window");
    return false;
  }
  if (drawingStopped()) {
    Log::error("screenshot: the game is in the background; nothing is drawn");
    return false;
  }
  std::vector<OverlayItem> overlay = lastOverlay_;
  const auto& pending = Overlay::items();
  overlay.insert(overlay.end(), pending.begin(), pending.end());
  renderFrame(overlay);
  const int w = winW_, h = winH_;
  if (w <= 0 || h <= 0) {
    Log::error("screenshot: the window has no size (minimised?)");
    return false;
  }
  // RGBA bytes: the one read-back format every OpenGL ES 3 context takes.
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  const size_t row = static_cast<size_t>(w) * 3;
  std::vector<unsigned char> flipped(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = &pixels[static_cast<size_t>(h - 1 - y) * w * 4];
    unsigned char* dst = &flipped[static_cast<size_t>(y) * row];
    for (int x = 0; x < w; ++x) {
      dst[x * 3] = src[x * 4];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  if (!stbi_write_png(file.string().c_str(), w, h, 3, flipped.data(), static_cast<int>(row))) {
    Log::error("screenshot: cannot write " + file.string());
    return false;
  }
  Log::info("screenshot " + file.string() + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

// Sums frame times until `window` seconds are full, then judges their average and starts afresh.
// With the defaults, 50 frames in 2 seconds are 25 a second, below 30, so the level drops by one;
// level 0 stays.
void AutoQuality::frame(double seconds) {
  if (!QualitySettings::automatic || !watch) {
    sum_ = 0;
    frames_ = 0;
    return;
  }
  // pace() caps its result at 0.25, so longer stalls arrive as exactly that and are left out too.
  if (seconds >= 0.25) return;  // a scene load or a stall, not the drawing
  sum_ += seconds;
  ++frames_;
  if (sum_ < window) return;
  const double fps = frames_ / sum_;
  sum_ = 0;
  frames_ = 0;
  const int l = QualitySettings::getQualityLevel();
  if (fps >= minFps || l == 0) return;
  QualitySettings::autoLevel = l - 1;
  QualitySettings::useAutomatic();
  Log::info("graphics quality: " + std::to_string(static_cast<int>(fps)) + " frames a second at " +
            QualitySettings::levelName(l) + "; drawing at " + QualitySettings::levelName(l - 1));
}

double WindowFrontEnd::pace(int maxFps) {
  const double freq = double(SDL_GetPerformanceFrequency());
  auto now = [] { return SDL_GetPerformanceCounter(); };
  if (maxFps > 0) {
    const double target = 1.0 / maxFps;
    double elapsed = double(now() - lastTick_) / freq;
    if (elapsed < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
  }
  const unsigned long long t = now();
  double dt = lastTick_ ? double(t - lastTick_) / freq : 1.0 / 60;
  lastTick_ = t;
  dt = std::clamp(dt, 0.0, 0.25);
  // Back from the background: the time spent away is not game time.
  if (Application::takeResumed()) dt = std::min(dt, 1.0 / 60);
  lastFrameSeconds_ = dt;
  return dt;
}

}  // namespace eng
