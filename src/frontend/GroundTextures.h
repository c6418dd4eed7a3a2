// GroundTextures: a decoration script that gives a scene object a random look
// when it starts: it puts one of mat1..mat6 (equally likely) on the object's
// renderer.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"

namespace frontend {

class GroundTextures : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::MaterialRef mat1, mat2, mat3, mat4, mat5, mat6;

  void onStart() override { ChangeRandomTextures(); }
  void ChangeRandomTextures();
};

}  // namespace frontend
