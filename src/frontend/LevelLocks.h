// LevelLocks: the lock rule both level lists share. Entry n (n >= 1) of a
// list's lock images belongs to level n + 1 and is open when the key prefix + n
// is 1: then the lock image's parent button is interactable and the image is
// hidden; otherwise the button is not interactable and the image shows.
// Entry 0 (level 1) is never touched.
#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace levellocks {

inline constexpr int kRouteLevels = 20;    // route levels 1 to 20
inline constexpr int kParkingLevels = 15;  // parking levels 1 to 15

void refresh(const std::vector<eng::Handle<eng::GameObject>>& lockImages, const std::string& prefix);

}  // namespace levellocks
