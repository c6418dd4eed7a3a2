// QualitySettings: the graphics quality level, 0 (lowest) to 5 (highest), and
// what each level means for drawing. A plain static field (registered as
// "QualitySettings.level") that the game sets from its settings and the
// renderer reads every frame; it lives for the whole run.
//
// Levels, lowest to highest: "Very Low" draws at half resolution, with
// textures of half the size, without fog or shadows and with coarse round
// shapes; "Low" at three quarters without
// shadows; "Medium" full resolution with hard shadows out to 90 m; "High" adds
// 2x multisampling, soft shadow edges and 4x anisotropic texture filtering;
// "Very High" finer shadows (the same 1024-texel map spent on the 60 m round
// the bus) and 8x anisotropic filtering; "Ultra" 4x multisampling, the finest
// shapes and the crispest shadows (50 m). No level holds a shadow map above
// 1024 texels: 4 MB of depth, what a phone spends on one.
#pragma once
#include <string>

namespace eng {

struct QualityProfile {
  float resolutionScale = 1.f;  // of the window's size, for the 3D view
  int msaaSamples = 0;          // 0: none
  bool shadows = true;
  int shadowMapSize = 1024;
  float shadowDistance = 90.f;  // metres in front of the camera that get shadows
  bool softShadows = false;
  bool fog = true;               // false: fog is skipped even when the scene switches it on
  int roundSegments = 16;        // segments around cylinders, capsules and spheres
  bool textureFiltering = true;  // false: nearest texels
  int textureReduction = 0;      // surface textures halved this many times (a view drawn at half size needs no finer)
  int anisotropy = 1;            // texture samples along slanted surfaces; 1: plain mipmapping
};

class Registry;

class QualitySettings {
 public:
  static void bind(Registry& reg);  // "QualitySettings.level" and ".automatic"

  static constexpr int kLevels = 6;
  static int level;
  // "Auto": the player left the choice to the game. The game then draws at
  // autoLevel, which the window sets from what the machine can draw (lower on
  // a software renderer) and may lower while playing.
  static bool automatic;
  static int autoLevel;
  static void useAutomatic();

  // Out-of-range levels are clamped to 0..5 with an error line. A level set
  // here is the player's choice: it ends "auto".
  static void setQualityLevel(int newLevel, bool applyExpensiveChanges = true);
  // The level in 0..5 (a level written straight into the field is clamped here).
  static int getQualityLevel();
  static std::string levelName(int level);
  static QualityProfile profile(int level);
  static QualityProfile current() { return profile(getQualityLevel()); }
};

}  // namespace eng
