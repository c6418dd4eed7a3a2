/*
 * Sets the image's sprite once, at start; with no image behind the handle it only logs an error
 * naming the object and the picture.
 */
#include "world/temp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

namespace world {

void temp::onStart() {
  if (eng::Image* i = img.get()) i->sprite = tex;  // the whole picture, centred
  else eng::Log::error("temp on " + gameObject()->path() + ": no image (img) to show \"" + tex + "\" in");
}

void temp::bind(eng::Registry& reg) { reg.type<temp>("temp").field("img", &temp::img).field("tex", &temp::tex); }

}  // namespace world
