// The static fields of the control layout scripts, with their values at
// program start (each class registers its own as "Class.field" in its bind).
#include "controls/buttonIndex.h"
#include "controls/buttonset.h"

namespace ctl {

int buttonIndex::i = 0;
bool buttonset::move = false;

}  // namespace ctl
