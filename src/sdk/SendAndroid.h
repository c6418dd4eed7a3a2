// SendAndroid: the message type codes from the game to the native SDK, named
// as the game's scripts know them (SendAndroid::Login, ...). The codes come
// from the one table of the protocol (WireCodes.h); the reserved ones are
// defined for the native side's sake and never sent.
#pragma once

#include "sdk/WireCodes.h"

namespace KesSDK {

struct SendAndroid {
#define KES_WIRE_CONSTANT(name, java, code) static constexpr int name = code;
  KES_WIRE_TO_NATIVE(KES_WIRE_CONSTANT)
#undef KES_WIRE_CONSTANT
};

}  // namespace KesSDK
