// nameWords: the words of an asset name, in lower case, split at anything but
// letters and where the case changes ("engineSound" -> engine, sound;
// "UISprite" -> ui, sprite; "btnSteerLeft2" -> btn, steer, left). The sound
// bank and the texture factory read clip and texture names this way.
#pragma once
#include <string>
#include <vector>

namespace eng {

std::vector<std::string> nameWords(const std::string& name);

}  // namespace eng
