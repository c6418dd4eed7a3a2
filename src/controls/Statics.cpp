// The static fields of the control layout scripts, with their values at
// program start, and their registrations as "Class.field".
#include "controls/buttonIndex.h"
#include "controls/buttonset.h"
#include "platform/core/Registry.h"

int buttonIndex::i = 0;
bool buttonset::move = false;

void registerControlsStatics(eng::Registry& reg) {
  reg.staticField("buttonIndex.i", &buttonIndex::i);
  reg.staticField("buttonset.move", &buttonset::move);
}
