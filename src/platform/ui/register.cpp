/*
 * Enters the UI component types into the reflection table in a single call, by handing the
 * registry the address of each type's bind function.
 */
#include "platform/ui/register.h"

#include "platform/core/Registry.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/PointerEventReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace eng {

// Including a header registers nothing by itself. A new UI component needs both its header above
// and its bind function in this list, or this call leaves it out and its fields and methods are
// not bound here.
void registerUITypes(Registry& reg) {
  reg.bind({
      &RectTransform::bind,
      &CanvasScaler::bind,
      &LayoutElement::bind,
      &LayoutGroup::bind,
      &HorizontalOrVerticalLayoutGroup::bind,
      &HorizontalLayoutGroup::bind,
      &VerticalLayoutGroup::bind,
      &GridLayoutGroup::bind,
      &ContentSizeFitter::bind,
      &Canvas::bind,
      &ModalPanel::bind,
      &Graphic::bind,
      &Image::bind,
      &Text::bind,
      &Selectable::bind,
      &Button::bind,
      &Slider::bind,
      &Scrollbar::bind,
      &RectMask2D::bind,
      &ScrollRect::bind,
      &CanvasGroup::bind,
      &PointerEventReceiver::bind,
      &Animator::bind,
      &Animation::bind,
  });
}

}  // namespace eng
