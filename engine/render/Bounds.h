/*
 * Keeps a box as centre and half size and derives its corners when asked, so growing it means
 * going to corners and back.
 */
#pragma once
// Bounds: an axis-aligned box given by its centre and half extents.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size

  Bounds() = default;
  Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}

  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  // Points on any face count as inside, including the high ones.
  bool Contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  void SetMinMax(Vec3 lo, Vec3 hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  // On one axis, -1..1 grown to 3 becomes -1..3: centre 1, extent 2.
  void Encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
};

}  // namespace engine
