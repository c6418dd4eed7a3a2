/*
 * Turns its object by a fixed step per frame call; the type is bound without fields.
 */
#include "frontend/vehicleRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace frontend {

void vehicleRotate::onFrame() { gameObject()->transform().rotate(eng::Vec3(0, 0, 0.8f)); }

void vehicleRotate::bind(eng::Registry& reg) { reg.type<vehicleRotate>("vehicleRotate"); }

}  // namespace frontend
