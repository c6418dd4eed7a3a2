#include "frontend/Turntable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void Turntable::onFrame() {
  gameObject()->transform().rotate(axis * (degreesPerSecond * eng::Time::deltaTime()));
}
