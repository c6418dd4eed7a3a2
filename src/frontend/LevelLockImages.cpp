/*
 * Reads a saved number and enables that many buttons, less one, from the front of the list; the
 * others keep the state the scene gave them.
 */
#include "frontend/LevelLockImages.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "state/SaveKeys.h"

namespace frontend {

void LevelLockImages::onStart() {
  const int a = eng::Prefs::getInt(state::keys::Levels);
  eng::Log::info("No: " + std::to_string(a));
  // With a = 3, i takes 0 and 1; with a = 0 or 1 the limit is negative and no button is touched.
  // The size test keeps a large number inside the list.
  for (int i = 0; i <= a - 2 && i < static_cast<int>(levels.size()); ++i)
    if (eng::GameObject* g = levels[static_cast<size_t>(i)].get())
      if (auto* b = g->getComponent<eng::Button>()) b->interactable = true;
}

void LevelLockImages::bind(eng::Registry& reg) {
  reg.type<LevelLockImages>("LevelLockImages").field("levels", &LevelLockImages::levels);
}

}  // namespace frontend
