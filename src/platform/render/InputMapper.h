// InputMapper: turns the window's SDL events into the game's input. Mouse and
// touch become pointers of the UI's EventSystem (screen pixels, y up from the
// bottom edge; the mouse is pointer 0, fingers 1, 2, ...) and horizontal
// pointer movement feeds the axis "Mouse X" (a tenth of a pixel per unit).
// The arrows, W A S D and Space press and release the keys "Up", "Down",
// "Left", "Right", "W", "A", "S", "D", "Space"; Escape and the Android back
// key are "Escape", Home is "Home". Closing the window asks the application
// to quit; focus changes and minimising reach Application::setFocus and
// setPaused. Owned by the WindowFrontEnd, fed from its event pump.
#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace eng {

class InputMapper {
 public:
  // Window units to screen pixels (HiDPI windows) and the screen's height.
  void setGeometry(float pixelsPerUnitX, float pixelsPerUnitY, int screenHeight);
  // False when the event asks to close the window.
  bool handle(const SDL_Event& e);
  // The key name for an SDL key code, or nullptr when the game does not use the key.
  static const char* keyName(int sdlKey);

 private:
  int fingerPointer(int64_t fingerId);
  float sx_ = 1, sy_ = 1;
  int height_ = 720;
  bool mouseDown_ = false;
  bool minimised_ = false;
  std::map<int64_t, int> fingers_;
};

}  // namespace eng
