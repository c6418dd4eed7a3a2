// Animator: the state of an animated object driven by bool parameters, e.g. a
// door ("open": true -> "Open", false -> "Close") or a passenger ("walk":
// true -> "Walk", false -> "Idle"). `transitions` are checked in order
// whenever a parameter changes (and when enabled): the first whose parameter
// has its value selects its state. Play(state) sets a state directly. No
// skinning: the front end and scripts read currentState() and stateTime().
// Created by scene files or code; owned by its GameObject; runs every frame
// (state time in scaled seconds times `speed`).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"

namespace eng {

struct AnimatorTransition {
  std::string parameter;
  bool value = true;
  std::string state;
};

template <>
struct FieldCodec<AnimatorTransition> {
  static Json toJson(const AnimatorTransition& t);
  static void fromJson(const Json& j, AnimatorTransition& t, RefResolver& r);
};

class Animator : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::string defaultState;
  std::vector<AnimatorTransition> transitions;
  Json parameters = Json::object();  // name -> bool, the scene's initial values
  float speed = 1.f;

  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;
  void SetTrue(const std::string& name) { SetBool(name, true); }
  void SetFalse(const std::string& name) { SetBool(name, false); }
  void Play(const std::string& state);
  const std::string& currentState() const { return state_; }
  bool isInState(const std::string& s) const { return state_ == s; }
  float stateTime() const { return stateTime_; }
  // How many times the state changed (tests, the front end's restart of a clip).
  long stateChanges() const { return changes_; }

  void onCreate() override;
  void onEnable() override { evaluate(); }
  void onFrame() override;

 private:
  void evaluate();
  void enter(const std::string& s);
  std::string state_;
  float stateTime_ = 0;
  long changes_ = 0;
};

}  // namespace eng
