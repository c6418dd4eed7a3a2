#include "world/charcterMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/LevelChain.h"
#include "world/trigger.h"

namespace world {

namespace {
constexpr float kFade = 0.3f;  // every clip change is a 0.3 s cross-fade
}

int charcterMove::groupSize(int routeLevel) {
  if (routeLevel >= 2 && routeLevel <= 4) return 1;
  if (routeLevel >= 5 && routeLevel <= 18) return 2;
  if (routeLevel == 19 || routeLevel == 20) return 3;
  return 0;
}

void charcterMove::onFrame() {
  if (!trigger::isMove) {
    if (CharAnim) CharAnim->CrossFade("Idle_Combat_Base", kFade);
    return;
  }
  if (CharAnim) CharAnim->CrossFade("walking", kFade);
  eng::GameObject* target = eng::World::findWithTag("Destination");
  if (!target) return;  // walking on the spot until a path is laid
  eng::Transform& t = transform();
  t.lookAt(target->transform().position());
  t.translate(eng::Vec3(0, 0, speed));  // per frame, not per second
}

void charcterMove::onTriggerEnter(eng::GameObject& other) {
  if (other.compareTag("Destination")) {
    other.setActive(false);
    other.setTag("Untagged");
  } else if (other.compareTag("des")) {
    gameObject()->setActive(false);
    arrived();
  } else if (other.compareTag("idle")) {
    if (CharAnim) CharAnim->CrossFade("Idle_Combat_Base", kFade);
    trigger::isMove = false;
  }
}

void charcterMove::arrived() {
  const int g = groupSize(LevelChain::currentRoute());
  if (g == 0) return;  // route level 1 or none: nothing is counted
  if (g == 1) {
    // One passenger per group: every arrival completes its group.
    completeGroup();
    return;
  }
  // Compare, then count: the group is complete when the count has reached the
  // group size (a count above it, left over from a level with larger groups,
  // completes it too instead of never matching again).
  if (Passengers >= g) completeGroup();
  Passengers = Passengers + 1;
}

void charcterMove::completeGroup() {
  trigger::isMove = false;
  if (!sittingChar.empty() && sittingChar[0]) sittingChar[0]->setActive(true);
  else eng::Log::error("charcterMove on " + gameObject()->path() + ": no seated figures (sittingChar[0]) to show");
  Passengers = 0;
}

void charcterMove::bind(eng::Registry& reg) {
  reg.type<charcterMove>("charcterMove")
      .field("speed", &charcterMove::speed)
      .field("CharAnim", &charcterMove::CharAnim)
      .field("sittingChar", &charcterMove::sittingChar);
  reg.staticField("charcterMove.Passengers", &charcterMove::Passengers);
}

}  // namespace world
