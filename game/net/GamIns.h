#pragma once
// Small helpers shared by every subsystem, and the game-scene component that
// knows the usable screen area in world units. Other features also run timed
// routines on GamIns::ins.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class GamIns : public engine::Component {
 public:
  static void Reflect(engine::Reflector<GamIns>& r);

  // Set when the component first runs.
  static inline engine::Ref<GamIns> ins;

  // World bounds of the usable screen area, taken from the main camera when
  // the component first runs: 1 unit inside the left, right and top edges,
  // 2 units above the bottom edge.
  float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
  float minX() const { return m_minX; }
  float minY() const { return m_minY; }
  float MaxX() const { return m_maxX; }
  float MaxY() const { return m_maxY; }

  // The text between the first two double quotes (or after a lone one);
  // text without a double quote comes back unchanged.
  static std::string CatDauNgoacKep(std::string_view s);
  // The same, then every "," replaced by "." when replacedauphay.
  static std::string CatDauNgoacKep(std::string_view s, bool replacedauphay);
  // s with every "," replaced by ".".
  static std::string ReplaceDauPhay(std::string_view s);
  // Text written by another player (display name, note, chat line) made
  // safe to join into rich text: every "<" is followed by a zero-width
  // space, so no tag of it is known to the rich-text parser and it shows as
  // written (the space is invisible). Text without "<" comes back unchanged.
  static std::string ThoatRichText(std::string_view s);

  // Short money text: below 1000 the plain number (999, 12.5, -40); from
  // 1000 on divided by 1000, 10^6, 10^9 or 10^12 with K, M, B or T, with
  // exactly two decimals when the quotient has a fraction (1.50K, 1000.00K
  // for 999 999) and as a whole number otherwise (2K, 3T). Not a number: "".
  static std::string FormatCash(double n);

  // Fits the image's rectangle into a square of side size, keeping its
  // aspect: the longer side becomes size (200 x 100 with 50 gives 50 x 25).
  // A null image or an empty rectangle is left alone.
  static void ResizeItem(engine::Image* image, float size);
  // Once anim has an animation controller (checked once a frame), gives the
  // image on anim's object its sprite's native size. The wait runs on
  // the game screen (GameScreen::RoutineHost) and ends quietly when the animator goes away first.
  static void SetNativeSizeAnimator(engine::Animator* anim);

  // Frame rate: the whole part of 1 / the frame's unscaled duration in
  // seconds; 0 for a duration that is not positive. Without an argument:
  // the last frame's.
  static float GetFPS();
  static float GetFPS(double unscaledDeltaTime);
  // Step delay by frame rate: 40 fps or more 0.01 s, 30-39 0.02 s, 20-29
  // 0.03 s, below 20 (a zero duration included) 0.05 s.
  static float getSecondsLoad();
  static float getSecondsLoad(double unscaledDeltaTime);

 protected:
  void Start() override;
};

}  // namespace game
