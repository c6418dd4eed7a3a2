// The front end's screens, in registration order: boot, loading, menus, bus
// selection and garage, paint, mode and level lists, lobby, and the sound
// keepers. Each binds itself in its own file.
#include "frontend/AppPaused.h"
#include "frontend/AudioSystem.h"
#include "frontend/AudioSystemSet.h"
#include "frontend/CarTexture.h"
#include "frontend/GameAdsLinks.h"
#include "frontend/GroundTextures.h"
#include "frontend/LevelLockImages.h"
#include "frontend/LevelSelection.h"
#include "frontend/Loading.h"
#include "frontend/LoadingBarFill.h"
#include "frontend/OnlinePlayerSelection.h"
#include "frontend/SettingsChoices.h"
#include "frontend/ShowroomBus.h"
#include "frontend/SoundController.h"
#include "frontend/Turntable.h"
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
#include "frontend/vehicleRotate.h"
#include "frontend/vehicleSelection.h"
#include "platform/core/Registry.h"

// Hands the registry one list holding the address of every front-end type's static bind function,
// so no screen object has to exist for its type to be registered. The work is split in two: this
// function only decides which types are included, while the names, fields and methods of a type
// are described in that type's own bind, as selcScne and vehicleSelection do. A new screen
// therefore needs its header included above, a static bind taking the registry, and an entry in
// this list.
void registerFrontendTypes(eng::Registry& reg) {
  // The list is explicit: a type whose bind is left out still compiles, but this function does not
  // register it. The entries are plain function pointers, so each bind must keep the same
  // signature.
  reg.bind({
      &frontend::fistScene::bind,       &frontend::LoadingBarFill::bind,   &frontend::loadingON::bind,
      &frontend::Loading::bind,         &frontend::selcScne::bind,         &frontend::ausiosoundscript::bind,
      &frontend::SoundController::bind, &frontend::AudioSystem::bind,      &frontend::AudioSystemSet::bind,
      &frontend::AppPaused::bind,       &frontend::SettingsChoices::bind,  &frontend::maincontroller::bind,
      &frontend::GameAdsLinks::bind,    &frontend::vehicleSelection::bind, &frontend::garage::bind,
      &frontend::vehicleRotate::bind,   &frontend::ShowroomBus::bind,      &frontend::Turntable::bind,
      &frontend::colorSelection1::bind, &frontend::colorSelection::bind,   &frontend::CarTexture::bind,
      &frontend::GroundTextures::bind,  &frontend::modeSelection::bind,    &frontend::levelPlay::bind,
      &frontend::LevelSelection::bind,  &frontend::LevelLockImages::bind,  &frontend::OnlinePlayerSelection::bind,
  });
}
