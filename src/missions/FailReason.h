// FailReason: the line of the parking failed panel that says why the level
// was lost, from the facts the mission acted on: the bus's third counted hit
// (Player), a hazard volume (Player), or the countdown running out (the
// time-up panel, AddTime). The scene file puts it on the failed panel beside
// FailNames; whoever fails the level sets the reason before the panel shows,
// and the panel writes its line when it opens.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace mission {

class FailReason : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Text> label;  // the panel's message line
  std::string reason;            // "hits", "hazard", "time"; empty: the scene's text stays

  // The reason the level is lost (an unknown one: an error line, the line stays).
  void set(const std::string& why);
  // The panel's line for a reason ("" for an unknown one).
  static std::string line(const std::string& why);

  void onEnable() override;
};

}  // namespace mission
