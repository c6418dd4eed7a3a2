/*
 * Carries the quality choice from a button to the store and the graphics settings, and back to the
 * button colours. SetQuality checks, saves, applies and then recolours; showChoice reads the store
 * again, so it has to follow the save.
 */
#include "state/QualitySetting.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/store/Prefs.h"

namespace state {

namespace {
bool valid(int q) { return q >= QualitySetting::kAuto && q < eng::QualitySettings::kLevels; }
}  // namespace

void QualitySetting::apply(int quality) {
  if (quality == kAuto) eng::QualitySettings::useAutomatic();
  else eng::QualitySettings::setQualityLevel(quality);
}

int QualitySetting::saved() {
  // The default is passed because 0 is a real level, so a missing key must not read as 0.
  const int q = eng::Prefs::getInt(kKey, kAuto);
  return valid(q) ? q : kAuto;
}

void QualitySetting::applySaved() { apply(saved()); }

void QualitySetting::SetQuality(int quality) {
  if (!valid(quality)) {
    eng::Log::error("graphics quality " + std::to_string(quality) + " is not -1 (auto) or 0..5; unchanged");
    return;
  }
  eng::Prefs::setInt(kKey, quality);
  apply(quality);
  showChoice();
}

int QualitySetting::GetQuality() { return saved(); }

void QualitySetting::showChoice() {
  const int chosen = saved();
  // Button i stands for quality i - 1: button 0 is auto, button 3 is level 2. Null handles are
  // skipped.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (eng::Image* img = buttons[i].get()) img->color = (static_cast<int>(i) - 1 == chosen) ? chosenColor : otherColor;
}

void QualitySetting::bind(eng::Registry& reg) {
  reg.type<QualitySetting>("QualitySetting")
      .field("buttons", &QualitySetting::buttons)
      .field("chosenColor", &QualitySetting::chosenColor)
      .field("otherColor", &QualitySetting::otherColor)
      .method("SetQuality", &QualitySetting::SetQuality)
      .method("GetQuality", &QualitySetting::GetQuality);
}

}  // namespace state
