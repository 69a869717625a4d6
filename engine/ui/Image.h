#pragma once
// Image: a sprite (or a plain rectangle without one) in its RectTransform's
// rectangle, tinted by its colour (alpha included).
//
//   img->sprite = Sprites::Load("GameData/Sprite/Vang");
//   img->SetNativeSize();                 // the rect takes the sprite's pixel size
//   img->type = Image::Type::Filled;       // progress bars, cooldowns, rings
//   img->fillMethod = Image::FillMethod::Radial360;
//   img->fillOrigin = 2;                   // see below
//   img->fillAmount = 0.25f;               // 0..1 (clamped when drawn)
//   img->fillClockwise = true;
//
// fillOrigin by method:
//   Horizontal  0 Left, 1 Right          Vertical   0 Bottom, 1 Top
//   Radial90    0 BottomLeft, 1 TopLeft, 2 TopRight, 3 BottomRight (the pivot corner)
//   Radial180   0 Bottom, 1 Left, 2 Top, 3 Right (the pivot edge's middle)
//   Radial360   0 Bottom, 1 Right, 2 Top, 3 Left (where the sweep starts)
// Radial fills are drawn as a triangle fan around the pivot point.
// preserveAspect fits the sprite's aspect inside the rect around the pivot.
//
// Nine-slice: a Simple image whose sprite carries a border (its sprite data's
// "border") keeps the four corners at their size, stretches the edges along
// one axis and the middle along both. The border is in sprite pixels, drawn
// at the same scale as SetNativeSize (100 pixels per unit: 1 rect unit per
// pixel). A rect narrower (or lower) than its two borders shrinks both alike,
// so the corners meet and the middle has no width. preserveAspect and Filled
// images draw the sprite whole, as without a border.

#include <vector>

#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Filled = 3 };
  enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };

  static void Reflect(Reflector<Image>& r);

  Watched<SpritePtr> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Sizes the rect to the sprite's pixels (100 pixels per unit give 1 canvas
  // unit per pixel); stretched anchors are collapsed first. No sprite: nothing.
  void SetNativeSize();

  Vec2 PreferredSize() override;
  std::uint64_t FieldDigest() const override;
  void Populate(UiDrawContext& ctx) override;

  // The part of `rect` the image covers: triangles over `points` (local
  // coordinates) given by `indices`. Empty for a fill amount of 0.
  static void FillGeometry(const Rect& rect, Type type, FillMethod method, int origin, float amount,
                           bool clockwise, std::vector<Vec2>& points, std::vector<int>& indices);
  // The nine-slice grid of `rect` for `sprite`: the four x and y lines in
  // local coordinates (left to right, bottom to top) and where each falls in
  // the sprite's rect (0..1 from its left and from its bottom).
  struct Slices {
    float x[4], y[4];
    float u[4], v[4];
  };
  static Slices SliceGrid(const Rect& rect, Vec2 spritePixels, Sprite::Border border,
                          float unitsPerPixel);
  // The rect shrunk to `aspect` (width / height) around the pivot.
  static Rect FitAspect(const Rect& rect, Vec2 pivot, float aspect);
};

}  // namespace engine
