/*
 * Paints milestone progress on a scroll view's rows by walking the thresholds upward until laps
 * runs out. A milestone's bar and its marker sit on different rows, and LapMarker hides that
 * offset from the walk.
 */
#include "game/events/common/LapTrack.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/events/common/EventLayout.h"

namespace game::events {

using engine::SceneObject;

// With count 3, milestone 0 is marked by "imgqua" on row 1 and milestone 2, the last, by "imgqua2"
// on row 2.
SceneObject* LapMarker(SceneObject* rows, int k, int count) {
  if (rows == nullptr || k < 0) return nullptr;
  if (k + 1 < count) {
    SceneObject* next = ChildAt(rows, k + 1);
    return next != nullptr ? next->FindChild("imgqua") : nullptr;
  }
  SceneObject* row = ChildAt(rows, k);
  return row != nullptr ? row->FindChild("imgqua2") : nullptr;
}

void FillLapTrack(SceneObject* rows, const std::vector<int>& thresholds, int laps, const engine::SpritePtr& reached,
                  LapTrackOptions options) {
  if (rows == nullptr) return;
  const int count = static_cast<int>(thresholds.size());
  // Surplus thresholds or surplus rows are left alone.
  const int walk = std::min(count, rows->ChildCount());
  for (int k = 0; k < walk; ++k) {
    engine::Image* bar = ImageOf(rows->Child(k)->FindChild("load"));
    const int at = thresholds[static_cast<std::size_t>(k)];
    if (laps < at) {
      if (bar != nullptr) {
        const int from = k == 0 ? 0 : thresholds[static_cast<std::size_t>(k - 1)];
        const bool share = k > 0 || options.firstFromZero;
        // Thresholds out of order read as an empty stretch, never a negative one.
        const float part = share && at > from ? static_cast<float>(laps - from) / static_cast<float>(at - from) : 0;
        bar->fillAmount = std::clamp(part, 0.0f, 1.0f);
      }
      return;
    }
    SceneObject* marker = LapMarker(rows, k, count);
    if (engine::Image* badge = ImageOf(marker)) {
      badge->sprite = reached;
      badge->SetNativeSize();
    }
    if (options.writeNumbers) SetText(ChildAt(marker, 0), std::to_string(at));
    if (bar != nullptr) bar->fillAmount = 1;
    // Without this stop, 3 laps on 1, 3, 6 would go on and write 0 into the third bar instead of
    // leaving its fill.
    if (laps == at) return;
  }
}

}  // namespace game::events
