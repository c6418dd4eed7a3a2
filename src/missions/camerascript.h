// camerascript: the parking scene's camera button: cycles Allcameras[0..2]
// [then driverCam] from `i` and asks the ad facade for an interstitial each
// time. The driver's-seat view (driverCam, optional) comes last in the cycle.
// It saves the view it switches to ("CameraView") and brings the saved one
// back when the scene starts. Scene files put it on the camera rig.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace mission {

class camerascript : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> Allcameras;
  int i = 0;                               // 0..2 an element of Allcameras, 3 the driver's seat
  eng::Handle<eng::GameObject> driverCam;  // the driver's seat; none: 0 -> 1 -> 2 -> 0

  void camerabtn();
  void onStart() override;
  int views() const { return driverCam ? 4 : 3; }

 private:
  eng::GameObject* view(int k);
};

}  // namespace mission
