#include "engine/ui/Layout.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

// ---- layout sizes ---------------------------------------------------------------

std::uint64_t LayoutElement::FieldDigest() const {
  return Digest{}
      .Add(ignoreLayout)
      .Add(minWidth)
      .Add(minHeight)
      .Add(preferredWidth)
      .Add(preferredHeight)
      .Add(flexibleWidth)
      .Add(flexibleHeight)
      .h;
}

void LayoutElement::Reflect(Reflector<LayoutElement>& r) {
  r.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

namespace {

// One layout property read from several elements: a set value (>= 0) of a
// higher priority wins; among the same priority the largest.
struct Property {
  float value;
  int priority = -1;
  void Offer(float v, int p) {
    if (v < 0) return;
    if (p > priority) {
      value = v;
      priority = p;
    } else if (p == priority) {
      value = std::max(value, v);
    }
  }
};

constexpr int kElementPriority = 1;  // a LayoutElement over groups and graphics

}  // namespace

namespace {

bool g_incremental = true;

LayoutSizes ReadLayoutSizes(RectTransform& rt, int axis) {
  const RectTransform::Parts& parts = rt.parts();
  Property min{0}, preferred{0}, flexible{0};
  for (LayoutElement* e : parts.elements) {
    if (!e->isActiveAndEnabled()) continue;
    min.Offer(axis == 0 ? e->minWidth : e->minHeight, kElementPriority);
    preferred.Offer(axis == 0 ? e->preferredWidth : e->preferredHeight, kElementPriority);
    flexible.Offer(axis == 0 ? e->flexibleWidth : e->flexibleHeight, kElementPriority);
  }
  // Groups and graphics have no flexible size of their own; a higher
  // priority already set skips asking them.
  bool needMin = min.priority < kElementPriority, needPref = preferred.priority < kElementPriority;
  if (needMin || needPref) {
    bool fromGroup = false;
    for (ILayoutGroupController* g : parts.groups) {
      if (!g->controllerActive()) continue;
      LayoutSizes s = g->LayoutInput(rt, axis);
      if (needMin) min.Offer(s.min, 0);
      if (needPref) preferred.Offer(s.preferred, 0);
      if (s.flexible > 0) flexible.Offer(s.flexible, 0);
      fromGroup = true;
    }
    if (!fromGroup && needPref) {
      for (Graphic* g : parts.graphics) {
        if (!g->isActiveAndEnabled()) continue;
        Vec2 p = g->PreferredSize();
        preferred.Offer(axis == 0 ? p.x : p.y, 0);
      }
    }
  }
  return {min.value, std::max(min.value, preferred.value), flexible.value};
}

// Kept results may be used: incremental layout is on and every watched
// write has been seen (so a changed field has moved its object's version).
bool Keeping() {
  return g_incremental && WatchedWrites::count() == FieldWatch::DigestedWrites();
}

std::uint64_t VersionOf(const RectTransform& rt) { return rt.sceneObject()->subtreeVersion(); }

// A stretching rect's size follows its parent's without a change of its own.
bool Stretches(const RectTransform& rt) { return rt.anchorMin() != rt.anchorMax(); }

}  // namespace

void SetIncrementalLayout(bool on) { g_incremental = on; }
bool IncrementalLayout() { return g_incremental; }

// The sizes read last hold while the object's subtree and its own size are
// as they were then and every watched write has been seen by the layout
// pass (which notes a change on the object whose fields moved).
LayoutSizes GetLayoutSizes(RectTransform& rt, int axis) {
  const SceneObject* o = rt.sceneObject();
  if (!o || !Keeping()) {
    return ReadLayoutSizes(rt, axis);
  }
  RectTransform::SizesMemo& m = rt.sizesMemo_;
  const std::uint64_t version = o->subtreeVersion();
  // A rect that does not stretch has its sizeDelta as its size, and a new
  // sizeDelta is a change of the object: only a stretching one's size is
  // asked (it follows the parent's).
  const Vec2 size = Stretches(rt) ? rt.size() : Vec2{};
  if (!m.held || m.version != version || m.size != size) {
    m = RectTransform::SizesMemo{};
    m.held = true;
    m.version = version;
    m.size = size;
  }
  if (!m.read[axis]) {
    m.sizes[axis] = ReadLayoutSizes(rt, axis);
    m.read[axis] = true;
  }
  return m.sizes[axis];
}

// ---- the common part of the groups --------------------------------------------

std::uint64_t LayoutGroup::FieldDigest() const {
  std::vector<uint64_t> fields;
  AddFields(fields);
  Digest d;
  d.Add(paddingLeft).Add(paddingRight).Add(paddingTop).Add(paddingBottom).Add(childAlignment);
  return d.Add(fields.data(), fields.size() * sizeof(uint64_t)).h;
}

void LayoutGroup::Reflect(Reflector<LayoutGroup>& r) {
  r.Field("paddingLeft", &LayoutGroup::paddingLeft)
      .Field("paddingRight", &LayoutGroup::paddingRight)
      .Field("paddingTop", &LayoutGroup::paddingTop)
      .Field("paddingBottom", &LayoutGroup::paddingBottom)
      .Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::LayoutChildren(const SceneObject* o, std::vector<RectTransform*>& out) {
  out.clear();
  for (int i = 0; i < o->ChildCount(); ++i) {
    SceneObject* c = o->Child(i);
    if (!c->activeSelf()) continue;
    RectTransform* rt = RectTransform::Of(c);
    if (!rt) continue;
    bool ignored = false;
    for (LayoutElement* e : rt->parts().elements) {
      if (e->isActiveAndEnabled() && e->ignoreLayout) ignored = true;
    }
    if (!ignored) out.push_back(rt);
  }
}

void LayoutGroup::GatherKids() {
  // Which children are laid out changes only with the tree's shape (shown,
  // hidden, added, removed, reordered, components) or a watched field
  // (ignoreLayout); placing them changes neither.
  const std::uint64_t shape = SceneObject::structureVersion(), writes = WatchedWrites::count();
  if (IncrementalLayout() && kidsKept_ && shape == kidsShape_ && writes == kidsWrites_) return;
  LayoutChildren(sceneObject(), kids_);
  kidsKept_ = true;
  kidsShape_ = shape;
  kidsWrites_ = writes;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment.value());
  return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

namespace {

void Put(std::vector<uint64_t>& sig, float v) {
  sig.push_back(std::bit_cast<uint32_t>(v));
}
void Put(std::vector<uint64_t>& sig, Vec2 v) {
  Put(sig, v.x);
  Put(sig, v.y);
}
void Put(std::vector<uint64_t>& sig, int v) {
  sig.push_back(static_cast<uint32_t>(v));
}
void Put(std::vector<uint64_t>& sig, const LayoutSizes& s) {
  Put(sig, s.min);
  Put(sig, s.preferred);
  Put(sig, s.flexible);
}

}  // namespace

// Everything Arrange reads: the group's size and fields, and per child its
// identity, whether its rect changed, its anchors, pivot and size, and its
// layout sizes when the group reads them. A child whose rect changed always
// makes the signature differ (its flag is cleared once it is placed).
void LayoutGroup::SignatureHead(RectTransform& self, std::vector<uint64_t>& sig) {
  Put(sig, self.size());
  Put(sig, self.pivot());
  Put(sig, paddingLeft);
  Put(sig, paddingRight);
  Put(sig, paddingTop);
  Put(sig, paddingBottom);
  Put(sig, static_cast<int>(childAlignment.value()));
  AddFields(sig);
}

namespace {

constexpr size_t kChildWords = 10, kSizeWords = 6;  // ChildWords without and with sizes

size_t ChildWordCount(bool sizes) { return kChildWords + (sizes ? kSizeWords : 0); }

// The words signed for `rt` (`word`, its first: its identity) still hold:
// it is the same child and its subtree has not changed since.
bool Trusted(const RectTransform& rt, uint64_t word, std::uint64_t taken) {
  return word == reinterpret_cast<uintptr_t>(&rt) && taken == VersionOf(rt) && !Stretches(rt);
}

}  // namespace

void LayoutGroup::ChildWords(RectTransform& rt, bool sizes, std::vector<uint64_t>& sig) {
  sig.push_back(reinterpret_cast<uintptr_t>(&rt));
  sig.push_back(rt.layoutChanged() ? ~uint64_t{0} : 0);
  Put(sig, rt.anchorMin());
  Put(sig, rt.anchorMax());
  Put(sig, rt.pivot());
  Put(sig, rt.sizeDelta());
  if (sizes) {
    Put(sig, GetLayoutSizes(rt, 0));
    Put(sig, GetLayoutSizes(rt, 1));
  }
}

void LayoutGroup::Signature(RectTransform& self, std::vector<uint64_t>& sig) {
  sig.clear();
  SignatureHead(self, sig);
  bool sizes = ReadsChildSizes();
  for (RectTransform* rt : kids_) ChildWords(*rt, sizes, sig);
}

bool LayoutGroup::AsSigned(RectTransform& self) {
  if (signature_.empty()) return false;
  const bool sizes = ReadsChildSizes();
  const size_t words = ChildWordCount(sizes);
  scratch_.clear();
  SignatureHead(self, scratch_);
  const size_t head = scratch_.size();
  if (signature_.size() != head + kids_.size() * words) return false;
  if (!std::equal(scratch_.begin(), scratch_.end(), signature_.begin())) return false;
  const bool kept = Keeping() && taken_.size() == kids_.size();
  for (size_t i = 0; i < kids_.size(); ++i) {
    RectTransform* rt = kids_[i];
    const uint64_t* at = signature_.data() + head + i * words;
    if (kept && Trusted(*rt, at[0], taken_[i])) continue;
    scratch_.resize(head);
    ChildWords(*rt, sizes, scratch_);
    if (!std::equal(scratch_.begin() + static_cast<std::ptrdiff_t>(head), scratch_.end(), at)) return false;
  }
  return true;
}

void LayoutGroup::Sign(RectTransform& self) {
  const size_t n = kids_.size();
  if (!Keeping()) {
    Signature(self, signature_);
    taken_.clear();
    return;
  }
  const bool sizes = ReadsChildSizes();
  const size_t words = ChildWordCount(sizes);
  scratch_.clear();
  SignatureHead(self, scratch_);
  const size_t head = scratch_.size();
  const size_t had = taken_.size();
  if (had == 0 || signature_.size() != head + had * words) {
    Signature(self, signature_);
    taken_.resize(n);
    for (size_t i = 0; i < n; ++i) taken_[i] = VersionOf(*kids_[i]);
    return;
  }
  // Only the children that changed since their words were taken are read.
  std::copy(scratch_.begin(), scratch_.end(), signature_.begin());
  signature_.resize(head + n * words);
  taken_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    RectTransform* rt = kids_[i];
    uint64_t* at = signature_.data() + head + i * words;
    if (i < had && Trusted(*rt, at[0], taken_[i])) continue;
    scratch_.resize(head);
    ChildWords(*rt, sizes, scratch_);
    std::copy(scratch_.begin() + static_cast<std::ptrdiff_t>(head), scratch_.end(), at);
    taken_[i] = VersionOf(*rt);
  }
}

std::uint64_t LayoutGroup::CurrentPlacement(RectTransform& self) {
  if (signature_.empty()) return 0;
  GatherKids();
  return AsSigned(self) ? placements_ : 0;
}

int LayoutGroup::SetLayoutChildren(RectTransform& self) {
  GatherKids();
  if (AsSigned(self)) return 0;
  Arrange(self, kids_);
  ++placements_;
  for (RectTransform* rt : kids_) rt->ClearLayoutChanged();
  // What the children look like now that they are placed.
  Sign(self);
  return static_cast<int>(kids_.size());
}

// ---- grid ---------------------------------------------------------------------

void GridLayoutGroup::Reflect(Reflector<GridLayoutGroup>& r) {
  r.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::AddFields(std::vector<uint64_t>& sig) const {
  Put(sig, cellSize);
  Put(sig, spacing);
  Put(sig, static_cast<int>(startCorner.value()));
  Put(sig, static_cast<int>(startAxis.value()));
  Put(sig, static_cast<int>(constraint.value()));
  Put(sig, constraintCount);
}

namespace {

int CellsThatFit(float space, float cell, float gap) {
  if (cell + gap <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

void GridLayoutGroup::Grid(int n, Vec2 size, int& columns, int& rows) const {
  const Vec2 cell = cellSize, gap = spacing;
  columns = rows = 0;
  if (n <= 0) return;
  int count = std::max(1, constraintCount.value());
  int cx, cy;
  if (constraint == Constraint::FixedColumnCount) {
    cx = count;
    cy = (n + count - 1) / count;
  } else if (constraint == Constraint::FixedRowCount) {
    cy = count;
    cx = (n + count - 1) / count;
  } else {
    cx = CellsThatFit(size.x - static_cast<float>(paddingLeft + paddingRight), cell.x,
                      gap.x);
    cy = CellsThatFit(size.y - static_cast<float>(paddingTop + paddingBottom), cell.y,
                      gap.y);
  }
  if (startAxis == Axis::Horizontal) {
    columns = std::clamp(cx, 1, n);
    rows = std::clamp(cy, 1, (n + cx - 1) / cx);
  } else {
    rows = std::clamp(cy, 1, n);
    columns = std::clamp(cx, 1, (n + cy - 1) / cy);
  }
}

Vec2 GridLayoutGroup::PreferredSize(RectTransform& self) {
  const Vec2 cell = cellSize, gap = spacing;
  GatherKids();
  int n = static_cast<int>(kids_.size());
  int columns = 0, rows = 0;
  if (n > 0) {
    int count = std::max(1, constraintCount.value());
    if (constraint == Constraint::FixedColumnCount) {
      columns = std::min(count, n);
      rows = (n + count - 1) / count;
    } else if (constraint == Constraint::FixedRowCount) {
      rows = std::min(count, n);
      columns = (n + count - 1) / count;
    } else {
      columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      int fit = CellsThatFit(self.size().x - static_cast<float>(paddingLeft + paddingRight),
                             cell.x, gap.x);
      rows = (n + fit - 1) / fit;
    }
  }
  auto span = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
  return {span(columns, cell.x, gap.x) + static_cast<float>(paddingLeft + paddingRight),
          span(rows, cell.y, gap.y) + static_cast<float>(paddingTop + paddingBottom)};
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& kids) {
  const Vec2 cell = cellSize, gap = spacing;
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  Vec2 size = self.size();
  int columns = 0, rows = 0;
  Grid(n, size, columns, rows);

  bool alongX = startAxis == Axis::Horizontal;  // cells fill a row first

  float blockW = columns * cell.x + (columns - 1) * gap.x;
  float blockH = rows * cell.y + (rows - 1) * gap.y;
  float innerW = size.x - static_cast<float>(paddingLeft + paddingRight);
  float innerH = size.y - static_cast<float>(paddingTop + paddingBottom);
  // Offsets from the rect's upper-left corner (x right, y down).
  float left = static_cast<float>(paddingLeft) + (innerW - blockW) * AlignmentOnAxis(0);
  float top = static_cast<float>(paddingTop) + (innerH - blockH) * AlignmentOnAxis(1);

  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = alongX ? i % columns : i / rows;
    int row = alongX ? i / columns : i % rows;
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    float x = left + col * (cell.x + gap.x);
    float y = top + row * (cell.y + gap.y);
    RectTransform* rt = kids[static_cast<size_t>(i)];
    if (rt->anchorMin() != Vec2{0, 1} || rt->anchorMax() != Vec2{0, 1})
      rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta(cell);
    Vec2 p = rt->pivot();
    rt->SetAnchoredPosition({x + cell.x * p.x, -(y + cell.y * (1 - p.y))});
  }
}

// ---- vertical and horizontal groups -------------------------------------------

void HorizontalOrVerticalLayoutGroup::Reflect(Reflector<HorizontalOrVerticalLayoutGroup>& r) {
  r.Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::AddFields(std::vector<uint64_t>& sig) const {
  Put(sig, spacing);
  sig.push_back((childControlWidth ? 1u : 0u) | (childControlHeight ? 2u : 0u) |
                (childForceExpandWidth ? 4u : 0u) | (childForceExpandHeight ? 8u : 0u));
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = GetLayoutSizes(child, axis);
  } else {
    float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    s = {own, own, 0};
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

namespace {

float Padding(const LayoutGroup& g, int axis) {
  return static_cast<float>(axis == 0 ? g.paddingLeft + g.paddingRight
                                      : g.paddingTop + g.paddingBottom);
}

// Clamp that lets the lower bound win when the bounds cross.
float ClampLowFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// Gives `rt` anchors at the parent's left (axis 0) or top (axis 1) edge on
// that axis, and places it `pos` in from that edge with `size`.
void SetChildAlongAxis(RectTransform& rt, int axis, float pos, float size) {
  Vec2 amin = rt.anchorMin(), amax = rt.anchorMax();
  float edge = axis == 0 ? 0.0f : 1.0f;
  if ((axis == 0 ? amin.x : amin.y) != edge || (axis == 0 ? amax.x : amax.y) != edge) {
    (axis == 0 ? amin.x : amin.y) = edge;
    (axis == 0 ? amax.x : amax.y) = edge;
    rt.SetAnchors(amin, amax);
  }
  Vec2 sd = rt.sizeDelta();
  (axis == 0 ? sd.x : sd.y) = size;
  rt.SetSizeDelta(sd);  // no change when equal
  Vec2 ap = rt.anchoredPosition();
  Vec2 pivot = rt.pivot();
  Vec2 want = ap;
  if (axis == 0) {
    want.x = pos + size * pivot.x;
  } else {
    want.y = -pos - size * (1 - pivot.y);
  }
  if (want != ap) rt.SetAnchoredPosition(want);
}

}  // namespace

size_t HorizontalOrVerticalLayoutGroup::Rows(const std::vector<RectTransform*>& kids) const {
  const std::uint64_t fields = FieldDigest();
  const bool kept = Keeping() && rowsFields_ == fields;
  rowsFields_ = fields;
  const size_t n = kids.size();
  size_t from = 0;
  if (kept) {
    const size_t same = std::min(rows_.size(), n);
    while (from < same && rows_[from].rt == kids[from] && rows_[from].version == VersionOf(*kids[from]) &&
           !Stretches(*kids[from])) {
      ++from;
    }
  } else {
    rows_.clear();
  }
  rows_.resize(n);
  for (size_t i = from; i < n; ++i) {
    Row& r = rows_[i];
    if (r.rt != kids[i]) r = Row{};  // what it was placed with belongs to another child
    r.rt = kids[i];
    r.version = VersionOf(*kids[i]);
    for (int axis = 0; axis < 2; ++axis) {
      const float padding = Padding(*this, axis);
      const bool across = vertical_ != (axis == 1);
      LayoutSizes t = i == 0 ? LayoutSizes{padding, padding, 0} : rows_[i - 1].totals[axis];
      const LayoutSizes s = ChildSizes(*kids[i], axis);
      if (across) {
        t.min = std::max(t.min, s.min + padding);
        t.preferred = std::max(t.preferred, s.preferred + padding);
        t.flexible = std::max(t.flexible, s.flexible);
      } else {
        t.min += s.min + spacing;
        t.preferred += s.preferred + spacing;
        t.flexible += s.flexible;
      }
      r.sizes[axis] = s;
      r.totals[axis] = t;
    }
  }
  return from;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Totals(const std::vector<RectTransform*>& kids,
                                                    int axis) const {
  Rows(kids);
  const float padding = Padding(*this, axis);
  const bool across = vertical_ != (axis == 1);  // the axis the children are not stacked on
  LayoutSizes t = kids.empty() ? LayoutSizes{padding, padding, 0} : rows_.back().totals[axis];
  if (!across && !kids.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::LayoutInput(RectTransform& self, int axis) {
  GatherKids();
  return Totals(kids_, axis);
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
  GatherKids();
  return {Totals(kids_, 0).preferred, Totals(kids_, 1).preferred};
}

size_t HorizontalOrVerticalLayoutGroup::ArrangeAxis(RectTransform& self,
                                                    const std::vector<RectTransform*>& kids,
                                                    int axis) const {
  float size = axis == 0 ? self.size().x : self.size().y;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float alignment = AlignmentOnAxis(axis);
  float padding = Padding(*this, axis);
  float lead = static_cast<float>(axis == 0 ? paddingLeft : paddingTop);
  auto startOffset = [&](float required) {
    return lead + (size - (required + padding)) * alignment;
  };
  auto place = [&](RectTransform& rt, float pos, float childSize) {
    if (control) {
      SetChildAlongAxis(rt, axis, pos, childSize);
    } else {
      float own = axis == 0 ? rt.sizeDelta().x : rt.sizeDelta().y;
      SetChildAlongAxis(rt, axis, pos + (childSize - own) * alignment, own);
    }
  };
  const bool across = vertical_ != (axis == 1);
  const LayoutSizes total = Totals(kids, axis);  // brings rows_ up to kids

  float pos = lead;
  float perFlexible = 0;
  float towardsPreferred = 0;
  if (!across) {
    float surplus = size - total.preferred;
    if (surplus > 0) {
      if (total.flexible == 0) {
        pos = startOffset(total.preferred - padding);
      } else if (total.flexible > 0) {
        perFlexible = surplus / total.flexible;
      }
    }
    if (total.min != total.preferred) {
      towardsPreferred = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    }
  }
  // A child placed with these inputs and its present sizes, unchanged since,
  // is where this placement would put it; along the stack only a run of
  // such children from the first is skipped (each one's place follows the
  // ones before it).
  const Placing with = across ? Placing{true, size, 0, 0} : Placing{true, pos, perFlexible, towardsPreferred};
  size_t from = 0;
  if (Keeping() && placedWith_[axis] == with) {
    while (from < kids.size()) {
      const Row& r = rows_[from];
      if (r.placed[axis] != VersionOf(*kids[from]) || !(r.used[axis] == r.sizes[axis])) break;
      ++from;
    }
  }
  placedWith_[axis] = with;
  if (!across && from > 0) pos = rows_[from - 1].next;

  float inner = size - padding;
  for (size_t i = from; i < kids.size(); ++i) {
    Row& r = rows_[i];
    const LayoutSizes s = r.sizes[axis];
    r.used[axis] = s;
    r.placed[axis] = 0;  // set once the whole placement is done (NotePlaced)
    if (across) {
      float space = ClampLowFirst(inner, s.min, s.flexible > 0 ? size : s.preferred);
      place(*kids[i], startOffset(space), space);
    } else {
      float childSize = Mathf::Lerp(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
      place(*kids[i], pos, childSize);
      pos += childSize + spacing;
      r.next = pos;
    }
  }
  return from;
}

void HorizontalOrVerticalLayoutGroup::ArrangeWidthsFrom(const std::vector<RectTransform*>& kids,
                                                        size_t from) const {
  for (size_t i = from; i < kids.size(); ++i) {
    for (ILayoutGroupController* g : kids[i]->parts().groups) {
      if (g->controllerActive()) g->ArrangeWidths(*kids[i]);
    }
  }
}

void HorizontalOrVerticalLayoutGroup::NotePlaced(const std::vector<RectTransform*>& kids, size_t from,
                                                 int axes) const {
  for (size_t i = from; i < kids.size() && i < rows_.size(); ++i) {
    const std::uint64_t v = VersionOf(*kids[i]);
    for (int axis = 0; axis < 2; ++axis) {
      if (axes & (1 << axis)) rows_[i].placed[axis] = v;
    }
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeWidths(RectTransform& self) {
  GatherKids();
  const size_t from = ArrangeAxis(self, kids_, 0);
  ArrangeWidthsFrom(kids_, from);
  NotePlaced(kids_, from, 1);
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self,
                                              const std::vector<RectTransform*>& kids) {
  // Widths first, down the tree: a child's preferred height (a wrapped
  // text) depends on its width.
  const size_t fromX = ArrangeAxis(self, kids, 0);
  ArrangeWidthsFrom(kids, fromX);
  const size_t fromY = ArrangeAxis(self, kids, 1);
  // A child skipped on one axis and placed on the other is still where the
  // first would put it.
  NotePlaced(kids, std::min(fromX, fromY), 3);
}

// ---- content size fitter ------------------------------------------------------

void ContentSizeFitter::Reflect(Reflector<ContentSizeFitter>& r) {
  r.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

bool ContentSizeFitter::SetLayoutSelf(RectTransform& self) {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) {
    return false;
  }
  const RectTransform::Parts& parts = self.parts();
  Vec2 want = self.size();
  Vec2 pref;
  bool found = false;
  std::uint64_t placement = 0;
  for (ILayoutGroupController* g : parts.groups) {
    if (!g->controllerActive()) continue;
    placement = g->CurrentPlacement(self);
    if (placement != 0 && placement == quietPlacement_ && fittedSize_ == self.size() &&
        fittedHorizontal_ == horizontalFit && fittedVertical_ == verticalFit) {
      return false;
    }
    if (verticalFit == FitMode::PreferredSize) {
      // The height depends on the widths below: settle them first.
      if (horizontalFit == FitMode::PreferredSize) want.x = g->PreferredSize(self).x;
      self.SetSize({want.x, self.size().y});
      g->ArrangeWidths(self);
    }
    pref = g->PreferredSize(self);
    found = true;
    break;
  }
  for (Graphic* gr : parts.graphics) {
    if (found) break;
    if (!gr->isActiveAndEnabled()) continue;
    pref = gr->PreferredSize();
    found = true;
  }
  quietPlacement_ = 0;
  if (!found) return false;
  if (horizontalFit == FitMode::PreferredSize) want.x = pref.x;
  if (verticalFit == FitMode::PreferredSize) want.y = pref.y;
  Vec2 before = self.sizeDelta();
  self.SetSize(want);
  const bool changed = self.sizeDelta() != before;
  if (!changed) {
    // A group whose children this fit moved places them again next, and
    // that placement has a new number: no skip before a quiet fit after it.
    quietPlacement_ = placement;
    fittedSize_ = self.size();
    fittedHorizontal_ = horizontalFit;
    fittedVertical_ = verticalFit;
  }
  return changed;
}

}  // namespace engine
