// UISteeringWheelController: the on-screen steering wheel of the driving screen,
// and, by its `_buttonType`, each dashboard button (engine, driving aids,
// headlights, indicators, gears, graphics quality, slow motion).
//
// As the wheel: the player turns the wheel picture with one finger; the
// finger's motion around the wheel's centre becomes a wheel angle (up to
// +-steeringWheelMaximumsteerAngle degrees, positive clockwise), the picture is
// turned to it, `input` (-1..1 in steps of 0.01) is published for the vehicle
// input collector, the turn indicators follow the wheel's direction, and a
// released wheel springs back to the centre by steeringWheelResetPosSpeed
// degrees per frame. It only works while wheel steering is selected in the
// vehicle settings and its object carries a fade group (CanvasGroup) and a
// pointer-event receiver, to which it attaches its listeners on its first
// frame.
//
// As a button: OnClicked (bound in the scene to the button's click) acts on
// every player-controlled vehicle in the scene, or on the game, and Check shows
// the on/off state by the brightness of the button's picture. A `Gear` button
// listens to the gear lever (a Scrollbar on it or below it).
//
// Created by the driving screen's scene file, one per wheel or button object;
// the object owns it. Runs every frame (the wheel step), on activation (Check),
// on clicks and pointer events, all on the main thread. The scene-wide search
// for vehicles runs only on activation and clicks.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/vehicle/SteeringWheelSource.h"
#include "platform/vehicle/VehicleController.h"

namespace ctl {

class UISteeringWheelController : public eng::Behaviour, public eng::SteeringWheelSource {
 public:
  static void bind(eng::Registry& reg);

  enum class ButtonType : std::int32_t {
    Start = 0,
    ABS = 1,
    ESP = 2,
    TCS = 3,
    Headlights = 4,
    LeftIndicator = 5,
    RightIndicator = 6,
    Gear = 7,
    Low = 8,
    Med = 9,
    High = 10,
    SH = 11,
    GearUp = 12,
    GearDown = 13,
    HazardLights = 14,
    SlowMo = 15
  };

  // The object that carries the wheel picture (captured at initialisation).
  eng::Handle<eng::GameObject> steeringWheelGameObject;
  eng::Handle<eng::Image> steeringWheelTexture;  // the instance's own picture
  float input = 0.f;                             // -1..1, positive steers right
  float steeringWheelAngle = 0.f;                // degrees, positive clockwise
  float steeringWheelMaximumsteerAngle = 270.f;
  float steeringWheelResetPosSpeed = 20.f;            // degrees per frame
  float steeringWheelCenterDeadZoneRadius = 5.f;      // screen pixels
  eng::Handle<eng::RectTransform> steeringWheelRect;  // set: initialised
  eng::Handle<eng::CanvasGroup> steeringWheelCanvasGroup;
  float steeringWheelTempAngle = 0.f;  // finger angle of the previous frame
  float steeringWheelNewAngle = 0.f;   // finger angle of this frame
  bool steeringWheelPressed = false;
  eng::Vec2 steeringWheelCenter{0};    // screen pixels, captured once
  eng::Vec2 steeringWheelTouchPos{0};  // last pointer position on the wheel
  eng::Handle<eng::PointerEventReceiver> eventTrigger;
  ButtonType _buttonType = ButtonType::Start;
  eng::Handle<eng::Scrollbar> gearSlider;  // the gear lever of a Gear button
  std::vector<eng::Handle<eng::VehicleController>> carControllers;
  int gearDirection = 0;  // last lever position handled: 0, 1 or 2

  void SteeringWheelInit();
  void SteeringWheelEventsInit();
  void SteeringWheelControlling();
  float GetSteeringWheelInput() const;
  bool isSteeringWheelPressed() const { return steeringWheelPressed; }
  void OnClicked();
  void Check();
  void ChangeGear();
  void pinterUp();

  // The unsigned angle in degrees (0..180) between the screen's up direction
  // and the point seen from the wheel's centre.
  float fingerAngle(const eng::Vec2& p) const;

  // SteeringWheelSource: what the vehicle input collector reads.
  float steeringWheelInput() const override { return input; }
  // Only an instance whose object can turn (fade group and pointer-event
  // receiver present) is a wheel; the dashboard buttons are not.
  bool isSteeringWheel() const override;

  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  void refreshControllers();
  bool initialised_ = false;  // the wheel parts were looked for (once)
};

}  // namespace ctl

// Scene form of `_buttonType`: its name ("Headlights") or its number.
template <>
struct eng::FieldCodec<ctl::UISteeringWheelController::ButtonType> {
  static Json toJson(const ctl::UISteeringWheelController::ButtonType& t);
  static void fromJson(const Json& j, ctl::UISteeringWheelController::ButtonType& t, RefResolver& r);
};
