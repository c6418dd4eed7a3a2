#include "missions/ChangeCam.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "state/PlayerSettings.h"

namespace mission {

eng::GameObject* ChangeCam::view(int k) const {
  const eng::Handle<eng::GameObject>* order[5] = {&mainCam, &cam1, &cam2, &cam3, &driverCam};
  return k >= 0 && k < views() ? order[k]->get() : nullptr;
}

int ChangeCam::shown() const {
  for (int k = 0; k < views(); ++k)
    if (eng::GameObject* c = view(k); c && c->activeInHierarchy()) return k;
  return -1;
}

void ChangeCam::show(int next) {
  const eng::Handle<eng::GameObject>* order[5] = {&mainCam, &cam1, &cam2, &cam3, &driverCam};
  for (int j = 0; j < views(); ++j) eng::setActive(*order[j], j == next);
}

void ChangeCam::CameraChanging() {
  // The first view found active in cycle order decides.
  const int k = shown();
  if (k < 0) return;  // none active: nothing changes
  const int next = (k + 1) % views();
  show(next);
  state::settings::setCameraView(next, views(), driverCam.get() != nullptr);
}

void ChangeCam::onStart() {
  // The view the player last used; the scene's own choice when it is the first.
  const int saved = state::settings::cameraView(views(), driverCam.get() != nullptr);
  if (saved > 0 && view(saved) && shown() >= 0) show(saved);
}

void ChangeCam::bind(eng::Registry& reg) {
  reg.type<ChangeCam>("ChangeCam")
      .field("mainCam", &ChangeCam::mainCam)
      .field("cam1", &ChangeCam::cam1)
      .field("cam2", &ChangeCam::cam2)
      .field("cam3", &ChangeCam::cam3)
      .field("driverCam", &ChangeCam::driverCam)
      .method("CameraChanging", &ChangeCam::CameraChanging);
}

}  // namespace mission
