#include "ads/HidePanel.h"

#include "platform/core/Registry.h"

void HidePanel::bind(eng::Registry& reg) { reg.type<HidePanel>("HidePanel").method("DeActive", &HidePanel::DeActive); }
