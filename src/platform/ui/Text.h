// Text: a UI label: the text, its height in pixels, colour and where it sits
// in its rect. Created by scene files or code; owned by its GameObject; drawn
// by the window front end (CJK glyphs included).
#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/ui/Graphic.h"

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

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace eng
