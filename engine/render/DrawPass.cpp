/*
 * Builds a frame into one DrawList: a background quad, the world if there is a main camera, then
 * the screen layers, which live with the world sources in a process-wide registry. World drawing
 * is a chain of steps, each needing the one before: collect items, give their objects and
 * ancestors nodes, order siblings, walk the tree filling buckets, then sort and draw the buckets.
 * Nodes, items and buckets refer to each other by index into vectors reused between frames. Emit
 * also records the draw order, from which DrawRank answers until the next Build.
 */
#include "engine/render/DrawPass.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {

struct Hooks {
  struct Layer {
    int order;
    DrawPass::ScreenLayer draw;
  };
  std::map<std::string, Layer, std::less<>> screen;
  std::map<std::string, DrawPass::WorldSource, std::less<>> world;
  std::vector<const Layer*> ordered;
  // std::map keeps its elements in place, so the pointers last until a layer is erased, hence a
  // full rebuild after each change. The map is walked by name and the sort is stable, so layers of
  // equal order draw in name order.
  void Reorder() {
    ordered.clear();
    for (auto& [name, l] : screen) ordered.push_back(&l);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto* a, auto* b) { return a->order < b->order; });
  }
};

Hooks& TheHooks() {
  static Hooks h;
  return h;
}

// Lets the frame go on after a failing callback. What f added before throwing is not rolled back,
// and an exception not derived from std::exception still propagates.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::Error(std::string("exception while drawing ") + what + ": " + e.what());
  }
}

}  // namespace

DrawPass* DrawPass::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Find<DrawPass>() : nullptr;
}

void DrawPass::SetScreenLayer(std::string name, int order, ScreenLayer draw) {
  Hooks& h = TheHooks();
  if (draw)
    h.screen[std::move(name)] = Hooks::Layer{order, std::move(draw)};
  else
    h.screen.erase(name);
  h.Reorder();
}

void DrawPass::SetWorldSource(std::string name, WorldSource source) {
  Hooks& h = TheHooks();
  if (source)
    h.world[std::move(name)] = std::move(source);
  else
    h.world.erase(name);
}

void DrawPass::Draw() {
  Vec2 size = renderer_.ScreenSize();
  // Must precede Build, which takes the background's size from Screen. Sizes compare as whole
  // pixels: a width of 1279.6 counts as 1279.
  if (static_cast<int>(size.x) != Screen::width() || static_cast<int>(size.y) != Screen::height()) {
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
  }
  Build(frame_);
  renderer_.Render(frame_);
}

void DrawPass::Build(DrawList& list) {
  list.Clear();
  // Cleared here and not in DrawWorld, so a frame without a camera or items keeps no ranks from
  // the one before.
  drawn_.Clear();
  drawCount_ = 0;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Camera* cam = Camera::main();
  Vec2 full[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.Quad(nullptr, full, uv, cam ? cam->backgroundColor : Color::black());
  if (cam) DrawWorld(list);
  for (const Hooks::Layer* l : TheHooks().ordered)
    Guarded("a screen layer", [&] { l->draw(list); });
}

// ---- object index -----------------------------------------------------------

void DrawPass::ObjectIndex::Clear() {
  count_ = 0;
  // Raising the generation makes all filled slots stale at once. Generation 0 marks a slot never
  // filled, so counting restarts at 1 after a wrap.
  if (++generation_ == 0) {  // wrapped: forget every slot for real
    for (Slot& sl : slots_) sl.generation = 0;
    generation_ = 1;
  }
}

// Linear probing: returns the slot holding key, or the first free one where it would go. The table
// must be non-empty and a power of two in size for the mask to work, and the loop ends because
// Insert and Set keep at least half the slots free.
size_t DrawPass::ObjectIndex::SlotOf(const SceneObject* key) const {
  auto h = static_cast<size_t>(reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
  size_t mask = slots_.size() - 1;
  for (size_t i = (h >> 20) & mask;; i = (i + 1) & mask) {
    const Slot& sl = slots_[i];
    if (sl.generation != generation_ || sl.key == key) return i;
  }
}

const int* DrawPass::ObjectIndex::Find(const SceneObject* key) const {
  if (count_ == 0) return nullptr;
  const Slot& sl = slots_[SlotOf(key)];
  return sl.generation == generation_ ? &sl.value : nullptr;
}

// Starts at 64 slots, then doubles, carrying over only entries of the current generation. New
// slots have generation 0, so numbering can restart at 1 before the reinserts.
void DrawPass::ObjectIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
  unsigned g = generation_;
  generation_ = 1;
  count_ = 0;
  for (const Slot& sl : old) {
    if (sl.generation == g) Insert(sl.key, sl.value);
  }
}

std::pair<int, bool> DrawPass::ObjectIndex::Insert(const SceneObject* key, int value) {
  // Grows before probing, since Grow replaces the slots that sl refers to. With 64 slots the 33rd
  // entry triggers it: 33 * 2 > 64.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  Slot& sl = slots_[SlotOf(key)];
  if (sl.generation == generation_) return {sl.value, false};
  sl = Slot{key, value, generation_};
  ++count_;
  return {value, true};
}

void DrawPass::ObjectIndex::Set(const SceneObject* key, int value) {
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  Slot& sl = slots_[SlotOf(key)];
  if (sl.generation != generation_) ++count_;
  sl = Slot{key, value, generation_};
}

// ---- sorting ------------------------------------------------------------------

int DrawPass::NodeFor(const SceneObject* o) {
  auto [n, added] = index_.Insert(o, static_cast<int>(nodes_.size()));
  if (!added) return n;
  const SortingGroup* g = nullptr;
  if (!groups_.empty()) {
    if (auto gi = groups_.find(o); gi != groups_.end()) g = gi->second;
  }
  nodes_.push_back(Node{o, g});
  if (const SceneObject* p = o->parent()) {
    int pn = NodeFor(p);
    // Taken only after the recursion, whose push_back may move the whole vector.
    Node& parent = nodes_[static_cast<size_t>(pn)];
    nodes_[static_cast<size_t>(n)].nextSibling = parent.firstKid;
    parent.firstKid = n;
    ++parent.kidCount;
  } else {
    nodes_[static_cast<size_t>(n)].nextSibling = firstRoot_;
    firstRoot_ = n;
  }
  return n;
}

void DrawPass::RankKids(int& first, const SceneObject* parent) {
  scratch_.clear();
  for (int k = first; k >= 0; k = nodes_[static_cast<size_t>(k)].nextSibling) scratch_.push_back(k);
  if (scratch_.size() < 2) return;
  // (rank, node) pairs in the order the hierarchy is walked, so that sorting
  // reads one contiguous array instead of a node per comparison.
  ranked_.clear();
  if (parent) {
    int count = parent->ChildCount();
    // For a few drawn kids among many children, asking each kid for its index saves the walk: 3
    // kids among 500 children take 3 calls, not 500 lookups.
    if (scratch_.size() <= 4 && count > 64) {
      for (int k : scratch_)
        ranked_.emplace_back(nodes_[static_cast<size_t>(k)].object->GetSiblingIndex(), k);
    } else {
      for (int i = 0; i < count; ++i) {
        if (const int* n = index_.Find(parent->Child(i))) ranked_.emplace_back(i, *n);
      }
    }
  } else {
    // Roots: the active scene first, then the others (kept objects last), each by root order.
    const Scene* active = &SceneManager::GetActiveScene();
    std::vector<const Scene*> seen;
    for (int k : scratch_) {
      const Scene* sc = nodes_[static_cast<size_t>(k)].object->scene();
      if (!sc || std::find(seen.begin(), seen.end(), sc) != seen.end()) continue;
      seen.push_back(sc);
      // The scene fills the high bits and the position the low 32, so the scene decides first:
      // root 7 of the active scene ranks 7, root 3 of a scene with build index 2 ranks (3 << 32) +
      // 3.
      long long base =
          sc == active ? 0 : (sc->buildIndex() >= 0 ? sc->buildIndex() + 1 : 1LL << 20);
      for (int i = 0; i < sc->rootCount(); ++i) {
        if (const int* n = index_.Find(sc->Root(i))) ranked_.emplace_back((base << 32) + i, *n);
      }
    }
  }
  auto byRank = [](const std::pair<long long, int>& a, const std::pair<long long, int>& b) {
    return a.first < b.first;
  };
  // Every kid ranked, each once, in increasing rank: that is the sorted order
  // already (ranks are distinct). Otherwise sort the kids in list order, an
  // unranked kid counting as rank 0.
  bool direct = ranked_.size() == scratch_.size() &&
                std::adjacent_find(ranked_.begin(), ranked_.end(), [](auto& a, auto& b) {
                  return a.first >= b.first;
                }) == ranked_.end();
  if (!direct) {
    for (int k : scratch_) nodes_[static_cast<size_t>(k)].rank = 0;
    for (auto& [rank, n] : ranked_) nodes_[static_cast<size_t>(n)].rank = rank;
    ranked_.clear();
    for (int k : scratch_) ranked_.emplace_back(nodes_[static_cast<size_t>(k)].rank, k);
    std::stable_sort(ranked_.begin(), ranked_.end(), byRank);
  }
  first = ranked_[0].second;
  for (size_t i = 0; i < ranked_.size(); ++i) {
    nodes_[static_cast<size_t>(ranked_[i].second)].nextSibling =
        i + 1 < ranked_.size() ? ranked_[i + 1].second : -1;
  }
}

// Hands out a bucket from an earlier frame if one is left, keeping its capacity. emplace_back may
// move buckets_, so callers keep the index, not a reference.
int DrawPass::NewBucket() {
  if (bucketCount_ == buckets_.size()) buckets_.emplace_back();
  buckets_[bucketCount_].clear();
  return static_cast<int>(bucketCount_++);
}

// Walks depth first, a node's own items before its kids, so entries enter a bucket in hierarchy
// order. A sorting group opens a new bucket for itself and its subtree and leaves a single entry
// in the enclosing one.
void DrawPass::Visit(int node, int bucket) {
  const Node& nd = nodes_[static_cast<size_t>(node)];
  if (const SortingGroup* g = nd.group) {
    int b = NewBucket();
    // Bucket b is stored as -1 - b to tell it from an item index: bucket 2 becomes -3, which Emit
    // turns back into 2.
    buckets_[static_cast<size_t>(bucket)].push_back(
        Entry{SortingLayers::IndexOf(g->sortingLayerName), g->sortingOrder, -1 - b});
    bucket = b;
  }
  for (int i = nd.firstItem; i >= 0; i = items_[static_cast<size_t>(i)].next) {
    const Item& it = items_[static_cast<size_t>(i)];
    buckets_[static_cast<size_t>(bucket)].push_back(Entry{it.layer, it.order, i});
  }
  for (int k = nd.firstKid; k >= 0; k = nodes_[static_cast<size_t>(k)].nextSibling)
    Visit(k, bucket);
}

// Draws a group's whole bucket at the place where its entry sorted. The sort is stable, so entries
// equal in layer and order keep the hierarchy order from Visit; layer 0 with order 5 comes before
// layer 1 with order -3.
void DrawPass::Emit(int bucket, DrawContext& ctx) {
  std::vector<Entry>& entries = buckets_[static_cast<size_t>(bucket)];
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  for (size_t e = 0; e < entries.size(); ++e) {
    Entry en = entries[e];
    if (en.target < 0) {
      Emit(-1 - en.target, ctx);
      continue;
    }
    const Item& it = items_[static_cast<size_t>(en.target)];
    // Recorded before drawing, so an item that throws still gets a rank. Set overwrites: an object
    // whose items come 4th and 7th in the count keeps the later one.
    drawn_.Set(it.object, drawCount_++);
    if (it.renderer) {
      Guarded("a renderer", [&] { it.renderer->DrawWorld(ctx); });
    } else {
      const WorldItem& wi = external_[static_cast<size_t>(it.external)];
      Guarded("a world item", [&] { wi.draw(ctx); });
    }
  }
}

int DrawPass::DrawRank(const SceneObject* object) const {
  if (!object || drawn_.empty()) return -1;
  if (const int* r = drawn_.Find(object)) return *r;
  // Only the first renderer found below is tried; if it was not drawn, the search moves on to the
  // ancestors.
  if (const Renderer* below = object->GetComponentInChildren<Renderer>()) {
    if (const int* r = drawn_.Find(below->sceneObject())) return *r;
  }
  for (const SceneObject* p = object->parent(); p; p = p->parent()) {
    if (const int* r = drawn_.Find(p)) return *r;
  }
  return -1;
}

void DrawPass::DrawWorld(DrawList& list) {
  items_.clear();
  external_.clear();
  groups_.clear();
  if (RenderWorld* world = RenderWorld::Find()) {
    for (Renderer* r : world->renderers().items()) {
      if (r && r->isVisible()) {
        items_.push_back(Item{SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder,
                              r->sceneObject(), r, -1, -1});
      }
    }
    for (SortingGroup* g : world->sortingGroups().items()) {
      // try_emplace keeps the first enabled group met for an object and ignores later ones.
      if (g && g->isActiveAndEnabled()) groups_.try_emplace(g->sceneObject(), g);
    }
  }
  for (auto& [name, source] : TheHooks().world)
    Guarded("a world source", [&] { source(external_); });
  for (size_t i = 0; i < external_.size(); ++i) {
    const WorldItem& wi = external_[i];
    if (!wi.object || !wi.draw) continue;
    items_.push_back(Item{SortingLayers::IndexOf(wi.sortingLayerName), wi.sortingOrder, wi.object,
                          nullptr, static_cast<int>(i), -1});
  }
  if (items_.empty()) return;

  nodes_.clear();
  index_.Clear();
  firstRoot_ = -1;
  bucketCount_ = 0;
  // Items of one object keep their component order.
  for (size_t i = 0; i < items_.size(); ++i) {
    Node& nd = nodes_[static_cast<size_t>(NodeFor(items_[i].object))];
    if (nd.lastItem < 0)
      nd.firstItem = static_cast<int>(i);
    else
      items_[static_cast<size_t>(nd.lastItem)].next = static_cast<int>(i);
    nd.lastItem = static_cast<int>(i);
  }
  // Waits until all nodes exist, since a later item could still add to a sibling list.
  for (size_t n = 0; n < nodes_.size(); ++n) {
    if (nodes_[n].kidCount >= 2) {
      int first = nodes_[n].firstKid;
      RankKids(first, nodes_[n].object);
      nodes_[n].firstKid = first;
    }
  }
  RankKids(firstRoot_, nullptr);
  int root = NewBucket();
  for (int r = firstRoot_; r >= 0; r = nodes_[static_cast<size_t>(r)].nextSibling) Visit(r, root);
  // Build calls DrawWorld only with a main camera, which this dereference relies on.
  DrawContext ctx(list, *Camera::main());
  Emit(root, ctx);
}

}  // namespace engine
