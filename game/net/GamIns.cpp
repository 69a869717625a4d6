/*
 * Offers stateless text, image and frame-rate helpers, plus one scene component that measures the
 * playable area. When the component starts it publishes itself through ins and derives its four
 * bounds from the main camera once, so a later camera move or resize does not change them. The
 * overloads without an argument feed the last frame's unscaled time into the overloads that do the
 * arithmetic.
 */
#include "game/net/GamIns.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/net/GameScreen.h"
#include "game/net/Quotes.h"
#include "game/net/debug.h"

namespace game {

void GamIns::Reflect(engine::Reflector<GamIns>& r) {
  r.Field("m_minX", &GamIns::m_minX)
      .Field("m_minY", &GamIns::m_minY)
      .Field("m_maxX", &GamIns::m_maxX)
      .Field("m_maxY", &GamIns::m_maxY);
}

void GamIns::Start() {
  ins = this;
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    debug::LogWarning("GamIns: no main camera; screen bounds stay at 0");
    return;
  }
  // Three corners are enough: the bottom pair gives both x limits and the left pair both y limits.
  // With corners at x -9 and 9, y -5 and 5, the bounds become -8 to 8 and -3 to 4.
  const engine::Vec3 bottomLeft = camera->ViewportToWorldPoint({0, 0, 0});
  const engine::Vec3 bottomRight = camera->ViewportToWorldPoint({1, 0, 0});
  const engine::Vec3 topLeft = camera->ViewportToWorldPoint({0, 1, 0});
  m_minX = bottomLeft.x + 1;
  m_maxX = bottomRight.x - 1;
  m_minY = bottomLeft.y + 2;
  m_maxY = topLeft.y - 1;
}

void GamIns::ResizeItem(engine::Image* image, float size) {
  engine::RectTransform* rect = image != nullptr ? image->rectTransform() : nullptr;
  if (rect == nullptr) return;
  const engine::Vec2 current = rect->size();
  // Written as negated comparisons so that a NaN side is turned away along with zero and negative
  // ones, before the divisions below.
  if (!(current.x > 0) || !(current.y > 0)) return;
  // The smaller factor keeps both sides within size, and it may also enlarge: 40 x 80 with size
  // 100 gives min(2.5, 1.25) = 1.25, hence 50 x 100.
  const float k = std::min(size / current.x, size / current.y);
  rect->SetSize({current.x * k, current.y * k});
}

namespace {

engine::Routine NativeSizeOnceControlled(engine::Ref<engine::Animator> anim) {
  while (anim && !anim->hasController()) co_await engine::NextFrame();
  // The loop ends either way, with a controller or with the animator gone, so the Ref has to be
  // tested again before it is used.
  if (!anim) co_return;
  if (engine::Image* image = anim->GetComponent<engine::Image>()) image->SetNativeSize();
}

}  // namespace

void GamIns::SetNativeSizeAnimator(engine::Animator* anim) {
  if (anim == nullptr) return;
  GameScreen* screen = game::GameScreen::Current();
  if (!screen) {
    debug::LogWarning("GamIns: no game screen controller to size an animated image on");
    return;
  }
  screen->RoutineHost().StartRoutine(NativeSizeOnceControlled(anim));
}

float GamIns::GetFPS() {
  return GetFPS(engine::Time::unscaledDeltaTime());
}

float GamIns::getSecondsLoad() {
  return getSecondsLoad(engine::Time::unscaledDeltaTime());
}

std::string GamIns::CatDauNgoacKep(std::string_view s) {
  return QuotedPiece(s);
}

std::string GamIns::CatDauNgoacKep(std::string_view s, bool replacedauphay) {
  // The piece is cut out first, so commas outside the quotes play no part: "1,5" in quotes
  // followed by ,x gives 1.5.
  std::string piece = QuotedPiece(s);
  return replacedauphay ? CommasToPoints(piece) : piece;
}

std::string GamIns::ReplaceDauPhay(std::string_view s) {
  return CommasToPoints(s);
}

std::string GamIns::ThoatRichText(std::string_view s) {
  constexpr std::string_view kZeroWidthSpace = "\u200B";
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    out += c;
    if (c == '<') out += kZeroWidthSpace;
  }
  return out;
}

float GamIns::GetFPS(double unscaledDeltaTime) {
  if (!(unscaledDeltaTime > 0)) return 0;
  // A frame time held as a float is not exact (1/30 s reads 29.99999...);
  // a thousandth of a frame of slack keeps whole rates whole.
  const double fps = std::floor(1.0 / unscaledDeltaTime + 1e-3);
  constexpr double kMax = 1e6;
  // The cap also catches an infinite quotient from a tiny duration.
  return static_cast<float>(fps < kMax ? fps : kMax);
}

float GamIns::getSecondsLoad(double unscaledDeltaTime) {
  const float fps = GetFPS(unscaledDeltaTime);
  if (fps >= 40) return 0.01f;
  if (fps >= 30) return 0.02f;
  if (fps >= 20) return 0.03f;
  return 0.05f;
}

}  // namespace game
