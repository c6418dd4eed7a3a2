/*
 * Runs a small state machine whose states are plain names and whose inputs are booleans held in a
 * JSON object. A changed parameter makes SetBool() call evaluate(), which walks the transitions
 * and goes through enter() to switch state. Frames only advance the state's time, so editing
 * parameters or transitions directly moves nothing until the next SetBool() that changes a value.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace eng {

Json FieldCodec<AnimatorTransition>::toJson(const AnimatorTransition& t) {
  return Json{{"parameter", t.parameter}, {"value", t.value}, {"state", t.state}};
}

void FieldCodec<AnimatorTransition>::fromJson(const Json& j, AnimatorTransition& t, RefResolver&) {
  if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string() || !j.contains("state") ||
      !j["state"].is_string())
    throw FieldError("expected a transition {\"parameter\": \"open\", \"value\": true, \"state\": \"Open\"}, got " +
                     j.dump());
  t.parameter = j["parameter"].get<std::string>();
  t.state = j["state"].get<std::string>();
  if (j.contains("value")) {
    if (!j["value"].is_boolean()) throw FieldError("transition value must be true or false, got " + j["value"].dump());
    t.value = j["value"].get<bool>();
  } else {
    // The target is not reset first, so without this an omitted value would keep whatever it held
    // before.
    t.value = true;
  }
}

void Animator::onCreate() {
  if (!parameters.is_object()) parameters = Json::object();
  // A state entered before creation is kept.
  if (state_.empty()) state_ = defaultState;
}

bool Animator::GetBool(const std::string& name) const {
  if (!parameters.is_object()) return false;
  auto it = parameters.find(name);
  return it != parameters.end() && it->is_boolean() && it->get<bool>();
}

void Animator::SetBool(const std::string& name, bool v) {
  if (!parameters.is_object()) parameters = Json::object();
  auto it = parameters.find(name);
  // An unchanged value must not re-evaluate, or it could undo a state set by Play(). A missing
  // parameter reads as false, yet setting it to false the first time does store it and evaluate.
  if (it != parameters.end() && it->is_boolean() && it->get<bool>() == v) return;
  parameters[name] = v;
  evaluate();
}

void Animator::Play(const std::string& s) { enter(s); }

void Animator::evaluate() {
  if (state_.empty()) state_ = defaultState;
  // List order is priority: the first match ends the search even when its state is already
  // current, which keeps that state's time running. A transition on false also matches a parameter
  // that was never set.
  for (const auto& t : transitions)
    if (GetBool(t.parameter) == t.value) {
      if (t.state != state_) enter(t.state);
      return;
    }
}

void Animator::enter(const std::string& s) {
  state_ = s;
  stateTime_ = 0;
  ++changes_;
}

// At speed 2, half a second of frames adds 1 to the state time.
void Animator::onFrame() { stateTime_ += Time::deltaTime() * speed; }

void Animator::bind(eng::Registry& reg) {
  reg.type<Animator>("Animator")
      .field("defaultState", &Animator::defaultState)
      .field("transitions", &Animator::transitions)
      .field("parameters", &Animator::parameters)
      .field("speed", &Animator::speed)
      .method("SetTrue", &Animator::SetTrue)
      .method("SetFalse", &Animator::SetFalse)
      .method("Play", &Animator::Play)
      .method("currentState", &Animator::currentState)
      .method("stateTime", &Animator::stateTime)
      .operation("GetBool", [](Animator& a, const std::string& p) { return a.GetBool(p); })
      .operation("isInState", [](Animator& a, const std::string& st) { return a.isInState(st); });
}

}  // namespace eng
