// Pieces of the scene-file template form (see SceneLoader.h for the format):
// the copy index substituted into override values, and override keys.
#pragma once
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::scenetpl {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The value of a whole-number expression over the copy index `i`: numbers, i,
// + - * / % (whole-number division), unary minus and parentheses.
long long evalIndex(const std::string& expr, long long i);

// Every string inside v with each "{expr}" replaced by its value for index i;
// a string that is exactly one "{expr}" becomes the number itself. "{{" and
// "}}" stand for single braces. Throws Error.
nlohmann::json substitute(const nlohmann::json& v, long long i);

// "path:Component.field[0].member" or "path:field" (an object field).
struct OverrideKey {
  std::string path;       // below the template's root; empty: the root
  std::string component;  // empty: a field of the object itself
  std::string field;
  std::vector<std::variant<size_t, std::string>> sub;  // steps into the field's value
};
OverrideKey parseKey(const std::string& key);  // throws Error

}  // namespace eng::scenetpl
