// SettingsChoices: the settings dialog's rows for how the game drives and
// reads: the steering (wheel, buttons, or tilt where the phone can tell its
// tilt), its sensitivity, the speed unit, the view the missions start in, and
// the language. Each button saves its choice at once under its own key
// (PlayerSettings) and the rows show the saved choices in their colours
// whenever the dialog opens or a choice changes anywhere.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace frontend {

class SettingsChoices : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::Image>> steeringButtons;  // wheel, buttons, tilt
  eng::Handle<eng::GameObject> tiltButton;               // shown only where there is a sensor
  eng::Handle<eng::GameObject> calibrateButton;          // beside it, and shown with it
  eng::Handle<eng::Slider> sensitivitySlider;            // 0.25..2.5
  eng::Handle<eng::Text> sensitivityText;                // "1×", "1.8×"
  std::vector<eng::Handle<eng::Image>> speedButtons;     // km/h, mph
  std::vector<eng::Handle<eng::Image>> viewButtons;      // behind, driver's seat
  std::vector<eng::Handle<eng::Image>> languageButtons;  // en, zh-Hans
  eng::Color chosenColor{1.f, 1.f, 1.f, 1.f};
  eng::Color otherColor{0.5f, 0.52f, 0.6f, 1.f};

  // Button operations.
  void SetSteering(int mode);  // 0 wheel, 1 buttons, 2 tilt
  // "Hold the phone as you drive and press Calibrate": the roll of this
  // moment becomes the straight-ahead of tilt steering.
  void Calibrate();
  void SetSensitivity(float s);        // the slider's value
  void SetSpeedUnit(int unit);         // 0 km/h, 1 mph
  void SetView(int view);              // 0 behind the bus, 1 the driver's seat
  void SetLanguage(std::string code);  // "en", "zh-Hans"

  void onEnable() override;
  void onStart() override;
  void onDestroy() override;
  // Shows the saved choices.
  void showChoices();

 private:
  int listener_ = 0;
};

}  // namespace frontend
