// The route and parking mission scripts, in registration order; each binds
// itself (its scene-set fields, public operations and routines) in its own file.
#include "missions/AddTime.h"
#include "missions/AddTime1.h"
#include "missions/BusBody.h"
#include "missions/CabView.h"
#include "missions/CompleteNames.h"
#include "missions/ChangeCam.h"
#include "missions/camer.h"
#include "missions/cameraTaregt.h"
#include "missions/camerascript.h"
#include "missions/GameControl.h"
#include "missions/HealthBar.h"
#include "missions/DriveHud.h"
#include "missions/FailNames.h"
#include "missions/FailReason.h"
#include "missions/HealthParking.h"
#include "missions/HitCue.h"
#include "missions/Objective.h"
#include "missions/RouteTally.h"
#include "missions/LevelResult.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"
#include "platform/core/Registry.h"

void registerMissionsTypes(eng::Registry& reg) {
  reg.bind({
      &BusBody::bind,
      &LevelResult::bind,
      &RouteTally::bind,
      &Objective::bind,
      &FailReason::bind,
      &HitCue::bind,
      &DriveHud::bind,
      &GameControl::bind,
      &AddTime1::bind,
      &HealthBar::bind,
      &uiButtons::bind,
      &Player::bind,
      &AddTime::bind,
      &HealthParking::bind,
      &CompleteNames::bind,
      &FailNames::bind,
      // The camera switchers and the objects that face a target.
      &ChangeCam::bind,
      &camerascript::bind,
      &CabView::bind,
      &camer::bind,
      &cameraTaregt::bind,
  });
}
