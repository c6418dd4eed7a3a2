// trigger: the route bus's script: bus stops and doors, the passengers that get
// off, lives, completion and failure. The scene file puts it on the player's
// bus (tagged "Player", with RigidBody, VehicleController and six wheels) in
// "GamePlayScene"; the bus object owns it. It acts on the bus's contacts and on
// the trigger volumes the bus enters, on the door buttons, and through timed
// routines in scaled time (release 5 s and re-tagging 9 s after each door).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Animation.h"

namespace eng {
class RigidBody;
}

namespace world {

class trigger : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Shared across scenes for the whole run (definitions in world/Statics.cpp).
  static int count;          // route damage count: 4 unhurt, set to 4 when the bus starts
  static bool isMove;        // passengers are walking between the stop and the bus
  static bool doorClikd;     // the player asked to open the door at the next boarding stop
  static bool doorClikd1;    // the same for the next alighting stop
  static int passengerDrop;  // which passenger alights next

  // --- scene-set fields ---
  eng::Handle<eng::GameObject> AdLoadingSprite;       // "ad loading" overlay, 1.5 s at a level end
  eng::Handle<eng::GameObject> fail;                  // level-failed panel
  eng::Handle<eng::GameObject> complete;              // level-complete panel
  eng::Handle<eng::GameObject> controlsCanvas;        // the on-screen driving controls
  eng::Handle<eng::Animation> DoorAnim;               // door animation, default clip per opening
  std::vector<eng::Handle<eng::Camera>> ParkCam;      // [0] boarding, [1] alighting stop camera
  std::vector<eng::Handle<eng::GameObject>> wheel;    // the six wheel objects
  std::vector<eng::Handle<eng::GameObject>> hurt;     // life icons ([1], [2] hidden as lives go)
  std::vector<eng::Handle<eng::GameObject>> desCube;  // the six waypoints of the walkers
  // Passenger sets 2 to 10: seated figures and the same passengers standing.
  std::vector<eng::Handle<eng::GameObject>> sittingCharlvl2, sittingCharlvl3, sittingCharlvl4, sittingCharlvl5,
      sittingCharlvl6, sittingCharlvl7, sittingCharlvl8, sittingCharlvl9, sittingCharlvl10;
  std::vector<eng::Handle<eng::GameObject>> StandingCharlvl2, StandingCharlvl3, StandingCharlvl4, StandingCharlvl5,
      StandingCharlvl6, StandingCharlvl7, StandingCharlvl8, StandingCharlvl9, StandingCharlvl10;
  eng::Handle<eng::GameObject> door;   // boarding door button
  eng::Handle<eng::GameObject> door1;  // alighting door button
  bool collisionDectn = true;          // damage contacts count only while true

  // --- public operations (buttons) ---
  void doorPick();    // opens the door at a boarding stop
  void doorDrop();    // opens the door at an alighting stop, one passenger gets off
  void dooor();       // asks for the boarding door before the stop is reached
  void dooor1();      // asks for the alighting door before the stop is reached
  void AdsLoading();  // shows the ad overlay for 1.5 s

  // --- routines (scaled time) ---
  eng::Routine AdsLoadingoff();  // 1.5 s, hides the overlay
  eng::Routine collnisi();       // 5 s, damage counts again
  eng::Routine Fade();           // 9 s, re-tags the waypoints
  eng::Routine Fade1();          // 5 s, releases the bus (alighting)
  eng::Routine Fade2();          // 5 s, releases the bus (boarding)

  void onStart() override;
  void onContactBegin(const eng::Contact& c) override;
  void onTriggerEnter(eng::GameObject& other) override;

  // Seated and standing figures of passenger set n (2 to 10); nullptr otherwise.
  std::vector<eng::Handle<eng::GameObject>>* sittingSet(int n);
  std::vector<eng::Handle<eng::GameObject>>* standingSet(int n);

 private:
  eng::RigidBody* body() const;
  void setKinematic(bool on);
  void freeze();
  void setWheels(bool on);
  void failLevel();
  void completeLevel();
  void letPassengerOut();
  void release();
  void show(const eng::Handle<eng::GameObject>& go, bool on);
  bool levelOver_ = false;  // completed or failed: the release routines leave the bus frozen
};

}  // namespace world
