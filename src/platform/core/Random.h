// Random: the game's one seedable random source (the command line's --seed).
#pragma once

namespace eng {

class Random {
 public:
  static void seed(unsigned s);
  // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // A number in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive);
  static float value();  // in [0, 1]
};

}  // namespace eng
