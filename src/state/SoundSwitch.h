// The sound switch every scene applies: "Sound" read as an int; 0 turns the
// listener volume to 0, 1 turns it to 1, any other value leaves it as it is.
#pragma once

void applySoundSwitch();
