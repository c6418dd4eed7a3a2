/*
 * Converts trigger entries to and from JSON and runs the entries that match a pointer event.
 * handlesPointer answers from the same list which event types the object takes, and onPointerEvent
 * then runs the bindings and listeners of each matching entry.
 */
#include "platform/ui/PointerEventReceiver.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace eng {

Json FieldCodec<PointerEventEntry>::toJson(const PointerEventEntry& e) {
  Json j{{"eventID", pointerEventName(e.eventID)}, {"callback", FieldCodec<std::vector<Binding>>::toJson(e.callback)}};
  // Functions have no JSON form, so just their number is written; fromJson does not read this key.
  if (!e.listeners.empty()) j["listeners"] = e.listeners.size();
  return j;
}

void FieldCodec<PointerEventEntry>::fromJson(const Json& j, PointerEventEntry& e, RefResolver& r) {
  if (!j.is_object() || !j.contains("eventID"))
    throw FieldError("expected a pointer event entry {\"eventID\": \"PointerUp\", \"callback\": [...]}, got " +
                     j.dump());
  const Json& id = j["eventID"];
  if (id.is_string()) {
    if (!pointerEventFromName(id.get<std::string>(), e.eventID))
      throw FieldError("unknown pointer event \"" + id.get<std::string>() +
                       "\" (PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag)");
  } else if (id.is_number_integer() && id.get<int>() >= 0 &&
             id.get<int>() <= static_cast<int>(PointerEventType::EndDrag)) {
    e.eventID = static_cast<PointerEventType>(id.get<int>());
  } else {
    throw FieldError("bad pointer event id " + id.dump());
  }
  // A missing callback key empties the list, so an entry that is read over does not keep its old
  // bindings.
  if (j.contains("callback")) FieldCodec<std::vector<Binding>>::fromJson(j["callback"], e.callback, r);
  else e.callback.clear();
}

// The returned reference points into triggers and is good only until that vector next grows or
// loses entries.
PointerEventEntry& PointerEventReceiver::addListener(PointerEventType t, std::function<void(PointerEventData&)> f) {
  PointerEventEntry e;
  e.eventID = t;
  e.listeners.push_back(std::move(f));
  triggers.push_back(std::move(e));
  return triggers.back();
}

bool PointerEventReceiver::handlesPointer(PointerEventType t) const {
  // With a lone EndDrag entry this answers true for BeginDrag too, and onPointerEvent then finds
  // no entry to run for BeginDrag.
  const bool dragFamily =
      t == PointerEventType::BeginDrag || t == PointerEventType::Drag || t == PointerEventType::EndDrag;
  for (const auto& e : triggers) {
    if (e.eventID == t) return true;
    // Any drag entry makes the object the drag's receiver, so that its begin,
    // drag and end entries all hear the same drag.
    if (dragFamily && (e.eventID == PointerEventType::BeginDrag || e.eventID == PointerEventType::Drag ||
                       e.eventID == PointerEventType::EndDrag))
      return true;
  }
  return false;
}

void PointerEventReceiver::onPointerEvent(PointerEventType t, PointerEventData& data) {
  // By index over a snapshot of the count: a listener may append entries.
  const size_t n = triggers.size();
  // Entries appended during this event wait for the next one; the second test stops the loop in
  // bounds if a listener removes entries.
  for (size_t i = 0; i < n && i < triggers.size(); ++i) {
    if (triggers[i].eventID != t) continue;
    // Copies, because a listener that changes triggers can move or free the very lists being
    // walked.
    const std::vector<Binding> bindings = triggers[i].callback;
    const auto listeners = triggers[i].listeners;
    for (const Binding& b : bindings) b.invoke();
    for (const auto& f : listeners) {
      // An exception is logged here so that the remaining listeners and entries still run.
      try {
        if (f) f(data);
      } catch (const std::exception& ex) {
        Log::error(std::string("pointer listener (") + pointerEventName(t) + ") of " +
                   (gameObject() ? gameObject()->path() : std::string("?")) + ": " + ex.what());
      }
    }
  }
}

void PointerEventReceiver::bind(eng::Registry& reg) {
  reg.type<PointerEventReceiver>("PointerEventReceiver").field("triggers", &PointerEventReceiver::triggers);
}

}  // namespace eng
