#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRegistration.h"
#include "platform/vehicle/VehicleSettings.h"

namespace eng {

void registerVehicleTypes(Registry& reg) {
  using VC = VehicleController;
  reg.type<VC>("VehicleController")
      .field("canControl", &VC::canControl)
      .field("externalController", &VC::externalController)
      .field("engineRunning", &VC::engineRunning)
      .field("ABS", &VC::ABS)
      .field("ESP", &VC::ESP)
      .field("TCS", &VC::TCS)
      .field("steeringHelper", &VC::steeringHelper)
      .field("lowBeamHeadLightsOn", &VC::lowBeamHeadLightsOn)
      .field("highBeamHeadLightsOn", &VC::highBeamHeadLightsOn)
      .field("indicatorsOn", &VC::indicatorsOn)
      .field("currentGear", &VC::currentGear)
      .field("changingGear", &VC::changingGear)
      .field("direction", &VC::direction)
      .field("semiAutomaticGear", &VC::semiAutomaticGear)
      .field("NGear", &VC::NGear)
      .field("gasInput", &VC::gasInput)
      .field("brakeInput", &VC::brakeInput)
      .field("steerInput", &VC::steerInput)
      .field("handbrakeInput", &VC::handbrakeInput)
      .field("engineSoundSource", &VC::engineSoundSource)
      .field("maxEngineTorque", &VC::maxEngineTorque)
      .field("minEngineRPM", &VC::minEngineRPM)
      .field("maxEngineRPM", &VC::maxEngineRPM)
      .field("gearRatios", &VC::gearRatios)
      .field("reverseGearRatio", &VC::reverseGearRatio)
      .field("finalDriveRatio", &VC::finalDriveRatio)
      .field("gearShiftingDelay", &VC::gearShiftingDelay)
      .field("gearShiftUpRPM", &VC::gearShiftUpRPM)
      .field("gearShiftDownRPM", &VC::gearShiftDownRPM)
      .field("maxSpeed", &VC::maxSpeed)
      .field("maxReverseSpeed", &VC::maxReverseSpeed)
      .field("brakeTorque", &VC::brakeTorque)
      .field("handbrakeTorque", &VC::handbrakeTorque)
      .field("engineBraking", &VC::engineBraking)
      .field("maxSteerAngle", &VC::maxSteerAngle)
      .field("highSpeedSteerAngle", &VC::highSpeedSteerAngle)
      .field("highSpeedSteerAngleAtSpeed", &VC::highSpeedSteerAngleAtSpeed)
      .field("steerAngleSpeed", &VC::steerAngleSpeed)
      .field("airDrag", &VC::airDrag)
      .field("rollingResistance", &VC::rollingResistance)
      .field("minEnginePitch", &VC::minEnginePitch)
      .field("maxEnginePitch", &VC::maxEnginePitch)
      .field("indicatorPeriod", &VC::indicatorPeriod)
      .field("lowBeamLights", &VC::lowBeamLights)
      .field("highBeamLights", &VC::highBeamLights)
      .field("brakeLights", &VC::brakeLights)
      .field("reverseLights", &VC::reverseLights)
      .field("leftIndicatorLights", &VC::leftIndicatorLights)
      .field("rightIndicatorLights", &VC::rightIndicatorLights)
      .method("KillOrStartEngine", &VC::KillOrStartEngine)
      .method("StartEngine", &VC::StartEngine)
      .method("KillEngine", &VC::KillEngine)
      .method("StartShifting", &VC::StartShifting)
      .method("totalGears", &VC::totalGears)
      .method("speed", &VC::speed)
      .method("forwardSpeed", &VC::forwardSpeed)
      .method("engineRPM", &VC::engineRPM)
      .method("playerControlled", &VC::playerControlled);

  reg.type<VehicleInput>("VehicleInput")
      .field("keySteerSeconds", &VehicleInput::keySteerSeconds)
      .field("keySteerReturnSeconds", &VehicleInput::keySteerReturnSeconds)
      .field("keySteerLimit", &VehicleInput::keySteerLimit)
      .field("steerSensitivity", &VehicleInput::steerSensitivity)
      .field("gas", &VehicleInput::gas)
      .field("brake", &VehicleInput::brake)
      .field("steer", &VehicleInput::steer)
      .field("handbrake", &VehicleInput::handbrake)
      .method("GasDown", &VehicleInput::GasDown)
      .method("GasUp", &VehicleInput::GasUp)
      .method("BrakeDown", &VehicleInput::BrakeDown)
      .method("BrakeUp", &VehicleInput::BrakeUp)
      .method("HandbrakeDown", &VehicleInput::HandbrakeDown)
      .method("HandbrakeUp", &VehicleInput::HandbrakeUp)
      .method("SteerLeftDown", &VehicleInput::SteerLeftDown)
      .method("SteerLeftUp", &VehicleInput::SteerLeftUp)
      .method("SteerRightDown", &VehicleInput::SteerRightDown)
      .method("SteerRightUp", &VehicleInput::SteerRightUp)
      .method("ReleaseAll", &VehicleInput::ReleaseAll);

  reg.staticField("VehicleSettings.useSteeringWheelForSteering", &VehicleSettings::useSteeringWheelForSteering);
  reg.staticField("VehicleSettings.useKeyboard", &VehicleSettings::useKeyboard);
}

}  // namespace eng
