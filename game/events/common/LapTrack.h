#pragma once
// The laps (or openings) track of a draw panel: rows of a scroll view's
// content, row k with the bar "load" of the stretch up to milestone k, row
// k + 1 with the marker "imgqua" of milestone k and the last row also with
// "imgqua2", the marker of the last milestone; a marker's child 0 its
// number text.
//
//   events::FillLapTrack(rows, {1, 3, 6}, laps, danhansprite, {});

#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}

namespace game::events {

struct LapTrackOptions {
  // The first bar fills by laps / threshold[0] (false: it stays empty until reached).
  bool firstFromZero = true;
  // A reached marker also shows its threshold as its number.
  bool writeNumbers = false;
};

// The marker of milestone k of `count` on rows, or null.
engine::SceneObject* LapMarker(engine::SceneObject* rows, int k, int count);

// Walks the milestones from the first: a reached one gets the `reached`
// picture at native size on its marker and a full bar, and the walk stops at
// one equal to laps; the first milestone above laps gets its bar's share of
// the stretch and stops the walk. Bars after the stop keep their fill.
void FillLapTrack(engine::SceneObject* rows, const std::vector<int>& thresholds, int laps,
                  const engine::SpritePtr& reached, LapTrackOptions options);

}  // namespace game::events
