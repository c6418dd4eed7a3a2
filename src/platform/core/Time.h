// Time: the runtime's clocks. Scaled time advances by the real frame time times
// the time scale; the physics step is a fixed 0.02 s of scaled time. With the
// time scale at 0 no physics step runs and scaled waits stand still. Inside a
// physics-step hook deltaTime() answers the fixed step.
#pragma once

namespace eng {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();      // scaled seconds since start
  static double realTime();  // real seconds since start
  static float timeScale();
  static void setTimeScale(float s);  // negative values are taken as 0
  static float fixedDeltaTime() { return 0.02f; }
  static long frameCount();
  static bool inPhysicsStep();

  // The runtime's side.
  struct State {
    float dt = 0, unscaledDt = 0, scale = 1;
    double time = 0, realTime = 0, accumulator = 0;
    long frame = 0;
    bool inFixed = false;
  };
  static State& state();
  static void reset();
};

}  // namespace eng
