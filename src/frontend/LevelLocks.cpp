/*
 * Reads each level's unlock entry and sets the lock image and its parent button to match.
 */
#include "frontend/LevelLocks.h"

#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace levellocks {

void refresh(const std::vector<eng::Handle<eng::GameObject>>& lockImages, LevelKind kind) {
  for (size_t n = 1; n < lockImages.size(); ++n) {
    eng::GameObject* img = lockImages[n].get();
    if (!img) continue;
    // Entry 4 stands for level 5. An empty entry is skipped above, which leaves its button
    // unchanged too.
    const LevelRef level{kind, static_cast<int>(n) + 1};
    const bool open = eng::Prefs::getInt(LevelChain::unlockKey(level)) == 1;
    if (eng::GameObject* p = img->parent())
      if (auto* b = p->getComponent<eng::Button>()) b->interactable = open;
    img->setActive(!open);
  }
}

void playClick(const eng::Handle<eng::AudioSource>& s) {
  if (eng::AudioSource* a = s.get()) a->play();
}

}  // namespace levellocks
