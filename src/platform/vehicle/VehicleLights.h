// VehicleLights: the lights of one vehicle, a helper its VehicleController
// owns. Each frame it switches the controller's light objects on and off from
// its state: low and high beams from their switches, brake lights while the
// brake or the handbrake is applied, reversing lights in reverse gear, and the
// indicators blinking with indicatorPeriod (a new indicator setting starts the
// blink with its lamps lit).
#pragma once

namespace eng {

class VehicleController;

class VehicleLights {
 public:
  void update(VehicleController& vc);
  // The blinking indicator lamps are lit now.
  bool lampOn(const VehicleController& vc) const;

 private:
  double blinkStart_ = 0;
  int lastIndicators_ = 0;  // VehicleController::IndicatorsOn at the last update
};

}  // namespace eng
