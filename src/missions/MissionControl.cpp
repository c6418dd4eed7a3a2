#include "missions/MissionControl.h"

#include <cmath>

#include "ads/MineSDKManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/ModalPanel.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/PlayerSettings.h"
#include "state/SharedStatics.h"
#include "state/SoundSwitch.h"
#include "world/LevelContent.h"

namespace mission {

eng::GameObject* at(const std::vector<eng::Handle<eng::GameObject>>& v, int i) {
  // Out-of-range indexes give null, so callers can pass a level number minus one without checking
  // the list's length.
  return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<size_t>(i)].get() : nullptr;
}

void paintBus(const char* who, const std::array<const std::string*, 5>& tex,
              const std::vector<eng::MaterialRef>& mat1) {
  const int k = state::shared::colorSelection1::selectedVehicleNo;
  if (k < 0 || k > 4) return;  // unknown scheme: the bus keeps its paint
  if (mat1.empty() || !mat1[0]) {
    eng::Log::error(std::string(who) + ": no bus body material (mat1[0]) to paint");
    return;
  }
  mat1[0]->setTexture("_MainTex", *tex[static_cast<size_t>(k)]);
}

void showLevelPart(eng::GameObject* part) {
  if (!part) return;
  world::LevelContent::ensureBuilt(part);  // a deferred part is made now, before it is switched on
  part->setActive(true);
}

void placeBus(const char* who, const char* kind, int n, eng::GameObject* start) {
  eng::GameObject* player = eng::World::findWithTag("Player");
  // Both objects are needed before anything moves, so the bus never gets a position without the
  // matching rotation.
  if (start && player) {
    player->transform().setPosition(start->transform().position());
    player->transform().setRotation(start->transform().rotation());
    return;
  }
  eng::Log::error(std::string(who) + ": " + kind + " level " + std::to_string(n) +
                  (start ? " has no bus tagged \"Player\"" : " has no start point"));
}

void startAds() {
  applySoundSwitch();
  if (ads::MineSDKManager* facade = ads::MineSDKManager::Instance()) {
    facade->ShowBanner("0");
    facade->ShowNativeLucency(0.6f, 0.4f);
  }
}

void hideNativeAd(bool started) {
  // A controller that never started asked for no native ad (and must not make
  // the facade while its scene is unloading).
  if (!started) return;
  if (ads::MineSDKManager* facade = ads::MineSDKManager::Instance()) facade->HidenNativeLucency();
}

void countDown(float& timer, bool running, const eng::Handle<eng::Text>& timerText,
               const eng::Handle<eng::GameObject>& addTime) {
  // Makes the time-up panel open once per crossing: the frame that reaches zero still passes, and
  // later frames return here. With 0.01 s left and a 0.02 s frame, timer ends at -0.01 and the
  // panel opens. Adding time above zero lets the count run again.
  if (!(timer > 0.f && running)) return;
  timer -= eng::Time::deltaTime();
  if (timerText) {
    // Whole seconds; the crossing frame shows 0 rather than "-0".
    const long shown = std::lround(timer);
    timerText->text = std::to_string(shown < 0 ? 0 : shown);
  }
  if (timer <= 0.f) eng::setActive(addTime, true);
}

void grantExtraTime(float& addtime) {
  addtime = 30.f;
  if (ads::MineSDKManager* facade = ads::MineSDKManager::Instance()) facade->ShowHiddenVideo([] {});
}

void restartScene(const char* scene, const eng::Handle<eng::GameObject>& loading,
                  const eng::Handle<eng::GameObject>& pauseDia, float* addtime) {
  eng::Time::setTimeScale(1.f);
  eng::setActive(loading, true);
  applySoundSwitch();
  // A null pointer means a plain restart, which leaves any waiting bonus as it is.
  if (addtime) grantExtraTime(*addtime);
  eng::World::loadScene(scene);  // at the end of the frame
  // Still takes effect, because the scene change waits for the end of the frame.
  eng::setActive(pauseDia, false);
}

namespace {
// The pause waiting its second, if any.
struct PendingPause {
  bool pending = false;
  std::uint64_t stamp = 0;  // the dialog count when it was pressed
  eng::Handle<eng::GameObject> sprite;
};
PendingPause& pendingPause() {
  static PendingPause p;
  return p;
}

eng::VehicleInput* busInput() {
  eng::GameObject* bus = eng::World::findWithTag("Player");
  return bus ? bus->getComponent<eng::VehicleInput>() : nullptr;
}
}  // namespace

void holdBus(bool on) {
  if (eng::VehicleInput* in = busInput()) in->setHold(on);
}

bool beginPause(const eng::Handle<eng::GameObject>& sprite) {
  if (eng::ModalPanel::top()) return false;  // a dialog is up: it holds the game
  eng::AudioListener::setVolume(0.f);
  eng::setActive(sprite, true);
  holdBus(true);
  pendingPause() = {true, eng::ModalPanel::openCount(), sprite};
  return true;
}

void showPausePanel(const eng::Handle<eng::GameObject>& sprite, const eng::Handle<eng::GameObject>& pauseDia) {
  PendingPause& p = pendingPause();
  if (!p.pending) return;  // dropped for a dialog
  p = {};
  eng::setActive(sprite, false);
  eng::Time::setTimeScale(0.f);
  eng::setActive(pauseDia, true);
}

void pauseFrame(const eng::Handle<eng::GameObject>& pauseDia) {
  PendingPause& p = pendingPause();
  if (p.pending) {
    if (eng::ModalPanel::openCount() == p.stamp) return;  // still waiting its second
    // A dialog came up in that second and keeps the game as it needs it.
    eng::setActive(p.sprite, false);
    p = {};
    holdBus(false);
    applySoundSwitch();
    return;
  }
  if (pauseDia && pauseDia->activeInHierarchy()) return;
  eng::VehicleInput* in = busInput();
  if (in && in->holding()) in->setHold(false);  // the pause panel was closed by a dialog
}

void forgetPause() { pendingPause() = {}; }

void resume(const eng::Handle<eng::GameObject>& pauseDia) {
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
  eng::setActive(pauseDia, false);
  holdBus(false);
}

void showControls(const eng::Handle<eng::GameObject>& buttons, const eng::Handle<eng::GameObject>& streeng,
                  bool steering, bool remember) {
  eng::setActive(buttons, !steering);
  eng::setActive(streeng, steering);
  if (!remember) return;
  // The player's choice stays for the next levels (the settings dialog shows it too).
  const int mode = steering ? static_cast<int>(state::settings::SteeringMode::Wheel)
                            : static_cast<int>(state::settings::SteeringMode::Buttons);
  if (state::settings::steeringMode() != static_cast<state::settings::SteeringMode>(mode))
    state::settings::setSteeringMode(mode);
}

}  // namespace mission
