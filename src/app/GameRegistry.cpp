/*
 * Fills the one process-wide registry with the component types of the engine and the game, then
 * adds the scene builders and the commands. The register functions declared below sit in the
 * global namespace, so they are declared outside app; each gets the same registry by reference.
 * Engine types go in before the game's, and later calls find the work already done.
 */
#include "app/GameRegistry.h"

#include "platform/audio/register.h"
#include "platform/core/PadCommands.h"
#include "platform/core/Registry.h"
#include "platform/graphics/register.h"
#include "platform/host/HostCommands.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/ui/register.h"
#include "platform/vehicle/VehicleRegistration.h"
#include "sdk/sim/SimCommands.h"

void registerStateTypes(eng::Registry& reg);
void registerFrontendTypes(eng::Registry& reg);
void registerControlsTypes(eng::Registry& reg);
void registerMissionsTypes(eng::Registry& reg);
void registerWorldTypes(eng::Registry& reg);
void registerRouteBuilders(eng::Registry& reg);
void registerSdkTypes(eng::Registry& reg);
void registerAdsTypes(eng::Registry& reg);

namespace app {

void registerGame() {
  // Set before the registrations run, so a second call, even one made from inside them, returns
  // without registering anything twice.
  static bool done = false;
  if (done) return;
  done = true;
  eng::Registry& reg = eng::Registry::get();
  // The engine's own types first: game types may name them as their bases.
  eng::registerGraphicsTypes(reg);
  eng::registerAudioTypes(reg);
  eng::registerPhysicsTypes(reg);
  eng::registerVehicleTypes(reg);
  eng::registerUITypes(reg);
  registerStateTypes(reg);
  registerFrontendTypes(reg);
  registerControlsTypes(reg);
  registerSdkTypes(reg);
  registerAdsTypes(reg);
  registerWorldTypes(reg);
  registerMissionsTypes(reg);
  registerRouteBuilders(reg);
  eng::registerVehicleCommands();
  eng::registerPadCommands();
  eng::registerUICommands();
  eng::registerHostCommands();
  eng::registerSimCommands();
}

}  // namespace app
