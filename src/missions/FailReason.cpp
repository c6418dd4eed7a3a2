/*
 * Turns a reason key into the sentence on the failed panel. set accepts a key only if line knows
 * it, and onEnable writes the sentence, so a key set while the panel is hidden waits there until
 * it opens.
 */
#include "missions/FailReason.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace mission {

std::string FailReason::line(const std::string& why) {
  if (why == "hits") return "Three hits: the bus is too damaged to go on.";
  if (why == "hazard") return "The bus drove into a hazard.";
  if (why == "time") return "Time is up: the bus was not parked in time.";
  return "";
}

void FailReason::set(const std::string& why) {
  if (line(why).empty()) {
    eng::Log::error("FailReason on " + gameObject()->path() + ": no such reason \"" + why + "\"");
    return;
  }
  reason = why;
  if (gameObject()->activeInHierarchy()) onEnable();  // already showing: say the new reason
}

// The scene can fill `reason` without going through set, so the lookup is checked again before the
// label is touched.
void FailReason::onEnable() {
  const std::string text = line(reason);
  if (eng::Text* t = label.get(); t && !text.empty()) t->text = text;
}

void FailReason::bind(eng::Registry& reg) {
  reg.type<FailReason>("FailReason")
      .field("label", &FailReason::label)
      .field("reason", &FailReason::reason)
      .method("set", &FailReason::set);
}

}  // namespace mission
