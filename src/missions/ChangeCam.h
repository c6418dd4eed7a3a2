// ChangeCam: the route scene's camera button: mainCam -> cam1 -> cam2 -> cam3
// [-> driverCam] -> mainCam, one shown at a time; nothing when none is
// active. The driver's-seat view (driverCam, optional) comes last in the
// cycle. It saves the view it switches to ("CameraView") and brings the saved
// one back when the scene starts. Scene files put it on the camera rig.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace mission {

class ChangeCam : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> mainCam, cam1, cam2, cam3;
  eng::Handle<eng::GameObject> driverCam;  // the driver's seat; none: the cycle of four

  void CameraChanging();
  void onStart() override;
  // The views in cycle order and how many there are.
  int views() const { return driverCam ? 5 : 4; }
  // The view shown (its place in the cycle), -1 when none is.
  int shown() const;

 private:
  eng::GameObject* view(int k) const;
  void show(int k);
};

}  // namespace mission
