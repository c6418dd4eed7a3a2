// CanvasGroup: a fade group over a UI subtree: `alpha` multiplies the alpha of
// everything below it, `interactable` false makes the selectables below it
// (buttons, sliders, scrollbars) ignore the pointer, `blocksRaycasts` false
// lets the pointer pass through the subtree to whatever lies behind. Groups
// nest (alphas multiply, flags combine) unless `ignoreParentGroups`.
// Created by scene files or code; owned by its GameObject; read by the event
// system and the drawing.
#pragma once
#include "platform/core/Behaviour.h"

namespace eng {

class CanvasGroup : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined effect of the enabled groups on go and above it.
  static float alphaFor(const GameObject* go);
  static bool interactableFor(const GameObject* go);
  static bool blocksRaycastsFor(const GameObject* go);
};

}  // namespace eng
