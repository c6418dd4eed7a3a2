/*
 * Keeps a label's text in English and translates it only when it is asked for. setText() stores
 * the template, its values and the English result; shown() reads these on each call, so a change
 * of language needs no new setText().
 */
#include "platform/ui/Text.h"

#include "platform/core/Registry.h"
#include "platform/ui/EnumNames.h"

namespace eng {

namespace {
// In the order of TextAnchor, whose values count from 0: MiddleCenter is 4 in both.
const char* const kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

Json FieldCodec<TextAnchor>::toJson(const TextAnchor& a) { return enumToJson(a, kAnchors); }
void FieldCodec<TextAnchor>::fromJson(const Json& j, TextAnchor& a, RefResolver&) { textAnchorFromJson(j, a); }
void Text::setText(const std::string& key, TextArgs args) {
  key_ = key;
  args_ = std::move(args);
  // Kept as a second copy so that shown() can notice a later direct write to `text`, which makes
  // the stored template stale.
  built_ = Strings::english(key_, args_);
  text = built_;
}

std::string Text::shown() const {
  if (!localize) return text;
  // A template still in use (nothing wrote another text since).
  if (!key_.empty() && text == built_) {
    TextArgs shownArgs = args_;  // a name among them (a bus, a level) reads in the language too
    // A value without Latin letters, such as "3", comes back unchanged.
    for (auto& a : shownArgs) a.second = Strings::tr(a.second);
    return Strings::format(key_, shownArgs);
  }
  return Strings::tr(text);
}

void textAnchorFromJson(const Json& j, TextAnchor& a) { enumFromJson(j, a, kAnchors, "text alignment"); }

void Text::bind(eng::Registry& reg) {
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
}

}  // namespace eng
