#include "engine/render/DrawPass.h"

#include <algorithm>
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
  if (static_cast<int>(size.x) != Screen::width() || static_cast<int>(size.y) != Screen::height()) {
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
  }
  Build(frame_);
  renderer_.Render(frame_);
}

void DrawPass::Build(DrawList& list) {
  list.Clear();
  drawn_.clear();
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

int DrawPass::NodeFor(const SceneObject* o) {
  auto [it, added] = index_.try_emplace(o, static_cast<int>(nodes_.size()));
  if (!added) return it->second;
  int n = it->second;
  const SortingGroup* g = nullptr;
  if (!groups_.empty()) {
    if (auto gi = groups_.find(o); gi != groups_.end()) g = gi->second;
  }
  nodes_.push_back(Node{o, g, {}, {}, 0});
  if (const SceneObject* p = o->parent()) {
    int pn = NodeFor(p);
    nodes_[static_cast<size_t>(pn)].kids.push_back(n);
  } else {
    roots_.push_back(n);
  }
  return n;
}

void DrawPass::RankKids(std::vector<int>& kids, const SceneObject* parent) {
  if (kids.size() < 2) return;
  auto rankOf = [&](int n) -> long long& { return nodes_[static_cast<size_t>(n)].rank; };
  if (parent) {
    int count = parent->ChildCount();
    if (kids.size() <= 4 && count > 64) {
      for (int k : kids) rankOf(k) = nodes_[static_cast<size_t>(k)].object->GetSiblingIndex();
    } else {
      for (int i = 0; i < count; ++i) {
        if (auto it = index_.find(parent->Child(i)); it != index_.end()) rankOf(it->second) = i;
      }
    }
  } else {
    // Roots: the active scene first, then the others (kept objects last), each by root order.
    const Scene* active = &SceneManager::GetActiveScene();
    std::unordered_map<const Scene*, long long> sceneBase;
    for (int k : kids) {
      const Scene* s = nodes_[static_cast<size_t>(k)].object->scene();
      if (sceneBase.count(s)) continue;
      long long base =
          s == active ? 0 : (s && s->buildIndex() >= 0 ? s->buildIndex() + 1 : 1LL << 20);
      sceneBase[s] = base << 32;
      if (!s) continue;
      for (int i = 0; i < s->rootCount(); ++i) {
        if (auto it = index_.find(s->Root(i)); it != index_.end())
          rankOf(it->second) = sceneBase[s] + i;
      }
    }
  }
  std::stable_sort(kids.begin(), kids.end(), [&](int a, int b) { return rankOf(a) < rankOf(b); });
}

void DrawPass::Visit(int node, int bucket) {
  const SortingGroup* g = nodes_[static_cast<size_t>(node)].group;
  if (g) {
    int b = static_cast<int>(buckets_.size());
    buckets_.emplace_back();
    buckets_[static_cast<size_t>(bucket)].push_back(
        Entry{SortingLayers::IndexOf(g->sortingLayerName), g->sortingOrder, -1 - b});
    bucket = b;
  }
  for (int i : nodes_[static_cast<size_t>(node)].items) {
    const Item& it = items_[static_cast<size_t>(i)];
    buckets_[static_cast<size_t>(bucket)].push_back(Entry{it.layer, it.order, i});
  }
  for (int k : nodes_[static_cast<size_t>(node)].kids) Visit(k, bucket);
}

void DrawPass::Emit(int bucket, DrawContext& ctx) {
  std::vector<Entry>& entries = buckets_[static_cast<size_t>(bucket)];
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  for (size_t e = 0; e < buckets_[static_cast<size_t>(bucket)].size(); ++e) {
    Entry en = buckets_[static_cast<size_t>(bucket)][e];
    if (en.target < 0) {
      Emit(-1 - en.target, ctx);
      continue;
    }
    const Item& it = items_[static_cast<size_t>(en.target)];
    drawn_[it.object] = drawCount_++;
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
  if (auto it = drawn_.find(object); it != drawn_.end()) return it->second;
  if (const Renderer* below = object->GetComponentInChildren<Renderer>()) {
    if (auto it = drawn_.find(below->sceneObject()); it != drawn_.end()) return it->second;
  }
  for (const SceneObject* p = object->parent(); p; p = p->parent()) {
    if (auto it = drawn_.find(p); it != drawn_.end()) return it->second;
  }
  return -1;
}

void DrawPass::DrawWorld(DrawList& list) {
  items_.clear();
  external_.clear();
  if (RenderWorld* world = RenderWorld::Find()) {
    for (Renderer* r : world->renderers().items()) {
      if (r && r->isVisible()) {
        items_.push_back(Item{SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder,
                              r->sceneObject(), r, -1});
      }
    }
    groups_.clear();
    for (SortingGroup* g : world->sortingGroups().items()) {
      if (g && g->isActiveAndEnabled()) groups_.try_emplace(g->sceneObject(), g);
    }
  } else {
    groups_.clear();
  }
  for (auto& [name, source] : TheHooks().world)
    Guarded("a world source", [&] { source(external_); });
  for (size_t i = 0; i < external_.size(); ++i) {
    const WorldItem& wi = external_[i];
    if (!wi.object || !wi.draw) continue;
    items_.push_back(Item{SortingLayers::IndexOf(wi.sortingLayerName), wi.sortingOrder, wi.object,
                          nullptr, static_cast<int>(i)});
  }
  if (items_.empty()) return;

  nodes_.clear();
  roots_.clear();
  index_.clear();
  buckets_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    int n = NodeFor(items_[i].object);
    nodes_[static_cast<size_t>(n)].items.push_back(static_cast<int>(i));
  }
  for (size_t n = 0; n < nodes_.size(); ++n) {
    if (nodes_[n].kids.size() >= 2) {
      std::vector<int> kids = std::move(nodes_[n].kids);
      RankKids(kids, nodes_[n].object);
      nodes_[n].kids = std::move(kids);
    }
  }
  RankKids(roots_, nullptr);
  buckets_.emplace_back();
  for (int r : roots_) Visit(r, 0);
  DrawContext ctx(list, *Camera::main());
  Emit(0, ctx);
}

}  // namespace engine
