/*
 * Registers the component type by name, without fields or methods.
 */
#include "sdk/HostToIOSManager.h"

#include "platform/core/Registry.h"

namespace KesSDK {

void HostToIOSManager::bind(eng::Registry& reg) { reg.type<HostToIOSManager>("HostToIOSManager"); }

}  // namespace KesSDK
