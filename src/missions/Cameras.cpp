/*
 * Camera switching for two scenes, plus two behaviours that keep an object facing a target. Both
 * switchers number their views as a cycle that is one longer when driverCam is set, and they pass
 * that length along whenever they load or save the view number. ChangeCam keeps no index: it works
 * out the current view from which object is active, then sets all of them. camerascript relies on
 * its own index `i` instead, so a button press touches just the old and the new view.
 */
#include "missions/Cameras.h"

#include <string>

#include "ads/MineSDKManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "state/PlayerSettings.h"

// views() bounds k, so 4 gives null while driverCam is unset. A number inside the range can still
// give null when that handle is empty, so callers test the result.
eng::GameObject* ChangeCam::view(int k) const {
  const eng::Handle<eng::GameObject>* order[5] = {&mainCam, &cam1, &cam2, &cam3, &driverCam};
  return k >= 0 && k < views() ? order[k]->get() : nullptr;
}

// The test is on the whole hierarchy: a view under an inactive parent does not count as shown.
int ChangeCam::shown() const {
  for (int k = 0; k < views(); ++k)
    if (eng::GameObject* c = view(k); c && c->activeInHierarchy()) return k;
  return -1;
}

// Sets every view in the cycle, so views that were active together are reduced to one. A number
// outside the cycle would turn them all off.
void ChangeCam::show(int next) {
  const eng::Handle<eng::GameObject>* order[5] = {&mainCam, &cam1, &cam2, &cam3, &driverCam};
  for (int j = 0; j < views(); ++j) eng::setActive(*order[j], j == next);
}

void ChangeCam::CameraChanging() {
  // The first view found active in cycle order decides.
  const int k = shown();
  if (k < 0) return;  // none active: nothing changes
  // Without driverCam there are 4 views, so from cam3 the step is (3 + 1) % 4 = 0, back to
  // mainCam. With it there are 5, and cam3 leads to 4, the driver's seat.
  const int next = (k + 1) % views();
  show(next);
  settings::setCameraView(next, views(), driverCam.get() != nullptr);
}

void ChangeCam::onStart() {
  // The view the player last used; the scene's own choice when it is the first.
  const int saved = settings::cameraView(views(), driverCam.get() != nullptr);
  // An empty handle at the saved place would leave no view active, hence the view(saved) test.
  // When nothing is shown at the start, it stays that way.
  if (saved > 0 && view(saved) && shown() >= 0) show(saved);
}

// Elements of Allcameras past the third are not reached, and an array shorter than three gives
// null for the missing places.
eng::GameObject* camerascript::view(int k) {
  if (k == 3 && driverCam) return driverCam.get();
  return k >= 0 && k <= 2 && k < static_cast<int>(Allcameras.size()) ? Allcameras[static_cast<size_t>(k)].get() : nullptr;
}

namespace {
std::string viewName(int k) { return k == 3 ? std::string("the driver's seat") : "Allcameras[" + std::to_string(k) + "]"; }
}  // namespace

void camerascript::onStart() {
  // The view the player last used replaces the scene's starting one.
  const int saved = settings::cameraView(views(), driverCam.get() != nullptr);
  // The other views go off before `i` moves to the saved one, because the scene's starting view
  // may be any of them. A saved number with no camera behind it leaves the scene's `i` in force.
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
  // With driverCam, last is 3, so 2 goes to 3 and 3 goes to 0. An `i` the scene set above last
  // also returns to 0.
  i = i + 1 > last ? 0 : i + 1;
  if (eng::GameObject* c = view(i)) c->setActive(true);
  else eng::Log::error("camerascript on " + gameObject()->path() + ": no camera at " + viewName(i));
  // The scene can set `i` to anything, so a number that is still negative after the step is not
  // saved.
  if (i >= 0 && i < views()) settings::setCameraView(i, views(), driverCam.get() != nullptr);
  if (MineSDKManager* ads = MineSDKManager::Instance()) ads->ShowInters();
}

// The lookup happens once and replaces whatever the scene put in the field. onFrame then follows
// that same object, even if the tag later moves to another.
void camer::onStart() { cameraobject = eng::World::findWithTag("MainCamera"); }

void camer::onFrame() {
  if (eng::GameObject* c = cameraobject.get()) transform().lookAt(c->transform().position());
}

void cameraTaregt::onFrame() {
  if (eng::GameObject* t = tragetPlayer.get()) transform().lookAt(t->transform().position());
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

void camerascript::bind(eng::Registry& reg) {
  reg.type<camerascript>("camerascript")
      .field("Allcameras", &camerascript::Allcameras)
      .field("i", &camerascript::i)
      .field("driverCam", &camerascript::driverCam)
      .method("camerabtn", &camerascript::camerabtn);
}

void camer::bind(eng::Registry& reg) {
  reg.type<camer>("camer").field("cameraobject", &camer::cameraobject);
}

void cameraTaregt::bind(eng::Registry& reg) {
  reg.type<cameraTaregt>("cameraTaregt").field("tragetPlayer", &cameraTaregt::tragetPlayer);
}
