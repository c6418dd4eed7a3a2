/*
 * Evaluates small integer expressions over a copy index, puts the results into JSON strings, and
 * splits override keys into their steps. substitute() walks a JSON value and hands each string to
 * substituteString(), which cuts out what stands between braces and calls evalIndex(); that runs a
 * one-use Parser. parseKey() stands apart and shares only the Error type with the rest. Bad input
 * leaves as an exception, so a caller gets a whole result or none.
 */
#include "platform/core/SceneTemplate.h"

#include <cctype>

namespace eng::scenetpl {

namespace {

// Recursive descent with one cursor, p_: sum() handles + and -, product() handles * / and %,
// unary() the operands. With i = 3, 2+i*4 reads 2, then product() gives 12 before sum() adds, so
// 14. The expression is held by reference and must outlive the parser.
class Parser {
 public:
  Parser(const std::string& s, long long i) : s_(s), i_(i) {}
  long long all() {
    long long v = sum();
    skip();
    // sum() stops at the first thing it cannot use, so 2 3 ends at the 3 and is refused here.
    if (p_ != s_.size()) bad("unexpected \"" + s_.substr(p_, 1) + "\"");
    return v;
  }

 private:
  [[noreturn]] void bad(const std::string& why) { throw Error("bad index expression \"" + s_ + "\": " + why); }
  long long fit(long long v) {
    if (v > kLimit || v < -kLimit) bad("the value is too large");
    return v;
  }
  // Applied to the results of +, - and *. It lies so far below the range of long long that adding
  // two values of this size cannot overflow.
  static constexpr long long kLimit = 1000000000000LL;
  void skip() {
    while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
  }
  bool eat(char c) {
    skip();
    if (p_ < s_.size() && s_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }
  long long sum() {
    long long v = product();
    while (true) {
      if (eat('+')) v = fit(v + product());
      else if (eat('-')) v = fit(v - product());
      else return v;
    }
  }
  long long product() {
    long long v = unary();
    while (true) {
      if (eat('*')) {
        long long r = 0;
        // Checked before fit(), because two values at the limit multiply to 10^24, beyond long
        // long; 10^9 * 10^9 does fit and is then refused by fit().
        if (__builtin_mul_overflow(v, unary(), &r)) bad("the value is too large");
        v = fit(r);
      } else if (eat('/')) {
        const long long d = unary();
        if (d == 0) bad("division by zero");
        // Division cuts toward zero: -7 / 2 gives -3, and -7 % 3 gives -1.
        v /= d;
      } else if (eat('%')) {
        const long long d = unary();
        if (d == 0) bad("division by zero");
        v %= d;
      } else {
        return v;
      }
    }
  }
  long long unary() {
    // Counts the unary() calls open at once. The destructor undoes it on each way out, so i+i+i
    // stays at one level, while brackets and minus signs add up. The innermost operand takes a
    // level too: 31 nested brackets pass, 32 fail.
    struct Depth {
      int& d;
      explicit Depth(int& x) : d(x) { ++d; }
      ~Depth() { --d; }
    } depth(depth_);
    if (depth_ > 32) bad("nested too deeply");
    if (eat('-')) return -unary();  // bounded by kLimit, so never overflows
    if (eat('(')) {
      long long v = sum();
      if (!eat(')')) bad("missing \")\"");
      return v;
    }
    skip();
    // An i with a letter or digit right after it is not the index, so i2 is an error.
    if (p_ < s_.size() && s_[p_] == 'i' &&
        (p_ + 1 == s_.size() || !std::isalnum(static_cast<unsigned char>(s_[p_ + 1])))) {
      ++p_;
      return i_;
    }
    if (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) {
      long long v = 0;
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) {
        v = v * 10 + (s_[p_] - '0');
        // Testing after each digit keeps v near 10^10 at most, so a long run of digits cannot
        // overflow.
        if (v > 1000000000LL) bad("number too large");
        ++p_;
      }
      return v;
    }
    bad(p_ < s_.size() ? "unexpected \"" + s_.substr(p_, 1) + "\" (only i, whole numbers, + - * / % and brackets)"
                       : "expression ends too early");
  }
  const std::string& s_;
  long long i_;
  size_t p_ = 0;
  int depth_ = 0;
};

// With i = 3, {i} gives the number 3, while a{i+1} gives the string a4 and {i}{i} the string 33.
nlohmann::json substituteString(const std::string& s, long long i) {
  // The whole string one expression: the value is a number.
  if (s.size() >= 2 && s.front() == '{' && s.back() == '}' && s[1] != '{' && s.find_first_of("{}", 1) == s.size() - 1)
    return evalIndex(s.substr(1, s.size() - 2), i);
  std::string out;
  for (size_t p = 0; p < s.size(); ++p) {
    const char c = s[p];
    // Doubled braces are tested first, or the first { of {{ would be taken for the start of an
    // expression.
    if ((c == '{' || c == '}') && p + 1 < s.size() && s[p + 1] == c) {
      out += c;
      ++p;
    } else if (c == '{') {
      const size_t end = s.find('}', p);
      if (end == std::string::npos) throw Error("\"" + s + "\": a \"{\" without its \"}\" (write {{ for a brace)");
      out += std::to_string(evalIndex(s.substr(p + 1, end - p - 1), i));
      // The loop's own ++p then steps past the closing brace.
      p = end;
    } else if (c == '}') {
      throw Error("\"" + s + "\": a \"}\" without its \"{\" (write }} for a brace)");
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

long long evalIndex(const std::string& expr, long long i) { return Parser(expr, i).all(); }

// Builds a new tree and leaves v untouched. Object keys are copied as they are, so braces in a key
// are not evaluated.
nlohmann::json substitute(const nlohmann::json& v, long long i) {
  if (v.is_string()) return substituteString(v.get<std::string>(), i);
  if (v.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& e : v) out.push_back(substitute(e, i));
    return out;
  }
  if (v.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = substitute(*it, i);
    return out;
  }
  return v;
}

// Arm/Hand:Mover.points[2].x gives path Arm/Hand, component Mover, field points, and the steps 2
// and x in sub. With :position.x the path and component are empty, the field is position and the
// one step is x.
OverrideKey parseKey(const std::string& key) {
  OverrideKey k;
  const size_t colon = key.find(':');
  if (colon == std::string::npos)
    throw Error("an override key is \"path:Component.field\" or \"path:field\" (an empty path is the root)");
  k.path = key.substr(0, colon);
  // A single dot is another way to write the root.
  if (k.path == ".") k.path.clear();
  if (!k.path.empty() && (k.path.front() == '/' || k.path.back() == '/'))
    throw Error("the object path must not start or end with \"/\"");
  std::string rest = key.substr(colon + 1);
  const size_t stop = rest.find_first_of(".[");
  std::string first = rest.substr(0, stop);
  size_t p = stop == std::string::npos ? rest.size() : stop;
  // These names are tested before components, so a component with one of them cannot be reached by
  // a key.
  static const char* objectFields[] = {"name", "tag", "active", "position", "rotation", "scale"};
  bool isObjectField = false;
  for (const char* f : objectFields) isObjectField = isObjectField || first == f;
  if (!isObjectField) {
    // Component.field
    if (p >= rest.size() || rest[p] != '.')
      throw Error("\"" + first +
                  "\" is not an object field (name, tag, active, position, rotation, scale); "
                  "a component field is written Component.field");
    k.component = first;
    ++p;
    const size_t fstop = rest.find_first_of(".[", p);
    first = rest.substr(p, fstop == std::string::npos ? std::string::npos : fstop - p);
    p = fstop == std::string::npos ? rest.size() : fstop;
  }
  k.field = first;
  if (k.field.empty()) throw Error("the field name is missing");
  if (k.component.empty() && k.field.empty()) throw Error("the component name is missing");
  while (p < rest.size()) {
    if (rest[p] == '[') {
      const size_t end = rest.find(']', p);
      if (end == std::string::npos || end == p + 1) throw Error("a \"[\" needs an index and \"]\"");
      size_t n = 0;
      for (size_t q = p + 1; q < end; ++q) {
        if (!std::isdigit(static_cast<unsigned char>(rest[q]))) throw Error("an index in [] must be a whole number");
        n = n * 10 + static_cast<size_t>(rest[q] - '0');
        // Tested at each digit, so n cannot wrap; 1000000 itself still passes.
        if (n > 1000000) throw Error("an index in [] is too large");
      }
      k.sub.emplace_back(n);
      p = end + 1;
    } else if (rest[p] == '.') {
      const size_t end = rest.find_first_of(".[", p + 1);
      std::string m = rest.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1);
      if (m.empty()) throw Error("an empty member name after \".\"");
      k.sub.emplace_back(m);
      p = end == std::string::npos ? rest.size() : end;
    } else {
      throw Error("unexpected \"" + rest.substr(p, 1) + "\"");
    }
  }
  return k;
}

}  // namespace eng::scenetpl
