/*
 * Carries a behaviour's enabled state and passes its routines and delayed calls on to the current
 * Runtime. Without a Runtime those requests do nothing and the start calls return 0, while
 * setEnabled() still works by keeping enableCalled_ itself. Starting a routine by name first looks
 * it up in the type's reflection data.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"

namespace eng {

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

// The new value is stored even when no callback may run: not yet created, inactive in the
// hierarchy, or lifecycle suspended. enableCalled_ keeps onEnable() and onDisable() in pairs.
void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!alive() || !gameObject() || !gameObject()->activeInHierarchy() || !created_) return;
  Runtime* rt = Runtime::current();
  if (rt && rt->lifecycleSuspended()) return;
  if (on && !enableCalled_) {
    // Marked before the callback, so a setEnabled(false) made inside onEnable() finds the mark and
    // runs onDisable().
    if (rt) rt->setEnableCalled(this, true);
    else enableCalled_ = true;
    onEnable();
  } else if (!on && enableCalled_) {
    if (rt) rt->setEnableCalled(this, false);
    else enableCalled_ = false;
    onDisable();
  }
}

RoutineId Behaviour::startRoutine(Routine r) {
  Runtime* rt = Runtime::current();
  if (!rt) return 0;
  return rt->startRoutine(this, std::move(r), "");
}
RoutineId Behaviour::startRoutine(const std::string& name) {
  const TypeInfo* t = typeInfo();
  const auto* fn = t ? t->routine(name) : nullptr;
  if (!fn) {
    Log::error("routine " + name + " not found on " + typeName());
    return 0;
  }
  Runtime* rt = Runtime::current();
  if (!rt) return 0;
  return rt->startRoutine(this, (*fn)(*this), name);
}
void Behaviour::stopRoutine(RoutineId id) {
  if (Runtime* rt = Runtime::current()) rt->stopRoutines(this, id, nullptr);
}
void Behaviour::stopRoutine(const std::string& name) {
  if (Runtime* rt = Runtime::current()) rt->stopRoutines(this, 0, &name);
}
void Behaviour::stopAllRoutines() {
  if (Runtime* rt = Runtime::current()) rt->stopRoutines(this, 0, nullptr);
}
void Behaviour::invoke(const std::string& method, float delay) {
  // The -1 stands where invokeRepeating() passes its interval.
  if (Runtime* rt = Runtime::current()) rt->addInvoke(this, method, delay, -1.f);
}
void Behaviour::invokeRepeating(const std::string& method, float delay, float repeat) {
  if (Runtime* rt = Runtime::current()) rt->addInvoke(this, method, delay, repeat);
}
void Behaviour::cancelInvoke(const std::string& method) {
  if (Runtime* rt = Runtime::current()) rt->cancelInvoke(this, method);
}
bool Behaviour::isInvoking(const std::string& method) const {
  Runtime* rt = Runtime::current();
  return rt && rt->isInvoking(this, method);
}

}  // namespace eng
