// The UI part of the runtime's reflection table and automation commands.
// Called once by the game at start (and by tests).
#pragma once

namespace eng {

class Registry;

// RectTransform, Canvas, Image, Text, Button, Slider, Scrollbar, CanvasGroup,
// PointerEventReceiver, Animator, Animation.
void registerUITypes(Registry& reg);
// The automation commands `click` and `pointer`.
void registerUICommands();

}  // namespace eng
