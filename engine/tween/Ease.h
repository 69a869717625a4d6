#pragma once
// Easing curves: progress 0..1 in, eased progress out. Every curve gives 0 at
// 0 and 1 at 1; Back and Elastic overshoot in between.

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// `t` is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace engine
