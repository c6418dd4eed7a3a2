// JsonDepth: JSON texts from outside the game (native messages, automation
// lines, settings, saved files) are parsed only when their arrays and objects
// nest no deeper than a limit; the parser and the writer recurse once per
// level, so a deeply nested text would otherwise exhaust the stack.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

inline constexpr int kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in `text` (brackets inside
// strings do not count), counting no further than limit + 1.
int jsonNesting(std::string_view text, int limit = kMaxJsonDepth);

// Parses `text`; a discarded value when it is not JSON or nests deeper than
// maxDepth, with the reason in *why.
nlohmann::json parseJsonBounded(std::string_view text, std::string* why = nullptr, int maxDepth = kMaxJsonDepth);

}  // namespace eng
