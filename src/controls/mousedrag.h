// mousedrag: moves a control of the layout editor with the finger or the
// mouse. It takes the platform UI's begin-drag, drag and end-drag events of
// its control: while dragging, buttonset::move is true and every drag step
// moves the control by the pointer's movement since the previous event; a
// step that would put a corner of the control off the screen is undone (that
// movement of the finger is lost).
//
// One per control of the editor screen, made by its scene file on the
// control's object; called by the event system on the main thread.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace ctl {

class mousedrag : public eng::Behaviour, public eng::PointerHandler {
 public:
  static void bind(eng::Registry& reg);

  eng::Vec2 lastMousePosition{0};  // pointer position of the previous drag event, screen pixels

  void OnBeginDrag(eng::PointerEventData& e);
  void OnDrag(eng::PointerEventData& e);
  void OnEndDrag(eng::PointerEventData& e);
  // All four corners of the rect on screen: 0 <= x < width and 0 <= y < height.
  bool IsRectTransformInsideSreen(const eng::RectTransform* rect) const;

  bool handlesPointer(eng::PointerEventType t) const override;
  void onPointerEvent(eng::PointerEventType t, eng::PointerEventData& e) override;
};

}  // namespace ctl
