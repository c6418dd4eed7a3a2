/*
 * Finds a button by the method its click runs, depth first below a root, and presses it through
 * the event system, with a direct click as the fallback.
 */
#include "bot/Tap.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace bot {

eng::Button* buttonFor(eng::GameObject* root, const std::string& method) {
  // An inactive object ends the search for its whole branch.
  if (!root || !root->activeInHierarchy()) return nullptr;
  if (auto* b = root->getComponent<eng::Button>())
    for (const auto& bind : b->onClick)
      if (bind.method == method) return b;
  for (auto& c : root->children())
    if (eng::Button* b = buttonFor(c.get(), method)) return b;
  return nullptr;
}

bool click(eng::Button* b) {
  if (!b) return false;
  eng::EventSystem* es = eng::EventSystem::current();
  auto* rect = b->gameObject()->getComponent<eng::RectTransform>();
  if (es && rect) {
    const eng::Vec2 at = rect->screenPosition();
    es->dispatch({eng::PointerInput::Down, 7, at});
    const eng::PointerResult r = es->dispatch({eng::PointerInput::Up, 7, at});
    if (r.clicked.get() == b->gameObject()) return true;
    eng::Log::info("bot: the tap at the centre of " + b->gameObject()->path() +
                   " did not reach it; pressing it directly");
  }
  // Also reached without an event system or a rect. After a tap that missed, whatever lay on top
  // has already had the pointer events.
  b->click();
  return true;
}

}  // namespace bot
