/*
 * Turns an image's rectangle, sprite and fill settings into triangles for the draw list. Populate
 * first fits the aspect ratio, then takes one of three paths: a bordered grid from SliceGrid, a
 * whole sprite quad, or a partial shape from FillGeometry. The geometry helpers work from their
 * arguments alone in local units with y up, and Populate converts their points to draw coordinates
 * last.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {

void Image::Reflect(Reflector<Image>& r) {
  r.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
}

namespace {

// Where a ray from `p` at `deg` degrees leaves the rect (p inside or on it).
Vec2 RayExit(const Rect& r, Vec2 p, float deg) {
  float rad = deg * Mathf::Deg2Rad;
  Vec2 d{std::cos(rad), std::sin(rad)};
  float t = std::numeric_limits<float>::infinity();
  // Each axis gives the distance to the side the ray is heading for, and the smaller one is the
  // side hit first. An axis the ray hardly moves along is skipped, as the division would blow up.
  // From the centre of a 100 by 50 rect at 45 degrees, x gives 70.7 and y 35.4, so the ray leaves
  // through the top at (75, 50).
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? r.x + r.w : r.x) - p.x) / d.x);
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? r.y + r.h : r.y) - p.y) / d.y);
  if (!std::isfinite(t) || t < 0) t = 0;
  return {p.x + d.x * t, p.y + d.y * t};
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

void Quad(const Rect& r, std::vector<Vec2>& pts, std::vector<int>& idx) {
  pts = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  idx = {0, 1, 2, 0, 2, 3};
}

}  // namespace

// Empty index output means there is nothing to draw. Types other than Filled get the whole rect,
// whatever the amount.
void Image::FillGeometry(const Rect& r, Type type, FillMethod method, int origin, float amount,
                         bool clockwise, std::vector<Vec2>& pts, std::vector<int>& idx) {
  pts.clear();
  idx.clear();
  if (type != Type::Filled) {
    Quad(r, pts, idx);
    return;
  }
  amount = Mathf::Clamp01(amount);
  if (amount <= 0 || r.w <= 0 || r.h <= 0) return;
  // Past this point the amount lies strictly between 0 and 1, so a radial sweep is always shorter
  // than its full range.
  if (amount >= 1) {
    Quad(r, pts, idx);
    return;
  }
  if (method == FillMethod::Horizontal) {
    // Origin 1 grows from the right edge, other values from the left. With width 200, amount 0.25
    // and origin 1, the strip is 50 wide and starts 150 in.
    float w = r.w * amount;
    Quad(Rect{origin == 1 ? r.x + r.w - w : r.x, r.y, w, r.h}, pts, idx);
    return;
  }
  if (method == FillMethod::Vertical) {
    float h = r.h * amount;
    Quad(Rect{r.x, origin == 1 ? r.y + r.h - h : r.y, r.w, h}, pts, idx);
    return;
  }

  // Radial: a sweep of `range` degrees around the pivot point, starting at
  // `start` and turning clockwise (decreasing angles) or counter-clockwise.
  float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h, cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  Vec2 pivot;
  float start, range;
  int o = std::clamp(origin, 0, 3);
  if (method == FillMethod::Radial90) {
    // Direction from each corner into the middle of the rect's quarter turn; the start lies half
    // the range to one side. For the lower-left corner turning clockwise, 45 + 45 starts at 90 and
    // sweeps down to 0.
    static constexpr float kInward[4] = {45, -45, -135, 135};
    const Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    pivot = corners[o];
    range = 90;
    start = kInward[o] + (clockwise ? 45.0f : -45.0f);
  } else if (method == FillMethod::Radial180) {
    static constexpr float kInward[4] = {90, 0, -90, 180};
    const Vec2 mids[4] = {{cx, y0}, {x0, cy}, {cx, y1}, {x1, cy}};
    pivot = mids[o];
    range = 180;
    start = kInward[o] + (clockwise ? 90.0f : -90.0f);
  } else {
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    pivot = {cx, cy};
    range = 360;
    start = kStart[o];
  }
  float sweep = range * amount;
  float dir = clockwise ? -1.0f : 1.0f;

  // A point on the outline, with `rel` the degrees turned from the start in the fill's own
  // direction.
  struct Boundary {
    float rel;
    Vec2 p;
  };
  std::vector<Boundary> b;
  b.push_back({0, RayExit(r, pivot, start)});
  const Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  for (const Vec2& c : corners) {
    Vec2 d = c - pivot;
    if (d.sqrMagnitude() < 1e-10f) continue;
    // Rect corners inside the sweep must join the outline, or the fan would cut them off. In a
    // square with start 90, clockwise and amount 0.5, the right-hand corners come out at 45 and
    // 135 and are kept, while the left-hand ones at 225 and 315 exceed the sweep of 180. The
    // tolerance drops corners that coincide with an end ray.
    float rel = Wrap360((Mathf::Atan2(d.y, d.x) - start) * dir);
    if (rel > 1e-4f && rel < sweep - 1e-4f) b.push_back({rel, c});
  }
  b.push_back({sweep, RayExit(r, pivot, start + dir * sweep)});
  // Corners were added in a fixed order, but the fan below joins neighbours and so needs them by
  // angle.
  std::sort(b.begin(), b.end(), [](const Boundary& a, const Boundary& c) { return a.rel < c.rel; });

  pts.push_back(pivot);
  for (const Boundary& e : b) pts.push_back(e.p);
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
}

Image::Slices Image::SliceGrid(const Rect& r, Vec2 px, Sprite::Border b, float unitsPerPixel) {
  // One axis: the two fixed edges in rect units, shrunk alike to fit.
  auto axis = [](float start, float length, float pixels, float lo, float hi, float scale,
                 float out[4], float frac[4]) {
    float a = lo * scale, z = hi * scale;
    if (a + z > length && a + z > 0) {
      // Two edges of 30 in a length of 40 are scaled by 40/60 to 20 each, leaving the middle no
      // width.
      float k = std::max(length, 0.0f) / (a + z);
      a *= k;
      z *= k;
    }
    out[0] = start;
    out[1] = start + a;
    out[2] = start + length - z;
    out[3] = start + length;
    if (out[2] < out[1]) out[2] = out[1];  // a rect of negative size
    frac[0] = 0;
    // Texture fractions use the unshrunk border, so a squeezed edge still shows all of its border
    // pixels.
    frac[1] = pixels > 0 ? lo / pixels : 0;
    frac[2] = pixels > 0 ? 1 - hi / pixels : 1;
    frac[3] = 1;
  };
  Slices s{};
  axis(r.x, r.w, px.x, b.left, b.right, unitsPerPixel, s.x, s.u);
  axis(r.y, r.h, px.y, b.bottom, b.top, unitsPerPixel, s.y, s.v);
  return s;
}

// Shrinks one side only and shares the spare room out by the pivot: a 200 by 100 rect at aspect 1
// and pivot 0.5 becomes 100 wide, moved 50 to the right. Sizes or aspects that are not positive
// return the rect unchanged.
Rect Image::FitAspect(const Rect& r, Vec2 pivot, float aspect) {
  if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
  Rect out = r;
  if (r.w / r.h > aspect) {
    out.w = r.h * aspect;
    out.x = r.x + (r.w - out.w) * pivot.x;
  } else {
    out.h = r.w / aspect;
    out.y = r.y + (r.h - out.h) * pivot.y;
  }
  return out;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
  // A sprite of 200 pixels at 50 pixels per unit becomes 400 wide. PreferredSize uses the same
  // formula and must stay in step.
  Vec2 size = sprite->size() * (100.0f / ppu);
  if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
}

std::uint64_t Image::FieldDigest() const {
  // The sprite gives the preferred size; the rest is read when drawn.
  return Digest{}.Add(sprite.get()).h;
}

Vec2 Image::PreferredSize() {
  if (!sprite) return {};
  float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
  return sprite->size() * (100.0f / ppu);
}

void Image::Populate(UiDrawContext& ctx) {
  Rect r = ctx.rect;
  if (preserveAspect && sprite && sprite->size().y > 0) {
    RectTransform* rt = rectTransform();
    r = FitAspect(r, rt ? rt->pivot() : Vec2{0.5f, 0.5f}, sprite->size().x / sprite->size().y);
  }
  Color c = Multiply(color, ctx.tint);
  if (c.a <= 0) return;
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (sprite) sprite->UVs(uv);
  // uv[0] is the top-left corner, uv[2] the bottom-right.
  auto texel = [&](float fx, float fy) {
    // fy counts up from the bottom while uv[0] is the top, hence the start from uv[2].y.
    return Vec2{uv[0].x + (uv[2].x - uv[0].x) * fx, uv[2].y + (uv[0].y - uv[2].y) * fy};
  };
  if (type == Type::Simple && !preserveAspect && sprite && sprite->border().any()) {
    float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
    Slices g = SliceGrid(r, sprite->size(), sprite->border(), 100.0f / ppu);
    std::vector<Vertex> verts;
    std::vector<int> idx;
    verts.reserve(16);
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        // Rows run from the bottom up, four vertices each, so vertex (i, j) has index j * 4 + i,
        // which the cell loop relies on.
        verts.push_back(Vertex{ctx.ToDraw({g.x[i], g.y[j]}), c, texel(g.u[i], g.v[j])});
      }
    }
    idx.reserve(54);
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (g.x[i + 1] <= g.x[i] || g.y[j + 1] <= g.y[j]) continue;  // a cell of no size
        // Lower-left, lower-right, upper-left and upper-right of the cell; the centre cell uses 5,
        // 6, 9 and 10.
        int a = j * 4 + i, b = a + 1, d = a + 4, e = d + 1;
        idx.insert(idx.end(), {a, d, e, a, e, b});
      }
    }
    if (!idx.empty()) ctx.list.Triangles(sprite->texture(), std::move(verts), std::move(idx));
    return;
  }
  bool whole = type == Type::Simple || Mathf::Clamp01(fillAmount) >= 1;
  if (whole) {
    // Corners go clockwise on screen from the top-left, the same order as the sprite's UVs.
    Vec2 corners[4] = {ctx.ToDraw({r.x, r.y + r.h}), ctx.ToDraw({r.x + r.w, r.y + r.h}),
                       ctx.ToDraw({r.x + r.w, r.y}), ctx.ToDraw({r.x, r.y})};
    DrawSpriteQuad(ctx.list, sprite.get(), corners, c);
    return;
  }
  std::vector<Vec2> pts;
  std::vector<int> idx;
  FillGeometry(r, type, fillMethod, fillOrigin, fillAmount, fillClockwise, pts, idx);
  if (idx.empty()) return;
  std::vector<Vertex> verts;
  verts.reserve(pts.size());
  for (const Vec2& p : pts) {
    // Fractions are taken of the full rect, not of the filled part, so a partial fill uncovers the
    // sprite instead of squeezing it.
    float fx = r.w > 0 ? (p.x - r.x) / r.w : 0, fy = r.h > 0 ? (p.y - r.y) / r.h : 0;
    verts.push_back(Vertex{ctx.ToDraw(p), c, texel(fx, fy)});
  }
  ctx.list.Triangles(sprite ? sprite->texture() : nullptr, std::move(verts), std::move(idx));
}

}  // namespace engine
