// The camera switchers and the objects that turn to face something:
//   ChangeCam     the route scene's camera button: mainCam -> cam1 -> cam2 ->
//                 cam3 -> mainCam, one shown at a time; nothing when none is active;
//   camerascript  the parking scene's camera button: cycles Allcameras[0..2]
//                 from `i` and asks the ad facade for an interstitial each time;
//   camer         turns its object every frame to face the object tagged "MainCamera";
//   cameraTaregt  turns its object every frame to face `tragetPlayer`.
// Scene files put them on the camera rig and props; the objects own them.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class ChangeCam : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> mainCam, cam1, cam2, cam3;

  void CameraChanging();
};

class camerascript : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> Allcameras;
  int i = 0;

  void camerabtn();
  void onStart() override;
};

class camer : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> cameraobject;

  void onStart() override;
  void onFrame() override;
};

class cameraTaregt : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> tragetPlayer;

  void onFrame() override;
};
