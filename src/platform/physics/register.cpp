#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleController.h"
#include "platform/physics/VehicleInput.h"
#include "platform/physics/VehicleSettings.h"
#include "platform/physics/VehicleWheel.h"

namespace eng {

void registerPhysicsTypes(Registry& reg) {
  reg.type<RigidBody>("RigidBody")
      .field("mass", &RigidBody::mass)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("useGravity", &RigidBody::useGravity)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("centerOfMass", &RigidBody::centerOfMass)
      .method("setKinematic", &RigidBody::setKinematic)
      .method("inWorld", &RigidBody::inWorld);

  // The shared base first: the shapes inherit its fields, and "Collider" finds every shape.
  reg.type<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness)
      .method("refresh", &Collider::refresh);
  reg.type<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size);
  reg.type<SphereCollider>("SphereCollider").base<Collider>().field("radius", &SphereCollider::radius);
  reg.type<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
  reg.type<MeshCollider>("MeshCollider")
      .base<Collider>()
      .field("vertices", &MeshCollider::vertices)
      .field("indices", &MeshCollider::indices);

  reg.type<PathMover>("PathMover")
      .field("waypoints", &PathMover::waypoints)
      .field("speed", &PathMover::speed)
      .field("turnRate", &PathMover::turnRate)
      .field("laneOffset", &PathMover::laneOffset)
      .field("reach", &PathMover::reach)
      .field("atEnd", &PathMover::atEnd)
      .field("current", &PathMover::current)
      .method("switchOff", &PathMover::switchOff)
      .method("switchOn", &PathMover::switchOn);

  reg.type<VehicleWheel>("VehicleWheel")
      .field("radius", &VehicleWheel::radius)
      .field("suspensionDistance", &VehicleWheel::suspensionDistance)
      .field("suspensionTravel", &VehicleWheel::suspensionTravel)
      .field("suspensionSpring", &VehicleWheel::suspensionSpring)
      .field("suspensionDamper", &VehicleWheel::suspensionDamper)
      .field("friction", &VehicleWheel::friction)
      .field("corneringStiffness", &VehicleWheel::corneringStiffness)
      .field("inertia", &VehicleWheel::inertia)
      .field("steer", &VehicleWheel::steer)
      .field("powered", &VehicleWheel::powered)
      .field("handbrake", &VehicleWheel::handbrake)
      .field("rollInfluence", &VehicleWheel::rollInfluence)
      .method("grounded", &VehicleWheel::grounded)
      .method("rpm", &VehicleWheel::rpm);

  reg.type<VehicleInput>("VehicleInput")
      .field("keySteerSeconds", &VehicleInput::keySteerSeconds)
      .field("keySteerReturnSeconds", &VehicleInput::keySteerReturnSeconds)
      .field("keySteerLimit", &VehicleInput::keySteerLimit)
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

  reg.staticField("VehicleSettings.useSteeringWheelForSteering", &VehicleSettings::useSteeringWheelForSteering);
  reg.staticField("VehicleSettings.useKeyboard", &VehicleSettings::useKeyboard);
}

}  // namespace eng
