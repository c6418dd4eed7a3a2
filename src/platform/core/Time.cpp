/*
 * Keeps one shared clock state, changed through state() and read by the getters.
 */
#include "platform/core/Time.h"

namespace eng {
namespace {
Time::State g_time;
}

Time::State& Time::state() { return g_time; }
void Time::reset() { g_time = State{}; }
float Time::deltaTime() { return g_time.inFixed ? fixedDeltaTime() : g_time.dt; }
float Time::unscaledDeltaTime() { return g_time.unscaledDt; }
double Time::time() { return g_time.time; }
double Time::realTime() { return g_time.realTime; }
float Time::timeScale() { return g_time.scale; }
// NaN also becomes 0, because its comparison with 0 is false.
void Time::setTimeScale(float s) { g_time.scale = s > 0 ? s : 0; }
long Time::frameCount() { return g_time.frame; }
bool Time::inPhysicsStep() { return g_time.inFixed; }

}  // namespace eng
