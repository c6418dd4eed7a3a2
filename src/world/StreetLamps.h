// StreetLamps: switches a route level's street lamps on and off. The lamps'
// lenses share the material `glow` and their pools of light on the ground
// the material `pool` (see-through, drawn merged); while the level's light is
// dim (the sun low or gone and little ambient light) or the player's bus has
// its headlights on, the lenses glow warm in their own colour, the fog not
// greying them, and at graphics quality `poolQuality` and above the pools
// show; otherwise the lenses are plain frosted glass and the pools wholly
// see-through, which draws nothing. Only the materials change, so merged
// scenery stays merged. The route builder puts it on the level's
// "StreetLights" object; the object owns it.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace world {

class StreetLamps : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::string glow = "lampGlow", pool = "lampPool";
  int poolQuality = 3;
  // Below this much daylight (the sun's intensity times its brightness, plus
  // the ambient light's brightness) the lamps come on.
  float dimLight = 0.55f;

  // Whether the lamps are on (after the last frame).
  bool lit() const { return lit_ > 0; }
  // Whether the level's light is dim now.
  bool dim() const;

  void onFrame() override;

 private:
  void apply(bool on, bool pools);
  int lit_ = -1, pools_ = -1;  // -1: not yet set
};

}  // namespace world
