// Registrations of the camera switchers and the objects that face a target.
#include "missions/Cameras.h"
#include "platform/core/Registry.h"

// registerMissionsTypes passes its own registry in, so the camera scripts need no separate call.
void registerCameraTypes(eng::Registry& reg) {
  reg.type<ChangeCam>("ChangeCam")
      .field("mainCam", &ChangeCam::mainCam)
      .field("cam1", &ChangeCam::cam1)
      .field("cam2", &ChangeCam::cam2)
      .field("cam3", &ChangeCam::cam3)
      .method("CameraChanging", &ChangeCam::CameraChanging);
  reg.type<camerascript>("camerascript")
      .field("Allcameras", &camerascript::Allcameras)
      .field("i", &camerascript::i)
      .method("camerabtn", &camerascript::camerabtn);
  reg.type<camer>("camer").field("cameraobject", &camer::cameraobject);
  // The string repeats the member's spelling; changing one side alone would leave the registered
  // name and the code out of step.
  reg.type<cameraTaregt>("cameraTaregt").field("tragetPlayer", &cameraTaregt::tragetPlayer);
}
