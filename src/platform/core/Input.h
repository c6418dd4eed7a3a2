// Input: key and pointer state as scripts read it. Keys go by name ("Escape",
// "Home", "Space", "Up", ...). A press lasts for the frame in which it arrived;
// the runtime clears presses and releases at the end of each frame. The axis
// "Mouse X" is the horizontal pointer movement of this frame.
#pragma once
#include <string>

namespace eng {

class Input {
 public:
  static bool getKeyDown(const std::string& key);  // pressed this frame
  static bool getKey(const std::string& key);      // held
  static bool getKeyUp(const std::string& key);    // released this frame
  static float getAxis(const std::string& axis);

  // The input side (window, automation, tests).
  static void pressKey(const std::string& key);  // down now, pressed this frame
  static void releaseKey(const std::string& key);
  static void tapKey(const std::string& key);  // pressed and released within this frame
  static void addAxis(const std::string& axis, float delta);
  static void endFrame();
  static void reset();
};

}  // namespace eng
