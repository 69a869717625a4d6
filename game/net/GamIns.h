#pragma once
// Small helpers shared by every subsystem. This header holds the static
// functions that need no scene; the component's screen bounds and the
// picture sizing helpers come with the presentation layer.

#include <string>
#include <string_view>

namespace game {

class GamIns {
 public:
  // The text between the first two double quotes (or after a lone one);
  // text without a double quote comes back unchanged.
  static std::string CatDauNgoacKep(std::string_view s);
  // The same, then every "," replaced by "." when replacedauphay.
  static std::string CatDauNgoacKep(std::string_view s, bool replacedauphay);
  // s with every "," replaced by ".".
  static std::string ReplaceDauPhay(std::string_view s);

  // Frame rate: the whole part of 1 / the frame's unscaled duration in
  // seconds; 0 for a duration that is not positive.
  static float GetFPS(double unscaledDeltaTime);
  // Step delay by frame rate: 40 fps or more 0.01 s, 30-39 0.02 s, 20-29
  // 0.03 s, below 20 (a zero duration included) 0.05 s.
  static float getSecondsLoad(double unscaledDeltaTime);
};

}  // namespace game
