#include "controls/UISteeringWheelController.h"
#include "platform/core/Registry.h"

void registerControlsStatics(eng::Registry& reg);  // controls/Statics.cpp

void registerControlsTypes(eng::Registry& reg) {
  registerControlsStatics(reg);
  using W = UISteeringWheelController;
  reg.type<W>("UISteeringWheelController")
      .field("steeringWheelGameObject", &W::steeringWheelGameObject)
      .field("steeringWheelTexture", &W::steeringWheelTexture)
      .field("input", &W::input)
      .field("steeringWheelAngle", &W::steeringWheelAngle)
      .field("steeringWheelMaximumsteerAngle", &W::steeringWheelMaximumsteerAngle)
      .field("steeringWheelResetPosSpeed", &W::steeringWheelResetPosSpeed)
      .field("steeringWheelCenterDeadZoneRadius", &W::steeringWheelCenterDeadZoneRadius)
      .field("steeringWheelRect", &W::steeringWheelRect)
      .field("steeringWheelCanvasGroup", &W::steeringWheelCanvasGroup)
      .field("steeringWheelTempAngle", &W::steeringWheelTempAngle)
      .field("steeringWheelNewAngle", &W::steeringWheelNewAngle)
      .field("steeringWheelPressed", &W::steeringWheelPressed)
      .field("steeringWheelCenter", &W::steeringWheelCenter)
      .field("steeringWheelTouchPos", &W::steeringWheelTouchPos)
      .field("eventTrigger", &W::eventTrigger)
      .field("_buttonType", &W::_buttonType)
      .field("gearSlider", &W::gearSlider)
      .field("carControllers", &W::carControllers)
      .field("gearDirection", &W::gearDirection)
      .method("SteeringWheelInit", &W::SteeringWheelInit)
      .method("SteeringWheelEventsInit", &W::SteeringWheelEventsInit)
      .method("SteeringWheelControlling", &W::SteeringWheelControlling)
      .method("GetSteeringWheelInput", &W::GetSteeringWheelInput)
      .method("isSteeringWheelPressed", &W::isSteeringWheelPressed)
      .method("OnClicked", &W::OnClicked)
      .method("Check", &W::Check)
      .method("ChangeGear", &W::ChangeGear)
      .method("pinterUp", &W::pinterUp);
}
