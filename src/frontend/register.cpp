// The front end's screens, in registration order: boot, loading, menus, bus
// selection and garage, paint, mode and level lists, lobby, and the sound
// keepers. Each binds itself in its own file.
#include "frontend/AppPaused.h"
#include "frontend/AudioSystem.h"
#include "frontend/AudioSystemSet.h"
#include "frontend/CarTexture.h"
#include "frontend/GameAdsLinks.h"
#include "frontend/GroundTextures.h"
#include "frontend/Loading.h"
#include "frontend/LoadingBarFill.h"
#include "frontend/SettingsChoices.h"
#include "frontend/LevelLockImages.h"
#include "frontend/LevelSelection.h"
#include "frontend/OnlinePlayerSelection.h"
#include "frontend/SoundController.h"
#include "frontend/ausiosoundscript.h"
#include "frontend/colorSelection.h"
#include "frontend/colorSelection1.h"
#include "frontend/fistScene.h"
#include "frontend/garage.h"
#include "frontend/levelPlay.h"
#include "frontend/loadingON.h"
#include "frontend/maincontroller.h"
#include "frontend/modeSelection.h"
#include "frontend/selcScne.h"
#include "frontend/ShowroomBus.h"
#include "frontend/Turntable.h"
#include "frontend/vehicleRotate.h"
#include "frontend/vehicleSelection.h"
#include "platform/core/Registry.h"

void registerFrontendTypes(eng::Registry& reg) {
  reg.bind({
      &fistScene::bind,
      &LoadingBarFill::bind,
      &loadingON::bind,
      &Loading::bind,
      &selcScne::bind,
      &ausiosoundscript::bind,
      &SoundController::bind,
      &AudioSystem::bind,
      &AudioSystemSet::bind,
      &AppPaused::bind,
      &SettingsChoices::bind,
      &maincontroller::bind,
      &GameAdsLinks::bind,
      &vehicleSelection::bind,
      &garage::bind,
      &vehicleRotate::bind,
      &ShowroomBus::bind,
      &Turntable::bind,
      &colorSelection1::bind,
      &colorSelection::bind,
      &CarTexture::bind,
      &GroundTextures::bind,
      &modeSelection::bind,
      &levelPlay::bind,
      &LevelSelection::bind,
      &LevelLockImages::bind,
      &OnlinePlayerSelection::bind,
  });
}
