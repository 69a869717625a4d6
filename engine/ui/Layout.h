#pragma once
// Layout controllers the layout pass runs on each object, before its
// children are laid out: first the ones that size the object itself
// (ContentSizeFitter), then the ones that place its children (the layout
// groups).
//
// Layout sizes. A child's min, preferred and flexible size on an axis come
// from the layout elements on its object (active and enabled): a
// LayoutElement (its values that are set, i.e. >= 0, win), else a layout
// group on it (padding + children + spacing), else its graphics (a Text's
// preferred size, an Image's sprite size). Unset: min 0, preferred 0 (never
// below min), flexible 0.
//
// VerticalLayoutGroup / HorizontalLayoutGroup: stack the active children
// that have a RectTransform and no LayoutElement with ignoreLayout, in
// sibling order, inside the padding, `spacing` apart. Along the stacking
// axis the children get their min size, then grow towards their preferred
// size as space allows, then share what is left in proportion to their
// flexible sizes (childForceExpand makes every flexible size at least 1);
// with nothing flexible the block is placed by childAlignment. Across it each
// child takes the inner size clamped to [min, preferred] (to the whole inner
// size when flexible). With childControlWidth/Height off a child keeps its
// own size on that axis and is aligned inside its slot. Children get
// anchors at the upper-left corner on the axes the group sets.
//
// GridLayoutGroup: lays out the same children in cells of cellSize with
// spacing between them, inside the padding, starting at startCorner and
// filling along startAxis. The constraint fixes the number of columns
// (FixedColumnCount) or rows (FixedRowCount) to constraintCount; Flexible
// fits as many as the width (or height) allows. The block of cells is placed
// in the rect by childAlignment. Children get anchors at the upper-left
// corner and the cell size.
//
// A group lays out again only when something it reads changed since it last
// did: its own size or fields, the set of children (added, removed,
// reordered, shown, hidden), a child's rect (moved, resized, re-anchored) or
// a child's layout sizes (a LayoutElement's values, a Text's text). Disabled,
// it leaves the children where they are; enabled again, it lays them out.
// The check reads afresh only the children whose subtree changed, and a
// vertical or horizontal group keeps each child's sizes and the running
// totals through it, and skips the leading children it placed with the same
// inputs: a page of rows appended to a long list places only the page.
//
// ContentSizeFitter: sets its object's size to the preferred size of its
// layout group or of its graphic (a Text), on the axes set to PreferredSize.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/FieldWatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutSelfController {
 public:
  virtual ~ILayoutSelfController() = default;
  // Its component is enabled on an active object (asked every layout, so
  // without a cast).
  virtual bool controllerActive() const = 0;
  // Returns true when it changed the rect.
  virtual bool SetLayoutSelf(RectTransform& self) = 0;
};

class ILayoutGroupController {
 public:
  virtual ~ILayoutGroupController() = default;
  // Its component is enabled on an active object.
  virtual bool controllerActive() const = 0;
  // Places the children when needed; returns how many rects it placed.
  virtual int SetLayoutChildren(RectTransform& self) = 0;
  // Size the children's block needs (with padding), for fitters.
  virtual Vec2 PreferredSize(RectTransform& self) = 0;
  // Settles the children's widths (and theirs below) before heights are
  // asked for: a wrapped text's preferred height depends on its width.
  virtual void ArrangeWidths(RectTransform& self) {}
  // Layout sizes of the group's object on axis 0 (x) or 1 (y).
  // The number of the group's last placement of its children while nothing
  // they depend on changed since; 0 when something did (or it cannot tell).
  virtual std::uint64_t CurrentPlacement(RectTransform& self) { return 0; }
  virtual LayoutSizes LayoutInput(RectTransform& self, int axis) {
    Vec2 p = PreferredSize(self);
    float v = axis == 0 ? p.x : p.y;
    return {v, v, 0};
  }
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

// Overrides the layout sizes of its object; -1 leaves a value unset.
class LayoutElement : public Component, public FieldWatch {
 public:
  static void Reflect(Reflector<LayoutElement>& r);
  std::uint64_t FieldDigest() const override;

  Watched<bool> ignoreLayout{false};  // layout groups leave this object alone
  Watched<float> minWidth{-1}, minHeight{-1};
  Watched<float> preferredWidth{-1}, preferredHeight{-1};
  Watched<float> flexibleWidth{-1}, flexibleHeight{-1};
};

// Layout sizes of `rt`'s object on axis 0 (x) or 1 (y), from its layout
// elements (see the header comment). Kept on the RectTransform while its
// subtree and size hold.
LayoutSizes GetLayoutSizes(RectTransform& rt, int axis);

// With incremental layout off (on by default), layout sizes are read afresh
// on every ask and groups place every child whenever they place any: the
// reference the kept results are compared with.
void SetIncrementalLayout(bool on);
bool IncrementalLayout();

// The common part of the layout groups: padding, alignment, the children it
// lays out and the check whether anything they depend on changed.
class LayoutGroup : public Component, public ILayoutGroupController, public FieldWatch {
 public:
  bool controllerActive() const final { return isActiveAndEnabled(); }
  static void Reflect(Reflector<LayoutGroup>& r);
  std::uint64_t FieldDigest() const override;

  Watched<int> paddingLeft{0}, paddingRight{0}, paddingTop{0}, paddingBottom{0};
  Watched<TextAnchor> childAlignment{TextAnchor::UpperLeft};

  int SetLayoutChildren(RectTransform& self) final;
  std::uint64_t CurrentPlacement(RectTransform& self) final;

  // The children a group lays out: active, with a RectTransform, not ignored.
  static void LayoutChildren(const SceneObject* o, std::vector<RectTransform*>& out);

 protected:
  void OnEnable() override {
    signature_.clear();
    taken_.clear();
    kidsKept_ = false;
  }

  // Places `kids` in `self`.
  virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& kids) = 0;
  // Appends the type's own fields to a signature.
  virtual void AddFields(std::vector<uint64_t>& sig) const = 0;
  // True when the children's layout sizes are read (not only their rects).
  virtual bool ReadsChildSizes() const { return false; }

  // Alignment as 0 (left/top) .. 1 (right/bottom) on axis 0 (x) or 1 (y).
  float AlignmentOnAxis(int axis) const;

  // The children LayoutChildren gives, brought up to date by GatherKids.
  std::vector<RectTransform*> kids_;
  void GatherKids();

 private:
  void Signature(RectTransform& self, std::vector<uint64_t>& out);
  void SignatureHead(RectTransform& self, std::vector<uint64_t>& out);
  void ChildWords(RectTransform& rt, bool sizes, std::vector<uint64_t>& out);
  // kids_ and the group are as signature_ says (reading afresh only the
  // children whose subtree changed since their words were taken).
  bool AsSigned(RectTransform& self);
  // signature_ for kids_ as they are now.
  void Sign(RectTransform& self);
  std::vector<uint64_t> signature_, scratch_;
  // Per child in signature_: its subtreeVersion when its words were taken
  // (empty when they were not kept).
  std::vector<std::uint64_t> taken_;
  std::uint64_t placements_ = 0;
  bool kidsKept_ = false;
  std::uint64_t kidsShape_ = 0, kidsWrites_ = 0;  // kids_ gathered then
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal = 0, Vertical };
  enum class Constraint { Flexible = 0, FixedColumnCount, FixedRowCount };

  static void Reflect(Reflector<GridLayoutGroup>& r);

  Watched<Vec2> cellSize{Vec2{100, 100}};
  Watched<Vec2> spacing{Vec2{0, 0}};
  Watched<Corner> startCorner{Corner::UpperLeft};
  Watched<Axis> startAxis{Axis::Horizontal};
  Watched<Constraint> constraint{Constraint::Flexible};
  Watched<int> constraintCount{2};

  Vec2 PreferredSize(RectTransform& self) override;

 protected:
  void Arrange(RectTransform& self, const std::vector<RectTransform*>& kids) override;
  void AddFields(std::vector<uint64_t>& sig) const override;

 private:
  // Columns and rows for `n` cells in a rect of `size`.
  void Grid(int n, Vec2 size, int& columns, int& rows) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static void Reflect(Reflector<HorizontalOrVerticalLayoutGroup>& r);

  Watched<float> spacing{0};
  Watched<bool> childControlWidth{true}, childControlHeight{true};
  Watched<bool> childForceExpandWidth{true}, childForceExpandHeight{true};

  Vec2 PreferredSize(RectTransform& self) override;
  LayoutSizes LayoutInput(RectTransform& self, int axis) override;
  void ArrangeWidths(RectTransform& self) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Arrange(RectTransform& self, const std::vector<RectTransform*>& kids) override;
  void AddFields(std::vector<uint64_t>& sig) const override;
  bool ReadsChildSizes() const override { return childControlWidth || childControlHeight; }

 private:
  LayoutSizes ChildSizes(RectTransform& child, int axis) const;
  LayoutSizes Totals(const std::vector<RectTransform*>& kids, int axis) const;
  // Places the children on one axis; returns the index of the first one it
  // placed (the ones before are where that placement would put them).
  size_t ArrangeAxis(RectTransform& self, const std::vector<RectTransform*>& kids, int axis) const;
  void ArrangeWidthsFrom(const std::vector<RectTransform*>& kids, size_t from) const;
  // The children as of their last placements after children from `from`
  // on were placed on the axes in `axes` (bit 0 x, bit 1 y).
  void NotePlaced(const std::vector<RectTransform*>& kids, size_t from, int axes) const;

  // What is kept per child between layouts: its sizes and the running totals
  // through it (read while its subtree had `version`), and the sizes it was
  // last placed with on each axis, its subtreeVersion after that placement
  // and the stacking position after it.
  struct Row {
    RectTransform* rt = nullptr;
    std::uint64_t version = 0;
    LayoutSizes sizes[2], totals[2];
    LayoutSizes used[2];
    std::uint64_t placed[2] = {0, 0};
    float next = 0;
  };
  // Brings rows_ up to `kids`, reading only the children from the first one
  // that changed; returns that index.
  size_t Rows(const std::vector<RectTransform*>& kids) const;
  // What a placement on an axis reads besides the children's sizes.
  struct Placing {
    bool valid = false;
    float a = 0, b = 0, c = 0;
    bool operator==(const Placing&) const = default;
  };
  mutable std::vector<Row> rows_;
  mutable std::uint64_t rowsFields_ = 0;
  mutable Placing placedWith_[2];

  bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Reflect(Reflector<VerticalLayoutGroup>& r) {
    r.template Base<HorizontalOrVerticalLayoutGroup>();
  }
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Reflect(Reflector<HorizontalLayoutGroup>& r) {
    r.template Base<HorizontalOrVerticalLayoutGroup>();
  }
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class ContentSizeFitter : public Component, public ILayoutSelfController, public FieldWatch {
 public:
  bool controllerActive() const final { return isActiveAndEnabled(); }
  enum class FitMode { Unconstrained = 0, PreferredSize };
  static void Reflect(Reflector<ContentSizeFitter>& r);
  std::uint64_t FieldDigest() const override {
    return Digest{}.Add(horizontalFit.value()).Add(verticalFit.value()).h;
  }

  Watched<FitMode> horizontalFit{FitMode::Unconstrained};
  Watched<FitMode> verticalFit{FitMode::Unconstrained};

  bool SetLayoutSelf(RectTransform& self) override;

 protected:
  void OnEnable() override { quietPlacement_ = 0; }

 private:
  // A fit through the group that changed nothing, made while the group's
  // placement number quietPlacement_ was current, with this size and these
  // modes: while all of them still hold, fitting again changes nothing.
  std::uint64_t quietPlacement_ = 0;
  Vec2 fittedSize_;
  FitMode fittedHorizontal_ = FitMode::Unconstrained, fittedVertical_ = FitMode::Unconstrained;
};

}  // namespace engine
