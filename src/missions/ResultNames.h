// CompleteNames and FailNames: the caption scripts of the parking result
// panels. They sit on the complete and failed panels and carry no behaviour;
// the captions themselves are scene data.
#pragma once
#include "platform/core/Behaviour.h"

class CompleteNames : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onEnable() override {}
  void onDisable() override {}
};

class FailNames : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onEnable() override {}
  void onDisable() override {}
};
