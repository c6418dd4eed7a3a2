// FuelStation: the pumps of a route level. When the player's bus comes to a
// stop in the station's volume, the fuel dialog opens and the bus is held
// there; the dialog's own buttons (buy, refill, close) release it again. One
// opening per visit: the bus has to leave the volume before the dialog opens
// again. Sits on the station's trigger volume, made by the route level builder.
#pragma once
#include "platform/core/Behaviour.h"

namespace world {

class FuelStation : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> dialog;  // the fuel purchase dialog (oilDia)
  float stopSpeed = 1.5f;               // km/h below which the bus counts as stopped
  float stopSeconds = 0.5f;             // how long it must stand before the dialog opens

  void onTriggerEnter(eng::GameObject& other) override;
  void onTriggerExit(eng::GameObject& other) override;
  void onFrame() override;
  bool busInside() const { return bus_.get() != nullptr; }

 private:
  eng::Handle<eng::GameObject> bus_;
  float stood_ = 0;
  bool opened_ = false;
};

}  // namespace world
