// What the scene fixtures of the missions, world and SDK tests set up alike:
// the registration of the play types, a clean run (quiet empty log, no opened
// URLs, an empty in-memory store) and the SDK layer's singletons cleared with
// the host shut down. Each fixture keeps its own scene, activity and helpers.
#pragma once
#include <memory>

#include "app/GameRegistry.h"
#include "platform/audio/register.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/graphics/register.h"
#include "platform/host/Host.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/register.h"
#include "platform/vehicle/VehicleRegistration.h"
#include "sdk/GameSetting.h"
#include "sdk/KesSDKManager.h"
#include "sdk/sim/HostSetup.h"

void registerMissionsTypes(eng::Registry& reg);
void registerWorldTypes(eng::Registry& reg);

namespace scenetest {

// The game's registry with the engine's UI, physics, graphics and audio types
// and the mission and world scripts: what a driving scene is made of.
inline void registerPlayTypes(eng::Registry& reg) {
  app::registerGame();
  eng::registerUITypes(reg);
  eng::registerPhysicsTypes(reg);
  eng::registerVehicleTypes(reg);
  eng::registerGraphicsTypes(reg);
  eng::registerAudioTypes(reg);
  registerMissionsTypes(reg);
  registerWorldTypes(reg);
}

// A clean run: the log quiet and empty, no URLs opened, an empty in-memory store.
inline void resetRun() {
  eng::Log::setEcho(false);
  eng::Log::clear();
  eng::Application::reset();
  eng::Prefs::bind(nullptr);
  eng::Prefs::store().deleteAll();
}

// The SDK layer's singletons gone: the host shut down, the interface and the
// run channel cleared.
inline void resetSdk() {
  eng::shutdownHost();
  KesSDK::KesSDKManager::_interface.reset();
  KesSDK::GameSetting::runChannel.reset();
}

// The end of a test with a host: the host shut down with the runtime still
// there, then the runtime gone, the SDK singletons, the activity and the
// opened URLs cleared and the time scale back at 1.
inline void endHostedRun(std::unique_ptr<eng::Runtime>& rt) {
  eng::shutdownHost();
  rt.reset();
  KesSDK::KesSDKManager::_interface.reset();
  KesSDK::GameSetting::runChannel.reset();
  eng::Host::setActivity(nullptr);
  eng::Application::reset();
  eng::Time::setTimeScale(1.f);
}

}  // namespace scenetest
