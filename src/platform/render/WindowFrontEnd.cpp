/*
 * Runs the window's frame loop: pumpEvents() feeds input, draw() renders the scene, then the UI
 * and overlay, and swaps, and pace() limits and measures the frame. The frame time from pace()
 * goes to the next UI render and to the automatic quality. updateGeometry() keeps the drawn size,
 * Screen and the input mapping in step with the window.
 */
#include "platform/render/WindowFrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/ApplicationUrlOpener.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/graphics/QualitySettings.h"

namespace eng {

WindowFrontEnd::WindowFrontEnd() = default;

WindowFrontEnd::~WindowFrontEnd() { close(); }

bool WindowFrontEnd::open(int w, int h, const std::string& title) {
  if (isOpen()) return true;
  if (!window_.open(std::max(1, w), std::max(1, h), title)) return false;
  window_.setVSync(vsync);
  Log::info("window: OpenGL " + window_.glVersion());
  scene_ = std::make_unique<SceneRenderer>(textures_);
  ui_ = std::make_unique<UiRenderer>(textures_);
  // Both need the GL context that window_.open() made. close() can clean up here because the
  // window already counts as open.
  if (!scene_->init() || !ui_->init()) {
    Log::error("window: the renderer did not start");
    close();
    return false;
  }
  autoQuality_.watch = scene_->software();
  if (scene_->software()) {
    // Drawn by the CPU: start at the level such a machine holds at 30 frames
    // a second or more; the window loop lowers it further when it does not.
    QualitySettings::autoLevel = std::min(QualitySettings::autoLevel, kSoftwareAutoLevel);
    // autoLevel is lowered in either case, but applied only while the choice is automatic.
    if (QualitySettings::automatic) QualitySettings::useAutomatic();
    Log::info("window: software drawing; automatic graphics quality starts at " +
              QualitySettings::levelName(QualitySettings::autoLevel));
  }
  updateGeometry();
  // The result is not checked, so a game without a sound device still opens.
  if (audio) device_.open(mixer_);
  if (openURLs)
    Application::setURLHandler([](const std::string& url) {
      std::string why;
      if (!UrlOpener::open(url, &why)) Log::error("could not open \"" + url + "\": " + why);
    });
  lastTick_ = SDL_GetPerformanceCounter();
  return true;
}

// The renderers and textures go before window_.close(), because their GL objects need the context
// it deletes.
void WindowFrontEnd::close() {
  if (!window_.isOpen()) return;
  device_.close();
  if (openURLs) Application::setURLHandler(nullptr);
  ui_.reset();
  scene_.reset();
  textures_.release();
  window_.close();
}

void WindowFrontEnd::updateGeometry() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  window_.size(ww, wh);
  window_.drawableSize(dw, dh);
  // The last good size stays in w_ and h_, so nothing downstream sees a zero size.
  if (dw <= 0 || dh <= 0) return;  // minimised
  w_ = dw;
  h_ = dh;
  if (Screen::width() != dw || Screen::height() != dh) Screen::setSize(dw, dh);
  // Drawable pixels per window unit: a 1280 wide window with 2560 drawable pixels gives 2.
  input_.setGeometry(ww > 0 ? float(dw) / float(ww) : 1.f, wh > 0 ? float(dh) / float(wh) : 1.f, dh);
}

bool WindowFrontEnd::pumpEvents() {
  if (!isOpen()) return false;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
      updateGeometry();
    // Resizes were handled above, so dropping these events does not leave the geometry stale.
    if (!focusEvents && e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
         e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED))
      continue;
    // A closing event does not end the loop; the rest of the queue is still handled.
    if (!input_.handle(e)) open = false;
  }
  return open && !Application::quitRequested();
}

void WindowFrontEnd::onEndFrame() { mixer_.update(Time::unscaledDeltaTime()); }

void WindowFrontEnd::renderFrame(const std::vector<OverlayItem>& overlay) {
  updateGeometry();
  if (w_ <= 0 || h_ <= 0) return;
  scene_->render(w_, h_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w_, h_);
  ui_->render(w_, h_, overlay, static_cast<float>(lastFrameSeconds_));
}

void WindowFrontEnd::draw() {
  if (!isOpen()) return;
  // Copied before the list is cleared, and kept so that screenshot() can draw the same overlay
  // again.
  lastOverlay_ = Overlay::items();
  Overlay::clear();
  renderFrame(lastOverlay_);
  window_.swap();
}

bool WindowFrontEnd::screenshot(const std::filesystem::path& file) {
  if (!isOpen()) {
    Log::error("screenshot: there is no window");
    return false;
  }
  // Pending items are copied, not cleared, so the next draw() still shows them.
  std::vector<OverlayItem> overlay = lastOverlay_;
  const auto& pending = Overlay::items();
  overlay.insert(overlay.end(), pending.begin(), pending.end());
  renderFrame(overlay);
  const int w = w_, h = h_;
  if (w <= 0 || h <= 0) {
    Log::error("screenshot: the window has no size (minimised?)");
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // renderFrame() does not swap, so the fresh picture is still in the back buffer.
  glReadBuffer(GL_BACK);
  // Rows are packed without padding to match the buffer. With GL's default alignment of 4, a width
  // of 5 would take 16 bytes a row instead of 15 and overrun it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  const size_t row = static_cast<size_t>(w) * 3;
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(&pixels[static_cast<size_t>(h - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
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
    // At 60 frames a second the target is 16.67 ms; with 5 ms gone, 11.67 remain and 11 are passed
    // on. A maxFps of 0 or less skips the wait.
    if (elapsed < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
  }
  // Read again after the delay, so the measured time includes the wait.
  const unsigned long long t = now();
  double dt = lastTick_ ? double(t - lastTick_) / freq : 1.0 / 60;
  lastTick_ = t;
  // Caps the step after a long stall, so the game does not jump ahead by all of it.
  dt = std::clamp(dt, 0.0, 0.25);
  lastFrameSeconds_ = dt;
  autoQuality_.frame(dt);
  return dt;
}

}  // namespace eng
