// Screen: the size of the screen in pixels (the window's, or --size when headless).
#pragma once

namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  static void setSize(int w, int h);
};

// AudioListener: the one listener's master volume and pause, as state the
// mixer reads when it plays.
class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);
  static bool paused();
  static void setPaused(bool p);
  static void reset();
};

}  // namespace eng
