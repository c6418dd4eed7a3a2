// rotObject: turns its object about its up axis while the player drags
// (beginDrag/endDrag, bound to a drag area), by the "Mouse X" axis. Scene files
// put it on level objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class rotObject : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float rotSpeed = 125.f;

  void beginDrag() { dragging_ = true; }
  void endDrag() { dragging_ = false; }
  bool dragging() const { return dragging_; }
  void onFrame() override;

 private:
  bool dragging_ = false;
};

}  // namespace world
