/*
 * Converts text alignments to and from JSON through one name table, listed in the order of the
 * enum's values. The scene codec has no use for its resolver and forwards to textAnchorFromJson,
 * which theme loading calls directly.
 */
#include "platform/ui/Text.h"

#include "platform/ui/EnumNames.h"

namespace eng {

namespace {
const char* const kAnchors[] = {"UpperLeft",  "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft",  "LowerCenter", "LowerRight"};
}

Json FieldCodec<TextAnchor>::toJson(const TextAnchor& a) { return enumToJson(a, kAnchors); }
void FieldCodec<TextAnchor>::fromJson(const Json& j, TextAnchor& a, RefResolver&) { textAnchorFromJson(j, a); }
void textAnchorFromJson(const Json& j, TextAnchor& a) { enumFromJson(j, a, kAnchors, "text alignment"); }

}  // namespace eng
