/*
 * Owns the simulated host and hooks it into SimHost's current pointer, the Host activity and, when
 * there is one, the runtime's subsystems. setupHost undoes an earlier setup first, so it can be
 * called again. shutdownHost unhooks the host before dropping g_sim, because the current pointer
 * and the subsystem do not own it.
 */
#include "sdk/sim/HostSetup.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "sdk/sim/SimHost.h"

namespace eng {
namespace {
std::shared_ptr<SimHost> g_sim;
Runtime* g_runtime = nullptr;
}  // namespace

bool parseHostMode(const std::string& text, HostMode& mode) {
  if (text == "sim") mode = HostMode::Sim;
  else if (text == "none") mode = HostMode::None;
  else return false;
  return true;
}

void setupHost(const HostOptions& options, Runtime* runtime) {
  shutdownHost();
  if (options.mode == HostMode::None) {
    Host::setActivity(nullptr);
    Log::info("host: no native SDK (--host none); every native call will fail");
    return;
  }
  g_sim = std::make_shared<SimHost>(options.sim, options.dataDir);
  SimHost::setCurrent(g_sim.get());
  Host::setActivity(g_sim);
  if (runtime) {
    runtime->addSubsystem(&g_sim->subsystem());
    g_runtime = runtime;
  } else {
    Log::error("host: no runtime to run the simulated SDK in; it will not answer until pumped");
  }
}

void shutdownHost() {
  if (!g_sim) return;
  // g_runtime may point to a runtime that has ended, so it is used only while it is still the
  // current one.
  if (g_runtime && Runtime::current() == g_runtime) g_runtime->removeSubsystem(&g_sim->subsystem());
  g_runtime = nullptr;
  g_sim->stop();
  SimHost::setCurrent(nullptr);
  if (Host::currentActivity() == g_sim) Host::setActivity(nullptr);
  g_sim.reset();  // an interface that still holds the activity keeps it (stopped) until it goes
}

bool hostPointerDown(float x, float y) {
  SimHost* s = SimHost::current();
  return s && s->pointerDown(x, y);
}

}  // namespace eng
