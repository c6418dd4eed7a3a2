// Reads and writes an enumeration as its name (or its number) for scene files.
// Shared by the UI's enumerations' field codecs.
#pragma once
#include <string>

#include "platform/core/FieldCodec.h"

namespace eng {

template <class E, size_t N>
Json enumToJson(E v, const char* const (&names)[N]) {
  const int i = static_cast<int>(v);
  return i >= 0 && static_cast<size_t>(i) < N ? Json(names[i]) : Json(i);
}

template <class E, size_t N>
void enumFromJson(const Json& j, E& v, const char* const (&names)[N], const char* what) {
  if (j.is_string()) {
    for (size_t i = 0; i < N; ++i)
      if (j.get<std::string>() == names[i]) {
        v = static_cast<E>(i);
        return;
      }
  } else if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < static_cast<long long>(N)) {
    v = static_cast<E>(j.get<int>());
    return;
  }
  std::string all;
  for (size_t i = 0; i < N; ++i) all += (i ? ", " : "") + std::string(names[i]);
  throw FieldError(std::string("unknown ") + what + " " + j.dump() + " (" + all + ")");
}

}  // namespace eng
