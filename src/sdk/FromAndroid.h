// FromAndroid: the message type codes from the native SDK to the game, named
// as the receiver knows them; the codes come from the one table of the
// protocol (WireCodes.h).
#pragma once

#include "sdk/WireCodes.h"

namespace KesSDK {

struct FromAndroid {
#define KES_WIRE_CONSTANT(name, java, code) static constexpr int name = code;
  KES_WIRE_FROM_NATIVE(KES_WIRE_CONSTANT)
#undef KES_WIRE_CONSTANT
};

}  // namespace KesSDK
