#include "platform/ui/register.h"

#include "platform/core/Registry.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/PointerEventReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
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
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    if (creatable) t.factory = [] { return std::unique_ptr<Component>(new T()); };
  } else {
    (void)creatable;
  }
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
  {
    TypeInfo& t = typeEntry<RectTransform>(reg, "RectTransform", true);
    TypeBuilder<RectTransform>(t)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot)
        .field("rotation", &RectTransform::rotation)
        .field("scale", &RectTransform::scale)
        .method("screenPosition", &RectTransform::screenPosition)
        .method("screenCenter", &RectTransform::screenCenter)
        .method("screenSize", &RectTransform::screenSize)
        .method("rectSize", &RectTransform::rectSize);
    auto vecField = [&t](const std::string& name, std::function<Vec2(const RectTransform&)> get,
                         std::function<void(RectTransform&, const Vec2&)> set) {
      FieldInfo f;
      f.name = name;
      f.get = [get](const Component& c) { return FieldCodec<Vec2>::toJson(get(static_cast<const RectTransform&>(c))); };
      f.set = [set](Component& c, const Json& j, RefResolver& r) {
        Vec2 v{0};
        FieldCodec<Vec2>::fromJson(j, v, r);
        set(static_cast<RectTransform&>(c), v);
      };
      t.fields.push_back(std::move(f));
    };
    vecField("anchorMin", [](const RectTransform& r) { return r.anchorMin(); },
             [](RectTransform& r, const Vec2& v) { r.setAnchorMin(v); });
    vecField("anchorMax", [](const RectTransform& r) { return r.anchorMax(); },
             [](RectTransform& r, const Vec2& v) { r.setAnchorMax(v); });
    // The older names: one anchor for both corners, the position and the size.
    vecField("anchor", [](const RectTransform& r) { return r.anchorMin(); },
             [](RectTransform& r, const Vec2& v) { r.setAnchors(v, v); });
    vecField("position", [](const RectTransform& r) { return r.anchoredPosition; },
             [](RectTransform& r, const Vec2& v) { r.anchoredPosition = v; });
    vecField("size", [](const RectTransform& r) { return r.sizeDelta; },
             [](RectTransform& r, const Vec2& v) { r.sizeDelta = v; });
  }
  reg.type<CanvasScaler>("CanvasScaler")
      .field("referenceResolution", &CanvasScaler::referenceResolution)
      .field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .field("scaleFactor", &CanvasScaler::scaleFactor);
  reg.type<LayoutElement>("LayoutElement")
      .field("ignoreLayout", &LayoutElement::ignoreLayout)
      .field("preferredWidth", &LayoutElement::preferredWidth)
      .field("preferredHeight", &LayoutElement::preferredHeight);
  TypeBuilder<LayoutGroup>(typeEntry<LayoutGroup>(reg, "LayoutGroup", false))
      .field("padding", &LayoutGroup::padding)
      .field("childAlignment", &LayoutGroup::childAlignment);
  TypeBuilder<HorizontalOrVerticalLayoutGroup>(
      typeEntry<HorizontalOrVerticalLayoutGroup>(reg, "HorizontalOrVerticalLayoutGroup", false))
      .base<LayoutGroup>()
      .field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  reg.type<HorizontalLayoutGroup>("HorizontalLayoutGroup").base<HorizontalOrVerticalLayoutGroup>();
  reg.type<VerticalLayoutGroup>("VerticalLayoutGroup").base<HorizontalOrVerticalLayoutGroup>();
  reg.type<GridLayoutGroup>("GridLayoutGroup")
      .base<LayoutGroup>()
      .field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraintCount);
  reg.type<ContentSizeFitter>("ContentSizeFitter")
      .field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .field("verticalFit", &ContentSizeFitter::verticalFit);

  reg.type<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder);
  reg.type<ModalPanel>("ModalPanel")
      .field("yieldsToDialogs", &ModalPanel::yieldsToDialogs)
      .field("sortBase", &ModalPanel::sortBase);

  TypeBuilder<Graphic>(typeEntry<Graphic>(reg, "Graphic", false))
      .field("color", &Graphic::color)
      .field("raycastTarget", &Graphic::raycastTarget);
  reg.type<Image>("Image")
      .base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect)
      .field("style", &Image::style);
  reg.type<Text>("Text")
      .base<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("style", &Text::style)
      .field("wrap", &Text::wrap)
      .field("shrinkToFit", &Text::shrinkToFit)
      .field("minFontSize", &Text::minFontSize)
      .field("localize", &Text::localize)
      .method("shown", &Text::shown);

  TypeBuilder<Selectable>(typeEntry<Selectable>(reg, "Selectable", false))
      .field("interactable", &Selectable::interactable)
      .method("isInteractable", &Selectable::isInteractable);
  reg.type<Button>("Button")
      .base<Selectable>()
      .field("onClick", &Button::onClick)
      .field("locked", &Button::locked)
      .method("click", &Button::click);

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

  reg.type<RectMask2D>("RectMask2D");
  reg.type<ScrollRect>("ScrollRect")
      .field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .method("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition)
      .method("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition)
      .method("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition)
      .method("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition);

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
