/*
 * Turns the player's entry and exit into one animator bool, so the animator decides how the
 * barrier moves. The animator is looked up on the same object at each event.
 */
#include "world/barrierUpDown.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Animator.h"

namespace world {

eng::Animator* barrierUpDown::animator() const { return gameObject()->getComponent<eng::Animator>(); }

void barrierUpDown::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("Player")) return;
  eng::Log::info("PlayerSignal");
  if (eng::Animator* a = animator()) a->SetBool("signalon", true);
  else eng::Log::error("barrierUpDown on " + gameObject()->path() + ": no Animator on the object");
}

void barrierUpDown::onTriggerExit(eng::GameObject& other) {
  if (!other.compareTag("Player")) return;
  // A missing Animator is passed over silently here; entry has already logged it.
  if (eng::Animator* a = animator()) a->SetBool("signalon", false);
}

void barrierUpDown::bind(eng::Registry& reg) { reg.type<barrierUpDown>("barrierUpDown"); }

}  // namespace world
