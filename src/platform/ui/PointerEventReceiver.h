// PointerEventReceiver: hands pointer events on its object to scene bindings
// and C++ listeners. It holds a list of entries; each entry names one event
// type (PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag) and
// runs its bindings (called without argument) and then its listeners (which
// get the event data) when that event reaches the object. Every entry of the
// event's type runs, in list order. The object takes only the event types it
// has entries for; other types go on to the objects above it.
// Created by scene files or code; owned by its GameObject; called by the
// event system.
//
// Scene form: "triggers": [{"eventID": "PointerUp", "callback": [binding...]}]
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/ui/PointerEventData.h"

namespace eng {

struct PointerEventEntry {
  PointerEventType eventID = PointerEventType::PointerDown;
  std::vector<Binding> callback;
  std::vector<std::function<void(PointerEventData&)>> listeners;
};

template <>
struct FieldCodec<PointerEventEntry> {
  static Json toJson(const PointerEventEntry& e);
  static void fromJson(const Json& j, PointerEventEntry& e, RefResolver& r);
};

class PointerEventReceiver : public Behaviour, public PointerHandler {
 public:
  static void bind(eng::Registry& reg);

  std::vector<PointerEventEntry> triggers;

  // Appends an entry of this type with one listener.
  PointerEventEntry& addListener(PointerEventType t, std::function<void(PointerEventData&)> f);

  bool handlesPointer(PointerEventType t) const override;
  void onPointerEvent(PointerEventType t, PointerEventData& e) override;
};

}  // namespace eng
