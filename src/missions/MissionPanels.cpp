#include "missions/MissionPanels.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace mission {

void openTimeUp(float& timer, bool& timedOut) {
  if (ads::MineSDKManager* ads = ads::MineSDKManager::Instance()) ads->ShowBanner("0");
  eng::Time::setTimeScale(0.f);
  timer = 6.f;
  timedOut = false;
}

void tickTimeUp(eng::GameObject* panel, float& timer, const eng::Handle<eng::Text>& text,
                const eng::Handle<eng::GameObject>& fsil, bool& timedOut) {
  if (timer > 1.f) {
    // Real time: the game is frozen while the offer stands.
    timer -= eng::Time::unscaledDeltaTime();
    if (text) text->text = std::to_string(std::lround(timer));
    return;
  }
  if (text) text->text = "0";
  eng::setActive(fsil, true);
  timedOut = true;
  panel->setActive(false);  // the time scale stays 0 under the failed panel
}

void closeTimeUp(eng::GameObject* panel, const eng::Handle<eng::GameObject>& fsil, bool& timedOut, bool failed) {
  eng::Time::setTimeScale(1.f);
  if (failed) eng::setActive(fsil, true);
  else if (timedOut) eng::setActive(fsil, false);  // a video that outlasted the offer still earns its reward
  timedOut = false;
  panel->setActive(false);
}

void showHealth(int count, const eng::Handle<eng::Slider>& slider, const eng::Handle<eng::GameObject>& fillarea) {
  eng::Color colour;
  float value;
  switch (count) {
    case 3:
      value = 3.f;
      colour = {0.f, 1.f, 0.f, 1.f};
      break;
    case 2:
      value = 2.f;
      colour = {1.f, 0.9215686f, 0.01568628f, 1.f};
      break;
    case 1:
      value = 1.f;
      colour = {1.f, 0.f, 0.f, 1.f};
      break;
    default: return;  // 4 (unhurt) and anything else: as the scene set it
  }
  if (slider) slider->setValue(value);
  if (fillarea)
    if (auto* img = fillarea->getComponent<eng::Image>()) img->color = colour;
}

}  // namespace mission
