/*
 * Switches cameras and aims objects at targets. ChangeCam stores no index and finds the current
 * camera by its active state, while camerascript relies on its own `i`. The two facing classes aim
 * again every frame, so they follow moving targets.
 */
#include "missions/Cameras.h"

#include "ads/MineSDKManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void ChangeCam::CameraChanging() {
  const eng::Handle<eng::GameObject>* order[4] = {&mainCam, &cam1, &cam2, &cam3};
  for (int k = 0; k < 4; ++k) {
    eng::GameObject* c = order[k]->get();
    if (!c || !c->activeInHierarchy()) continue;
    const int next = (k + 1) % 4;
    // Sets all four, so a second active camera also goes off. With cam3 active, k is 3 and next is
    // 0, mainCam.
    for (int j = 0; j < 4; ++j) eng::setActive(*order[j], j == next);
    return;
  }
  // None active: nothing changes.
}

namespace {
eng::GameObject* cameraAt(std::vector<eng::Handle<eng::GameObject>>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}
}  // namespace

void camerascript::onStart() {
  if (eng::GameObject* c = cameraAt(Allcameras, i)) c->setActive(true);
  else eng::Log::error("camerascript on " + gameObject()->path() + ": no camera at Allcameras[" + std::to_string(i) + "]");
}

void camerascript::camerabtn() {
  if (eng::GameObject* c = cameraAt(Allcameras, i)) c->setActive(false);
  i = i + 1 > 2 ? 0 : i + 1;  // 0 -> 1 -> 2 -> 0 whatever the length
  // An empty slot is logged, but `i` has already moved, so the next press goes on past it.
  if (eng::GameObject* c = cameraAt(Allcameras, i)) c->setActive(true);
  else eng::Log::error("camerascript on " + gameObject()->path() + ": no camera at Allcameras[" + std::to_string(i) + "]");
  if (MineSDKManager* ads = MineSDKManager::Instance()) ads->ShowInters();
}

void camer::onStart() { cameraobject = eng::World::findWithTag("MainCamera"); }

void camer::onFrame() {
  if (eng::GameObject* c = cameraobject.get()) transform().lookAt(c->transform().position());
}

void cameraTaregt::onFrame() {
  if (eng::GameObject* t = tragetPlayer.get()) transform().lookAt(t->transform().position());
}
