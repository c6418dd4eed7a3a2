// MissionControl: the steps the route controller (GameControl) and the parking
// controller (uiButtons) take alike: painting the bus, switching a level on and
// putting the bus at its start point, the countdown, the ads at start and end,
// the restart, pause, resume and extra-time steps, and the driving-control swap.
// Each controller keeps its own fields, statics, scene names and log lines and
// hands them in; what differs between the two (which level number is read,
// which panels and scenes follow a level, the click sounds) stays in each.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Text.h"

namespace mission {

// v[i], or null when i is outside v (or the handle is empty).
eng::GameObject* at(const std::vector<eng::Handle<eng::GameObject>>& v, int i);

// Paints the bus body mat1[0] with the texture of the chosen paint scheme
// (0..4); an unknown scheme keeps the paint. `who` names the controller in the
// error line of a missing material.
void paintBus(const char* who, const std::array<const std::string*, 5>& tex, const std::vector<eng::MaterialRef>& mat1);

// Builds a deferred level part if need be and switches it on (null: nothing).
void showLevelPart(eng::GameObject* part);

// Puts the bus tagged "Player" at `start`; logs "<who>: <kind> level <n> has
// no ..." when either is missing.
void placeBus(const char* who, const char* kind, int n, eng::GameObject* start);

// Start of a mission: sound switch, the banner and the native ad.
void startAds();

// End of a mission: hides the native ad asked for at start (none when the
// controller never started).
void hideNativeAd(bool started);

// One frame of the countdown: while `running` and time is left, counts down
// in scaled time, shows whole seconds (never "-0") and opens the time-up panel
// when it crosses zero.
void countDown(float& timer, bool running, const eng::Handle<eng::Text>& timerText,
               const eng::Handle<eng::GameObject>& addTime);

// 30 s for the next start, granted before the video is asked for, so a missing
// or failed video still gives it.
void grantExtraTime(float& addtime);

// Reloads `scene` at normal speed under the loading overlay and closes the
// pause panel; with `addtime` the extra time is granted first (restart1).
void restartScene(const char* scene, const eng::Handle<eng::GameObject>& loading,
                  const eng::Handle<eng::GameObject>& pauseDia, float* addtime);

// The pause button. While another dialog is open it does nothing (that dialog
// holds the game) and answers false. Otherwise the listener is muted, `sprite`
// covers the second before the pause panel, and the bus's driving input is
// released and its brakes held. One pause at a time per scene.
bool beginPause(const eng::Handle<eng::GameObject>& sprite);
// That second later: the sprite goes, the game freezes and the pause panel
// shows, unless the pause was dropped meanwhile (below).
void showPausePanel(const eng::Handle<eng::GameObject>& sprite, const eng::Handle<eng::GameObject>& pauseDia);
// Every frame of a controller, whatever the time scale: a dialog that opened
// during the pause's second (the level ended, the tank ran dry, the time ran
// out) drops the pause at once (the sprite goes, the brakes are let go, the
// sound follows the switch again) and keeps the game as it needs it; a pause
// panel that a dialog closed lets the bus go too.
void pauseFrame(const eng::Handle<eng::GameObject>& pauseDia);
// A new mission scene: no pause is waiting.
void forgetPause();
// Resume: normal speed, sound as switched, pause panel closed, brakes let go.
void resume(const eng::Handle<eng::GameObject>& pauseDia);
// Holds the player's bus still (brakes on, every control ignored) or lets it go.
void holdBus(bool on);

// Driving controls: the steering wheel (steering) or the buttons; remembered
// as the player's steering mode unless `remember` is false.
void showControls(const eng::Handle<eng::GameObject>& buttons, const eng::Handle<eng::GameObject>& streeng,
                  bool steering, bool remember = true);

}  // namespace mission
