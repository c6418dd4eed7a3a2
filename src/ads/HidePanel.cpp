/*
 * Registers DeActive under its name, so a button binding can call it.
 */
#include "ads/HidePanel.h"

#include "platform/core/Registry.h"

namespace ads {

void HidePanel::bind(eng::Registry& reg) { reg.type<HidePanel>("HidePanel").method("DeActive", &HidePanel::DeActive); }

}  // namespace ads
