// RepeatMarks: the fuzz targets' way to reach deep and long inputs from short
// ones. The byte 0x01 followed by a count byte c, a length byte n and n bytes
// stands for those n bytes repeated c * 400 times (the whole input is capped
// at 4 MiB); every other byte stands for itself.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

inline std::string expandRepeatMarks(const uint8_t* data, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != 0x01 || i + 2 >= size) {
      out.push_back(static_cast<char>(data[i]));
      continue;
    }
    const size_t count = size_t(data[i + 1]) * 400, n = std::min<size_t>(data[i + 2] % 9, size - i - 3);
    const std::string unit(reinterpret_cast<const char*>(data + i + 3), n);
    for (size_t k = 0; k < count && out.size() < (1u << 22); ++k) out += unit;
    i += 2 + n;
  }
  return out;
}

}  // namespace fuzzing
