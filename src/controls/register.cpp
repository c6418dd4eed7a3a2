#include "controls/BackKey.h"
#include "controls/LayoutBack.h"
#include "controls/PadButtons.h"
#include "controls/PadNavigator.h"
#include "controls/PedalPress.h"
#include "controls/SteeringSetup.h"
#include "controls/TiltSteering.h"
#include "controls/UISteeringWheelController.h"
#include "controls/buttonAlpha.h"
#include "controls/buttonIndex.h"
#include "controls/buttonReset.h"
#include "controls/buttonScale.h"
#include "controls/buttonset.h"
#include "controls/buttonsetGamePlay.h"
#include "controls/mousedrag.h"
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

  // Steering by tilting, the steering settings and the game controller.
  TiltSteering::installProbe();
  reg.type<TiltSteering>("TiltSteering")
      .field("deadZone", &TiltSteering::deadZone)
      .field("fullLock", &TiltSteering::fullLock)
      .field("sensitivity", &TiltSteering::sensitivity)
      .field("calibration", &TiltSteering::calibration)
      .field("inUse", &TiltSteering::inUse)
      .field("roll", &TiltSteering::roll)
      .field("hasRoll", &TiltSteering::hasRoll)
      .field("input", &TiltSteering::input)
      .method("Calibrate", &TiltSteering::Calibrate)
      .method("Available", &TiltSteering::Available);
  reg.type<SteeringSetup>("SteeringSetup")
      .field("wheel", &SteeringSetup::wheel)
      .field("buttons", &SteeringSetup::buttons)
      .field("tilt", &SteeringSetup::tilt)
      .field("mode", &SteeringSetup::mode)
      .method("Apply", &SteeringSetup::Apply)
      .method("choose", &SteeringSetup::choose);
  reg.type<PadButtons>("PadButtons")
      .field("bindings", &PadButtons::bindings)
      .field("fade", &PadButtons::fade)
      .field("unplug", &PadButtons::unplug)
      .field("fadeSeconds", &PadButtons::fadeSeconds)
      .field("alpha", &PadButtons::alpha)
      .field("padInUse", &PadButtons::padInUse);
  reg.type<PadNavigator>("PadNavigator")
      .field("first", &PadNavigator::first)
      .field("skip", &PadNavigator::skip)
      .field("dialogsOnly", &PadNavigator::dialogsOnly)
      .method("press", &PadNavigator::press)
      .method("focused", &PadNavigator::focused);

  // The control layout: its editor screen and the driving screens.
  reg.type<PedalPress>("PedalPress")
      .field("input", &PedalPress::input)
      .field("pedal", &PedalPress::pedal)
      .field("pressedHeight", &PedalPress::pressedHeight);
  reg.type<BackKey>("BackKey").field("onClick", &BackKey::onClick);
  reg.type<LayoutBack>("LayoutBack").field("scene", &LayoutBack::scene).method("back", &LayoutBack::back);
  reg.type<buttonset>("buttonset").field("buttons", &buttonset::buttons);
  reg.type<buttonReset>("buttonReset")
      .field("buttons", &buttonReset::buttons)
      .method("resetButton", &buttonReset::resetButton);
  reg.type<buttonIndex>("buttonIndex")
      .field("Buttons", &buttonIndex::Buttons)
      .field("AlphaSliders", &buttonIndex::AlphaSliders)
      .field("ScaleSliders", &buttonIndex::ScaleSliders)
      .method("brakedown", &buttonIndex::brakedown)
      .method("brakeUp", &buttonIndex::brakeUp)
      .method("DummySliders", &buttonIndex::DummySliders);
  reg.type<mousedrag>("mousedrag")
      .field("lastMousePosition", &mousedrag::lastMousePosition);
  reg.type<buttonAlpha>("buttonAlpha")
      .field("alpha", &buttonAlpha::alpha)
      .field("volume", &buttonAlpha::volume)
      .field("btn", &buttonAlpha::btn)
      .field("j", &buttonAlpha::j);
  reg.type<buttonScale>("buttonScale")
      .field("alpha", &buttonScale::alpha)
      .field("volume", &buttonScale::volume)
      .field("btn", &buttonScale::btn)
      .field("j", &buttonScale::j);
  using G = buttonsetGamePlay;
  reg.type<G>("buttonsetGamePlay")
      .field("alphavalue", &G::alphavalue)
      .field("alphavalue1", &G::alphavalue1)
      .field("alphavalue2", &G::alphavalue2)
      .field("alphavalue3", &G::alphavalue3)
      .field("alphavalue4", &G::alphavalue4)
      .field("alphavalue5", &G::alphavalue5)
      .field("alphavalue6", &G::alphavalue6)
      .field("alphavalue7", &G::alphavalue7)
      .field("alphavalue8", &G::alphavalue8)
      .field("scalevalue", &G::scalevalue)
      .field("scalevalue1", &G::scalevalue1)
      .field("scalevalue2", &G::scalevalue2)
      .field("scalevalue3", &G::scalevalue3)
      .field("scalevalue4", &G::scalevalue4)
      .field("scalevalue5", &G::scalevalue5)
      .field("scalevalue6", &G::scalevalue6)
      .field("scalevalue7", &G::scalevalue7)
      .field("scalevalue8", &G::scalevalue8)
      .field("btn", &G::btn);
}
