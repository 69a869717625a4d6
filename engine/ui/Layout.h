#pragma once
// Layout controllers the layout pass runs on each object, before its
// children are laid out: first the ones that size the object itself
// (ContentSizeFitter), then the ones that place its children
// (GridLayoutGroup).
//
// GridLayoutGroup: lays out the active children that have a RectTransform,
// in sibling order, in cells of cellSize with spacing between them, inside
// the padding, starting at startCorner and filling along startAxis. The
// constraint fixes the number of columns (FixedColumnCount) or rows
// (FixedRowCount) to constraintCount; Flexible fits as many as the width (or
// height) allows. The block of cells is placed in the rect by childAlignment.
// Children get anchors at the upper-left corner and the cell size. Disabled,
// it leaves the children where they are.
//
// ContentSizeFitter: sets its object's size to the preferred size of its
// layout group (the cells' block plus padding) or of its Text, on the axes
// set to PreferredSize.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutSelfController {
 public:
  virtual ~ILayoutSelfController() = default;
  virtual void SetLayoutSelf(RectTransform& self) = 0;
};

class ILayoutGroupController {
 public:
  virtual ~ILayoutGroupController() = default;
  virtual void SetLayoutChildren(RectTransform& self) = 0;
  // Size the children's block needs (with padding), for fitters.
  virtual Vec2 PreferredSize(RectTransform& self) = 0;
};

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class GridLayoutGroup : public Component, public ILayoutGroupController {
 public:
  enum class Corner { UpperLeft = 0, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal = 0, Vertical };
  enum class Constraint { Flexible = 0, FixedColumnCount, FixedRowCount };

  static void Reflect(Reflector<GridLayoutGroup>& r);

  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayoutChildren(RectTransform& self) override;
  Vec2 PreferredSize(RectTransform& self) override;

 private:
  // Columns and rows for `n` cells in a rect of `size`.
  void Grid(int n, Vec2 size, int& columns, int& rows) const;
};

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, PreferredSize };
  static void Reflect(Reflector<ContentSizeFitter>& r);

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutSelf(RectTransform& self) override;
};

}  // namespace engine
