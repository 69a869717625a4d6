#pragma once
// RectTransform: the rectangle of a UI object, laid out inside its parent's
// rectangle. It works with the object's own transform: the position lives in
// the SceneObject (local position), and the anchored position is the same
// place measured from the anchor reference point in the parent's rectangle.
//
//   anchorMin/anchorMax  0..1 corners of the anchor box in the parent's rect
//   pivot                0..1 point of this rect that the position places
//   anchoredPosition     pivot's offset from the anchor reference point
//   sizeDelta            size minus the anchor box's size (the size itself
//                        when both anchors are equal)
//   offsetMin/offsetMax  lower-left / upper-right corner offsets from the
//                        anchor box's corners
//   rect()               local rectangle around the pivot (x, y: lower-left
//                        corner; y up), in canvas units
//
// Which wins when both changed: moving the object through its transform
// (SetPosition, SetLocalPosition, SetParent keeping the world position, an
// Instantiate at a position) keeps that place and updates the anchored
// position; otherwise the anchored position is kept, so a rectangle follows
// its anchors when the parent is resized or re-parented keeping local values
// (and when a template copy lands under a different parent).
//
// A setter given the value the rect already has (and agrees with) writes
// nothing and reports no change, so code that sets the same place every
// frame leaves the UI's lists alone.
//
// Screen points are pixels from the screen's lower-left corner (engine/input).
//   rt->ScreenPointToLocalPoint(screen, local)   through the object's canvas
//   rt->ContainsScreenPoint(screen)
//   rt->GetWorldCorners(c)   lower-left, upper-left, upper-right, lower-right
//   rt->ScreenRect()         axis-aligned screen bounds of the rect (pixels, y up)

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Draw.h"

namespace engine {

class Canvas;
class Graphic;
class ILayoutGroupController;
class ILayoutSelfController;
class LayoutElement;
class Mask;
class SceneObject;
class Selectable;
class TypeInfo;

// Min, preferred and flexible size of a layout element on one axis
// (engine/ui/Layout.h).
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
  bool operator==(const LayoutSizes&) const = default;
};

// A 2D affine map: p' = a * p.x + b * p.y + t.
struct Affine2 {
  Vec2 a{1, 0}, b{0, 1}, t{0, 0};

  Vec2 Apply(Vec2 p) const { return {a.x * p.x + b.x * p.y + t.x, a.y * p.x + b.y * p.y + t.y}; }
  Vec2 ApplyVector(Vec2 v) const { return {a.x * v.x + b.x * v.y, a.y * v.x + b.y * v.y}; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {ApplyVector(o.a), ApplyVector(o.b), Apply(o.t)};
  }
  float Determinant() const { return a.x * b.y - b.x * a.y; }
  // False (and identity) when the map is degenerate.
  bool Inverse(Affine2& out) const;
  // Axis-aligned bounds of the rectangle r after this map.
  Rect Bounds(const Rect& r) const;
  // Local transform of a scene object: position, rotation, scale (x/y part).
  static Affine2 FromLocal(const SceneObject& o);
  static Affine2 FromWorld(const SceneObject& o);
};

class RectTransform : public Component {
 public:
  static void Reflect(Reflector<RectTransform>& r);

  // The RectTransform of `o`, or null.
  static RectTransform* Of(const SceneObject* o);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition();
  Vec2 offsetMin();
  Vec2 offsetMax();

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Changes sizeDelta so that the rect gets this size with the current anchors.
  void SetSize(Vec2 size);

  // Size of the rect (canvas units).
  Vec2 size() const;
  Rect rect() const;

  void GetLocalCorners(Vec3 out[4]) const;
  void GetWorldCorners(Vec3 out[4]) const;

  // The root canvas above (or on) this object, or null.
  Canvas* canvas() const;
  // This object's local space to screen pixels (lower-left origin); false
  // when it is under no canvas.
  bool LocalToScreen(Affine2& out) const;
  bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  Rect ScreenRect() const;

  // Brings the anchored position and the transform into agreement (see the
  // header comment). The layout pass does this every frame; every accessor
  // here does it for its own object.
  void Sync();

  // ---- used by the layout pass
  void SyncIn(Vec2 parentSize, Vec2 parentPivot, bool hasParentRect);
  Vec2 SizeIn(Vec2 parentSize, bool hasParentRect) const;
  // False when SyncIn with these values would change nothing: the rect was
  // agreed with the same parent rectangle, the transform was not moved, and
  // nothing of the rect changed since.
  bool NeedsSync(Vec2 parentSize, Vec2 parentPivot, bool hasParentRect) const;
  // Something of the rect changed (a setter ran, the transform moved, the
  // object changed parents) since ClearLayoutChanged.
  bool layoutChanged() const;
  void ClearLayoutChanged() { changed_ = false; }

  // The object's components the layout pass and the layout groups use, by
  // kind (all of them, enabled or not); refreshed when the object's
  // components change.
  struct Parts {
    std::vector<Graphic*> graphics;
    std::vector<Selectable*> selectables;
    std::vector<Mask*> masks;
    std::vector<ILayoutSelfController*> fitters;
    std::vector<ILayoutGroupController*> groups;
    std::vector<LayoutElement*> elements;
  };
  const Parts& parts() const;

 protected:
  void Awake() override;

 private:
  // Parent rectangle data: size and pivot, or none.
  bool ParentInfo(Vec2& size, Vec2& pivot) const;
  Vec2 PivotRef(Vec2 parentSize, Vec2 parentPivot, bool hasParent) const;
  // Writes the local position from the anchored position.
  void Place(Vec2 parentSize, Vec2 parentPivot, bool hasParent);
  void ChangedShape();  // re-places this object and its children
  // The last agreement still holds: same parent rectangle, transform not
  // moved since. A setter given the value it already has then changes
  // nothing (and reports no change).
  bool Settled() const;
  void MarkChanged();   // a setter changed the rect

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchored_{0, 0};
  // The local x/y the last agreement wrote or saw; a different value means
  // the transform was moved since.
  Vec2 syncedLocal_{0, 0};
  bool synced_ = false;
  bool anchoredSet_ = false;  // the anchored position was given (data or code)

  // What the last agreement was made with (see NeedsSync).
  void NoteSync(Vec2 parentSize, Vec2 parentPivot, bool hasParent);
  const SceneObject* syncParent_ = nullptr;
  Vec2 syncParentSize_, syncParentPivot_;
  bool syncHasParent_ = false;
  bool changed_ = true;

  // Kept by the UI system's walk: where this object's draw items and clips
  // lay in its canvas's lists after the walk that last placed it (offsets
  // from its parent's), and what that walk gave it. While its subtree and
  // those inputs hold, the next walk copies that run instead of walking it.
  friend class UiSystem;
  struct WalkRecord {
    std::uint64_t stamp = 0;        // this object's last walk (0: none)
    std::uint64_t parentStamp = 0;  // the parent's walk that placed it
    std::uint64_t placedStamp = 0;  // this object's stamp at that placing
    std::uint64_t version = 0;      // its subtreeVersion then
    bool settled = false;           // that walk changed nothing under it
    bool hasClip = false;
    Affine2 parentToScreen;
    Vec2 size;  // its own rect's, once placed in its parent's
    Rect clipRect;
    std::uint32_t itemOffset = 0, items = 0, clipOffset = 0, clips = 0, objects = 0;
  };
  WalkRecord walk_;

  // Kept by GetLayoutSizes: the layout sizes read while the object's
  // subtreeVersion and size were these.
  friend LayoutSizes GetLayoutSizes(RectTransform& rt, int axis);
  struct SizesMemo {
    bool held = false;
    bool read[2] = {false, false};
    std::uint64_t version = 0;
    Vec2 size;
    LayoutSizes sizes[2];
  };
  SizesMemo sizesMemo_;

  // Built for the object's components as of partsVersion_.
  mutable Parts parts_;
  mutable std::uint64_t partsVersion_ = 0;
  mutable bool partsBuilt_ = false;
};

// A new active object under `parent` with a RectTransform.
SceneObject* CreateUiObject(std::string name, SceneObject* parent);

// Moves the UI object `o` (a pop-up placed next to something) by as little
// as needed so that the screen bounds of its rect and of its children's
// rects lie inside the screen (as far as they fit). False when it is under
// no canvas.
bool KeepInsideScreen(SceneObject& o);

// Re-parents `o` (as SetParent(parent, true)) so that it stays where it is
// drawn on the screen, at its size: when it moves between canvases whose
// world units differ (a camera canvas's world units, an overlay's pixels),
// its world position and scale are converted from the old canvas's units to
// the new one's. A world-space canvas of its own keeps its world place.
void SetParentKeepingScreenPlace(SceneObject& o, SceneObject* parent);
// Moves `o` to where `where` is drawn on the screen (its position, converted
// between their canvases' world units as above).
void MoveToScreenPlaceOf(SceneObject& o, const SceneObject& where);
// The position at which `where` is drawn, in the world units `o` is placed
// in (its canvas's, or the main camera's world for an object under no
// canvas): something flying from `o`'s place to `where` across canvases.
// `where`'s own position when either has no such units.
Vec3 ScreenPlaceIn(const SceneObject& o, const SceneObject& where);
// How many of those units of `o` one world unit of the main camera spans
// on the screen (an overlay canvas's pixels per world unit; 1 in the world
// or without a camera): a speed given in world units, in `o`'s units.
float UnitsPerWorldUnit(const SceneObject& o);

}  // namespace engine
