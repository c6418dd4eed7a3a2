/*
 * Reads one level of JSON through nlohmann's SAX events and converts the kept values to int or
 * text. The parser announces a key, which selects the matching output slot, and then its value,
 * which fills that slot and sets its kind. A handler that returns false stops the parse, and this
 * is how nested values are refused. The conversions look only at the field that belongs to the
 * kind.
 */
#include "sdk/FlatJson.h"

#include <climits>
#include <cstring>

#include <nlohmann/json.hpp>

#include "sdk/KesSDKCallback.h"

namespace KesSDK {

using Json = nlohmann::json;

namespace {

// The SAX reader: one object level, plain values only.
struct FlatReader {
  const char* const* names = nullptr;
  FlatValue* out = nullptr;
  int count = 0;
  int depth = 0;
  FlatValue* current = nullptr;  // the wanted member whose value comes next
  // Takes the values of members nobody asked for, so the value handlers need no separate branch
  // for them.
  FlatValue ignored;

  // Hands out the selected slot once and clears the selection, so a value can only land in the
  // member whose key came just before it.
  FlatValue* slot() {
    FlatValue* v = current ? current : &ignored;
    current = nullptr;
    return v;
  }
  bool top() const { return depth == 1; }
  bool null() {
    if (!top()) return false;
    slot()->kind = FlatValue::Kind::Null;
    return true;
  }
  bool boolean(bool b) {
    if (!top()) return false;
    FlatValue* v = slot();
    v->kind = FlatValue::Kind::Bool;
    v->b = b;
    return true;
  }
  bool number_integer(Json::number_integer_t n) {
    if (!top()) return false;
    FlatValue* v = slot();
    v->kind = FlatValue::Kind::Int;
    v->i = n;
    return true;
  }
  bool number_unsigned(Json::number_unsigned_t n) {
    if (!top()) return false;
    FlatValue* v = slot();
    v->kind = FlatValue::Kind::Unsigned;
    v->u = n;
    return true;
  }
  bool number_float(Json::number_float_t d, const Json::string_t&) {
    if (!top()) return false;
    FlatValue* v = slot();
    v->kind = FlatValue::Kind::Float;
    v->d = d;
    return true;
  }
  bool string(Json::string_t& s) {
    if (!top()) return false;
    FlatValue* v = slot();
    v->kind = FlatValue::Kind::String;
    if (v != &ignored) v->s = std::move(s);
    return true;
  }
  bool binary(Json::binary_t&) { return false; }
  // The outer brace raises depth from 0 to 1 and is accepted; an object inside it would make 2, so
  // the parse ends there.
  bool start_object(std::size_t) { return ++depth == 1; }
  bool end_object() {
    --depth;
    return true;
  }
  bool start_array(std::size_t) { return false; }
  bool end_array() { return false; }
  bool key(Json::string_t& k) {
    current = nullptr;
    // There is no early exit: if names holds the same name twice, the later slot gets the value. A
    // key repeated in the text selects the same slot again and overwrites it.
    for (int i = 0; i < count; ++i)
      if (k == names[i]) current = &out[i];
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

}  // namespace

std::optional<int> FlatValue::toInt() const {
  switch (kind) {
    case Kind::Int:
      if (i < INT_MIN || i > INT_MAX) return std::nullopt;
      return static_cast<int>(i);
    case Kind::Unsigned:
      if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
      return static_cast<int>(u);
    case Kind::Float:
      // The range is tested first because casting a double too large for long long is undefined.
      // 3.0 gives 3; 3.5 truncates to 3, differs and gives nothing; NaN fails the comparisons.
      if (d >= INT_MIN && d <= INT_MAX && d == static_cast<double>(static_cast<long long>(d)))
        return static_cast<int>(d);
      return std::nullopt;
    case Kind::String: return KesSDKCallback::readInt(s);
    default: return std::nullopt;
  }
}

std::optional<std::string> FlatValue::toText() const {
  switch (kind) {
    case Kind::String: return s;
    case Kind::Int: return std::to_string(i);
    case Kind::Unsigned: return std::to_string(u);
    case Kind::Bool: return std::string(b ? "true" : "false");
    default: return std::nullopt;
  }
}

// Both arrays must hold count entries. The outputs are reset first, so a name absent from the text
// reads as Missing. After a false result some slots may already be filled and must not be used.
bool readFlatObject(const std::string& text, const char* const* names, FlatValue* out, int count) {
  for (int k = 0; k < count; ++k) out[k] = FlatValue{};
  FlatReader r;
  r.names = names;
  r.out = out;
  r.count = count;
  // Only an object: anything else is the full parser's to refuse.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || text[first] != '{') return false;
  // The true makes the parser refuse text after the closing brace, and the false makes it refuse
  // comments.
  return Json::sax_parse(text, &r, Json::input_format_t::json, true, false);
}

}  // namespace KesSDK
