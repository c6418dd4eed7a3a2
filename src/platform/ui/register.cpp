#include "platform/ui/register.h"

#include "platform/core/Registry.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

// A type entry made by hand: for base classes that a scene may not add alone,
// and for types with fields or operations the builder cannot express.
template <class T>
TypeInfo& typeEntry(Registry& reg, const std::string& name, bool creatable) {
  TypeInfo t;
  t.name = name;
  t.cpp = std::type_index(typeid(T));
  if (creatable) t.factory = [] { return std::unique_ptr<Component>(new T()); };
  return reg.add(std::move(t));
}

void addMethod(TypeInfo& t, const std::string& name, ArgKind arg, std::function<Json(Component&, const Json&)> f) {
  MethodInfo m;
  m.name = name;
  m.arg = arg;
  m.call = std::move(f);
  t.methods.push_back(std::move(m));
}

std::string stringArg(const Json& j) {
  if (!j.is_string()) throw FieldError("expected a string, got " + j.dump());
  return j.get<std::string>();
}

// The "value" of a slider or scrollbar: a scene file stores it as written (its
// range may come later in the file; it is brought into range when the
// control is enabled); once the control runs, setting it works like the
// player moving it (clamped, notifying).
template <class T>
void addValueField(TypeInfo& t) {
  FieldInfo f;
  f.name = "value";
  f.get = [](const Component& c) { return Json(static_cast<const T&>(c).value); };
  f.set = [](Component& c, const Json& j, RefResolver&) {
    if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
    T& s = static_cast<T&>(c);
    if (s.started()) s.setValue(j.get<float>());
    else s.value = j.get<float>();
  };
  t.fields.push_back(std::move(f));
}

}  // namespace

void registerUITypes(Registry& reg) {
  TypeBuilder<RectTransform>(typeEntry<RectTransform>(reg, "RectTransform", true))
      .field("position", &RectTransform::position)
      .field("size", &RectTransform::size)
      .field("rotation", &RectTransform::rotation)
      .field("scale", &RectTransform::scale)
      .field("anchor", &RectTransform::anchor)
      .method("screenPosition", &RectTransform::screenPosition)
      .method("screenSize", &RectTransform::screenSize);

  reg.type<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder);

  TypeBuilder<Graphic>(typeEntry<Graphic>(reg, "Graphic", false))
      .field("color", &Graphic::color)
      .field("raycastTarget", &Graphic::raycastTarget);
  reg.type<Image>("Image")
      .base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect);
  reg.type<Text>("Text")
      .base<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment);

  TypeBuilder<Selectable>(typeEntry<Selectable>(reg, "Selectable", false))
      .field("interactable", &Selectable::interactable)
      .method("isInteractable", &Selectable::isInteractable);
  reg.type<Button>("Button").base<Selectable>().field("onClick", &Button::onClick).method("click", &Button::click);

  {
    TypeInfo& t = typeEntry<Slider>(reg, "Slider", true);
    TypeBuilder<Slider>(t)
        .base<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("handleRect", &Slider::handleRect)
        .field("fillRect", &Slider::fillRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("setValue", &Slider::setValue)
        .method("setValueWithoutNotify", &Slider::setValueWithoutNotify)
        .method("getValue", &Slider::getValue)
        .method("normalizedValue", &Slider::normalizedValue);
    addValueField<Slider>(t);
  }
  {
    TypeInfo& t = typeEntry<Scrollbar>(reg, "Scrollbar", true);
    TypeBuilder<Scrollbar>(t)
        .base<Selectable>()
        .field("size", &Scrollbar::size)
        .field("numberOfSteps", &Scrollbar::numberOfSteps)
        .field("direction", &Scrollbar::direction)
        .field("handleRect", &Scrollbar::handleRect)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .method("setValue", &Scrollbar::setValue)
        .method("setValueWithoutNotify", &Scrollbar::setValueWithoutNotify)
        .method("getValue", &Scrollbar::getValue);
    addValueField<Scrollbar>(t);
  }

  reg.type<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  reg.type<PointerEventReceiver>("PointerEventReceiver").field("triggers", &PointerEventReceiver::triggers);

  {
    TypeInfo& t = typeEntry<Animator>(reg, "Animator", true);
    TypeBuilder<Animator>(t)
        .field("defaultState", &Animator::defaultState)
        .field("transitions", &Animator::transitions)
        .field("parameters", &Animator::parameters)
        .field("speed", &Animator::speed)
        .method("SetTrue", &Animator::SetTrue)
        .method("SetFalse", &Animator::SetFalse)
        .method("Play", &Animator::Play)
        .method("currentState", &Animator::currentState)
        .method("stateTime", &Animator::stateTime);
    addMethod(t, "GetBool", ArgKind::String,
              [](Component& c, const Json& j) { return Json(static_cast<Animator&>(c).GetBool(stringArg(j))); });
    addMethod(t, "isInState", ArgKind::String,
              [](Component& c, const Json& j) { return Json(static_cast<Animator&>(c).isInState(stringArg(j))); });
  }
  {
    TypeInfo& t = typeEntry<Animation>(reg, "Animation", true);
    TypeBuilder<Animation>(t)
        .field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .method("Play", &Animation::Play)
        .method("PlayDefault", &Animation::PlayDefault)
        .method("CrossFade", &Animation::CrossFadeDefault)
        .method("Stop", &Animation::Stop)
        .method("currentClip", &Animation::currentClip)
        .method("isPlayingAny", &Animation::isPlayingAny);
    addMethod(t, "isPlaying", ArgKind::String,
              [](Component& c, const Json& j) { return Json(static_cast<Animation&>(c).isPlaying(stringArg(j))); });
  }
}

}  // namespace eng
