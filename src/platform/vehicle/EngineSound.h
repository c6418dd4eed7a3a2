// EngineSound: the engine's sound of one vehicle, a helper its
// VehicleController owns. Each frame it sets the pitch of the controller's
// engineSoundSource from the engine speed (minEnginePitch at idle up to
// maxEnginePitch at the rev limit), starts the source looping while the engine
// runs and stops it when the engine is off. The volume belongs to other
// scripts. The vehicle library links audio for this; physics does not.
#pragma once

namespace eng {

class VehicleController;

class EngineSound {
 public:
  void update(const VehicleController& vc);
};

}  // namespace eng
