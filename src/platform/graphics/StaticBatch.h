// StaticBatch: draws the scenery below its object as one mesh per material,
// so a street of kerbs, lamps and trees costs a few draw calls instead of
// hundreds. In its start step it gathers every active, enabled MeshRenderer
// below its object whose object (up to this one) holds nothing that could
// move or change it (only renderers, colliders and other StaticBatches),
// bakes their shapes into this object's space, one mesh per material and
// shadow setting, turns those renderers off and draws the merged meshes from
// children "Batch<k>" of its own. Objects, names, tags and colliders stay as
// they were; a renderer switched on later draws by itself as before.
// Scene files and level builders put it on their static groups; the object
// owns it; the merged meshes are dropped with it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {

class MeshRenderer;

class StaticBatch : public Behaviour {
 public:
  // Detail of round shapes in the merged meshes.
  int roundSegments = 10;

  // Merges now (the start step calls it once); returns the merged meshes made.
  int combine();
  // How many renderers the last combine() took in.
  int merged() const { return merged_; }

  void onStart() override;
  void onDestroy() override;

 private:
  std::vector<std::string> names_;
  int merged_ = 0;
  bool done_ = false;
};

}  // namespace eng
