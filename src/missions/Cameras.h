// The camera switchers and the objects that turn to face something:
//   ChangeCam     the route scene's camera button: mainCam -> cam1 -> cam2 ->
//                 cam3 [-> driverCam] -> mainCam, one shown at a time; nothing
//                 when none is active;
//   camerascript  the parking scene's camera button: cycles Allcameras[0..2]
//                 [then driverCam] from `i` and asks the ad facade for an
//                 interstitial each time;
// The driver's-seat view (driverCam, optional) comes last in both cycles. Both
// switchers save the view they switch to ("CameraView") and bring the saved
// one back when the scene starts.
//   camer         turns its object every frame to face the object tagged "MainCamera";
//   cameraTaregt  turns its object every frame to face `tragetPlayer`.
// Scene files put them on the camera rig and props; the objects own them.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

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

class camerascript : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> Allcameras;
  int i = 0;  // 0..2 an element of Allcameras, 3 the driver's seat
  eng::Handle<eng::GameObject> driverCam;  // the driver's seat; none: 0 -> 1 -> 2 -> 0

  void camerabtn();
  void onStart() override;
  int views() const { return driverCam ? 4 : 3; }

 private:
  eng::GameObject* view(int k);
};

class camer : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> cameraobject;

  void onStart() override;
  void onFrame() override;
};

class cameraTaregt : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> tragetPlayer;

  void onFrame() override;
};
