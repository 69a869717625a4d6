/*
 * Stateless helpers of the game scene: child lookup, time zone conversion, building stages and
 * countdown text. Each works from its arguments alone, so none needs a live controller.
 */
#include "game/shell/CrGame.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"

namespace game {

namespace {

// At least two digits after the sign, as the "00" pattern writes them.
std::string TwoDigits(long long value) { return engine::text::ToString(value, "00"); }

}  // namespace

engine::SceneObject* CrGame::FindObject(const engine::SceneObject* parnet,
                                        std::string_view namechild) {
  return parnet != nullptr ? parnet->FindChild(namechild) : nullptr;
}

engine::DateTime CrGame::ConvertToVietnamTime(const engine::DateTime& currentTime) {
  constexpr int kVietnamOffsetMinutes = 7 * 60;
  // The millisecond count is passed on unchanged; only the offset used to show it differs.
  return engine::DateTime::FromUnixMillis(currentTime.unixMillis, kVietnamOffsetMinutes);
}

int CrGame::GetAnimationCongTrinh(int levelCongtrinh) {
  // Each entry holds the last level of a stage, and the first one not below the level wins, so the
  // entries must stay in ascending order. Level 12 passes 3, 6 and 10 and stops at 13: stage 4.
  static constexpr struct {
    int last, stage;
  } kBands[] = {{3, 1}, {6, 2}, {10, 3}, {13, 4}, {16, 5}, {20, 6}, {23, 7}, {26, 8}, {30, 9}};
  if (levelCongtrinh < 0) return 1;
  for (const auto& band : kBands) {
    if (levelCongtrinh <= band.last) return band.stage;
  }
  return 1;
}

std::string CrGame::ParseTime(float secc) {
  // Far past any countdown the game shows; keeps the whole-number step
  // defined for any input.
  constexpr double kLimit = 1e15;
  // NaN and infinity count as zero and give "00:00".
  double floored = std::isfinite(secc) ? std::floor(static_cast<double>(secc)) : 0.0;
  if (floored > kLimit) floored = kLimit;
  if (floored < -kLimit) floored = -kLimit;
  long long s = static_cast<long long>(floored);
  long long m = 0;
  // Splits in two steps: 7325 s gives m = 122, s = 5, then h = 2, m = 2, written "02:02:05".
  if (s >= 60) {
    m = s / 60;
    s %= 60;
  }
  if (m >= 60) {
    const long long h = m / 60;
    m %= 60;
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
  }
  return TwoDigits(m) + ":" + TwoDigits(s);
}

}  // namespace game
