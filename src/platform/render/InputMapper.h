// InputMapper: turns the window's SDL events into the game's input. Mouse and
// touch become pointers of the UI's EventSystem (screen pixels, y up from the
// bottom edge; the mouse is pointer 0, every finger down its own pointer 1,
// 2, ...) and horizontal pointer movement feeds the axis "Mouse X" (a tenth
// of a pixel per unit). Fingers come as fractions of the window and become
// drawable pixels, so they land where they touch at any density; a finger
// that leaves the window, or every finger when the window loses the focus or
// the application goes to the background, is let go where it was last seen.
// The mouse events SDL makes up from touches, and the touches it makes up
// from the mouse, are ignored: each press reaches the game once.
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
#include <cstddef>
#include <cstdint>
#include <map>

union SDL_Event;

namespace eng {

class InputMapper {
 public:
  // Window units to drawable pixels (HiDPI windows), the drawable size, and
  // where the game's picture sits in it (its left edge and its bottom edge,
  // in drawable pixels from the left and the bottom; its height).
  void setGeometry(float pixelsPerUnitX, float pixelsPerUnitY, int drawableWidth, int drawableHeight, int pictureX = 0,
                   int pictureBottom = 0);
  // Lets every held finger go (their pointers get an up where they were).
  void releaseFingers();
  // Fingers held now.
  size_t fingersDown() const { return fingers_.size(); }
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
  struct Finger {
    int pointer = 1;
    float x = 0, y = 0;  // last seen, screen pixels
  };
  float sx_ = 1, sy_ = 1;
  int drawW_ = 1280, drawH_ = 720;
  int pictureX_ = 0, pictureBottom_ = 0;
  bool mouseDown_ = false;
  bool minimised_ = false;
  std::map<int64_t, Finger> fingers_;
  void* pad_ = nullptr;     // SDL_GameController of the pad in use
  int padId_ = -1;          // its joystick instance id
  void* sensor_ = nullptr;  // SDL_Sensor: the accelerometer
  int sensorId_ = -1;
};

}  // namespace eng
