#include "frontend/LevelLocks.h"

#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "state/SaveKeys.h"

namespace levellocks {

void refresh(const std::vector<eng::Handle<eng::GameObject>>& lockImages, const std::string& prefix) {
  for (size_t n = 1; n < lockImages.size(); ++n) {
    eng::GameObject* img = lockImages[n].get();
    if (!img) continue;
    const bool open = eng::Prefs::getInt(keys::numbered(prefix, static_cast<int>(n))) == 1;
    if (eng::GameObject* p = img->parent())
      if (auto* b = p->getComponent<eng::Button>()) b->interactable = open;
    img->setActive(!open);
  }
}

}  // namespace levellocks
