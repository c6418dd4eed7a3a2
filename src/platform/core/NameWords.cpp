/*
 * Gathers letters into a word in one pass and closes it at each boundary; other characters end a
 * word and are dropped.
 */
#include "platform/core/NameWords.h"

#include <cctype>

namespace eng {

std::vector<std::string> nameWords(const std::string& name) {
  std::vector<std::string> out;
  std::string cur;
  auto at = [&](size_t i) { return i < name.size() ? static_cast<unsigned char>(name[i]) : 0; };
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char ch = at(i), prev = i ? at(i - 1) : 0, next = at(i + 1);
    const bool alpha = std::isalpha(ch) != 0;
    const bool boundary = !alpha || (std::isupper(ch) && std::islower(prev)) ||
                          (std::isupper(ch) && std::isupper(prev) && std::islower(next));
    if (boundary && !cur.empty()) {
      out.push_back(cur);
      cur.clear();
    }
    if (alpha) cur += static_cast<char>(std::tolower(ch));
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace eng
