/*
 * Two scene loads exposed as named methods; the object keeps no state, so either can be called at
 * any time.
 */
#include "frontend/selcScne.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace frontend {

void selcScne::selet() { eng::World::loadScene("LevelPlay"); }
void selcScne::back() { eng::World::loadScene("mainMenu"); }

void selcScne::bind(eng::Registry& reg) {
  reg.type<selcScne>("selcScne").method("selet", &selcScne::selet).method("back", &selcScne::back);
}

}  // namespace frontend
