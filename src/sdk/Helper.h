// Helper: a keep-alive component of the SDK layer. The first one becomes
// Instance and moves its object into the set that survives scene loads (at
// the start of the next frame, see KeepAcrossLoads.h); any later one destroys
// itself (at the end of the frame). Made by scene data.
#pragma once
#include "platform/core/Behaviour.h"

namespace KesSDK {

class Helper : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static eng::Handle<Helper> Instance;

  void onCreate() override;
  void Init() {}
};

}  // namespace KesSDK
