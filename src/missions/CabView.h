// CabView: the driver's seat of the player's bus. It sits on the bus's "Cab"
// object (the dashboard, the steering wheel, the two mirrors and the camera
// looking back that the mirrors show) and looks after the driver's-seat camera
// of the camera cycle (`view`, an object under the bus's camera rig):
//
//  - at start it places the eye, the dashboard, the wheel, the mirrors and the
//    rear camera from the definition of the body driven (its length, width,
//    floor and door), so every body gets a cab that fits it, whatever its mesh;
//  - the cab's parts are shown only while the driver's-seat view is (the rear
//    camera draws the mirrors' picture only then);
//  - every frame the wheel turns with the bus's steering input;
//  - while the bus stands at a stop the driver looks round to the door, so the
//    door slides open and the passengers getting on and off are seen from
//    inside through it; the stop
//    cameras that show the stop from outside stay off while the player sits in
//    the driver's seat.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/graphics/Camera.h"
#include "state/BusDefinition.h"

namespace eng {
class VehicleController;
}

namespace mission {

class CabView : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> view;       // the driver's-seat camera object
  eng::Handle<eng::GameObject> dashboard;  // under this object
  eng::Handle<eng::GameObject> wheel;      // turns about its own up axis
  eng::Handle<eng::GameObject> mirrorLeft, mirrorRight;
  eng::Handle<eng::GameObject> rearCamera;                       // draws "target:mirror"
  eng::Handle<eng::GameObject> pillarLeft, pillarRight, header;  // the windscreen's frame
  // The bus's outer shell, not drawn while the player sits inside it: the
  // renderers of these objects and of what they hold (only their own for an
  // object that holds the cab itself).
  std::vector<eng::Handle<eng::GameObject>> shell;
  std::vector<eng::Handle<eng::Camera>> stopCameras;  // the stop views from outside
  eng::Handle<eng::GameObject> door;                  // the bus's door: slides open at a stop, seen from the seat
  float wheelTurn = 220.f;                            // degrees of the wheel at full lock
  float wheelTilt = 35.f;                             // degrees the wheel leans back from upright
  float lookPitch = 10.f;                             // the eye's downward look, degrees
  float doorLook = 88.f;                              // degrees the driver turns to the door at a stop
  float lookSpeed = 120.f;                            // degrees per second of that turn
  float doorSlide = 1.2f;                             // metres the door slides back along the side to open
  float doorSpeed = 1.5f;                             // metres per second

  // Where the parts go for a body, in the bus's frame.
  struct Layout {
    eng::Vec3 eye, dashboard, dashboardSize, wheel, mirrorLeft, mirrorRight, rearCamera;
    eng::Vec3 pillarLeft, pillarRight, pillarSize, header, headerSize;
  };
  static Layout layoutFor(const state::BusDefinition& def);

  // Read by tests and the automation.
  float wheelAngle() const { return wheelAngle_; }
  float headYaw() const { return headYaw_; }
  bool atStop() const { return atStop_; }
  float doorOpening() const { return doorOpen_; }  // metres the door stands open

  void onStart() override;
  void onFrame() override;

 private:
  eng::VehicleController* vehicle();
  void place(const state::BusDefinition& def);
  void showParts(bool on);
  void showShell(bool on);

  float wheelAngle_ = 0.f;
  float headYaw_ = 0.f;
  bool atStop_ = false;
  int shownState_ = -1;  // -1 unknown, 0 hidden, 1 shown
  eng::Vec3 doorClosed_{0};
  float doorOpen_ = 0.f;
};

}  // namespace mission
