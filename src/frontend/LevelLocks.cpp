/*
 * Finds the lock images of a level list through its buttons' click bindings, and sets each lock
 * and its button from the saved unlock keys. find returns one entry per level of the chain;
 * refresh takes such a list and can be repeated whenever a key has changed. No state is held here:
 * the caller keeps the list.
 */
#include "frontend/LevelLocks.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace frontend::levellocks {

void refresh(const std::vector<eng::Handle<eng::GameObject>>& lockImages, state::LevelKind kind) {
  // Index n stands for level n + 1, so n = 1 reads the unlock key of level 2.
  for (size_t n = 1; n < lockImages.size(); ++n) {
    eng::GameObject* img = lockImages[n].get();
    if (!img) continue;
    const state::LevelRef level{kind, static_cast<int>(n) + 1};
    const bool open = eng::Prefs::getInt(state::LevelChain::unlockKey(level)) == 1;
    if (eng::GameObject* p = img->parent())
      if (auto* b = p->getComponent<eng::Button>()) b->interactable = open;
    img->setActive(!open);
  }
}

std::vector<eng::Handle<eng::GameObject>> find(const eng::GameObject& list, state::LevelKind kind,
                                               const std::string& component) {
  std::vector<eng::Button*> buttons;
  list.getComponentsInChildren<eng::Button>(buttons, true);
  std::vector<eng::Handle<eng::GameObject>> locks(static_cast<size_t>(state::LevelChain::count(kind)));
  for (eng::Button* b : buttons) {
    for (const eng::Binding& bd : b->onClick) {
      // The integer test comes before get<int> below, so a binding with another kind of argument
      // is passed over.
      if (bd.component != component || bd.method != "Levels" || !bd.arg.is_number_integer()) continue;
      const int n = bd.arg.get<int>();
      eng::GameObject* lock = b->gameObject()->findChild("Lock");
      // The range test has to come before locks is indexed. When two buttons name the same level,
      // the first one found keeps the entry.
      if (n >= 1 && n <= state::LevelChain::count(kind) && lock && !locks[static_cast<size_t>(n - 1)])
        locks[static_cast<size_t>(n - 1)] = lock;
    }
  }
  // If levels 2 and 4 have no lock, the text becomes "2, 4".
  std::string missing;
  for (size_t n = 0; n < locks.size(); ++n)
    if (!locks[n]) missing += (missing.empty() ? "" : ", ") + std::to_string(n + 1);
  if (!missing.empty())
    eng::Log::error(component + " on " + list.path() + ": no level button with a Lock for level " + missing);
  return locks;
}

void playClick(const eng::Handle<eng::AudioSource>& s) {
  if (eng::AudioSource* a = s.get()) a->play();
}

}  // namespace frontend::levellocks
