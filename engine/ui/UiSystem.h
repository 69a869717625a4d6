#pragma once
// UiSystem: the UI's part of the frame loop, one per Runtime.
//
//   UiSystem& ui = UiSystem::Install(runtime);   // also installs the InputSystem
//
// Every frame, before the components' Update (PreUpdate):
//   1. layout: screen canvases take the screen size, rectangles follow their
//      anchors, content size fitters and layout groups place their children,
//      and each canvas's draw and raycast lists are rebuilt;
//   2. the current EventSystem turns this frame's pointer input into pointer
//      events and feeds typed text to the selected input field.
// Layout is dirty-only: a rect is re-placed, and a fitter or layout group
// runs, only when something it reads changed since it last did (Layout.h).
// Each canvas is walked only when something under it changed since its last
// walk that changed nothing: an object, transform, component or rect below
// its root (SceneObject::subtreeVersion) or a watched field there
// (FieldWatch.h). A walk goes down only where something changed: a child
// whose subtree, rect size, place and clip are as at its last walk keeps
// the items it had then (see Stats::walked). A canvas that was only
// carried along (its parent or the camera moved, the lists are kept in the
// canvas's own space) keeps its lists and takes its new placement, unless
// a mask clips in it. A text
// whose new content moves no layout and stays out of or in the lists as it
// was needs no walk either (its graphic draws the new text).
// The draw pass lays out again after the frame's updates (only what they
// changed) and draws:
//   ui.DrawScreenCanvases(list);      // every screen canvas, bottom to top
//   ui.DrawCanvas(canvas, list);      // one canvas (world-space ones are
//                                     // sorted with sprites by the draw pass)
//
// Raycasts (screen pixels, lower-left origin), topmost first: screen canvases
// from the top one down (later sibling on top, raycast-target graphics only,
// inside every mask above them), then world-space canvases, then the world
// raycaster (2D colliders under the screen point, topmost first; the app
// installs the physics module's query):
//   ui.SetWorldRaycaster([](Vec2 screen) { return Physics2D::RaycastScreenPoint(screen); });
// One exception: a world object placed under the topmost screen graphic hit
// (a world canvas's graphic or a collider, e.g. a control lifted above an
// overlay) is its child and takes the hit instead.
//
// Text is measured by Graphics::renderer() (the app's backend, or the
// built-in NullRenderer) unless SetTextMeasurer gives another measure.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Draw.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class Runtime;
class SceneObject;

struct RaycastResult {
  enum class Source { None, ScreenCanvas, WorldCanvas, World };
  Ref<SceneObject> gameObject;
  Source source = Source::None;
  Vec2 screenPosition;
  Vec3 worldPosition;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

class UiSystem : public Subsystem {
 public:
  static constexpr int kOrder = -900;  // after the InputSystem

  UiSystem();
  ~UiSystem() override;

  static UiSystem& Install(Runtime& runtime);
  static UiSystem* current();

  void PreUpdate() override;

  // Lays out every canvas now and rebuilds the draw and raycast lists.
  void Layout();

  // ---- drawing
  void DrawScreenCanvases(DrawList& list);
  void DrawCanvas(Canvas& canvas, DrawList& list);
  // Root canvases in drawing order.
  std::vector<Canvas*> ScreenCanvases() const;
  std::vector<Canvas*> WorldCanvases() const;

  // ---- raycasts
  using WorldRaycaster = std::function<std::vector<SceneObject*>(Vec2 screenPoint)>;
  void SetWorldRaycaster(WorldRaycaster raycaster) { worldRaycaster_ = std::move(raycaster); }
  bool hasWorldRaycaster() const { return static_cast<bool>(worldRaycaster_); }
  // UI graphics only (screen canvases, then world-space canvases), topmost first.
  void RaycastUi(Vec2 screen, std::vector<RaycastResult>& out);
  // The topmost hit: UI first, then the world raycaster.
  RaycastResult Raycast(Vec2 screen);

  // ---- text measurement
  using TextMeasurer = std::function<Vec2(std::string_view utf8, float fontSize, bool bold)>;
  void SetTextMeasurer(TextMeasurer measurer) { measurer_ = std::move(measurer); }
  // Through the current UiSystem's measurer, or Graphics::renderer().
  static Vec2 MeasureText(std::string_view utf8, float fontSize, bool bold);

  // Counters of the last layout (tests, benchmarks); `walks` counts the
  // layouts since the frame began that walked a canvas (0 when every list
  // held), `canvasWalks` the canvases they walked, `objects` and `graphics`
  // what the last such layout visited and listed. `rects` counts the
  // rectangles laid out since the frame began (both passes): re-placed in
  // their parents, sized by a fitter or placed by a layout group; 0 when
  // nothing changed since the frame before. `walked` counts the objects of
  // `objects` that the last such layout walked itself: under a walked
  // object, a child whose subtree, rect, place and clip are as they were at
  // its last walk keeps its items from then, copied in order without a walk
  // (so one row appended to a long list walks the row and its ancestors).
  // `digests` counts the watched
  // components whose fields were digested since the frame began: 0 when no
  // watched field was written and the hierarchy stayed as it was.
  struct Stats {
    int canvases = 0, objects = 0, graphics = 0, rects = 0, walks = 0, digests = 0, canvasWalks = 0;
    int walked = 0;
  };
  Stats lastLayout() const { return stats_; }
  // Off: every walk walks every object (tests and benchmarks compare the
  // copying walk with it).
  void SetCopyUnchanged(bool on) { copyUnchanged_ = on; }
  // How many times the root canvas lists were gathered and sorted (tests,
  // benchmarks): they are kept while only positions, rotations, scales and
  // fields other than a canvas's mode and sorting order change.
  int rootListBuilds() const { return roots_.builds; }

 private:
  struct DrawItem {
    Graphic* graphic;
    Affine2 toScreen;
    Rect rect;
    int clip;    // index into clips, -1: none
    bool drawn;  // false: a mask's hidden graphic (still hit by raycasts)
  };
  struct CanvasFrame {
    Ref<Canvas> canvas;
    std::vector<DrawItem> items;
    std::vector<Rect> clips;  // screen pixels, y up (at `placement`)
    // The canvas's root space -> screen pixels: items are kept in the
    // root's space and drawn through it.
    Affine2 placement;
    // The root's subtree version after the last walk that changed nothing;
    // held false: walk next time.
    std::uint64_t heldVersion = 0;
    bool held = false;
    // The last walk: the root's walk stamp (RectTransform::WalkRecord) and
    // the placement it ran at. The lists before it are kept while a walk
    // builds new ones, to copy the runs of unchanged subtrees from.
    std::uint64_t rootStamp = 0;
    Affine2 walkPlacement;
    std::vector<DrawItem> priorItems;
    std::vector<Rect> priorClips;
  };
  // Where an object's run began in the lists before the walk (-1: unknown),
  // and that walk's stamp of it.
  struct Prior {
    std::int64_t items = -1, clips = -1;
    std::uint64_t stamp = 0;
  };
  // The parent's side of a child's walk: its run's start in the new lists,
  // its new stamp and its prior run.
  struct ParentRun {
    std::size_t items = 0, clips = 0;
    std::uint64_t stamp = 0;
    Prior prior;
  };

  // Walks the canvas when something under it changed; true when it did.
  bool LayoutCanvas(Canvas& canvas, CanvasFrame& frame);
  void Visit(SceneObject* o, const Affine2& parentToScreen, Vec2 parentSize, Vec2 parentPivot,
             bool hasParentRect, int clip, CanvasFrame& frame, const Prior& prior,
             bool rectPlaced = false);
  // Places a rect in its parent's and sizes it by its fitter.
  void PlaceRect(RectTransform& rt, Vec2 parentSize, Vec2 parentPivot, bool hasParentRect);
  // Walks an active child of a walked object, or copies its run from the
  // lists before the walk when nothing it depends on changed.
  void WalkChild(SceneObject* child, const Affine2& parentToScreen, Vec2 parentSize, Vec2 parentPivot,
                 bool hasParentRect, int clip, CanvasFrame& frame, const ParentRun& parent);
  void DrawFrame(const CanvasFrame& frame, DrawList& list) const;
  void RaycastFrame(const CanvasFrame& frame, Vec2 screen, RaycastResult::Source source,
                    std::vector<RaycastResult>& out) const;
  const CanvasFrame* FrameOf(const Canvas* c) const;
  void EnsureDrawLayout();
  // Compares every watched field with the last layout's; true when one
  // changed that the lists depend on.
  bool WatchedFieldsChanged();

  // The root canvases in drawing order, kept while the tree's shape, the
  // enabled canvases, the active scene and each one's mode and order hold.
  struct RootLists {
    std::uint64_t structure = 0, registrations = 0;
    const Scene* activeScene = nullptr;
    std::vector<Canvas*> screen, world;
    struct Seen {
      Ref<Canvas> canvas;
      int sortingOrder;
      bool screenSpace;
    };
    std::vector<Seen> seen;
    int builds = 0;
  };
  const RootLists& Roots() const;

  std::vector<CanvasFrame> screenFrames_, worldFrames_;
  // Where each root canvas's frame is (a world frame's index, or -1 - a
  // screen frame's), redone with the root lists.
  std::unordered_map<const Canvas*, int> frameIndex_;
  int frameIndexBuilds_ = -1;
  mutable RootLists roots_;
  WorldRaycaster worldRaycaster_;
  TextMeasurer measurer_;
  Stats stats_;
  bool drawLayoutDone_ = false;
  std::uint64_t seenWrites_ = ~std::uint64_t{0}, seenVersion_ = ~std::uint64_t{0};  // WatchedFieldsChanged
  bool keptOutsideClip_ = false;  // the walk kept a graphic wholly outside its clip
  bool samePlacement_ = false;    // the walk runs at the last walk's placement
  bool copyUnchanged_ = true;
};

}  // namespace engine
