/*
 * Keeps each UI rectangle and its object's local position in agreement, and converts places
 * between local, world and screen space. A rectangle is stored as anchors, pivot, size delta and
 * anchored position; `Place` writes the local position from these, while `SyncIn` also works the
 * other way when the object was moved from outside. Both record the parent state they used, which
 * `NeedsSync`, `Settled` and `layoutChanged` compare with the present. Shape setters follow one
 * order: mark the change, sync, write the field, then `ChangedShape` to carry it to the children.
 * The free functions at the end use screen pixels as the common space between canvases.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

namespace engine {

// ---- Affine2 ----------------------------------------------------------------

bool Affine2::Inverse(Affine2& out) const {
  float det = Determinant();
  // A scale of zero on either axis flattens the plane and has no inverse; `out` is then reset to a
  // default Affine2, so callers have to look at the result.
  if (std::fabs(det) < 1e-12f) {
    out = Affine2{};
    return false;
  }
  float inv = 1.0f / det;
  out.a = {b.y * inv, -a.y * inv};
  out.b = {-b.x * inv, a.x * inv};
  // The translation is undone after the inverted axes. With a = (2, 0), b = (0, 4), t = (10, 20)
  // the axes become (0.5, 0) and (0, 0.25) and t becomes (-5, -5), so (10, 20) maps back to (0,
  // 0).
  out.t = {-(out.a.x * t.x + out.b.x * t.y), -(out.a.y * t.x + out.b.y * t.y)};
  return true;
}

// Flattens the local transform onto the xy plane: the rotated, scaled x and y axes lose their z
// part. A turn of 60 degrees about y therefore halves the x axis, as cos 60 is 0.5. The z position
// and z scale have no effect.
Affine2 Affine2::FromLocal(const SceneObject& o) {
  Quat q = o.localRotation();
  Vec3 s = o.localScale();
  Vec3 p = o.localPosition();
  Affine2 m;
  m.a = (q * Vec3(s.x, 0, 0)).xy();
  m.b = (q * Vec3(0, s.y, 0)).xy();
  m.t = {p.x, p.y};
  return m;
}

Affine2 Affine2::FromWorld(const SceneObject& o) {
  Affine2 m = FromLocal(o);
  // Each parent multiplies from the left, so a point goes through the object's own transform first
  // and the outermost one last. Nothing is kept: every call walks up to the root.
  for (const SceneObject* p = o.parent(); p; p = p->parent()) m = FromLocal(*p) * m;
  return m;
}

// ---- reflection -------------------------------------------------------------

namespace {

template <class Get, class Set, class Copy>
FieldInfo Vec2Property(std::string name, Get get, Set set, Copy copy) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = FieldKind::Vec2;
  f.get = [get](const Object& o) -> Value {
    // The const is cast away because reading `anchoredPosition` syncs, which may write to the
    // rectangle and its object.
    return get(const_cast<RectTransform&>(static_cast<const RectTransform&>(o)));
  };
  f.set = [set](Object& o, const Value& v) -> std::string {
    Vec2 value;
    std::string err = FieldTraits<Vec2>::Set(value, v);
    // The setter runs only for a value that converted; otherwise the rectangle stays as it was and
    // the error text goes back to the caller.
    if (err.empty()) set(static_cast<RectTransform&>(o), value);
    return err;
  };
  f.copy = [copy](const Object& src, Object& dst, const RefRemap&) {
    copy(const_cast<RectTransform&>(static_cast<const RectTransform&>(src)),
         static_cast<RectTransform&>(dst));
  };
  return f;
}

}  // namespace

// Setting a property goes through the public setter, so placement and children follow. Copying
// writes the raw fields instead, and the `anchoredPosition` copy carries the sync state and the
// local position over as well.
void RectTransform::Reflect(Reflector<RectTransform>& r) {
  TypeInfo& t = r.info();
  t.AddField(Vec2Property(
      "anchorMin", [](RectTransform& x) { return x.anchorMin(); },
      [](RectTransform& x, Vec2 v) { x.SetAnchorMin(v); },
      [](RectTransform& s, RectTransform& d) { d.anchorMin_ = s.anchorMin_; }));
  t.AddField(Vec2Property(
      "anchorMax", [](RectTransform& x) { return x.anchorMax(); },
      [](RectTransform& x, Vec2 v) { x.SetAnchorMax(v); },
      [](RectTransform& s, RectTransform& d) { d.anchorMax_ = s.anchorMax_; }));
  t.AddField(Vec2Property(
      "pivot", [](RectTransform& x) { return x.pivot(); },
      [](RectTransform& x, Vec2 v) { x.SetPivot(v); },
      [](RectTransform& s, RectTransform& d) { d.pivot_ = s.pivot_; }));
  t.AddField(Vec2Property(
      "sizeDelta", [](RectTransform& x) { return x.sizeDelta(); },
      [](RectTransform& x, Vec2 v) { x.SetSizeDelta(v); },
      [](RectTransform& s, RectTransform& d) { d.sizeDelta_ = s.sizeDelta_; }));
  t.AddField(Vec2Property(
      "anchoredPosition", [](RectTransform& x) { return x.anchoredPosition(); },
      [](RectTransform& x, Vec2 v) { x.SetAnchoredPosition(v); },
      [](RectTransform& s, RectTransform& d) {
        // The copy starts in agreement with the original as it is now, so
        // a copy placed without a position keeps the anchored position
        // under its new parent.
        s.Sync();
        d.anchored_ = s.anchored_;
        d.anchoredSet_ = s.anchoredSet_ || s.synced_;
        d.synced_ = s.synced_;
        d.syncedLocal_ = s.syncedLocal_;
        if (SceneObject* o = d.sceneObject(); o && s.sceneObject()) {
          Vec3 lp = o->localPosition();
          Vec3 sp = s.sceneObject()->localPosition();
          // `syncedLocal_` was copied too, so the local x and y have to match it: a difference
          // would look like an outside move at the next sync and replace the copied anchored
          // position. The copy keeps its own z.
          o->SetLocalPosition({sp.x, sp.y, lp.z});
        }
      }));
}

RectTransform* RectTransform::Of(const SceneObject* o) {
  if (!o) return nullptr;
  // Usually the first component: an exact type check before the casts.
  if (o->ComponentCount() > 0) {
    Component* first = o->ComponentAt(0);
    if (typeid(*first) == typeid(RectTransform)) return static_cast<RectTransform*>(first);
  }
  // Reached when the RectTransform is not the first component or the first one is of a derived
  // type.
  return o->GetComponent<RectTransform>();
}

void RectTransform::Awake() {
  Sync();
}

// ---- agreement --------------------------------------------------------------

bool RectTransform::ParentInfo(Vec2& size, Vec2& pivot) const {
  SceneObject* o = sceneObject();
  // Only the direct parent counts. Under a parent with no RectTransform the object is treated as
  // having no parent rectangle. Asking the parent's size climbs further up in turn, so the cost
  // grows with the depth.
  RectTransform* p = o && o->parent() ? Of(o->parent()) : nullptr;
  if (!p) {
    size = {};
    pivot = {};
    return false;
  }
  size = p->size();
  pivot = p->pivot_;
  return true;
}

// The point, in the parent's local space, that the anchored position is measured from: the pivot's
// place within the anchor box. With a 200x100 parent of pivot (0.5, 0.5), anchors (0, 0) to (1, 1)
// and own pivot (0, 0.5), the box runs from (-100, -50) to (100, 50) and the result is (-100, 0).
Vec2 RectTransform::PivotRef(Vec2 ps, Vec2 pp, bool hasParent) const {
  if (!hasParent) return {};
  Vec2 min{-pp.x * ps.x, -pp.y * ps.y};
  Vec2 amin{min.x + anchorMin_.x * ps.x, min.y + anchorMin_.y * ps.y};
  Vec2 amax{min.x + anchorMax_.x * ps.x, min.y + anchorMax_.y * ps.y};
  return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

Vec2 RectTransform::SizeIn(Vec2 ps, bool hasParent) const {
  if (!hasParent) return sizeDelta_;
  return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// Fields to transform: here the anchored position wins over whatever local position the object
// has. `SyncIn` does the reverse when it finds a move.
void RectTransform::Place(Vec2 ps, Vec2 pp, bool hasParent) {
  SceneObject* o = sceneObject();
  if (!o) return;
  Vec2 want = PivotRef(ps, pp, hasParent) + anchored_;
  Vec3 lp = o->localPosition();
  if (lp.x != want.x || lp.y != want.y) o->SetLocalPosition({want.x, want.y, lp.z});
  // Remembering the position just written is what lets the next sync tell an outside move from its
  // own.
  syncedLocal_ = want;
  synced_ = true;
  NoteSync(ps, pp, hasParent);
}

void RectTransform::NoteSync(Vec2 ps, Vec2 pp, bool hasParent) {
  const SceneObject* parent = sceneObject() ? sceneObject()->parent() : nullptr;
  // A new parent counts as a change even when its size and pivot equal the old one's.
  if (parent != syncParent_) changed_ = true;
  syncParent_ = parent;
  syncParentSize_ = ps;
  syncParentPivot_ = pp;
  syncHasParent_ = hasParent;
}

// Takes the parent's values from the caller instead of looking them up. The comparisons are exact,
// so the slightest difference asks for a sync.
bool RectTransform::NeedsSync(Vec2 ps, Vec2 pp, bool hasParent) const {
  const SceneObject* o = sceneObject();
  if (!o || !synced_ || changed_) return true;
  return o->parent() != syncParent_ || hasParent != syncHasParent_ || ps != syncParentSize_ ||
         pp != syncParentPivot_ || o->localPosition().xy() != syncedLocal_;
}

void RectTransform::MarkChanged() {
  changed_ = true;
  if (SceneObject* o = sceneObject()) {
    o->NoteChange();
  } else {
    // Without an object there is nothing to note the change on, so it is reported for the
    // hierarchy as a whole.
    SceneObject::NoteHierarchyChange();
  }
}

// Unlike `NeedsSync`, this does not look at the parent's size or pivot, so a resized parent alone
// does not make it true.
bool RectTransform::layoutChanged() const {
  const SceneObject* o = sceneObject();
  if (!o || !synced_ || changed_) return true;
  return o->parent() != syncParent_ || o->localPosition().xy() != syncedLocal_;
}

namespace {

// Separate bits, since one component type may have several of these interfaces.
enum PartKind : unsigned {
  kGraphic = 1u << 0,
  kSelectable = 1u << 1,
  kMask = 1u << 2,
  kFitter = 1u << 3,
  kGroup = 1u << 4,
  kElement = 1u << 5,
};

// Which of the layout's interfaces a component's type has. The answer is
// the same for every component of one type, so each type pays the failing
// casts once; only the casts that succeed are made per component. Each
// thread keeps its own table.
unsigned PartKindsOf(Component* c) {
  thread_local std::unordered_map<std::type_index, unsigned> known;
  const std::type_index type(typeid(*c));
  if (auto it = known.find(type); it != known.end()) return it->second;
  unsigned kinds = 0;
  if (dynamic_cast<Graphic*>(c)) kinds |= kGraphic;
  if (dynamic_cast<Selectable*>(c)) kinds |= kSelectable;
  if (dynamic_cast<Mask*>(c)) kinds |= kMask;
  if (dynamic_cast<ILayoutSelfController*>(c)) kinds |= kFitter;
  if (dynamic_cast<ILayoutGroupController*>(c)) kinds |= kGroup;
  if (dynamic_cast<LayoutElement*>(c)) kinds |= kElement;
  known.emplace(type, kinds);
  return kinds;
}

}  // namespace

const RectTransform::Parts& RectTransform::parts() const {
  const SceneObject* o = sceneObject();
  const std::uint64_t version = o ? o->componentsVersion() : 0;
  // `partsBuilt_` is needed beside the version: a version of 0, as with no object, could otherwise
  // pass for a list already built. A rebuild refills the same `parts_`, so pointers into the lists
  // do not outlive a change of components.
  if (partsBuilt_ && version == partsVersion_) return parts_;
  parts_ = Parts{};
  partsBuilt_ = true;
  partsVersion_ = version;
  for (int i = 0, n = o ? o->ComponentCount() : 0; i < n; ++i) {
    Component* c = o->ComponentAt(i);
    const unsigned kinds = PartKindsOf(c);
    if (kinds == 0) continue;
    if (kinds & kGraphic) parts_.graphics.push_back(dynamic_cast<Graphic*>(c));
    if (kinds & kSelectable) parts_.selectables.push_back(dynamic_cast<Selectable*>(c));
    if (kinds & kMask) parts_.masks.push_back(dynamic_cast<Mask*>(c));
    // The controller interfaces are not bases of Component, so a static_cast cannot reach them.
    // Disabled components are listed too; whoever uses the list has to ask `controllerActive`.
    if (kinds & kFitter) parts_.fitters.push_back(dynamic_cast<ILayoutSelfController*>(c));
    if (kinds & kGroup) parts_.groups.push_back(dynamic_cast<ILayoutGroupController*>(c));
    if (kinds & kElement) parts_.elements.push_back(dynamic_cast<LayoutElement*>(c));
  }
  return parts_;
}

void RectTransform::SyncIn(Vec2 ps, Vec2 pp, bool hasParent) {
  SceneObject* o = sceneObject();
  if (!o) return;
  Vec2 local = o->localPosition().xy();
  // The first time, a transform placed before the rectangle existed wins;
  // an untouched one takes the (default) anchored position.
  bool moved = synced_ ? (local != syncedLocal_) : (!anchoredSet_ && local != Vec2{});
  if (moved) {
    // The outside move is read against the parent as it is now, even if it was resized as well.
    // With the reference point at x = -100, a local x of -70 becomes an anchored x of 30.
    anchored_ = local - PivotRef(ps, pp, hasParent);
    syncedLocal_ = local;
    synced_ = true;
    changed_ = true;
    NoteSync(ps, pp, hasParent);
  } else {
    // Not moved: the anchored position holds, and the local one is worked out again for the
    // present parent.
    Place(ps, pp, hasParent);
  }
}

void RectTransform::Sync() {
  Vec2 ps, pp;
  bool has = ParentInfo(ps, pp);
  SyncIn(ps, pp, has);
}

void RectTransform::ChangedShape() {
  Vec2 ps, pp;
  bool has = ParentInfo(ps, pp);
  // `Place` and not `Sync`, because the fields were just changed on purpose. Callers sync before
  // changing them, so that an outside move is not lost here.
  Place(ps, pp, has);
  SceneObject* o = sceneObject();
  if (!o) return;
  // Children keep their anchored positions in the new rectangle. A child
  // whose anchors do not stretch keeps its size whatever its parent's, so
  // what lies under it stays where it is: the walk goes on only below
  // children that stretch (a long list of fixed-size rows costs one step
  // a row, not one a descendant).
  Vec2 mySize = SizeIn(ps, has);
  struct Walk {
    static void Children(SceneObject* obj, Vec2 size, Vec2 pivot) {
      for (int i = 0; i < obj->ChildCount(); ++i) {
        SceneObject* c = obj->Child(i);
        RectTransform* rt = Of(c);
        // Objects below a child without a RectTransform have no parent rectangle, so this shape
        // does not reach them.
        if (!rt) continue;
        rt->SyncIn(size, pivot, true);
        const bool stretches = rt->anchorMin_.x != rt->anchorMax_.x || rt->anchorMin_.y != rt->anchorMax_.y;
        // The new size is handed down, which spares each level the climb through `ParentInfo`.
        if (stretches && c->ChildCount() > 0) Children(c, rt->SizeIn(size, true), rt->pivot_);
      }
    }
  };
  Walk::Children(o, mySize, pivot_);
}

// ---- properties -------------------------------------------------------------

Vec2 RectTransform::anchoredPosition() {
  Sync();
  return anchored_;
}

// Offset of the lower-left corner from the lower anchor; `offsetMax` is the same for the
// upper-right corner and upper anchor. An anchored x of 10, a delta of 100 and a pivot of 0.5 give
// -40 and 60, whose difference is the delta.
Vec2 RectTransform::offsetMin() {
  Vec2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() {
  Vec2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Lets a setter skip an equal value, but only while the object still stands where the fields put
// it; after an outside move or a parent resize the setter has to run in full.
bool RectTransform::Settled() const {
  const SceneObject* o = sceneObject();
  if (!o || !synced_) return false;
  Vec2 ps, pp;
  const bool has = ParentInfo(ps, pp);
  return o->parent() == syncParent_ && has == syncHasParent_ && ps == syncParentSize_ &&
         pp == syncParentPivot_ && o->localPosition().xy() == syncedLocal_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (anchoredSet_ && v == anchored_ && Settled()) return;
  MarkChanged();
  Vec2 ps, pp;
  bool has = ParentInfo(ps, pp);
  anchored_ = v;
  // Matters when there is no object yet: `Place` then does nothing, and this flag makes the first
  // sync prefer the given position over the object's local one.
  anchoredSet_ = true;
  // No sync beforehand, since the new value replaces any outside move, and no walk over the
  // children, whose local positions are relative to this object.
  Place(ps, pp, has);
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_ && Settled()) return;
  MarkChanged();
  // An outside move must be turned into an anchored position with the old anchors; read after the
  // change, it would be measured from the wrong point. The other shape setters sync here for the
  // same reason.
  Sync();
  anchorMin_ = v;
  ChangedShape();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_ && Settled()) return;
  MarkChanged();
  Sync();
  anchorMax_ = v;
  ChangedShape();
}

// Writing both anchors before `ChangedShape` means one walk over the children, and none of them is
// placed in a half-changed rectangle.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_ && Settled()) return;
  MarkChanged();
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  ChangedShape();
}

// The anchored position stays, so the rectangle shifts around it: with point anchors and a width
// of 100, going from pivot x 0 to 1 moves it 100 to the left.
void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_ && Settled()) return;
  MarkChanged();
  Sync();
  pivot_ = v;
  ChangedShape();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  // Equality alone is enough here; an outside move still pending is left for a later sync.
  if (v == sizeDelta_) return;
  MarkChanged();
  Sync();
  sizeDelta_ = v;
  ChangedShape();
}

void RectTransform::SetOffsetMin(Vec2 v) {
  if (anchoredSet_ && Settled() && v == offsetMin()) return;
  MarkChanged();
  Vec2 d = v - offsetMin();
  // `offsetMin()` has just synced, so `anchored_` is current.
  Vec2 ap = anchored_;
  sizeDelta_ = sizeDelta_ - d;
  // Moves one corner and keeps the other. From offsets -40 and 60 with pivot 0.5, setting the
  // minimum to -20 gives d = 20, a delta of 80 and an anchored x of 20, so the maximum is still 20
  // + 40 = 60.
  SetAnchoredPosition({ap.x + d.x * (1 - pivot_.x), ap.y + d.y * (1 - pivot_.y)});
  // Needed even when the position did not change, as with a pivot of 1: the size did, and the
  // children depend on it.
  ChangedShape();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  if (anchoredSet_ && Settled() && v == offsetMax()) return;
  MarkChanged();
  Vec2 d = v - offsetMax();
  Vec2 ap = anchored_;
  sizeDelta_ = sizeDelta_ + d;
  // The mirror case: from -40 and 60, a maximum of 100 gives d = 40, a delta of 140 and an
  // anchored x of 30, and the minimum stays 30 - 70 = -40.
  SetAnchoredPosition({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y});
  ChangedShape();
}

void RectTransform::SetSize(Vec2 want) {
  Vec2 ps, pp;
  bool has = ParentInfo(ps, pp);
  Vec2 box = has ? Vec2{ps.x * (anchorMax_.x - anchorMin_.x), ps.y * (anchorMax_.y - anchorMin_.y)}
                 : Vec2{};
  // Undoes `SizeIn`: in a parent 200 wide with anchors 0 to 1, a wanted width of 150 stores -50.
  // With stretching anchors the size holds only until the parent is resized.
  SetSizeDelta(want - box);
}

Vec2 RectTransform::size() const {
  Vec2 ps, pp;
  bool has = ParentInfo(ps, pp);
  return SizeIn(ps, has);
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  // The origin is the pivot: 100x40 with pivot (0.5, 0) gives x = -50, y = 0.
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  Rect r = rect();
  // Clockwise from the lower left, with y pointing up.
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.y + r.h, 0};
  out[2] = {r.x + r.w, r.y + r.h, 0};
  out[3] = {r.x + r.w, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  GetLocalCorners(out);
  if (SceneObject* o = sceneObject()) {
    for (int i = 0; i < 4; ++i) out[i] = o->TransformPoint(out[i]);
  }
}

Canvas* RectTransform::canvas() const {
  SceneObject* o = sceneObject();
  return o ? Canvas::RootOf(o) : nullptr;
}

bool RectTransform::LocalToScreen(Affine2& out) const {
  Canvas* c = canvas();
  SceneObject* o = sceneObject();
  if (!c || !o) return false;
  // Applied right to left: local to world, then world to screen pixels.
  out = c->ScreenFromWorld() * Affine2::FromWorld(*o);
  return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Affine2 m, inv;
  if (!LocalToScreen(m) || !m.Inverse(inv)) return false;
  local = inv.Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  if (!ScreenPointToLocalPoint(screen, local)) return false;
  Rect r = rect();
  // Testing in local space keeps a rotated rectangle exact, where `ScreenRect` would give its
  // larger bounding box. The edges count as inside; a negative width or height contains nothing.
  return local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h;
}

Rect RectTransform::ScreenRect() const {
  Affine2 m;
  if (!LocalToScreen(m)) return {};
  return m.Bounds(rect());
}

Rect Affine2::Bounds(const Rect& r) const {
  // All four corners are needed, as rotation can make any of them the extreme: a 2x2 square turned
  // 45 degrees has bounds about 2.83 wide.
  Vec2 c[4] = {Apply({r.x, r.y}), Apply({r.x, r.y + r.h}), Apply({r.x + r.w, r.y + r.h}),
               Apply({r.x + r.w, r.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Shifts the object so that its rectangle, joined with those of its direct active children, fits
// the screen; deeper descendants are not measured. False means there was no rectangle or canvas to
// measure, not that a move was needed.
bool KeepInsideScreen(SceneObject& o) {
  RectTransform* rt = RectTransform::Of(&o);
  Canvas* c = rt ? rt->canvas() : nullptr;
  if (!c) return false;
  Rect box = rt->ScreenRect();
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject* child = o.Child(i);
    const RectTransform* crt = child->activeSelf() ? RectTransform::Of(child) : nullptr;
    if (!crt) continue;
    const Rect r = crt->ScreenRect();
    const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
    box = {x0, y0, std::max(box.x + box.w, r.x + r.w) - x0, std::max(box.y + box.h, r.y + r.h) - y0};
  }
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // Left or bottom overflow wins when the box is larger than the screen.
  auto shift = [](float lo, float size, float screen) {
    float d = 0;
    // On an 800 wide screen, a box at 700 of width 200 gets -100. One at 50 of width 1000 first
    // gets -250, which would put its left edge at -200, so the next line makes it -50.
    if (lo + size > screen) d = screen - (lo + size);
    if (lo + d < 0) d = -lo;
    return d;
  };
  const Vec2 d{shift(box.x, box.w, sw), shift(box.y, box.h, sh)};
  if (d.x == 0 && d.y == 0) return true;
  Affine2 inv;
  if (!c->ScreenFromWorld().Inverse(inv)) return true;
  // `d` is a displacement, not a point, so the canvas's translation must stay out of it.
  const Vec2 move = inv.ApplyVector(d);
  const Vec3 p = o.position();
  o.SetPosition({p.x + move.x, p.y + move.y, p.z});
  return true;
}

namespace {

// World units of `from`'s canvas -> world units of `to`'s: false when they
// are the same (or either is under no canvas).
bool CanvasUnits(const Canvas* from, const Canvas* to, Affine2& out) {
  if (!from || !to || from == to) return false;
  Affine2 inv;
  if (!to->ScreenFromWorld().Inverse(inv)) return false;
  // Goes through screen pixels: from 2 pixels per unit to 4, lengths are halved.
  out = inv * from->ScreenFromWorld();
  return !(out.a == Vec2{1, 0} && out.b == Vec2{0, 1} && out.t == Vec2{});
}

const Canvas* CanvasOf(const SceneObject& o) {
  const RectTransform* rt = RectTransform::Of(&o);
  return rt ? rt->canvas() : nullptr;
}

}  // namespace

namespace {

// Screen pixels from the camera's world units.
Affine2 ScreenFromCameraWorld(const Camera& cam) {
  // Samples the origin and one unit along x and y, all at z = 0, so the result is exact only where
  // the camera's mapping is affine on that plane.
  const Vec3 at = cam.WorldToScreenPoint({0, 0, 0});
  Affine2 m;
  m.t = at.xy();
  m.a = (cam.WorldToScreenPoint({1, 0, 0}) - at).xy();
  m.b = (cam.WorldToScreenPoint({0, 1, 0}) - at).xy();
  return m;
}

// Screen pixels from the world units `o` is placed in: its canvas's, or the
// main camera's for an object under no canvas. False when neither exists.
bool ScreenFromUnitsOf(const SceneObject& o, Affine2& out) {
  if (const Canvas* c = CanvasOf(o)) {
    out = c->ScreenFromWorld();
    return true;
  }
  const Camera* cam = Camera::main();
  if (!cam) return false;
  out = ScreenFromCameraWorld(*cam);
  return true;
}

}  // namespace

Vec3 ScreenPlaceIn(const SceneObject& o, const SceneObject& where) {
  const Vec3 p = where.position();
  Affine2 from, to, inv;
  // When either side has no mapping to the screen, or `o`'s cannot be inverted, the world position
  // of `where` is returned unconverted.
  if (!ScreenFromUnitsOf(where, from) || !ScreenFromUnitsOf(o, to) || !to.Inverse(inv)) return p;
  const Vec2 q = (inv * from).Apply({p.x, p.y});
  return {q.x, q.y, p.z};
}

float UnitsPerWorldUnit(const SceneObject& o) {
  Affine2 units;
  const Camera* cam = Camera::main();
  if (!cam || !ScreenFromUnitsOf(o, units)) return 1;
  Affine2 inv;
  if (!units.Inverse(inv)) return 1;
  // The root of the determinant is the mean scale of the two axes. With 100 pixels per unit for
  // the camera and 2 for the canvas, the determinant is 2500 and the result 50.
  const float k = std::sqrt(std::abs((inv * ScreenFromCameraWorld(*cam)).Determinant()));
  // Callers get a usable factor even from a degenerate camera mapping: zero, infinity and NaN all
  // become 1.
  return k > 0 && std::isfinite(k) ? k : 1;
}

void SetParentKeepingScreenPlace(SceneObject& o, SceneObject* parent) {
  // Has to be read before `SetParent`, after which the old canvas can no longer be found from the
  // object.
  const Canvas* before = CanvasOf(o);
  o.SetParent(parent, true);
  Affine2 m;
  if (!CanvasUnits(before, CanvasOf(o), m)) return;
  const float k = std::sqrt(std::abs(m.Determinant()));
  const Vec3 p = o.position();
  const Vec2 q = m.Apply({p.x, p.y});
  o.SetPosition({q.x, q.y, p.z});
  const Vec3 s = o.localScale();
  // One factor for both axes keeps the object's proportions even if the canvases differ unevenly;
  // z scale is left alone.
  o.SetLocalScale({s.x * k, s.y * k, s.z});
}

void MoveToScreenPlaceOf(SceneObject& o, const SceneObject& where) {
  Vec3 p = where.position();
  // Without a canvas on both sides the world position is taken as it is; there is no fallback to
  // the main camera as in `ScreenPlaceIn`. Only the position changes, never the scale.
  if (Affine2 m; CanvasUnits(CanvasOf(where), CanvasOf(o), m)) {
    const Vec2 q = m.Apply({p.x, p.y});
    p = {q.x, q.y, p.z};
  }
  o.SetPosition(p);
}

SceneObject* CreateUiObject(std::string name, SceneObject* parent) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>();
  return o;
}

}  // namespace engine
