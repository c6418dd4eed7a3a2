// StaticBatch: draws the scenery below its object as one mesh per material,
// so a street of kerbs, lamps and trees costs a few draw calls instead of
// hundreds. In its start step it gathers every active, enabled MeshRenderer
// below its object whose object (up to this one) holds nothing that could
// move or change it (only renderers, colliders, blob shadows and other StaticBatches),
// bakes their shapes into this object's space, one mesh per material and
// shadow setting, turns those renderers off and draws the merged meshes from
// children "Batch<k>" of its own. Objects, names, tags and colliders stay as
// they were; a renderer switched on later draws by itself as before, and when
// a merged object is switched off (a script hides it) its whole group goes
// back to drawing one by one, so what shows is always what is active; the
// same when a script elsewhere moves a merged object (a gate's arm lifted by
// its approach volume).
// Scene files and level builders put it on their static groups; the object
// owns it; the merged meshes are dropped with it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace eng {

class MeshRenderer;

class StaticBatch : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Detail of round shapes in the merged meshes.
  int roundSegments = 10;

  // Merges now (the start step calls it once); returns the merged meshes made.
  int combine();
  // How many renderers the last combine() took in.
  int merged() const { return merged_; }

  // Groups merged now (a group split apart again no longer counts).
  int groups() const;

  void onStart() override;
  void onLateFrame() override;
  void onDestroy() override;

 private:
  struct Group {
    std::string model;
    Handle<GameObject> holder;
    std::vector<Handle<MeshRenderer>> renderers;  // the renderers taken in
    std::vector<glm::mat4> placed;                // their mesh matrices when merged
  };
  void split(Group& g);
  std::vector<Group> groups_;
  int merged_ = 0;
  bool done_ = false;
};

}  // namespace eng
