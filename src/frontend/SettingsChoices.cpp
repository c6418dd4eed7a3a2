/*
 * Connects the settings dialog's controls to the saved player settings. Each button operation
 * writes through state::settings, and showChoices then rebuilds all the rows from what is saved,
 * so the widgets hold no choice of their own. The same redraw runs when the dialog is enabled and
 * when the settings listener reports a change made elsewhere. The listener is added in onStart and
 * has to be removed in onDestroy.
 */
#include "frontend/SettingsChoices.h"

#include <cmath>
#include <cstdio>

#include "controls/TiltSteering.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/PlayerSettings.h"

namespace frontend {

namespace {

// One button at most gets the on colour. A chosen of -1 equals no index, so it turns the whole row
// to the off colour.
void mark(std::vector<eng::Handle<eng::Image>>& buttons, int chosen, const eng::Color& on, const eng::Color& off) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (eng::Image* img = buttons[i].get()) img->color = static_cast<int>(i) == chosen ? on : off;
}

}  // namespace

void SettingsChoices::Calibrate() { ctl::TiltSteering::calibrateNow(); }

// The rows are redrawn just when the setter reports success; after a refused mode they still show
// the saved one.
void SettingsChoices::SetSteering(int mode) {
  if (state::settings::setSteeringMode(mode)) showChoices();
}

void SettingsChoices::SetSensitivity(float s) {
  state::settings::setSteeringSensitivity(s);
  showChoices();
}

void SettingsChoices::SetSpeedUnit(int unit) {
  if (state::settings::setSpeedUnit(unit)) showChoices();
}

void SettingsChoices::SetView(int view) {
  // Checked here because the code below tells just 1 from the rest: without this test a view of 5
  // would be saved as the view from behind.
  if (view != 0 && view != 1) {
    eng::Log::error("start view " + std::to_string(view) +
                    " is not 0 (behind the bus) or 1 (the driver's seat); unchanged");
    return;
  }
  // The driver's seat is saved as itself, whatever the cycle's length.
  if (view == 1) state::settings::setCameraView(0, 1, true);
  else state::settings::setCameraView(0, 1, false);
  showChoices();
}

void SettingsChoices::SetLanguage(std::string code) {
  if (state::settings::setLanguage(code)) showChoices();
}

// Settings may have changed while the dialog was closed, so the rows are brought up to date each
// time it opens.
void SettingsChoices::onEnable() { showChoices(); }

void SettingsChoices::onStart() {
  // A listener_ of 0 means none is registered, which prevents a second registration. The callback
  // ignores which key changed and redraws everything.
  if (!listener_) listener_ = state::settings::addListener([this](const std::string&) { showChoices(); });
  showChoices();
}

// The callback captures this, so it must not outlive the object.
void SettingsChoices::onDestroy() {
  if (listener_) state::settings::removeListener(listener_);
  listener_ = 0;
}

void SettingsChoices::showChoices() {
  const bool tilt = state::settings::tiltAvailable();
  // The state is compared first, so setActive is called on a real change and not on every redraw.
  if (eng::GameObject* t = tiltButton.get(); t && t->activeSelf() != tilt) t->setActive(tilt);
  if (eng::GameObject* c = calibrateButton.get(); c && c->activeSelf() != tilt) c->setActive(tilt);
  mark(steeringButtons, static_cast<int>(state::settings::steeringMode()), chosenColor, otherColor);
  const float s = state::settings::steeringSensitivity();
  // The slider is written without notifying, because a notification would lead back to
  // SetSensitivity and from there to this redraw. The tolerance leaves a slider that already shows
  // the value alone.
  if (eng::Slider* sl = sensitivitySlider.get(); sl && std::fabs(sl->getValue() - s) > 1e-4f)
    sl->setValueWithoutNotify(s);
  if (eng::Text* t = sensitivityText.get()) {
    char buf[16];
    // Two significant digits with trailing zeros dropped: 1.0 prints as "1×", 1.8 as "1.8×" and
    // 0.25 as "0.25×".
    std::snprintf(buf, sizeof buf, "%.2g×", static_cast<double>(s));
    t->text = buf;
  }
  mark(speedButtons, static_cast<int>(state::settings::speedUnit()), chosenColor, otherColor);
  // Behind is every view but the driver's seat; only the seat and the view
  // from behind light a button.
  const int saved = state::settings::cameraView(2, true);  // 0 first view, 1 driver's seat
  // True for a saved view that is neither the driver's seat nor the one from behind. The first
  // read gives 0 for both of the non-seat cases, so a second read is needed to tell them apart; -1
  // then lights no button.
  const bool other = saved == 0 && state::settings::cameraView(state::settings::kDriverView, false) != 0;
  mark(viewButtons, other ? -1 : saved, chosenColor, otherColor);
  const std::string lang = state::settings::language();
  // A language other than these two lights neither button. The indexes follow the order of
  // languageButtons.
  mark(languageButtons, lang == "en" ? 0 : lang == "zh-Hans" ? 1 : -1, chosenColor, otherColor);
}

void SettingsChoices::bind(eng::Registry& reg) {
  reg.type<SettingsChoices>("SettingsChoices")
      .field("steeringButtons", &SettingsChoices::steeringButtons)
      .field("tiltButton", &SettingsChoices::tiltButton)
      .field("calibrateButton", &SettingsChoices::calibrateButton)
      .field("sensitivitySlider", &SettingsChoices::sensitivitySlider)
      .field("sensitivityText", &SettingsChoices::sensitivityText)
      .field("speedButtons", &SettingsChoices::speedButtons)
      .field("viewButtons", &SettingsChoices::viewButtons)
      .field("languageButtons", &SettingsChoices::languageButtons)
      .field("chosenColor", &SettingsChoices::chosenColor)
      .field("otherColor", &SettingsChoices::otherColor)
      .method("SetSteering", &SettingsChoices::SetSteering)
      .method("Calibrate", &SettingsChoices::Calibrate)
      .method("SetSensitivity", &SettingsChoices::SetSensitivity)
      .method("SetSpeedUnit", &SettingsChoices::SetSpeedUnit)
      .method("SetView", &SettingsChoices::SetView)
      .method("SetLanguage", &SettingsChoices::SetLanguage);
}

}  // namespace frontend
