// StaticBatch: draws the scenery below its object as one mesh per texture,
// so a street of kerbs, lamps and trees costs a few draw calls instead of
// hundreds. In its start step it gathers every active, enabled MeshRenderer
// below its object whose object (up to this one) holds nothing that could
// move or change it (only renderers, colliders, blob shadows and other StaticBatches),
// bakes their shapes into this object's space, one mesh per texture (the
// materials' colours in its vertices; see-through ones per material) and
// shadow setting, turns those renderers off and draws the merged meshes from
// children "Batch<k>" of its own. Objects, names, tags and colliders stay as
// they were; a renderer switched on later draws by itself as before, and when
// a merged object is switched off (a script hides it) its whole group goes
// back to drawing one by one, so what shows is always what is active; the
// same when a script elsewhere moves a merged object (a gate's arm lifted by
// its approach volume) or repaints one of several materials baked together.
// Merging is for drawing only: a run without a window (headless, the bots,
// the servers of tests) keeps every renderer as it is and the batch costs
// nothing per frame; the window's renderer switches merging on as it starts
// (setDrawing), and a batch that started before that merges in its next frame.
// Scene files and level builders put it on their static groups; the object
// owns it; the merged meshes are dropped with it.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/graphics/Material.h"

namespace eng {

class MeshRenderer;

class StaticBatch : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Detail of round shapes in the merged meshes.
  int roundSegments = 10;

  // Merges now (the start step calls it once); returns the merged meshes
  // made. Does nothing while nothing draws.
  int combine();
  // Whether a window draws the scene (set by its renderer).
  static void setDrawing(bool on) { drawing_ = on; }
  static bool drawing() { return drawing_; }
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
    // What each was merged with: its mesh matrix and what it is worked out
    // from, so a frame checks a version number and two sizes, and works the
    // matrix out again only when the transform says it may have changed.
    struct Placed {
      glm::mat4 matrix;
      unsigned long worldVersion;
      Vec3 size, center;
    };
    std::vector<Placed> placed;
    // The materials whose colours were baked in (groups of several), with
    // their versions then.
    std::vector<std::pair<MaterialRef, unsigned long>> painted;
  };
  static Group::Placed placeOf(const MeshRenderer& r);
  static bool moved(const MeshRenderer& r, Group::Placed& p);
  void split(Group& g);
  std::vector<Group> groups_;
  int merged_ = 0;
  bool done_ = false;
  static inline bool drawing_ = false;
};

}  // namespace eng
