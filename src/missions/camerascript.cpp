/*
 * Switches views by turning one camera object off and another on, with `i` as the current place in
 * the cycle. onStart() settles the first view, and camerabtn() moves one step on from it. Both go
 * through view(), which turns a number into an object or null.
 */
#include "missions/camerascript.h"

#include <string>

#include "ads/MineSDKManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/PlayerSettings.h"

namespace mission {

namespace {
std::string viewName(int k) {
  return k == 3 ? std::string("the driver's seat") : "Allcameras[" + std::to_string(k) + "]";
}
}  // namespace

// Number 3 means only the driver's seat: without driverCam it gives null, even if the array is
// longer.
eng::GameObject* camerascript::view(int k) {
  if (k == 3 && driverCam) return driverCam.get();
  return k >= 0 && k <= 2 && k < static_cast<int>(Allcameras.size()) ? Allcameras[static_cast<size_t>(k)].get()
                                                                     : nullptr;
}

void camerascript::onStart() {
  // The view the player last used replaces the scene's starting one.
  const int saved = state::settings::cameraView(views(), driverCam.get() != nullptr);
  // A saved 0, or a view with no object, keeps the scene's own `i`.
  if (saved > 0 && view(saved)) {
    for (int k = 0; k < views(); ++k)
      if (eng::GameObject* c = view(k); c && k != saved) c->setActive(false);
    i = saved;
  }
  if (eng::GameObject* c = view(i)) c->setActive(true);
  else eng::Log::error("camerascript on " + gameObject()->path() + ": no camera at " + viewName(i));
}

void camerascript::camerabtn() {
  if (eng::GameObject* c = view(i)) c->setActive(false);
  const int last = views() - 1;  // 0 -> 1 -> 2 [-> driver's seat] -> 0 whatever the array's length
  // With a driver's seat 3 wraps to 0, without one 2 does. An empty slot is logged but still
  // becomes the current view, so the next press moves past it.
  i = i + 1 > last ? 0 : i + 1;
  if (eng::GameObject* c = view(i)) c->setActive(true);
  else eng::Log::error("camerascript on " + gameObject()->path() + ": no camera at " + viewName(i));
  if (i >= 0 && i < views()) state::settings::setCameraView(i, views(), driverCam.get() != nullptr);
  if (ads::MineSDKManager* facade = ads::MineSDKManager::Instance()) facade->ShowInters();
}

void camerascript::bind(eng::Registry& reg) {
  reg.type<camerascript>("camerascript")
      .field("Allcameras", &camerascript::Allcameras)
      .field("i", &camerascript::i)
      .field("driverCam", &camerascript::driverCam)
      .method("camerabtn", &camerascript::camerabtn);
}

}  // namespace mission
