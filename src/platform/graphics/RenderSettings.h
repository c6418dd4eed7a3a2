// RenderSettings: the scene-wide look: fog (on or off, colour, mode with
// density or start and end distances) and the ambient light. Plain static
// fields that scripts set ("switch the scene's fog on") and that the renderer
// reads every frame; registered by name for scene setup and automation
// ("RenderSettings.fog"). They live for the whole run, like any static field.
#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct FieldCodec<FogMode> {
  static Json toJson(const FogMode& m);
  // "linear", "exp", "exp2".
  static void fromJson(const Json& j, FogMode& m, RefResolver&);
};

class Registry;

class RenderSettings {
 public:
  static void bind(Registry& reg);  // the fields as "RenderSettings.<field>"

  static bool fog;
  static Color fogColor;
  static FogMode fogMode;
  static float fogDensity;        // exponential modes
  static float fogStartDistance;  // linear mode
  static float fogEndDistance;    // linear mode
  static Color ambientLight;

  // How much of a surface at this distance from the camera still shows
  // through the fog: 1 clear, 0 all fog (1 when fog is off).
  static float fogVisibility(float distance);
};

}  // namespace eng
