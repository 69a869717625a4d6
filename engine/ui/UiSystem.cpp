/*
 * Runs the UI's share of a frame: canvases are laid out into flat lists of draw items and clips,
 * and both drawing and hit testing read those lists. Layout updates placements and watched fields,
 * then LayoutCanvas keeps a canvas's lists or rebuilds them through Visit and WalkChild, which
 * copy unchanged subtrees from the previous walk. Items are stored in paint order, so drawing goes
 * forwards and hit testing backwards. Version counters tell whether something changed, and walk
 * stamps tell whether a stored record still belongs to the previous lists.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FieldWatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

UiSystem* g_current = nullptr;
// Walk stamps of objects (RectTransform::WalkRecord), unique across every
// UiSystem so that a record left by another never matches.
std::uint64_t g_walkStamp = 0;

// Sort key of an object's place in the hierarchy: scene, then the sibling
// index of every ancestor from the root down.
std::vector<int> HierarchyKey(const SceneObject* o) {
  std::vector<int> path;
  for (const SceneObject* p = o; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
  // The active scene sorts first, then scenes with a negative build index, then the rest,
  // including objects without a scene.
  int sceneRank = 2;
  if (Scene* s = o->scene()) {
    if (s == &SceneManager::GetActiveScene()) {
      sceneRank = 0;
    } else if (s->buildIndex() < 0) {
      sceneRank = 1;
    }
  }
  // Pushed last so that it leads after the reversal. Child 2 of root object 1 in the active scene
  // gets {0, 1, 2}, and a parent's shorter path sorts before those of its children.
  path.push_back(sceneRank);
  std::reverse(path.begin(), path.end());
  return path;
}

// sortingOrder decides and the hierarchy breaks ties. The keys are built once per canvas, not
// again in every comparison.
void SortCanvases(std::vector<Canvas*>& list) {
  std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
  keyed.reserve(list.size());
  for (Canvas* c : list) keyed.emplace_back(HierarchyKey(c->sceneObject()), c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.second->sortingOrder != b.second->sortingOrder) {
      return a.second->sortingOrder < b.second->sortingOrder;
    }
    return a.first < b.first;
  });
  for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

bool InsideClosed(const Rect& r, Vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// No point lies in both (closed) rectangles.
bool Apart(const Rect& a, const Rect& b) {
  // Rectangles that share just an edge are not apart. This agrees with InsideClosed, where a point
  // on the edge still hits.
  return a.x > b.x + b.w || b.x > a.x + a.w || a.y > b.y + b.h || b.y > a.y + a.h;
}

bool SameMap(const Affine2& x, const Affine2& y) {
  return x.a == y.a && x.b == y.b && x.t == y.t;
}

bool SameRect(const Rect& x, const Rect& y) {
  return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h;
}

bool HasGroup(const SceneObject* o) {
  const RectTransform* rt = o ? RectTransform::Of(o) : nullptr;
  return rt && !rt->parts().groups.empty();
}

// A text's watched fields changed and the lists still hold: no layout reads
// its sizes (no fitter or group on its object, no group on its parent), and
// it stays as it was, in the lists (drawing the new text) or culled (what it
// draws now still lies inside the rect outside the clip).
bool TextChangeKeepsLists(FieldWatch* w) {
  auto* t = dynamic_cast<Text*>(w);
  SceneObject* o = t ? t->sceneObject() : nullptr;
  RectTransform* rt = o ? RectTransform::Of(o) : nullptr;
  // A watcher that is not a text also leaves here, because the failed cast makes rt null.
  if (!rt || !rt->parts().fitters.empty() || HasGroup(o) || HasGroup(o->parent())) return false;
  if (!t->culled) return true;
  // DrawsInsideRect answers only from a cached layout, so the new text has to be laid out first.
  t->Layout();
  return t->DrawsInsideRect(t->culledRect);
}

}  // namespace

float UiDrawContext::Scale() const {
  // The lengths of the mapped x and y axes are averaged, so scales of 2 and 4 give 3 and rotation
  // has no influence.
  float sx = std::sqrt(toScreen.a.x * toScreen.a.x + toScreen.a.y * toScreen.a.y);
  float sy = std::sqrt(toScreen.b.x * toScreen.b.x + toScreen.b.y * toScreen.b.y);
  return (sx + sy) * 0.5f;
}

UiSystem::UiSystem() {
  g_current = this;
  // The draw pass calls these for the UiSystem alive at that moment.
  DrawPass::SetScreenLayer("ui", 0, [](DrawList& list) {
    // The hook looks up the current system on each call and captures no pointer to this one, so it
    // does nothing once no system is alive.
    if (UiSystem* ui = UiSystem::current()) ui->DrawScreenCanvases(list);
  });
  DrawPass::SetWorldSource("ui.world", [](std::vector<WorldItem>& out) {
    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    for (Canvas* c : ui->WorldCanvases()) {
      // The reference is tested again when the item is drawn, so an entry whose canvas has gone by
      // then draws nothing.
      Ref<Canvas> ref(c);
      out.push_back(
          {c->sortingLayerName, c->sortingOrder, c->sceneObject(), [ref](DrawContext& ctx) {
             UiSystem* u = UiSystem::current();
             if (u && ref) u->DrawCanvas(*ref.Get(), ctx.list);
           }});
    }
  });
}

UiSystem::~UiSystem() {
  // The check keeps a newer system current when an older one is destroyed after it.
  if (g_current == this) g_current = nullptr;
}

// Can be called repeatedly: a runtime that already has a UiSystem gets that one back. A new one is
// owned by the runtime, which is why the reference is taken before the move.
UiSystem& UiSystem::Install(Runtime& runtime) {
  InputSystem::Install(runtime);
  if (auto* existing = runtime.Find<UiSystem>()) return *existing;
  auto owned = std::make_unique<UiSystem>();
  UiSystem& ref = *owned;
  runtime.AddSubsystem(std::move(owned), kOrder);
  return ref;
}

UiSystem* UiSystem::current() {
  return g_current;
}

void UiSystem::PreUpdate() {
  stats_.rects = 0;
  stats_.walks = 0;
  stats_.digests = 0;
  stats_.canvasWalks = 0;
  // Events are hit-tested against the lists, so these must be up to date before Process runs.
  Layout();
  // Event handlers and later updates may change the UI, so the first draw after this lays out once
  // more and further draws share that result.
  drawLayoutDone_ = false;
  if (EventSystem* es = EventSystem::current()) {
    try {
      es->Process(*this);
    } catch (const std::exception& e) {
      log::Error(std::string("event system: ") + e.what());
    }
  }
}

// ---- layout -------------------------------------------------------------------

const UiSystem::RootLists& UiSystem::Roots() const {
  RootLists& r = roots_;
  const std::uint64_t structure = SceneObject::structureVersion();
  const Scene* active = Runtime::Current() ? &SceneManager::GetActiveScene() : nullptr;
  // Any difference in these values forces a rebuild. The loop adds each cached canvas's sorting
  // order and space, and a canvas that has disappeared also ends the reuse.
  bool holds = r.structure == structure && r.registrations == Canvas::registrations() && r.activeScene == active;
  for (size_t i = 0; holds && i < r.seen.size(); ++i) {
    const RootLists::Seen& s = r.seen[i];
    holds = s.canvas && s.canvas->sortingOrder == s.sortingOrder && s.canvas->isScreenSpace() == s.screenSpace;
  }
  if (holds) return r;
  // Layout compares this count to know when frameIndex_ must be rebuilt.
  ++r.builds;
  r.structure = structure;
  r.registrations = Canvas::registrations();
  r.activeScene = active;
  r.screen.clear();
  r.world.clear();
  r.seen.clear();
  for (Canvas* c : Canvas::EnabledCanvases()) {
    if (!c->isRootCanvas()) continue;
    (c->isScreenSpace() ? r.screen : r.world).push_back(c);
    r.seen.push_back({Ref<Canvas>(c), c->sortingOrder, c->isScreenSpace()});
  }
  SortCanvases(r.screen);
  SortCanvases(r.world);
  return r;
}

// Returned by value, so a caller's list stays intact if Roots rebuilds the cache while the caller
// loops over it.
std::vector<Canvas*> UiSystem::ScreenCanvases() const { return Roots().screen; }

std::vector<Canvas*> UiSystem::WorldCanvases() const { return Roots().world; }

bool UiSystem::WatchedFieldsChanged() {
  // No watched field written and nothing added, moved or shown since the
  // last look: every digest is as it was (tints follow the same state).
  const std::uint64_t writes = WatchedWrites::count();
  const std::uint64_t version = SceneObject::hierarchyVersion();
  if (writes == seenWrites_ && version == seenVersion_) {
    FieldWatch::NoteDigested(writes);
    return false;
  }
  bool changed = false;
  stats_.digests += static_cast<int>(FieldWatch::All().size());
  for (FieldWatch* w : FieldWatch::All()) {
    // Runs before the digest test because work such as a control's tint is due even when the
    // digest stays the same.
    w->WatchFrame();
    const std::uint64_t digest = w->FieldDigest();
    if (digest == w->seenDigest) continue;
    // Stored before the text shortcut, so one change is not examined again at the next look.
    w->seenDigest = digest;
    if (TextChangeKeepsLists(w)) continue;
    changed = true;
    // The canvas above it walks again.
    if (auto* c = dynamic_cast<Component*>(w); c && c->sceneObject()) c->sceneObject()->NoteChange();
  }
  // This is the count read before the loop, so fields written during the loop are looked at next
  // time. The version is read afresh, which counts changes noted by the loop itself as seen.
  seenWrites_ = writes;
  seenVersion_ = SceneObject::hierarchyVersion();
  FieldWatch::NoteDigested(writes);
  return changed;
}

void UiSystem::Layout() {
  std::vector<Canvas*> screen = ScreenCanvases();
  std::vector<Canvas*> world = WorldCanvases();
  for (Canvas* c : screen) c->UpdatePlacement();
  for (Canvas* c : world) c->UpdatePlacement();
  // Must come before the canvases are laid out, since its NoteChange calls are what make a held
  // canvas walk again.
  WatchedFieldsChanged();
  const int walkedBefore = stats_.canvasWalks;
  // If every canvas keeps its lists, the counts of the last real walk are put back below instead
  // of showing zeros.
  const Stats kept = stats_;
  stats_.objects = 0;
  stats_.graphics = 0;
  stats_.walked = 0;
  screenFrames_.resize(screen.size());
  worldFrames_.resize(world.size());
  if (frameIndexBuilds_ != roots_.builds) {
    frameIndexBuilds_ = roots_.builds;
    frameIndex_.clear();
    // One map serves both kinds: screen canvases get -1, -2, -3 and so on, world canvases 0, 1, 2.
    // FrameOf undoes this, so -3 leads to screenFrames_[2].
    for (size_t i = 0; i < screen.size(); ++i) frameIndex_[screen[i]] = -1 - static_cast<int>(i);
    for (size_t i = 0; i < world.size(); ++i) frameIndex_[world[i]] = static_cast<int>(i);
  }
  for (size_t i = 0; i < screen.size(); ++i) LayoutCanvas(*screen[i], screenFrames_[i]);
  for (size_t i = 0; i < world.size(); ++i) LayoutCanvas(*world[i], worldFrames_[i]);
  stats_.canvases = static_cast<int>(screen.size() + world.size());
  if (stats_.canvasWalks > walkedBefore) {
    ++stats_.walks;
  } else {
    stats_.objects = kept.objects;
    stats_.graphics = kept.graphics;
    stats_.walked = kept.walked;
  }
}

void UiSystem::EnsureDrawLayout() {
  if (drawLayoutDone_) return;
  Layout();
  drawLayoutDone_ = true;
}

// Returns false when the existing lists still serve and true after a walk.
bool UiSystem::LayoutCanvas(Canvas& canvas, CanvasFrame& frame) {
  SceneObject* root = canvas.sceneObject();
  Affine2 placement = canvas.ScreenFromWorld();
  // The walk begins in the space of the root's parent, because Visit applies the root's own
  // transform itself.
  if (root->parent()) placement = placement * Affine2::FromWorld(*root->parent());
  if (frame.canvas.Get() == &canvas && frame.held && frame.heldVersion == root->subtreeVersion()) {
    if (SameMap(frame.placement, placement)) return false;
    // Carried along: the lists hold in the root's space, clips are in
    // screen pixels.
    if (frame.clips.empty()) {
      // Storing the new placement is enough, as drawing and hit testing multiply it in on use.
      frame.placement = placement;
      return false;
    }
  }
  ++stats_.canvasWalks;
  // The lists of the canvas's last walk, to copy unchanged runs from.
  Prior prior;
  const RectTransform* rootRt = RectTransform::Of(root);
  // The root's record must carry the stamp of this frame's last walk; otherwise the object was
  // walked elsewhere since and the old offsets mean nothing. A root's run starts at 0 in both
  // lists.
  if (frame.canvas.Get() == &canvas && rootRt && frame.rootStamp != 0 && rootRt->walk_.stamp == frame.rootStamp) {
    prior.items = 0;
    prior.clips = 0;
    prior.stamp = frame.rootStamp;
  }
  // Compared with the placement of the last walk, since the shortcut above may have replaced
  // frame.placement after the subtree records were made.
  samePlacement_ = SameMap(frame.walkPlacement, placement);
  // Swapping keeps the previous lists readable while the new ones are filled.
  frame.priorItems.swap(frame.items);
  frame.priorClips.swap(frame.clips);
  frame.canvas = &canvas;
  frame.items.clear();
  frame.clips.clear();
  frame.placement = placement;
  frame.walkPlacement = placement;
  keptOutsideClip_ = false;
  const std::uint64_t before = root->subtreeVersion();
  Visit(root, Affine2{}, {}, {}, false, -1, frame, prior);
  frame.rootStamp = rootRt ? rootRt->walk_.stamp : 0;
  frame.priorItems.clear();
  frame.priorClips.clear();
  // A walk that moved something may have more to settle, and a graphic kept
  // outside its clip (not laid out yet when walked) may be left out once it
  // is: walk again next time.
  frame.held = root->subtreeVersion() == before && !keptOutsideClip_;
  frame.heldVersion = before;
  return true;
}

// Places one child, then either copies its run, meaning its consecutive items and clips, from the
// previous walk or visits it afresh. Either way it records where the run now lies for the next
// walk to use.
void UiSystem::WalkChild(SceneObject* child, const Affine2& parentToScreen, Vec2 parentSize,
                         Vec2 parentPivot, bool hasParentRect, int clip, CanvasFrame& frame,
                         const ParentRun& parent) {
  if (!child->activeInHierarchy()) return;
  RectTransform* rt = RectTransform::Of(child);
  if (!rt) {
    // Without a RectTransform there is no record to compare, so such a child is always visited and
    // passes no prior run on to its children.
    Visit(child, parentToScreen, parentSize, parentPivot, hasParentRect, clip, frame, Prior{});
    return;
  }
  RectTransform::WalkRecord& w = rt->walk_;
  // Where its run lay before: its record was written by the parent's walk
  // whose run is known, and it was not walked elsewhere since (as a root).
  Prior prior;
  if (copyUnchanged_ && parent.prior.items >= 0 && parent.prior.stamp != 0 && w.parentStamp == parent.prior.stamp &&
      w.placedStamp == w.stamp) {
    // Offsets are relative to the parent's run: a parent at item 10 and an offset of 3 give 13.
    prior.items = parent.prior.items + w.itemOffset;
    prior.clips = parent.prior.clips + w.clipOffset;
    prior.stamp = w.stamp;
  }
  const std::size_t itemsAt = frame.items.size(), clipsAt = frame.clips.size();
  // Held as a copy because frame.clips can grow and reallocate during the visit.
  const Rect clipRect = clip >= 0 ? frame.clips[static_cast<std::size_t>(clip)] : Rect{};
  // Placing its rect first: a move or a new size is a change of its own.
  PlaceRect(*rt, parentSize, parentPivot, hasParentRect);
  // Read after placing, so a moved rect counts as a change, and before the visit, so a change made
  // during it leaves the record unsettled.
  const std::uint64_t version = child->subtreeVersion();
  const Vec2 size = rt->SizeIn(parentSize, hasParentRect);
  // Its run depends on its subtree, its rect's size (stretched by the
  // parent's without a change of its own), where the parent is drawn, its
  // clip and (clips are in screen pixels) the placement.
  const bool unchanged =
      prior.items >= 0 && w.settled && w.version == version && SameMap(w.parentToScreen, parentToScreen) &&
      w.size == size && w.hasClip == (clip >= 0) && (clip < 0 || SameRect(w.clipRect, clipRect)) &&
      (samePlacement_ || (clip < 0 && w.clips == 0)) &&
      static_cast<std::size_t>(prior.items) + w.items <= frame.priorItems.size() &&
      static_cast<std::size_t>(prior.clips) + w.clips <= frame.priorClips.size();
  if (unchanged) {
    const auto items = frame.priorItems.begin() + prior.items;
    const auto clips = frame.priorClips.begin() + prior.clips;
    frame.clips.insert(frame.clips.end(), clips, clips + w.clips);
    for (auto it = items; it != items + w.items; ++it) {
      DrawItem& item = frame.items.emplace_back(*it);
      // Its own clips moved with it; any other is the one it was given.
      if (item.clip >= prior.clips) {
        // With the old run's clips starting at 4 and the new one's at 2, old clip 5 becomes clip
        // 3.
        item.clip = item.clip - static_cast<int>(prior.clips) + static_cast<int>(clipsAt);
      } else if (item.clip >= 0) {
        item.clip = clip;
      }
    }
    // A copied run counts its objects here but adds nothing to stats_.walked. Records further down
    // stay valid, because their offsets are relative and this object's stamp is unchanged.
    stats_.objects += static_cast<int>(w.objects);
    stats_.graphics += static_cast<int>(w.items);
  } else {
    const int objectsBefore = stats_.objects;
    const bool keptBefore = keptOutsideClip_;
    // Cleared so that settled reflects this subtree alone; the earlier value is merged back
    // afterwards for the canvas.
    keptOutsideClip_ = false;
    Visit(child, parentToScreen, parentSize, parentPivot, hasParentRect, clip, frame, prior, true);
    w.settled = child->subtreeVersion() == version && !keptOutsideClip_;
    w.version = version;
    w.parentToScreen = parentToScreen;
    w.size = size;
    w.hasClip = clip >= 0;
    w.clipRect = clipRect;
    w.objects = static_cast<std::uint32_t>(stats_.objects - objectsBefore);
    keptOutsideClip_ = keptOutsideClip_ || keptBefore;
  }
  w.parentStamp = parent.stamp;
  // Visit renews stamp but not placedStamp, so a later walk by another route, as a root, makes the
  // two differ and rules out copying.
  w.placedStamp = w.stamp;
  w.itemOffset = static_cast<std::uint32_t>(itemsAt - parent.items);
  w.items = static_cast<std::uint32_t>(frame.items.size() - itemsAt);
  w.clipOffset = static_cast<std::uint32_t>(clipsAt - parent.clips);
  w.clips = static_cast<std::uint32_t>(frame.clips.size() - clipsAt);
}

// Adds the object's own graphics first, then its mask's clip, then its children in sibling order,
// so children are painted over their parent and a mask does not clip its own graphic.
void UiSystem::Visit(SceneObject* o, const Affine2& parentToScreen, Vec2 parentSize,
                     Vec2 parentPivot, bool hasParentRect, int clip, CanvasFrame& frame,
                     const Prior& prior, bool rectPlaced) {
  if (!o->activeInHierarchy()) return;
  ++stats_.objects;
  ++stats_.walked;
  const std::size_t itemsAt = frame.items.size(), clipsAt = frame.clips.size();
  RectTransform* rt = RectTransform::Of(o);
  ILayoutGroupController* group = nullptr;
  Mask* mask = nullptr;
  Graphic* graphics[4];
  int graphicCount = 0;
  if (rt) {
    const RectTransform::Parts& parts = rt->parts();
    for (Graphic* g : parts.graphics) {
      // At most four active graphics per object enter the lists.
      if (graphicCount < 4 && g->isActiveAndEnabled()) graphics[graphicCount++] = g;
    }
    for (Mask* m : parts.masks) {
      // With several active masks the last one counts, and the same goes for groups below.
      if (m->isActiveAndEnabled()) mask = m;
    }
    for (ILayoutGroupController* g : parts.groups) {
      if (g->controllerActive()) group = g;
    }
  } else {
    for (int i = 0, n = o->ComponentCount(); i < n; ++i) {
      Component* c = o->ComponentAt(i);
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        if (graphicCount < 4 && g->isActiveAndEnabled()) graphics[graphicCount++] = g;
      }
    }
  }

  Vec2 size, pivot;
  if (rt) {
    // WalkChild has already placed the rects it passes on, so this is for the canvas root.
    if (!rectPlaced) PlaceRect(*rt, parentSize, parentPivot, hasParentRect);
    rt->ClearLayoutChanged();
    size = rt->SizeIn(parentSize, hasParentRect);
    pivot = rt->pivot();
  }
  Affine2 toScreen = parentToScreen * Affine2::FromLocal(*o);
  // The pivot is the local origin: a size of 100 by 40 with a centred pivot gives a rect starting
  // at -50, -20.
  Rect rect = rt ? Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y} : Rect{};

  // The graphics of a mask that hides them are still listed, so they can be hit; DrawFrame skips
  // them.
  bool drawn = !(mask && !mask->showMaskGraphic);
  // A rect wholly outside the clip is neither seen nor hit (raycasts need
  // the point inside both): its graphics stay out of the lists unless they
  // draw beyond their rect.
  const bool clippedAway =
      clip >= 0 && rt && graphicCount > 0 &&
      Apart((frame.placement * toScreen).Bounds(rect), frame.clips[static_cast<size_t>(clip)]);
  for (int i = 0; i < graphicCount; ++i) {
    graphics[i]->culled = clippedAway && graphics[i]->DrawsInsideRect(rect);
    // TextChangeKeepsLists uses this rect later to check whether a changed text may stay culled.
    graphics[i]->culledRect = rect;
    if (graphics[i]->culled) continue;
    if (clippedAway) keptOutsideClip_ = true;
    ++stats_.graphics;
    frame.items.push_back(DrawItem{graphics[i], toScreen, rect, clip, drawn});
  }

  int childClip = clip;
  if (mask && rt) {
    // Clips are upright screen rectangles, so a rotated mask clips to the box around it.
    // Intersecting with the outer clip means an inner mask can only narrow the area.
    Rect r = (frame.placement * toScreen).Bounds(rect);
    if (clip >= 0) r = frame.clips[static_cast<size_t>(clip)].Intersect(r);
    frame.clips.push_back(r);
    childClip = static_cast<int>(frame.clips.size()) - 1;
  }
  // The group arranges the children before they are visited, so the loop below sees the positions
  // it set.
  if (group && rt) stats_.rects += group->SetLayoutChildren(*rt);
  // Children's records are kept relative to this run (only with a rect).
  ParentRun run;
  if (rt) run = ParentRun{itemsAt, clipsAt, ++g_walkStamp, prior};
  for (int i = 0; i < o->ChildCount(); ++i) {
    SceneObject* child = o->Child(i);
    // A world canvas placed under a screen canvas is a root of its own: it
    // is laid out (and hit) in its own frame, in the world.
    if (Canvas* c = child->GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) continue;
    WalkChild(child, toScreen, size, pivot, rt != nullptr, childClip, frame, run);
  }
  // Children walked just now carry this stamp as their parentStamp, so records left from an
  // earlier walk no longer match.
  if (rt) rt->walk_.stamp = run.stamp;
}

void UiSystem::PlaceRect(RectTransform& rt, Vec2 parentSize, Vec2 parentPivot, bool hasParentRect) {
  // The rect is synced with its parent before the fitter runs, so a size set by the fitter is not
  // overwritten by the sync. The last active fitter wins.
  if (rt.NeedsSync(parentSize, parentPivot, hasParentRect)) {
    rt.SyncIn(parentSize, parentPivot, hasParentRect);
    ++stats_.rects;
  }
  ILayoutSelfController* fitter = nullptr;
  for (ILayoutSelfController* f : rt.parts().fitters) {
    if (f->controllerActive()) fitter = f;
  }
  if (fitter && fitter->SetLayoutSelf(rt)) ++stats_.rects;
}

// ---- drawing ------------------------------------------------------------------

const UiSystem::CanvasFrame* UiSystem::FrameOf(const Canvas* c) const {
  const auto it = frameIndex_.find(c);
  if (it == frameIndex_.end()) return nullptr;
  const int i = it->second;
  const CanvasFrame* f = nullptr;
  if (i >= 0 && static_cast<size_t>(i) < worldFrames_.size()) f = &worldFrames_[static_cast<size_t>(i)];
  if (i < 0 && static_cast<size_t>(-1 - i) < screenFrames_.size()) f = &screenFrames_[static_cast<size_t>(-1 - i)];
  // Frames are reused by position, so the one found must still belong to the canvas that was asked
  // for.
  return f && f->canvas.Get() == c ? f : nullptr;
}

void UiSystem::DrawScreenCanvases(DrawList& list) {
  EnsureDrawLayout();
  for (const auto& f : screenFrames_) DrawFrame(f, list);
}

void UiSystem::DrawCanvas(Canvas& canvas, DrawList& list) {
  EnsureDrawLayout();
  if (const CanvasFrame* f = FrameOf(&canvas)) DrawFrame(*f, list);
}

void UiSystem::DrawFrame(const CanvasFrame& frame, DrawList& list) const {
  if (!frame.canvas) return;
  float h = static_cast<float>(Screen::height());
  int current = -1;
  for (const DrawItem& item : frame.items) {
    Graphic* g = item.graphic;
    if (!item.drawn) continue;
    // Neighbouring items with the same clip share one push. One clip at a time is enough, because
    // nested clips were intersected when they were stored.
    if (item.clip != current) {
      if (current >= 0) list.PopClip();
      current = item.clip;
      if (current >= 0) {
        const Rect& c = frame.clips[static_cast<size_t>(current)];
        // Clips have y pointing up while the list counts from the top: on a screen 600 high, a
        // clip at y 100 with height 50 starts at 450.
        list.PushClip(Rect{c.x, h - (c.y + c.h), c.w, c.h});
      }
    }
    UiDrawContext ctx{list, frame.placement * item.toScreen, h, item.rect, g->stateTint()};
    // A graphic that throws a standard exception is logged, and the items after it are still
    // drawn.
    try {
      g->Populate(ctx);
    } catch (const std::exception& e) {
      log::Error("drawing \"" + g->name() + "\": " + e.what());
    }
  }
  if (current >= 0) list.PopClip();
}

// ---- raycasts -----------------------------------------------------------------

void UiSystem::RaycastFrame(const CanvasFrame& frame, Vec2 screen, RaycastResult::Source source,
                            std::vector<RaycastResult>& out) const {
  Canvas* canvas = frame.canvas.Get();
  if (!canvas) return;
  for (auto it = frame.items.rbegin(); it != frame.items.rend(); ++it) {
    Graphic* g = it->graphic;
    // The lists date from the last layout, so the graphic's present state is asked again.
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    int clip = it->clip;
    if (clip >= 0 && !InsideClosed(frame.clips[static_cast<size_t>(clip)], screen)) continue;
    Affine2 inv;
    // A map that cannot be inverted, such as a scale of 0, has no local point to test.
    if (!(frame.placement * it->toScreen).Inverse(inv)) continue;
    Vec2 local = inv.Apply(screen);
    if (!InsideClosed(it->rect, local) || !g->HitTest(local)) continue;
    RaycastResult r;
    r.gameObject = g->sceneObject();
    r.source = source;
    r.screenPosition = screen;
    Affine2 world = canvas->ScreenFromWorld(), worldInv;
    r.worldPosition = world.Inverse(worldInv) ? Vec3(worldInv.Apply(screen)) : Vec3(screen);
    out.push_back(std::move(r));
  }
}

// Works on the lists as they stand, without laying out. Screen canvases come before world
// canvases, and within each kind the last sorted, topmost one comes first.
void UiSystem::RaycastUi(Vec2 screen, std::vector<RaycastResult>& out) {
  for (auto it = screenFrames_.rbegin(); it != screenFrames_.rend(); ++it) {
    RaycastFrame(*it, screen, RaycastResult::Source::ScreenCanvas, out);
  }
  for (auto it = worldFrames_.rbegin(); it != worldFrames_.rend(); ++it) {
    RaycastFrame(*it, screen, RaycastResult::Source::WorldCanvas, out);
  }
}

namespace {

bool IsUnder(const SceneObject* o, const SceneObject* ancestor) {
  // Starts at the parent, so an object is not under itself, and a null object gives false.
  for (o = o ? o->parent() : nullptr; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

}  // namespace

RaycastResult UiSystem::Raycast(Vec2 screen) {
  std::vector<RaycastResult> hits;
  RaycastUi(screen, hits);
  std::vector<RaycastResult> world;
  // The world is queried only when nothing in the UI was hit or a screen canvas is in front; if
  // the first hit is on a world canvas, that hit is the result.
  if (worldRaycaster_ && (hits.empty() || hits.front().source == RaycastResult::Source::ScreenCanvas)) {
    for (SceneObject* o : worldRaycaster_(screen)) {
      if (!o || !o->activeInHierarchy()) continue;
      RaycastResult r;
      r.gameObject = o;
      r.source = RaycastResult::Source::World;
      r.screenPosition = screen;
      if (Camera* cam = Camera::main()) {
        Vec3 wp = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        r.worldPosition = {wp.x, wp.y, 0};
      }
      world.push_back(std::move(r));
    }
  }
  // Without a UI hit, the first active object in the raycaster's own order wins.
  if (hits.empty()) return world.empty() ? RaycastResult{} : world.front();
  // A world object (a world canvas's graphic or a collider) placed under the
  // screen graphic that was hit is drawn as its child, in front of it.
  const RaycastResult& top = hits.front();
  if (top.source == RaycastResult::Source::ScreenCanvas) {
    const SceneObject* over = top.gameObject.Get();
    // The UI hits are searched first, so a world canvas graphic under the screen graphic is
    // preferred to a collider under it.
    for (const auto* list : {&hits, &world}) {
      for (const RaycastResult& r : *list) {
        if (r.source != RaycastResult::Source::ScreenCanvas && IsUnder(r.gameObject.Get(), over)) return r;
      }
    }
  }
  return top;
}

// ---- text ---------------------------------------------------------------------

Vec2 UiSystem::MeasureText(std::string_view utf8, float fontSize, bool bold) {
  // A measurer set on the current system replaces the renderer's measuring, which also serves when
  // no system exists.
  if (g_current && g_current->measurer_) return g_current->measurer_(utf8, fontSize, bold);
  return Graphics::renderer().MeasureText(utf8, fontSize, bold);
}

}  // namespace engine
