// SceneLoaderJson: the reader of the game's scene, part and level files. It
// gives the same tree as nlohmann's parser (the same value types, numbers
// read the same way, the last of repeated keys kept) in a single pass without
// a token buffer, for the plain JSON these files are written in: ASCII
// strings with the short escapes, numbers that fit their type. Anything else
// (\u escapes, bytes beyond ASCII, a byte order mark, huge numbers, a text
// that is not JSON) goes to parseJsonBounded, which reads it or says why not
// in its own words. Nesting is bounded as there.
//
// It does not: read comments, keep the order of keys, or report positions of
// its own.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/JsonDepth.h"

namespace eng {

// Parses `text`; a discarded value when it is not JSON or nests deeper than
// maxDepth, with the reason in *why.
nlohmann::json parseSceneJson(std::string_view text, std::string* why = nullptr, int maxDepth = kMaxJsonDepth);

}  // namespace eng
