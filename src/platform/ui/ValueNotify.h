// Runs a value control's change notification: its scene bindings (a binding
// without its own argument gets the value), then its C++ listeners, each
// guarded so that one failing handler does not stop the others. Used by
// Slider and Scrollbar.
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

inline void notifyValue(const GameObject* owner, float v, const std::vector<Binding>& bindings,
                        const std::vector<std::function<void(float)>>& listeners) {
  const std::vector<Binding> bs = bindings;  // copies: a handler may change the lists
  const auto ls = listeners;
  for (const Binding& b : bs) b.invoke(Json(v));
  for (const auto& f : ls) {
    try {
      if (f) f(v);
    } catch (const std::exception& e) {
      Log::error("value listener of " + (owner ? owner->path() : std::string("?")) + ": " + e.what());
    }
  }
}

}  // namespace eng
