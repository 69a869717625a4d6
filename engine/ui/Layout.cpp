#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void GridLayoutGroup::Reflect(Reflector<GridLayoutGroup>& r) {
  r.Field("paddingLeft", &GridLayoutGroup::paddingLeft)
      .Field("paddingRight", &GridLayoutGroup::paddingRight)
      .Field("paddingTop", &GridLayoutGroup::paddingTop)
      .Field("paddingBottom", &GridLayoutGroup::paddingBottom)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("childAlignment", &GridLayoutGroup::childAlignment)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {

std::vector<RectTransform*> LayoutChildren(const SceneObject* o) {
  std::vector<RectTransform*> out;
  for (int i = 0; i < o->ChildCount(); ++i) {
    SceneObject* c = o->Child(i);
    if (!c->activeSelf()) continue;
    if (RectTransform* rt = RectTransform::Of(c)) out.push_back(rt);
  }
  return out;
}

int CellsThatFit(float space, float cell, float gap) {
  if (cell + gap <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

void GridLayoutGroup::Grid(int n, Vec2 size, int& columns, int& rows) const {
  columns = rows = 0;
  if (n <= 0) return;
  int count = std::max(1, constraintCount);
  int cx, cy;
  if (constraint == Constraint::FixedColumnCount) {
    cx = count;
    cy = (n + count - 1) / count;
  } else if (constraint == Constraint::FixedRowCount) {
    cy = count;
    cx = (n + count - 1) / count;
  } else {
    cx = CellsThatFit(size.x - static_cast<float>(paddingLeft + paddingRight), cellSize.x,
                      spacing.x);
    cy = CellsThatFit(size.y - static_cast<float>(paddingTop + paddingBottom), cellSize.y,
                      spacing.y);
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
  int n = static_cast<int>(LayoutChildren(self.sceneObject()).size());
  int columns = 0, rows = 0;
  if (n > 0) {
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
      columns = std::min(count, n);
      rows = (n + count - 1) / count;
    } else if (constraint == Constraint::FixedRowCount) {
      rows = std::min(count, n);
      columns = (n + count - 1) / count;
    } else {
      columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      int fit = CellsThatFit(self.size().x - static_cast<float>(paddingLeft + paddingRight),
                             cellSize.x, spacing.x);
      rows = (n + fit - 1) / fit;
    }
  }
  auto span = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
  return {span(columns, cellSize.x, spacing.x) + static_cast<float>(paddingLeft + paddingRight),
          span(rows, cellSize.y, spacing.y) + static_cast<float>(paddingTop + paddingBottom)};
}

void GridLayoutGroup::SetLayoutChildren(RectTransform& self) {
  std::vector<RectTransform*> kids = LayoutChildren(self.sceneObject());
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  Vec2 size = self.size();
  int columns = 0, rows = 0;
  Grid(n, size, columns, rows);

  bool alongX = startAxis == Axis::Horizontal;  // cells fill a row first

  float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float innerW = size.x - static_cast<float>(paddingLeft + paddingRight);
  float innerH = size.y - static_cast<float>(paddingTop + paddingBottom);
  int a = static_cast<int>(childAlignment);
  float ax = static_cast<float>(a % 3) * 0.5f;  // 0 left .. 1 right
  float ay = static_cast<float>(a / 3) * 0.5f;  // 0 top .. 1 bottom
  // Offsets from the rect's upper-left corner (x right, y down).
  float left = static_cast<float>(paddingLeft) + (innerW - blockW) * ax;
  float top = static_cast<float>(paddingTop) + (innerH - blockH) * ay;

  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = alongX ? i % columns : i / rows;
    int row = alongX ? i / columns : i % rows;
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    float x = left + col * (cellSize.x + spacing.x);
    float y = top + row * (cellSize.y + spacing.y);
    RectTransform* rt = kids[static_cast<size_t>(i)];
    if (rt->anchorMin() != Vec2{0, 1} || rt->anchorMax() != Vec2{0, 1})
      rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta(cellSize);
    Vec2 p = rt->pivot();
    rt->SetAnchoredPosition({x + cellSize.x * p.x, -(y + cellSize.y * (1 - p.y))});
  }
}

void ContentSizeFitter::Reflect(Reflector<ContentSizeFitter>& r) {
  r.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayoutSelf(RectTransform& self) {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  SceneObject* o = self.sceneObject();
  Vec2 want = self.size();
  Vec2 pref;
  bool found = false;
  for (int i = 0; i < o->ComponentCount() && !found; ++i) {
    Component* c = o->ComponentAt(i);
    if (!c->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<ILayoutGroupController*>(c)) {
      pref = g->PreferredSize(self);
      found = true;
    }
  }
  for (int i = 0; i < o->ComponentCount() && !found; ++i) {
    Component* c = o->ComponentAt(i);
    if (auto* gr = dynamic_cast<Graphic*>(c); gr && gr->isActiveAndEnabled()) {
      pref = gr->PreferredSize();
      found = true;
    }
  }
  if (!found) return;
  if (horizontalFit == FitMode::PreferredSize) want.x = pref.x;
  if (verticalFit == FitMode::PreferredSize) want.y = pref.y;
  self.SetSize(want);
}

}  // namespace engine
