// Registrations of the camera switchers and the objects that face a target.
#include "missions/CabView.h"
#include "missions/Cameras.h"
#include "platform/core/Registry.h"

// The member pointers are checked when the code is built, the strings are not, so a renamed member
// needs its string looked at by hand.
void registerCameraTypes(eng::Registry& reg) {
  reg.type<ChangeCam>("ChangeCam")
      .field("mainCam", &ChangeCam::mainCam)
      .field("cam1", &ChangeCam::cam1)
      .field("cam2", &ChangeCam::cam2)
      .field("cam3", &ChangeCam::cam3)
      .field("driverCam", &ChangeCam::driverCam)
      .method("CameraChanging", &ChangeCam::CameraChanging);
  // `i` is open to the scene as the starting view, though a saved view can replace it in
  // onStart().
  reg.type<camerascript>("camerascript")
      .field("Allcameras", &camerascript::Allcameras)
      .field("i", &camerascript::i)
      .field("driverCam", &camerascript::driverCam)
      .method("camerabtn", &camerascript::camerabtn);
  // The methods are registered by name like the fields, so a change to either list is made here as
  // well as in the class.
  reg.type<CabView>("CabView")
      .field("view", &CabView::view)
      .field("dashboard", &CabView::dashboard)
      .field("wheel", &CabView::wheel)
      .field("mirrorLeft", &CabView::mirrorLeft)
      .field("mirrorRight", &CabView::mirrorRight)
      .field("rearCamera", &CabView::rearCamera)
      .field("stopCameras", &CabView::stopCameras)
      .field("door", &CabView::door)
      .field("doorSlide", &CabView::doorSlide)
      .field("doorSpeed", &CabView::doorSpeed)
      .field("pillarLeft", &CabView::pillarLeft)
      .field("pillarRight", &CabView::pillarRight)
      .field("header", &CabView::header)
      .field("shell", &CabView::shell)
      .field("wheelTurn", &CabView::wheelTurn)
      .field("wheelTilt", &CabView::wheelTilt)
      .field("lookPitch", &CabView::lookPitch)
      .field("doorLook", &CabView::doorLook)
      .field("lookSpeed", &CabView::lookSpeed)
      .method("wheelAngle", &CabView::wheelAngle)
      .method("headYaw", &CabView::headYaw)
      .method("atStop", &CabView::atStop)
      .method("doorOpening", &CabView::doorOpening);
  // onStart() fills this field itself, so a value set before then is replaced.
  reg.type<camer>("camer").field("cameraobject", &camer::cameraobject);
  // Nothing in the class fills this one: the target has to be set from outside, under the same
  // spelling as the member.
  reg.type<cameraTaregt>("cameraTaregt").field("tragetPlayer", &cameraTaregt::tragetPlayer);
}
