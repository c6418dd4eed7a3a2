// Text: a UI label: the text, its height in design units, colour and where it
// sits in its rect. Lines wrap at the rect's width (`wrap`) and a text too
// big for its rect shrinks until it fits (`shrinkToFit`, not below
// `minFontSize`); it turns with its rect. `style` names a text look of the
// theme (Theme.h): its font, size, colour (tinted by `color`) and alignment
// when it has one. A label without a style inside a button with a button
// style takes that button's text look. Created by scene files or code; owned by its GameObject; drawn
// by the window front end (CJK glyphs included). `text` holds the English
// text (what scene files write and the automation finds); what is drawn is
// shown(): the text in the player's language (Strings.h), unless `localize`
// is off (a player's name).
#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Strings.h"

namespace eng {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Scene form: the name ("MiddleCenter") or its number.
template <>
struct FieldCodec<TextAnchor> {
  static Json toJson(const TextAnchor& a);
  static void fromJson(const Json& j, TextAnchor& a, RefResolver& r);
};
// The same without a scene: throws FieldError for an unknown name.
void textAnchorFromJson(const Json& j, TextAnchor& a);

class Text : public Graphic {
 public:
  static void bind(eng::Registry& reg);

  std::string text;
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string style;
  bool wrap = true;
  bool shrinkToFit = true;
  int minFontSize = 10;
  bool localize = true;

  // A text built in code from a template of the tables ("Stops {done}/{total}"):
  // `text` gets its English form, and shown() the template in the player's language.
  void setText(const std::string& key, TextArgs args = {});
  // What the player reads.
  std::string shown() const;

 private:
  std::string key_, built_;  // the template and the English text it gave
  TextArgs args_;
};

}  // namespace eng
