// CarTexture: a decoration script that gives a scene object a random look when
// it starts: it puts one of mat1..mat4 (equally likely) on the object's
// renderer, gives endPointCar and fan that look's colour, and switches the
// scene's fog on. (GroundTextures does the same for ground pieces.)
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"

namespace frontend {

class CarTexture : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::MaterialRef mat1, mat2, mat3, mat4;
  eng::Color col1{1}, col2{1}, col3{1}, col4{1};
  eng::MaterialRef endPointCar, fan;

  void onStart() override { ChangeRandomTextures(); }
  void ChangeRandomTextures();
};

}  // namespace frontend
