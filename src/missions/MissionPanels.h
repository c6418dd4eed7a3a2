// MissionPanels: what the panels of the two mission scenes do alike. The
// time-up panels (AddTime for parking, AddTime1 for route) run the same offer:
// the game frozen, five seconds of real time on the panel, then the failed
// panel; a completed rewarded video gives the controller 120 s. The health
// sliders (HealthBar for route, HealthParking for parking) show a damage count
// the same way. Each script keeps its fields and hands them in; which
// controller gets the time and which count is shown stay with each script.
#pragma once
#include "ads/MineSDKManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace mission {

// The panel opens: banner, game frozen, six seconds on the offer.
void openTimeUp(float& timer, bool& timedOut);

// One frame of the offer in real time; when it runs out the panel shows 0,
// puts up the failed panel `fsil` and closes (the time scale stays 0).
void tickTimeUp(eng::GameObject* panel, float& timer, const eng::Handle<eng::Text>& text,
                const eng::Handle<eng::GameObject>& fsil, bool& timedOut);

// The panel closes at normal speed. `failed` (close button): the failed panel
// shows. Otherwise (a rewarded video): a failed panel this offer put up after
// running out is taken down again.
void closeTimeUp(eng::GameObject* panel, const eng::Handle<eng::GameObject>& fsil, bool& timedOut, bool failed);

// Asks for a rewarded video; a completed one calls panel->rewarded(), unless
// the panel is gone with its scene by then.
template <class Panel>
void askTimeReward(Panel* panel) {
  ads::MineSDKManager* facade = ads::MineSDKManager::Instance();
  if (!facade) return;
  eng::Handle<Panel> self(panel);
  facade->ShowReward([self] {
    if (Panel* p = self.get()) p->rewarded();
  });
}

// Shows a damage count on a health slider: 3 green, 2 yellow, 1 red; 4
// (unhurt) and anything else leave the slider as the scene set it.
void showHealth(int count, const eng::Handle<eng::Slider>& slider, const eng::Handle<eng::GameObject>& fillarea);

}  // namespace mission
