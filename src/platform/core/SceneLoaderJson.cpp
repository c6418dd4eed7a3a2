/*
 * Builds a JSON tree by recursive descent over a range of characters, with a full parser behind it
 * as the fallback. parseSceneJson runs a Reader over the text; value() picks a branch from the
 * first character, and object() and array() call back into value() for what they hold. The steps
 * share one cursor, p_, which moves only forward, so a step that answers false is not retried: the
 * false travels up to parseSceneJson, which drops the half-built tree and starts again from the
 * whole text.
 */
#include "platform/core/SceneLoaderJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

namespace eng {
namespace {

using Json = nlohmann::json;

// One pass over the text, each value written straight into its place in the
// tree. Any step answers false for what it does not read; the caller then
// hands the whole text to the full parser.
class Reader {
 public:
  // The reader keeps pointers into the text and no copy, so the text must outlive it.
  Reader(std::string_view text, int maxDepth) : p_(text.data()), end_(text.data() + text.size()), max_(maxDepth) {}

  // Anything but white space after the value makes it fail: 1 2 stops at the 2, with p_ short of
  // end_.
  bool document(Json& out) {
    space();
    if (!value(out, 0)) return false;
    space();
    return p_ == end_;
  }

 private:
  void space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool word(std::string_view w) {
    if (static_cast<size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
    p_ += w.size();
    return true;
  }

  // depth counts the brackets already open around this value. With max_ at 2, [[1]] is read here,
  // while the third bracket of [[[1]]] gets depth 3 and fails, which also bounds the recursion on
  // the stack.
  bool value(Json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': out = true; return word("true");
      case 'f': out = false; return word("false");
      case 'n': out = nullptr; return word("null");
      default: return number(out);
    }
  }

  bool object(Json& out, int depth) {
    if (depth > max_) return false;
    ++p_;  // '{'
    // Assigning a fresh object also discards what an earlier value under a repeated key left here,
    // so two objects under one key do not merge.
    out = Json::object();
    Json::object_t& members = *out.get_ptr<Json::object_t*>();
    space();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      space();
      if (p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!string(key)) return false;
      space();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      space();
      // A key given twice keeps its last value, as the full parser does.
      if (!value(members[std::move(key)], depth)) return false;
      space();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        // The next turn demands a key, so a comma right before the closing brace fails.
        ++p_;
        continue;
      }
      if (*p_ != '}') return false;
      ++p_;
      return true;
    }
  }

  bool array(Json& out, int depth) {
    if (depth > max_) return false;
    ++p_;  // '['
    out = Json::array();
    Json::array_t& items = *out.get_ptr<Json::array_t*>();
    space();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      space();
      items.emplace_back();
      // The reference stays good during the call: nested arrays grow their own vectors, and items
      // grows only on the next turn.
      if (!value(items.back(), depth)) return false;
      space();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') return false;
      ++p_;
      return true;
    }
  }

  static bool cont(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

  // One well-formed UTF-8 sequence of two to four bytes at p_ (the ranges the
  // full parser accepts); p_ moves past it.
  bool utf8() {
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    const size_t left = static_cast<size_t>(end_ - p_);
    const unsigned char c = u[0];
    size_t n;
    // The narrowed ranges keep out overlong forms, surrogates and code points above U+10FFFF: ED
    // A0 80 would be a surrogate and fails because A0 is above hi, 9F.
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 3;
    else if (c == 0xED) n = 3, hi = 0x9F;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, hi = 0x8F;
    else return false;
    // The length test comes first because u[1] may lie past the end.
    if (left < n || u[1] < lo || u[1] > hi) return false;
    for (size_t k = 2; k < n; ++k)
      if (!cont(u[k])) return false;
    p_ += n;
    return true;
  }

  bool string(std::string& out) {
    ++p_;  // '"'
    // run marks the first character not yet copied. Plain stretches are appended in one go, at an
    // escape or at the closing quote: a\nb appends a, then the newline, then b.
    const char* run = p_;
    for (;;) {
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, static_cast<size_t>(p_ - run));
        ++p_;
        return true;
      }
      if (c < 0x20) return false;  // the full parser names the control character
      if (c >= 0x80) {
        if (!utf8()) return false;
        continue;
      }
      if (c != '\\') {
        ++p_;
        continue;
      }
      out.append(run, static_cast<size_t>(p_ - run));
      if (++p_ == end_) return false;
      switch (*p_) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and anything else: the full parser
      }
      run = ++p_;
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?  A whole number is unsigned,
  // or signed when negative; one with a fraction or an exponent is a double.
  bool number(Json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !digit(*p_)) return false;
    // No digit is taken after a leading 0, so 01 yields 0 and the caller fails on the 1 left over.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    const char* wholeEnd = p_;
    bool fraction = false;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
      fraction = true;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
      fraction = true;
    }
    if (!fraction) {
      const char* d = start + (negative ? 1 : 0);
      // Nineteen digits reach at most 9999999999999999999, below 2^64 (18446744073709551616), so v
      // cannot wrap.
      if (wholeEnd - d > 19) return false;  // may not fit: the full parser decides
      std::uint64_t v = 0;
      for (; d != wholeEnd; ++d) v = v * 10 + static_cast<std::uint64_t>(*d - '0');
      if (!negative) {
        out = v;
      } else {
        // The magnitude 2^63 does not fit a positive int64_t, so -9223372036854775808 is answered
        // on its own and not by negating.
        constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
        if (v > kMostNegative) return false;
        out = v == kMostNegative ? INT64_MIN : -static_cast<std::int64_t>(v);
      }
      return true;
    }
    double v = 0;
    const auto r = std::from_chars(start, p_, v);
    // A number out of double's range, such as 1e999, sets r.ec and goes to the full parser.
    if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(v)) return false;
    out = v;
    return true;
  }

  const char* p_;
  const char* end_;
  int max_;
};

}  // namespace

nlohmann::json parseSceneJson(std::string_view text, std::string* why, int maxDepth) {
  Json out;
  // *why is left as it was here, so a caller tells success by the result and not by an empty
  // reason.
  if (Reader(text, maxDepth).document(out)) return out;
  return parseJsonBounded(text, why, maxDepth);
}

}  // namespace eng
