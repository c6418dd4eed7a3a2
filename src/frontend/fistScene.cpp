/*
 * Prepares time scale, sound and paint for a new run, then leaves for the main menu through a
 * timed routine that both the start code and the consent button launch.
 */
#include "frontend/fistScene.h"

#include "frontend/colorSelection1.h"
#include "platform/core/Application.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Animator.h"
#include "state/SaveKeys.h"

namespace frontend {

void fistScene::onStart() {
  eng::Time::setTimeScale(1.f);
  // The main menu's musicOfff() saves 0, so a mute from an earlier run ends here.
  if (eng::Prefs::getInt(state::keys::Sound) == 0) eng::Prefs::setInt(state::keys::Sound, 1);
  // The current number is passed as the fallback, so it stays unchanged when no paint key is at 1.
  colorSelection1::selectedVehicleNo = colorSelection1::savedScheme(colorSelection1::selectedVehicleNo);
  eng::setActive(permissionpannel, false);
  startRoutine(boot());
}

void fistScene::acceptpermission() {
  eng::Prefs::setInt(state::keys::Permission, 1);
  eng::setActive(permissionpannel, false);
  startRoutine(boot());
}

void fistScene::viewpermissions() { eng::Application::openURL(privacyUrl); }

eng::Routine fistScene::boot() {
  // A missing bar or Animator is skipped; the wait and the scene load go ahead without it.
  if (eng::GameObject* bar = fillbar.get())
    if (auto* a = bar->getComponent<eng::Animator>()) a->setEnabled(true);
  co_await eng::WaitRealSeconds(4.f);  // "Loading..." counts real time, focused or not
  eng::World::loadScene("mainMenu");
}

void fistScene::bind(eng::Registry& reg) {
  reg.type<fistScene>("fistScene")
      .field("permissionpannel", &fistScene::permissionpannel)
      .field("fillbar", &fistScene::fillbar)
      .field("privacyUrl", &fistScene::privacyUrl)
      .method("acceptpermission", &fistScene::acceptpermission)
      .method("viewpermissions", &fistScene::viewpermissions)
      .routine("boot", &fistScene::boot);
}

}  // namespace frontend
