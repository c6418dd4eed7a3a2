// FailNames: the caption script of the parking failed panel. It sits on the
// panel and carries no behaviour; the captions themselves are scene data.
#pragma once
#include "platform/core/Behaviour.h"

namespace mission {

class FailNames : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onEnable() override {}
  void onDisable() override {}
};

}  // namespace mission
