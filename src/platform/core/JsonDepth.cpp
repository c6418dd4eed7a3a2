/*
 * A flat scan measures the nesting first, and only a text within the limit reaches the recursive
 * parser. Both kinds of failure come back as a discarded value, so callers test the result instead
 * of catching parse errors.
 */
#include "platform/core/JsonDepth.h"

namespace eng {

int jsonNesting(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) {
        deepest = depth;
        // The exact depth no longer matters past the limit, so the rest goes unread.
        if (deepest > limit) return deepest;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

nlohmann::json parseJsonBounded(std::string_view text, std::string* why, int maxDepth) {
  if (jsonNesting(text, maxDepth) > maxDepth) {
    if (why) *why = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (why) {
      // The parser quotes the bytes it stopped at, which may not be UTF-8.
      *why = e.what();
      for (char& c : *why)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

}  // namespace eng
