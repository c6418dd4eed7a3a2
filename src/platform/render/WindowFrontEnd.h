// WindowFrontEnd: the windowed game's face: the window, the 3D scene through
// the active cameras, the screen UI and the overlay items over it, the
// mapping of mouse, touch, keys and window events to the game's input, the
// sound card, and screenshots. The game never includes it; the windowed
// runner makes one, opens it, adds it to the Runtime as a subsystem (it draws
// and shows each frame in the draw step and updates the mixer at the end of
// each frame) and pumps its events between frames:
//
//   eng::WindowFrontEnd fe;
//   if (!fe.open(1280, 720, "City Bus")) return 1;
//   rt.addSubsystem(&fe);
//   eng::registerRenderCommands(fe);           // the automation `screenshot`
//   while (fe.pumpEvents()) rt.frame(fe.pace());
//   rt.shutdown();
//
// Screen::width/height follow the window's drawable size (in a portrait
// window, the landscape picture drawn in it). The overlay list is
// taken (and cleared) by each drawn frame; screenshots taken between frames
// show the last frame's overlay plus anything added since.
#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/graphics/Overlay.h"
#include "platform/render/AudioDevice.h"
#include "platform/render/InputMapper.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"

union SDL_Event;

namespace eng {

// Automatic graphics quality on a software renderer: every `window` seconds of
// drawn frames, a level lower while fewer than `minFps` frames a second come,
// down to the lowest. Only while the player's choice is "auto".
class AutoQuality {
 public:
  bool watch = false;
  double window = 2.0;
  double minFps = 30.0;
  // One frame's real seconds.
  void frame(double seconds);

 private:
  double sum_ = 0;
  int frames_ = 0;
};

// The level automatic quality starts at when the CPU draws.
inline constexpr int kSoftwareAutoLevel = 1;

class WindowFrontEnd : public Subsystem {
 public:
  WindowFrontEnd();
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Set before open().
  bool audio = true;  // false: no sound device is opened
  bool vsync = true;
  // Hand web addresses the game opens to the desktop's opener (http and https
  // only). Off unless a played game turns it on: tests and automation record them.
  bool openURLs = false;
  // false: the window gaining or losing focus, or being minimised, is not
  // passed on to the game (automation: time follows the commands alone).
  bool focusEvents = true;
  // The kind of GL context asked for; the other is taken when it cannot be made.
  GlKind gl = GlKind::Es;
  // The folder where linked shader programs are kept between runs (the
  // player's data folder); empty: every start compiles them.
  std::filesystem::path programCache;

  // Opens the window (w x h), GL, the renderers, the fonts and the sound.
  // False (with an error line) when there is no display or neither OpenGL ES
  // 3.0 nor OpenGL 3.3; a missing sound device is not a failure.
  bool open(int w, int h, const std::string& title);
  void close();
  bool isOpen() const { return window_.isOpen(); }

  // Handles the window's pending events; false once the window is closing or
  // the application asked to quit. The phone's application events come this
  // way too: going to the background and back (Application::enterBackground,
  // enterForeground; the GL objects are made again when the context was
  // lost meanwhile), low memory (Application::lowMemory) and a new context
  // made by the system (SDL_RENDER_DEVICE_RESET).
  bool pumpEvents();
  // True while nothing is drawn: in the background, or without a context.
  bool drawingStopped() const;
  // Draws the scene, the UI and the overlay and shows the frame.
  void draw();
  // Draws the current state and writes it to a PNG file of the window's size;
  // false with an error line when it cannot.
  bool screenshot(const std::filesystem::path& file);
  // Waits so that frames come at most maxFps a second; the real seconds since
  // the previous call (at most a quarter second), for Runtime::frame. With
  // automatic quality on a software renderer, it also lowers the level while
  // the frames come too slowly.
  double pace(int maxFps = 60);

  // Throws the GL context away now, as a phone does to an application in the
  // background; the next return to the foreground (or draw) makes a new one
  // and every GPU object again from its source. For tests and automation.
  void loseContext();
  bool contextLost() const { return lost_; }
  // Remakes the renderers, the textures, the meshes, the shaders, the font
  // atlas and the render targets in the current context (after a new one).
  bool rebuildGpuObjects();
  // How many times the GL objects were made again.
  int rebuilds() const { return rebuilds_; }
  // Frames shown in the last second of real time, and frames shown in all.
  int fps() const;
  long framesShown() const { return framesShown_; }

  void onDraw() override { draw(); }
  void onLowMemory() override;
  void onEndFrame() override;
  void onSceneUnloading(Scene& s) override { mixer_.onSceneUnloading(s); }
  // A new screen: once it has settled, the textures of the screens before it
  // that it has not drawn are deleted (made again if it ever shows them) and
  // the memory freed by the load goes back to the system.
  void onSceneLoaded(Scene&) override;
  void onPause(bool paused) override { device_.pause(paused); }
  void onQuit() override { device_.pause(true); }

  Window& window() { return window_; }
  AudioMixer& mixer() { return mixer_; }
  bool audioOpen() const { return device_.isOpen(); }
  SceneRenderer& sceneRenderer() { return *scene_; }
  UiRenderer& uiRenderer() { return *ui_; }
  TextureCache& textures() { return textures_; }
  const SceneRenderer::Stats& sceneStats() const { return scene_->stats(); }
  const UiRenderer::Stats& uiStats() const { return ui_->stats(); }
  // Size of the window's drawable in pixels (what a screenshot holds).
  int width() const { return winW_; }
  int height() const { return winH_; }
  // The game's picture in it: the whole window, or in a window taller than
  // wide a landscape picture across its width, `pictureBottom()` pixels above
  // the bottom edge. Screen::width/height are the picture's size.
  int pictureWidth() const { return w_; }
  int pictureHeight() const { return h_; }
  int pictureBottom() const { return pictureBottom_; }
  bool letterboxed() const { return h_ != winH_ || w_ != winW_; }
  // Takes the window's size again (after it was resized).
  void refreshGeometry() { updateGeometry(); }
  InputMapper& input() { return input_; }

 private:
  void updateGeometry();
  void renderFrame(const std::vector<OverlayItem>& overlay);
  bool startRenderers();
  void stopRenderers();
  void handleAppEvent(const SDL_Event& e);
  bool restoreContext();

  Window window_;  // first made, last gone: the GL objects below need its context
  TextureCache textures_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  InputMapper input_;
  AudioMixer mixer_;
  AudioDevice device_;
  std::vector<OverlayItem> lastOverlay_;
  int w_ = 0, h_ = 0;        // the game's picture
  int winW_ = 0, winH_ = 0;  // the window's drawable
  int pictureBottom_ = 0;
  unsigned long long lastTick_ = 0;
  double lastFrameSeconds_ = 1.0 / 60;
  AutoQuality autoQuality_;
  bool lost_ = false;
  int rebuilds_ = 0;
  long framesShown_ = 0;
  long trimAt_ = -1, dropAt_ = -1;          // frames shown when the load's leftovers go
  std::deque<unsigned long long> shownAt_;  // performance-counter ticks of the last second's frames
};

// The automation commands of the window: `screenshot` {"file": "x.png"} draws
// the current state into the PNG (the answer carries the file, width and
// height); `stats` tells what the last frame drew; `app` delivers the phone's
// application events as SDL events through the window's own event pump;
// `screen` with a size resizes the window too; `gamepad` plugs a virtual
// joystick into SDL (SDL_JoystickAttachVirtualEx) and sets its axes and
// buttons, which the window's pump then reads as any game controller.
void registerRenderCommands(WindowFrontEnd& frontEnd);
// Takes the automation's virtual pad out of SDL (the window closes).
void releaseVirtualPad();

}  // namespace eng
