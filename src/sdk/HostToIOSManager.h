// HostToIOSManager: the iOS local-notification component. This game sends no
// local notifications, so it has nothing to do; an iOS port gives it its
// operations. Made by scene data.
#pragma once
#include "platform/core/Behaviour.h"

namespace KesSDK {

class HostToIOSManager : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);
};

}  // namespace KesSDK
