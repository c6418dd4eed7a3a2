#include "app/GameRegistry.h"

#include "platform/core/Registry.h"

void registerStateTypes(eng::Registry& reg);

void registerGame() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::Registry& reg = eng::Registry::get();
  registerStateTypes(reg);
}
