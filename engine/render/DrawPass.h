#pragma once
// DrawPass: the frame's drawing, in the runtime's draw slot.
//
//   auto& pass = runtime.Emplace<DrawPass>(renderer);   // the app does this
//
// Order of a frame:
//   1. the main camera's background colour over the whole screen (black
//      without a main camera)
//   2. world items seen by the main camera: renderers (sprites, particles)
//      and items other modules add (world-space canvases), sorted by sorting
//      layer, then order in layer, then hierarchy order (parents before
//      children, earlier siblings first); a SortingGroup makes everything
//      under it one unit placed by the group's own layer and order
//   3. screen layers (UI canvases), lower `order` first
//
// Other modules hook in once, by name (setting a name again replaces it;
// null removes it):
//   DrawPass::SetScreenLayer("ui", 0, [](DrawList& l) { ...draw screen canvases... });
//   DrawPass::SetWorldSource("ui.world", [](std::vector<WorldItem>& out) {
//     out.push_back({"Default", 0, canvasObject, [c](DrawContext& ctx) { ... }});
//   });

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"

namespace engine {

class SceneObject;
class SortingGroup;

struct WorldItem {
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  const SceneObject* object = nullptr;  // its place in the hierarchy and sorting groups
  std::function<void(DrawContext&)> draw;
};

class DrawPass : public Subsystem {
 public:
  using ScreenLayer = std::function<void(DrawList&)>;
  using WorldSource = std::function<void(std::vector<WorldItem>&)>;

  explicit DrawPass(IRenderer& renderer) : renderer_(renderer) {}

  // The current runtime's pass, or null.
  static DrawPass* Find();

  static void SetScreenLayer(std::string name, int order, ScreenLayer draw);
  static void SetWorldSource(std::string name, WorldSource source);

  // Builds this frame's drawing into `list`.
  void Build(DrawList& list);
  // Syncs Screen with the renderer's size, builds and renders the frame.
  void Draw() override;

  IRenderer& renderer() { return renderer_; }
  const DrawList& lastFrame() const { return frame_; }

  // Where `object` came in the last frame's world drawing (higher: drawn
  // later, on top): its own renderer, else the first renderer below it, else
  // the nearest one above it; -1 when none was drawn. For picking the
  // topmost world object under a pointer.
  int DrawRank(const SceneObject* object) const;

 private:
  // Object -> index for one frame: open addressing, emptied in O(1).
  class ObjectIndex {
   public:
    void Clear();
    // The value stored for `key`, or null.
    const int* Find(const SceneObject* key) const;
    // Inserts (key, value) unless present; returns the stored value and
    // whether it was inserted.
    std::pair<int, bool> Insert(const SceneObject* key, int value);
    void Set(const SceneObject* key, int value);
    bool empty() const { return count_ == 0; }

   private:
    struct Slot {
      const SceneObject* key = nullptr;
      int value = 0;
      unsigned generation = 0;
    };
    size_t SlotOf(const SceneObject* key) const;
    void Grow();
    std::vector<Slot> slots_;
    unsigned generation_ = 1;
    size_t count_ = 0;
  };

  struct Item {
    int layer, order;
    const SceneObject* object;
    Renderer* renderer;  // or null: external_[external]
    int external;
    int next;  // next item of the same object, -1: none
  };
  struct Node {
    const SceneObject* object;
    const SortingGroup* group;
    int firstKid = -1, nextSibling = -1;
    int firstItem = -1, lastItem = -1;
    int kidCount = 0;
    long long rank = 0;
  };
  struct Entry {
    int layer, order;
    int target;  // >= 0: item; < 0: bucket -1 - target
  };

  int NodeFor(const SceneObject* o);
  void RankKids(int& first, const SceneObject* parent);
  int NewBucket();
  void Visit(int node, int bucket);
  void Emit(int bucket, DrawContext& ctx);
  void DrawWorld(DrawList& list);

  IRenderer& renderer_;
  DrawList frame_;
  // Reused between frames.
  std::vector<Item> items_;
  std::vector<WorldItem> external_;
  std::vector<Node> nodes_;
  int firstRoot_ = -1;
  ObjectIndex index_;
  std::unordered_map<const SceneObject*, const SortingGroup*> groups_;
  std::vector<std::vector<Entry>> buckets_;
  size_t bucketCount_ = 0;
  std::vector<int> scratch_;
  std::vector<std::pair<long long, int>> ranked_;
  ObjectIndex drawn_;  // the last frame's rank per object
  int drawCount_ = 0;
};

}  // namespace engine
