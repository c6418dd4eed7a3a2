// PointerEventData: one pointer event as the event system hands it to UI
// components and listeners: which finger, where it is on the screen (pixels,
// y from the bottom edge), how far it moved since the pointer's previous
// event, where it went down, and the objects involved. A handler that
// consumes the event calls Use(); later listeners of the same event see
// `used`. Made by the EventSystem for each event; lives for that dispatch.
//
// PointerHandler is the interface of components that take pointer events
// (selectables, the pointer-event receiver).
#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {

enum class PointerEventType { PointerDown = 0, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// "PointerDown", ... ; from a name or a number; false when unknown.
const char* pointerEventName(PointerEventType t);
bool pointerEventFromName(const std::string& name, PointerEventType& out);

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0};       // screen pixels now
  Vec2 delta{0};          // movement since this pointer's previous event
  Vec2 pressPosition{0};  // where it went down
  bool dragging = false;  // a drag has begun
  bool used = false;
  Handle<GameObject> hit;           // top-most raycast target under the pointer now
  Handle<GameObject> pointerPress;  // object that took the press
  Handle<GameObject> pointerDrag;   // object that takes the drag

  void Use() { used = true; }
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Whether this component takes events of this type (decides which object of
  // the hit's ancestors receives an event).
  virtual bool handlesPointer(PointerEventType t) const = 0;
  virtual void onPointerEvent(PointerEventType t, PointerEventData& e) = 0;
};

}  // namespace eng
