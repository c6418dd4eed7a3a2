/*
 * Maps pointer event types to names and back through one table indexed by enum value, so its order
 * and count must follow the enum; an unknown name leaves `out` untouched.
 */
#include "platform/ui/PointerEventData.h"

namespace eng {

namespace {
const char* const kNames[] = {"PointerDown", "PointerUp", "PointerClick", "BeginDrag", "Drag", "EndDrag"};
constexpr int kCount = 6;
}  // namespace

const char* pointerEventName(PointerEventType t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < kCount ? kNames[i] : "?";
}

bool pointerEventFromName(const std::string& name, PointerEventType& out) {
  for (int i = 0; i < kCount; ++i)
    if (name == kNames[i]) {
      out = static_cast<PointerEventType>(i);
      return true;
    }
  return false;
}

}  // namespace eng
