/*
 * Holds the chosen graphics level in static fields and turns it into concrete drawing figures. The
 * level comes either from an explicit choice, which ends automatic mode, or from automatic mode,
 * which copies in autoLevel. Reads clamp again, because the registered field can be written
 * without passing through the setter.
 */
#include "platform/graphics/QualitySettings.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace eng {

int QualitySettings::level = 3;
bool QualitySettings::automatic = true;
int QualitySettings::autoLevel = 3;

// The copy is made once per call, so a later change to autoLevel needs another call to reach
// level.
void QualitySettings::useAutomatic() {
  automatic = true;
  level = std::clamp(autoLevel, 0, kLevels - 1);
}

void QualitySettings::setQualityLevel(int newLevel, bool /*applyExpensiveChanges*/) {
  // Every change takes effect at the next drawn frame; nothing is costly enough to defer.
  if (newLevel < 0 || newLevel >= kLevels)
    Log::error("quality level " + std::to_string(newLevel) + " is outside 0.." + std::to_string(kLevels - 1) +
               "; using the nearest level");
  // Level 9 is stored as 5 and -2 as 0; either way automatic mode ends.
  level = std::clamp(newLevel, 0, kLevels - 1);
  automatic = false;
}

int QualitySettings::getQualityLevel() { return std::clamp(level, 0, kLevels - 1); }

std::string QualitySettings::levelName(int l) {
  static const char* names[kLevels] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names[std::clamp(l, 0, kLevels - 1)];
}

// A field that a case leaves out keeps its QualityProfile default, so level 2 has shadows to 90 m
// and 16 round segments; changing a default shifts those levels too.
QualityProfile QualitySettings::profile(int l) {
  QualityProfile p;
  switch (std::clamp(l, 0, kLevels - 1)) {
    case 0:
      p.resolutionScale = 0.5f;
      p.shadows = false;
      p.fog = false;
      p.roundSegments = 8;
      p.textureFiltering = false;
      p.textureReduction = 1;
      break;
    case 1:
      p.resolutionScale = 0.75f;
      p.shadows = false;
      p.roundSegments = 12;
      break;
    case 2: p.shadowMapSize = 1024; break;
    case 3:
      p.msaaSamples = 2;
      p.shadowMapSize = 1024;
      p.softShadows = true;
      p.roundSegments = 20;
      p.anisotropy = 4;
      break;
    case 4:
      p.msaaSamples = 2;
      p.shadowMapSize = 1024;
      p.shadowDistance = 60.f;
      p.softShadows = true;
      p.roundSegments = 24;
      p.anisotropy = 8;
      break;
    case 5:
      p.msaaSamples = 4;
      p.shadowMapSize = 1024;
      p.shadowDistance = 50.f;
      p.softShadows = true;
      p.roundSegments = 32;
      p.anisotropy = 8;
      break;
  }
  return p;
}

void QualitySettings::bind(Registry& reg) {
  reg.staticField("QualitySettings.level", &QualitySettings::level);
  reg.staticField("QualitySettings.automatic", &QualitySettings::automatic);
}

}  // namespace eng
