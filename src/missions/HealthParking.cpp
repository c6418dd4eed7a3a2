#include "missions/HealthParking.h"

#include "missions/Player.h"
#include "platform/ui/Image.h"

void HealthParking::onFrame() {
  eng::Color colour;
  float value;
  switch (Player::count) {
    case 3: value = 3.f; colour = {0.f, 1.f, 0.f, 1.f}; break;
    case 2: value = 2.f; colour = {1.f, 0.9215686f, 0.01568628f, 1.f}; break;
    case 1: value = 1.f; colour = {1.f, 0.f, 0.f, 1.f}; break;
    default: return;  // 4 (unhurt) and anything else: as the scene set it
  }
  if (HealthBarslider) HealthBarslider->setValue(value);
  if (fillarea)
    if (auto* img = fillarea->getComponent<eng::Image>()) img->color = colour;
}
