// temp: shows the picture `tex` in the UI image `img`. Scene files put it on
// UI objects; the object owns it.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace eng {
class Image;
}

namespace world {

class temp : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Image> img;
  std::string tex;

  void onStart() override;
};

}  // namespace world
