// FlatJson: reads a JSON object whose members are all plain values (strings,
// numbers, booleans, null) in one pass, without building a document, and keeps
// the members it is asked for. Native messages have this shape; anything else
// (a nested value, a parse error) makes read() answer false, and the caller
// falls back to the full parser, which reports what is wrong.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace KesSDK {

struct FlatValue {
  enum class Kind { Missing, Null, Bool, Int, Unsigned, Float, String };
  Kind kind = Kind::Missing;
  bool b = false;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
  std::string s;

  // An integer from a whole number or a digit string; nothing for other kinds
  // or when out of range.
  std::optional<int> toInt() const;
  // The text form of a string, integer or boolean; nothing for other kinds
  // (a float's text form is the full parser's).
  std::optional<std::string> toText() const;
};

// Reads `text` as a flat object and fills out[k] with the member named
// names[k] (the last one when repeated). False when `text` is not a flat
// object or does not parse.
bool readFlatObject(const std::string& text, const char* const* names, FlatValue* out, int count);

}  // namespace KesSDK
