// The route and parking mission scripts, in registration order; each binds
// itself (its scene-set fields, public operations and routines) in its own file.
#include "missions/AddTime.h"
#include "missions/AddTime1.h"
#include "missions/BusBody.h"
#include "missions/CabView.h"
#include "missions/ChangeCam.h"
#include "missions/CompleteNames.h"
#include "missions/DriveHud.h"
#include "missions/FailNames.h"
#include "missions/FailReason.h"
#include "missions/GameControl.h"
#include "missions/HealthBar.h"
#include "missions/HealthParking.h"
#include "missions/HitCue.h"
#include "missions/LevelResult.h"
#include "missions/Objective.h"
#include "missions/Player.h"
#include "missions/RouteTally.h"
#include "missions/camer.h"
#include "missions/cameraTaregt.h"
#include "missions/camerascript.h"
#include "missions/uiButtons.h"
#include "platform/core/Registry.h"

void registerMissionsTypes(eng::Registry& reg) {
  reg.bind({
      &mission::BusBody::bind,
      &LevelResult::bind,
      &mission::RouteTally::bind,
      &mission::Objective::bind,
      &mission::FailReason::bind,
      &mission::HitCue::bind,
      &mission::DriveHud::bind,
      &mission::GameControl::bind,
      &mission::AddTime1::bind,
      &mission::HealthBar::bind,
      &mission::uiButtons::bind,
      &mission::Player::bind,
      &mission::AddTime::bind,
      &mission::HealthParking::bind,
      &mission::CompleteNames::bind,
      &mission::FailNames::bind,
      // The camera switchers and the objects that face a target.
      &mission::ChangeCam::bind,
      &mission::camerascript::bind,
      &mission::CabView::bind,
      &mission::camer::bind,
      &mission::cameraTaregt::bind,
  });
}
