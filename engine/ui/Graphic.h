#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). It has a
// colour (alpha included), takes part in pointer raycasts when
// raycastTarget is set, and is drawn when enabled on an active object.
//
// A Mask on an object clips everything below it (not the object's own
// graphic) to its rectangle, for drawing and for raycasts alike.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Draw.h"
#include "engine/render/Material.h"
#include "engine/ui/FieldWatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// What a graphic needs to put itself on screen.
struct UiDrawContext {
  DrawList& list;
  Affine2 toScreen;  // the graphic's local space -> screen pixels (y up)
  float screenHeight = 0;
  Rect rect;               // the graphic's local rectangle
  Color tint{1, 1, 1, 1};  // state tint of a control (multiplied in)

  // Local point -> DrawList point (pixels from the top-left, y down).
  Vec2 ToDraw(Vec2 local) const {
    Vec2 s = toScreen.Apply(local);
    return {s.x, screenHeight - s.y};
  }
  // Uniform scale of local units on screen (for text sizes).
  float Scale() const;
};

class Graphic : public Component, public FieldWatch {
 public:
  static void Reflect(Reflector<Graphic>& r);

  Color color = Color::white();
  bool raycastTarget = true;
  // The material a script gave this graphic; null: the plain UI look. The
  // UI draw pass draws every graphic with the plain look and keeps the
  // material's properties for whoever reads them.
  MaterialPtr material;

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  Canvas* canvas() const;

  virtual void Populate(UiDrawContext& ctx) = 0;
  // `local` lies inside the rectangle (checked already); finer tests here.
  virtual bool HitTest(Vec2 local) const { return true; }

  // Tint a control's state adds (pressed, disabled); white when none.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }

  // Whether all Populate would draw for `rect` lies inside it (the layout
  // pass leaves a graphic out of the draw list when that rect is wholly
  // outside its mask's clip).
  virtual bool DrawsInsideRect(const Rect& rect) { return true; }

  // Preferred size for layout (content size fitters); 0 when none.
  virtual Vec2 PreferredSize() { return {}; }
  // Colour and raycast target are read where they are used.
  std::uint64_t FieldDigest() const override { return 0; }

  // Left out of the last layout's lists because `culledRect` lay wholly
  // outside its mask's clip (set by the layout pass).
  bool culled = false;
  Rect culledRect;

 protected:
  Color stateTint_ = Color::white();
};

// Clips the drawing and the raycasts of its object's children to its rect.
class Mask : public Component, public FieldWatch {
 public:
  static void Reflect(Reflector<Mask>& r);
  Watched<bool> showMaskGraphic{true};  // draw the object's own graphic
  std::uint64_t FieldDigest() const override { return showMaskGraphic ? 2 : 1; }
};

inline Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
