// Layout containers: a parent with a layout group places its active child
// rects itself (their anchors and positions are not used; a child with a
// LayoutElement that says ignoreLayout keeps its own).
//   HorizontalLayoutGroup / VerticalLayoutGroup  children in a row or a
//     column, `spacing` apart, inside `padding`; `childAlignment` places the
//     run in the free space; childControlWidth/Height size the children
//     (their preferred size, or with childForceExpand* the free space shared
//     out / the whole inner height or width)
//   GridLayoutGroup  cells of `cellSize` with `spacing`, filled row by row;
//     `constraint` Flexible (as many columns as fit), FixedColumnCount or
//     FixedRowCount with `constraintCount`
// A child's preferred size is its LayoutElement's preferredWidth/Height when
// set (>= 0), else its own group's preferred size, else its sizeDelta.
// ContentSizeFitter sets its own rect's width and/or height to the preferred
// size of the group on the same object (a scroll view's content).
// Made by scene files or code; owned by the GameObject; read by
// RectTransform::layout() of the children.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace eng {

class RectTransform;

// Inner margins: scene form [left, right, top, bottom] or {"left": .., ...}.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};
template <>
struct FieldCodec<RectOffset> {
  static Json toJson(const RectOffset& o);
  static void fromJson(const Json& j, RectOffset& o, RefResolver& r);
};

class LayoutElement : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  bool ignoreLayout = false;
  float preferredWidth = -1, preferredHeight = -1;
};

class LayoutGroup : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The children this group places, in hierarchy order.
  std::vector<RectTransform*> layoutChildren() const;
  // Where a child lies in the parent's rect (parentMin, parentSize in the
  // parent's own units, around its pivot); false when the group does not
  // place it.
  bool cellFor(const RectTransform* child, const Vec2& parentMin, const Vec2& parentSize, Vec2& cellMin,
               Vec2& cellSize) const;
  // The size the children need (for `width` the current width, which a
  // grid uses to count its columns).
  virtual Vec2 preferredSize(float width) const = 0;
  // A child's preferred size (see the header comment).
  static Vec2 preferredOf(const RectTransform* child);

 protected:
  // Every placed child's cell, from the top-left inner corner: x right, y
  // down, in the parent's units.
  struct Cell {
    Vec2 at, size;
  };
  virtual std::vector<Cell> cells(const std::vector<RectTransform*>& kids, const Vec2& inner) const = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static void bind(eng::Registry& reg);

  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  Vec2 preferredSize(float width) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  std::vector<Cell> cells(const std::vector<RectTransform*>& kids, const Vec2& inner) const override;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void bind(eng::Registry& reg);

  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void bind(eng::Registry& reg);

  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible = 0, FixedColumnCount, FixedRowCount };
template <>
struct FieldCodec<GridConstraint> {
  static Json toJson(const GridConstraint& c);
  static void fromJson(const Json& j, GridConstraint& c, RefResolver& r);
};

class GridLayoutGroup : public LayoutGroup {
 public:
  static void bind(eng::Registry& reg);

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  Vec2 preferredSize(float width) const override;
  // Columns for n children in this inner width.
  int columns(int n, float innerWidth) const;

 protected:
  std::vector<Cell> cells(const std::vector<RectTransform*>& kids, const Vec2& inner) const override;
};

enum class FitMode { Unconstrained = 0, PreferredSize };
template <>
struct FieldCodec<FitMode> {
  static Json toJson(const FitMode& m);
  static void fromJson(const Json& j, FitMode& m, RefResolver& r);
};

class ContentSizeFitter : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace eng
