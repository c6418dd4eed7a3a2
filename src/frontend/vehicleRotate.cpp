/*
 * The step has no delta time, so turning speed follows frame rate.
 */
#include "frontend/vehicleRotate.h"

#include "platform/core/GameObject.h"

void vehicleRotate::onFrame() { gameObject()->transform().rotate(eng::Vec3(0, 0, 0.8f)); }
