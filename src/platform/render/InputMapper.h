// InputMapper: turns the window's SDL events into the game's input. Mouse and
// touch become pointers of the UI's EventSystem (screen pixels, y up from the
// bottom edge; the mouse is pointer 0, fingers 1, 2, ...) and horizontal
// pointer movement feeds the axis "Mouse X" (a tenth of a pixel per unit).
// The arrows, W A S D and Space press and release the keys "Up", "Down",
// "Left", "Right", "W", "A", "S", "D", "Space"; Escape and the Android back
// key are "Escape", Home is "Home". Closing the window asks the application
// to quit; focus changes and minimising reach Application::setFocus and
// setPaused. Game controllers (SDL's game controller API) are opened as they
// are plugged in and closed as they go; the last one plugged in is the pad
// (eng::Gamepad), fed with its axes and buttons in SDL's units, and rumbles
// go to it. The accelerometer, where the device has one, is opened with
// openDevices() and its readings feed eng::Sensor (unless the automation
// sets the readings). Owned by the WindowFrontEnd, fed from its event pump.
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
  // Opens the motion sensor (and the pads already plugged in); closeDevices()
  // lets them go. With padsInBackground the pads are read while the window
  // has no focus too (automation: tests side by side on one display).
  void openDevices(bool padsInBackground = false);
  void closeDevices();

 private:
  int fingerPointer(int64_t fingerId);
  void openPad(int deviceIndex);
  void closePad();
  float sx_ = 1, sy_ = 1;
  int height_ = 720;
  bool mouseDown_ = false;
  bool minimised_ = false;
  std::map<int64_t, int> fingers_;
  void* pad_ = nullptr;      // SDL_GameController of the pad in use
  int padId_ = -1;           // its joystick instance id
  void* sensor_ = nullptr;   // SDL_Sensor: the accelerometer
  int sensorId_ = -1;
};

}  // namespace eng
