// The 2D physics world over Box2D, and the component methods that talk to it.
//
// One World per Runtime, made on first use and added as a subsystem. Bodies
// come from Rigidbody2D components; every collider has one fixture, on its
// body or, when it has none, on a static body of its own that follows the
// object. Contacts:
//   - solid pairs: Box2D's begin/end contact events, collected during the
//     step and sent after it;
//   - triggers: an overlap pass of our own after each step over the
//     candidate pairs of a broad phase of our own (Box2D only pairs bodies
//     when one is dynamic, while triggers also fire between kinematic and
//     static colliders).
// Removal of fixtures and bodies outside the step ends their contacts at
// once; the resulting Exit callbacks go out right away (or after the
// callback being sent, when one is running).

#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace engine {
namespace physics_detail {

namespace {

constexpr float kMinExtent = 0.005f;  // smallest half extent / radius in world units
constexpr float kMinMass = 1e-4f;
constexpr float kFar = 1e5f;  // length of an "infinite" ray
constexpr int32_t kVelocityIterations = 8;
constexpr int32_t kPositionIterations = 3;

b2Vec2 B(Vec2 v) {
  return {v.x, v.y};
}
Vec2 V(b2Vec2 v) {
  return {v.x, v.y};
}

// Angle (radians) of the object's world x axis.
float AngleOf(const SceneObject* o) {
  Vec3 r = o->TransformDirection(Vec3::right());
  return std::atan2(r.y, r.x);
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

bool InMask(int layer, int mask) {
  if (mask == Physics2D::kAllLayers) return true;
  return (LayerBit(layer) & static_cast<uint32_t>(mask)) != 0;
}

bool SameQuat(const Quat& a, const Quat& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool Near(b2Vec2 a, b2Vec2 b) {
  float tol =
      1e-4f * (1.0f + std::max(std::fabs(a.x) + std::fabs(a.y), std::fabs(b.x) + std::fabs(b.y)));
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::Error(std::string("exception in ") + what + ": " + e.what());
  } catch (...) {
    log::Error(std::string("unknown exception in ") + what);
  }
}

}  // namespace

// The shape of a collider in the frame of the body that carries it.
struct Geometry {
  Collider2D::Shape::Kind kind = Collider2D::Shape::Kind::Box;
  std::array<b2Vec2, 4> pts{};
  b2Vec2 center{0, 0};
  float radius = 0;
  bool trigger = false;

  bool Same(const Geometry& o) const {
    if (kind != o.kind || trigger != o.trigger) return false;
    if (kind == Collider2D::Shape::Kind::Circle) {
      return Near(center, o.center) && std::fabs(radius - o.radius) <= 1e-4f * (1 + radius);
    }
    for (size_t i = 0; i < pts.size(); ++i) {
      if (!Near(pts[i], o.pts[i])) return false;
    }
    return true;
  }
};

struct BodyRec {
  Rigidbody2D* comp = nullptr;
  uint64_t id = 0;
  b2Body* body = nullptr;
  // The object's pose as last seen or written; a difference means the
  // object was moved in code.
  Vec3 seenPos;
  float seenAngle = 0;
  float bodyAngle = 0;  // the body's angle at that time
  bool massDirty = true;
  // Settings as applied to the body.
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float gravityScale = 1, drag = 0, angularDrag = 0, mass = 1;
  bool freeze = false, simulated = true;
  // MovePosition
  bool moving = false;
  Vec2 moveTarget;
  b2Vec2 savedVelocity{0, 0};
};

// One object of a collider's parent chain as it was when the fixture was
// last checked against it.
struct ChainLink {
  const SceneObject* object;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

struct ColliderRec {
  Collider2D* comp = nullptr;
  uint64_t id = 0;
  BodyRec* attached = nullptr;  // the body carrying the fixture (null: holder)
  b2Body* holder = nullptr;     // own static body when there is no Rigidbody2D
  b2Fixture* fixture = nullptr;
  Geometry built;
  int layer = 0;
  // What `built` and `attached` were derived from: the collider's fields, the
  // local transforms from its object up to the root, and the body epoch.
  // While all of them hold, the fixture is up to date.
  std::vector<ChainLink> chain;
  size_t frameLink = 0;  // links from here up place the body, not the shape
  Collider2D::Shape shape;
  Vec2 offset;
  bool trigger = false;
  uint64_t bodyEpoch = 0;
  // The fixture's place in the trigger broad phase (see TriggerBroadPhase).
  int32_t proxy = b2_nullNode;
  bool proxyTrigger = false;  // which of its trees holds the proxy
  b2Vec2 proxyCenter{0, 0};   // centre of the fixture's box when last placed
};

// The components of one object that take contact callbacks, by index.
struct HandlerList {
  Ref<SceneObject> object;
  uint64_t version = 0;
  std::vector<std::pair<int, PhysicsCallbacks2D*>> handlers;
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct Event {
  EventKind kind;
  Ref<Collider2D> a, b;
  Ref<Rigidbody2D> bodyA, bodyB;  // bodies as at the time of the change
  bool removal = false;           // raised by a removal outside the step
};

struct PairKey {
  uint64_t lo, hi;
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
  }
};

struct TriggerPair {
  PairKey key;
  ColliderRec* a;  // lower id
  ColliderRec* b;
  bool seen = false;
};

struct CollisionPair {
  ColliderRec* a;
  ColliderRec* b;
  int count = 0;              // touching fixture contacts (one per pair)
  bool pendingCheck = false;  // ended by a rebuild; confirmed after the next step
};

// Which colliders may be in trigger contact: pairs whose enlarged boxes
// overlap, at least one of them a trigger. Box2D's own broad phase pairs
// fixtures only when one body is dynamic, while triggers also fire between
// kinematic and static colliders, so triggers keep a broad phase of their
// own: triggers and solid colliders in two trees, and the candidate pairs
// kept from step to step. A pair is looked for only when one of its boxes
// left its enlarged box (or is new), so the cost of a step follows what
// moved, not the number of colliders.
class TriggerBroadPhase {
 public:
  // Places the collider's proxy at its fixture's current box (made when
  // missing, taken out when the fixture is gone or its body not simulated).
  void Update(ColliderRec* c) {
    const bool live = c->fixture && c->fixture->GetBody()->IsEnabled();
    if (!live) Remove(c);
    if (!live) return;
    const b2AABB& box = c->fixture->GetAABB(0);
    const b2Vec2 center = box.GetCenter();
    if (c->proxy == b2_nullNode) {
      c->proxyTrigger = c->built.trigger;
      c->proxy = Tree(c->proxyTrigger).CreateProxy(box, c);
      moved_.push_back(c);
    } else if (Tree(c->proxyTrigger).MoveProxy(c->proxy, box, center - c->proxyCenter)) {
      moved_.push_back(c);
    }
    c->proxyCenter = center;
  }

  // Takes the collider out with its candidate pairs (its fixture is about to
  // go, or has gone).
  void Remove(ColliderRec* c) {
    if (c->proxy == b2_nullNode) return;
    Tree(c->proxyTrigger).DestroyProxy(c->proxy);
    c->proxy = b2_nullNode;
    std::erase_if(moved_, [c](const ColliderRec* m) { return m == c; });
    std::erase_if(pairs_, [c](const auto& kv) { return kv.second.a == c || kv.second.b == c; });
  }

  // Adds the pairs the moved and new proxies now overlap: a trigger looks
  // among triggers and solids, a solid collider among triggers.
  void FindNewPairs() {
    for (ColliderRec* m : moved_) {
      const b2AABB& box = Tree(m->proxyTrigger).GetFatAABB(m->proxy);
      Look(triggers_, m, box);
      if (m->proxyTrigger) Look(solids_, m, box);
    }
    moved_.clear();
  }

  // Calls f(lo, hi) for every candidate pair (lower id first) whose enlarged
  // boxes still overlap; the others are forgotten.
  template <class F>
  void ForEachPair(F&& f) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
      const Candidate& p = it->second;
      if (!b2TestOverlap(FatBox(p.a), FatBox(p.b))) {
        it = pairs_.erase(it);
        continue;
      }
      f(p.a, p.b);
      ++it;
    }
  }

 private:
  struct Candidate {
    ColliderRec* a;  // lower id
    ColliderRec* b;
  };

  b2DynamicTree& Tree(bool trigger) { return trigger ? triggers_ : solids_; }
  const b2AABB& FatBox(const ColliderRec* c) {
    return Tree(c->proxyTrigger).GetFatAABB(c->proxy);
  }

  void Look(const b2DynamicTree& tree, ColliderRec* m, const b2AABB& box) {
    struct Cb {
      const b2DynamicTree* tree;
      ColliderRec* m;
      TriggerBroadPhase* self;
      bool QueryCallback(int32_t proxy) {
        auto* d = static_cast<ColliderRec*>(tree->GetUserData(proxy));
        // Colliders on one body never trigger each other; that changes only
        // with a new fixture, which comes with a new proxy.
        if (d == m || (d->attached && d->attached == m->attached)) return true;
        ColliderRec* lo = m->id < d->id ? m : d;
        ColliderRec* hi = m->id < d->id ? d : m;
        self->pairs_.try_emplace(PairKey{lo->id, hi->id}, Candidate{lo, hi});
        return true;
      }
    } cb{&tree, m, this};
    tree.Query(&cb, box);
  }

  b2DynamicTree triggers_, solids_;
  std::vector<ColliderRec*> moved_;
  std::unordered_map<PairKey, Candidate, PairKeyHash> pairs_;
};

class World final : public Subsystem, public b2ContactListener, public b2ContactFilter {
 public:
  World() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    current_ = this;
  }
  ~World() override {
    for (auto& c : colliders_) c->comp->rec_ = nullptr;
    for (auto& b : bodies_) b->comp->rec_ = nullptr;
    quiet_ = true;
    world_.SetContactListener(nullptr);
    if (current_ == this) current_ = nullptr;
  }

  static World* Get(bool create) {
    if (!current_ && create) {
      if (Runtime* rt = Runtime::Current()) rt->AddSubsystem(std::make_unique<World>());
    }
    return current_;
  }

  // ---- Subsystem
  void FixedStep(float dt) override {
    PruneHandlerLists();
    Sync(dt);
    inStep_ = true;
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    inStep_ = false;
    WriteBack();
    ConfirmRebuiltContacts();
    TriggerPass();
    Flush();
  }
  void Shutdown() override {
    quiet_ = true;
    pending_.clear();
  }

  // ---- bodies
  void AddBody(Rigidbody2D* rb) {
    auto rec = std::make_unique<BodyRec>();
    rec->comp = rb;
    rec->id = ++nextId_;
    SceneObject* o = rb->sceneObject();
    Vec3 p = o->position();
    float a = AngleOf(o);
    b2BodyDef def;
    def.type = ToB2(rb->bodyType_);
    def.position = {p.x, p.y};
    def.angle = a;
    def.linearVelocity = B(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    def.gravityScale = rb->gravityScale_;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
    rec->body = world_.CreateBody(&def);
    rec->type = rb->bodyType_;
    rec->gravityScale = rb->gravityScale_;
    rec->drag = rb->drag_;
    rec->angularDrag = rb->angularDrag_;
    rec->freeze = rb->freezeRotation_;
    rec->simulated = rb->simulated_;
    rec->mass = rb->mass_;
    rec->seenPos = p;
    rec->seenAngle = a;
    rec->bodyAngle = rec->body->GetAngle();
    rb->rec_ = rec.get();
    bodies_.push_back(std::move(rec));
    ++bodyEpoch_;
  }

  // `quiet`: from a destructor, where no callback may run.
  void RemoveBody(Rigidbody2D* rb, bool quiet = false) {
    BodyRec* rec = rb->rec_;
    if (!rec) return;
    bool wasQuiet = quiet_;
    quiet_ = quiet_ || quiet;
    rb->velocity_ = V(rec->body->GetLinearVelocity());
    rb->angularVelocity_ = rec->body->GetAngularVelocity() * Mathf::Rad2Deg;
    std::vector<ColliderRec*> carried;
    for (auto& c : colliders_) {
      if (c->attached == rec) carried.push_back(c.get());
    }
    world_.DestroyBody(rec->body);  // ends its contacts (Exit events)
    for (ColliderRec* c : carried) {
      broad_.Remove(c);
      c->fixture = nullptr;
      c->attached = nullptr;
    }
    rb->rec_ = nullptr;
    std::erase_if(bodies_, [rec](const auto& p) { return p.get() == rec; });
    ++bodyEpoch_;
    for (ColliderRec* c : carried) DropIneligiblePairs(c);
    quiet_ = wasQuiet;
    Flush();
  }

  // Applies the component's settings that differ from the body's.
  void ApplySettings(BodyRec* b) {
    Rigidbody2D* rb = b->comp;
    b2Body* body = b->body;
    if (b->simulated != rb->simulated_) {
      b->simulated = rb->simulated_;
      body->SetEnabled(b->simulated);
      if (!b->simulated) DropBodyPairs(b);
    }
    if (b->type != rb->bodyType_) {
      b->type = rb->bodyType_;
      body->SetType(ToB2(b->type));
      b->massDirty = true;
      DropBodyPairs(b);
    }
    if (b->gravityScale != rb->gravityScale_)
      body->SetGravityScale(b->gravityScale = rb->gravityScale_);
    if (b->drag != rb->drag_) body->SetLinearDamping(b->drag = rb->drag_);
    if (b->angularDrag != rb->angularDrag_)
      body->SetAngularDamping(b->angularDrag = rb->angularDrag_);
    if (b->freeze != rb->freezeRotation_) {
      body->SetFixedRotation(b->freeze = rb->freezeRotation_);
      b->massDirty = true;
    }
    if (b->mass != rb->mass_) {
      b->mass = rb->mass_;
      b->massDirty = true;
    }
    if (b->massDirty) ApplyMass(b);
  }

  void SettingsChanged(Rigidbody2D* rb) {
    if (!rb->rec_) return;
    ApplySettings(rb->rec_);
    Flush();
  }

  // ---- colliders
  void AddCollider(Collider2D* c) {
    auto rec = std::make_unique<ColliderRec>();
    rec->comp = c;
    rec->id = ++nextId_;
    c->rec_ = rec.get();
    colliders_.push_back(std::move(rec));
  }

  void RemoveCollider(Collider2D* c, bool quiet = false) {
    ColliderRec* rec = c->rec_;
    if (!rec) return;
    bool wasQuiet = quiet_;
    quiet_ = quiet_ || quiet;
    bool dropped = false;
    std::erase_if(triggers_, [&](const TriggerPair& p) {
      if (p.a != rec && p.b != rec) return false;
      Queue(EventKind::TriggerExit, p.a, p.b, true);
      return dropped = true;
    });
    if (dropped) ReindexTriggers();
    DestroyFixture(rec, false);
    for (auto it = collisions_.begin(); it != collisions_.end();) {
      if (it->second.a == rec || it->second.b == rec) {
        Queue(EventKind::CollisionExit, it->second.a, it->second.b, true);
        it = collisions_.erase(it);
      } else {
        ++it;
      }
    }
    c->rec_ = nullptr;
    std::erase_if(colliders_, [rec](const auto& p) { return p.get() == rec; });
    quiet_ = wasQuiet;
    Flush();
  }

  // ---- sync of objects to the world
  void Sync(float dt = 0) {
    if (world_.IsLocked()) return;
    for (auto& b : bodies_) SyncBody(b.get(), dt);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i].get());
    for (auto& b : bodies_) {
      if (b->massDirty) ApplyMass(b.get());
    }
  }

  // ---- queries
  std::vector<ColliderRec*> PointHits(Vec2 p, int mask) {
    Sync();
    std::vector<ColliderRec*> out;
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    Query(box, [&](b2Fixture* f, ColliderRec* r) {
      if (InMask(r->layer, mask) && f->TestPoint(B(p))) out.push_back(r);
    });
    SortById(out);
    return out;
  }

  std::vector<ColliderRec*> CircleHits(Vec2 center, float radius, int mask) {
    Sync();
    std::vector<ColliderRec*> out;
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform id;
    id.SetIdentity();
    circle.m_p = B(center);
    b2AABB box;
    circle.ComputeAABB(&box, id, 0);
    Query(box, [&](b2Fixture* f, ColliderRec* r) {
      if (!InMask(r->layer, mask)) return;
      if (b2TestOverlap(&circle, 0, f->GetShape(), 0, id, f->GetBody()->GetTransform()))
        out.push_back(r);
    });
    SortById(out);
    return out;
  }

  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int mask) {
    RaycastHit2D hit;
    Vec2 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(distance >= 0)) return hit;
    float len = std::isfinite(distance) ? distance : kFar;
    std::vector<ColliderRec*> inside = PointHits(origin, mask);
    if (!inside.empty()) {
      hit.collider = inside.front()->comp;
      hit.point = origin;
      hit.normal = -dir;
      return hit;
    }
    if (len == 0) return hit;
    struct Cb : b2RayCastCallback {
      int mask;
      ColliderRec* best = nullptr;
      b2Vec2 point{}, normal{};
      float fraction = 1;
      float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        auto* r = reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
        if (!r || !InMask(r->layer, mask)) return -1;
        best = r;
        point = p;
        normal = n;
        fraction = fr;
        return fr;
      }
    } cb;
    cb.mask = mask;
    world_.RayCast(&cb, B(origin), B(origin + dir * len));
    if (!cb.best) return hit;
    hit.collider = cb.best->comp;
    hit.point = V(cb.point);
    hit.normal = V(cb.normal);
    hit.fraction = cb.fraction;
    hit.distance = cb.fraction * len;
    return hit;
  }

  std::vector<SceneObject*> ScreenHits(Vec2 screen, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return {};
    Vec3 w = camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0));
    std::vector<ColliderRec*> hits = PointHits(w.xy(), Physics2D::kAllLayers);
    std::stable_sort(hits.begin(), hits.end(), [this](ColliderRec* a, ColliderRec* b) {
      if (pickOrder_) return pickOrder_(*a->comp, *b->comp);
      float za = a->comp->sceneObject()->position().z, zb = b->comp->sceneObject()->position().z;
      if (za != zb) return za < zb;
      return a->id > b->id;
    });
    std::vector<SceneObject*> out;
    for (ColliderRec* r : hits) {
      SceneObject* o = r->comp->sceneObject();
      if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
  }

  // ---- settings
  Vec2 gravity() const { return V(world_.GetGravity()); }
  void SetGravity(Vec2 g) {
    world_.SetGravity(B(g));
    for (auto& b : bodies_) b->body->SetAwake(true);
  }
  bool Ignored(int la, int lb) const {
    if (LayerBit(la) == 0 || LayerBit(lb) == 0) return false;
    return (ignore_[static_cast<size_t>(la)] & LayerBit(lb)) != 0;
  }
  void SetIgnored(int la, int lb, bool ignore) {
    if (LayerBit(la) == 0 || LayerBit(lb) == 0) return;
    auto set = [&](int x, int y) {
      if (ignore) {
        ignore_[static_cast<size_t>(x)] |= LayerBit(y);
      } else {
        ignore_[static_cast<size_t>(x)] &= ~LayerBit(y);
      }
    };
    set(la, lb);
    set(lb, la);
    for (auto& c : colliders_) {
      if (c->fixture) c->fixture->Refilter();
    }
  }
  void SetPickOrder(Physics2D::PickOrder order) { pickOrder_ = std::move(order); }

  bool OverlapPoint(const ColliderRec* rec, Vec2 p) {
    Sync();
    return rec->fixture && rec->fixture->GetBody()->IsEnabled() && rec->fixture->TestPoint(B(p));
  }

  // ---- b2ContactFilter
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    if (fa->IsSensor() || fb->IsSensor()) return false;  // triggers: our own pass
    auto* ra = Rec(fa);
    auto* rb = Rec(fb);
    if (!ra || !rb) return false;
    return !Ignored(ra->layer, rb->layer);
  }

  // ---- b2ContactListener
  void BeginContact(b2Contact* contact) override {
    ColliderRec* ra = Rec(contact->GetFixtureA());
    ColliderRec* rb = Rec(contact->GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    if (ra->id > rb->id) std::swap(ra, rb);
    CollisionPair& p =
        collisions_.try_emplace(PairKey{ra->id, rb->id}, CollisionPair{ra, rb}).first->second;
    if (++p.count != 1) return;
    if (p.pendingCheck) {
      p.pendingCheck = false;  // the rebuilt fixture touches again: no news
      return;
    }
    Queue(EventKind::CollisionEnter, ra, rb, false);
  }
  void EndContact(b2Contact* contact) override {
    ColliderRec* ra = Rec(contact->GetFixtureA());
    ColliderRec* rb = Rec(contact->GetFixtureB());
    if (!ra || !rb) return;
    if (ra->id > rb->id) std::swap(ra, rb);
    auto it = collisions_.find(PairKey{ra->id, rb->id});
    if (it == collisions_.end() || --it->second.count > 0) return;
    if (rebuilding_) {
      it->second.pendingCheck = true;
      return;
    }
    Queue(EventKind::CollisionExit, ra, rb, !inStep_);
    collisions_.erase(it);
  }

  void Flush() {
    if (quiet_) {
      pending_.clear();
      return;
    }
    if (dispatching_ || inStep_ || pending_.empty()) return;
    dispatching_ = true;
    for (size_t i = 0; i < pending_.size(); ++i) {
      Event e = pending_[i];  // the queue may grow while we send
      Send(e);
    }
    pending_.clear();
    dispatching_ = false;
  }

  static World* current() { return current_; }

 private:
  static ColliderRec* Rec(b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
  }

  static void SortById(std::vector<ColliderRec*>& v) {
    std::sort(v.begin(), v.end(), [](ColliderRec* a, ColliderRec* b) { return a->id < b->id; });
  }

  template <class F>
  void Query(const b2AABB& box, F&& f) {
    struct Cb : b2QueryCallback {
      F* fn;
      bool ReportFixture(b2Fixture* fx) override {
        if (auto* r = Rec(fx); r && fx->GetBody()->IsEnabled()) (*fn)(fx, r);
        return true;
      }
    } cb;
    cb.fn = &f;
    world_.QueryAABB(&cb, box);
  }

  void SyncBody(BodyRec* b, float dt) {
    ApplySettings(b);
    SceneObject* o = b->comp->sceneObject();
    Vec3 p = o->position();
    float a = AngleOf(o);
    if (p.x != b->seenPos.x || p.y != b->seenPos.y || a != b->seenAngle) {
      b->body->SetTransform({p.x, p.y}, a);
      if (b->type == RigidbodyType2D::Dynamic) b->body->SetAwake(true);
      b->seenPos = p;
      b->seenAngle = a;
      b->bodyAngle = b->body->GetAngle();
    }
    if (b->moving && dt > 0) {
      b->savedVelocity = b->body->GetLinearVelocity();
      b2Vec2 to = B(b->moveTarget) - b->body->GetPosition();
      if (to.Length() > 0.9f * b2_maxTranslation) {
        // Farther than the solver moves a body in one step: jump there.
        b->moving = false;
        b->body->SetTransform(B(b->moveTarget), b->body->GetAngle());
        b->body->SetAwake(true);
      } else {
        b->body->SetLinearVelocity({to.x / dt, to.y / dt});
      }
    }
  }

  BodyRec* FindBody(const Collider2D* c) const {
    for (SceneObject* o = c->sceneObject(); o; o = o->parent()) {
      for (int i = 0; i < o->ComponentCount(); ++i) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(o->ComponentAt(i)); rb && rb->rec_)
          return rb->rec_;
      }
    }
    return nullptr;
  }

  // The collider's shape in world space, then in `frame`.
  static Geometry Compute(const Collider2D* c, const b2Transform& frame) {
    const SceneObject* o = c->sceneObject();
    Collider2D::Shape s = c->shape();
    Geometry g;
    g.kind = s.kind;
    g.trigger = c->isTrigger;
    Vec3 center = o->TransformPoint(Vec3(c->offset));
    if (s.kind == Collider2D::Shape::Kind::Circle) {
      Vec3 ls = o->lossyScale();
      float r = std::fabs(s.radius) * std::max(std::fabs(ls.x), std::fabs(ls.y));
      g.center = b2MulT(frame, b2Vec2(center.x, center.y));
      g.radius = std::max(r, kMinExtent);
      return g;
    }
    Vec2 u = (o->TransformPoint(Vec3(c->offset + Vec2(s.size.x * 0.5f, 0))) - center).xy();
    Vec2 v = (o->TransformPoint(Vec3(c->offset + Vec2(0, s.size.y * 0.5f))) - center).xy();
    Vec2 ax(std::cos(frame.q.GetAngle()), std::sin(frame.q.GetAngle()));
    if (u.magnitude() < kMinExtent) u = (u.magnitude() > 0 ? u.normalized() : ax) * kMinExtent;
    if (v.magnitude() < kMinExtent)
      v = (v.magnitude() > 0 ? v.normalized() : Vec2(-u.y, u.x).normalized()) * kMinExtent;
    float cross = u.x * v.y - u.y * v.x;
    if (std::fabs(cross) < kMinExtent * kMinExtent) {
      v = Vec2(-u.y, u.x).normalized() * std::max(v.magnitude(), kMinExtent);
    }
    Vec2 cc = center.xy();
    Vec2 corners[4] = {cc - u - v, cc + u - v, cc + u + v, cc - u + v};
    for (int i = 0; i < 4; ++i) g.pts[static_cast<size_t>(i)] = b2MulT(frame, B(corners[i]));
    return g;
  }

  // Whether nothing the fixture was made from has changed since. Moving a
  // body's object (or its parents) moves the body, not the shape on it, so
  // their positions are left out for a collider carried by a body.
  bool UpToDate(const ColliderRec* c) const {
    if (!caching_ || !c->fixture || c->bodyEpoch != bodyEpoch_) return false;
    const Collider2D* comp = c->comp;
    if (comp->isTrigger != c->trigger || comp->offset != c->offset) return false;
    Collider2D::Shape s = comp->shape();
    if (s.kind != c->shape.kind || s.size != c->shape.size || s.radius != c->shape.radius)
      return false;
    size_t i = 0;
    for (const SceneObject* o = comp->sceneObject(); o; o = o->parent(), ++i) {
      if (i == c->chain.size()) return false;
      const ChainLink& l = c->chain[i];
      if (l.object != o || !SameQuat(l.rotation, o->localRotation()) || l.scale != o->localScale())
        return false;
      if (i < c->frameLink && l.position != o->localPosition()) return false;
    }
    return i == c->chain.size();
  }

  // Records what the collider's fixture now stands for (see UpToDate).
  void Remember(ColliderRec* c) {
    const Collider2D* comp = c->comp;
    c->trigger = comp->isTrigger;
    c->offset = comp->offset;
    c->shape = comp->shape();
    c->bodyEpoch = bodyEpoch_;
    c->chain.clear();
    c->frameLink = SIZE_MAX;
    const SceneObject* bodyObject = c->attached ? c->attached->comp->sceneObject() : nullptr;
    for (const SceneObject* o = comp->sceneObject(); o; o = o->parent()) {
      if (o == bodyObject) c->frameLink = c->chain.size();
      c->chain.push_back({o, o->localPosition(), o->localRotation(), o->localScale()});
    }
  }

  void SyncCollider(ColliderRec* c) {
    SceneObject* o = c->comp->sceneObject();
    if (UpToDate(c)) {
      SyncLayer(c, o);
      return;
    }
    BodyRec* want = FindBody(c->comp);
    Geometry g;
    if (want) {
      g = Compute(c->comp, want->body->GetTransform());
    } else {
      Vec3 p = o->position();
      b2Transform frame({p.x, p.y}, b2Rot(AngleOf(o)));
      g = Compute(c->comp, frame);
      if (c->fixture && c->holder && g.Same(c->built)) {
        const b2Transform& cur = c->holder->GetTransform();
        if (cur.p.x != frame.p.x || cur.p.y != frame.p.y || cur.q.s != frame.q.s ||
            cur.q.c != frame.q.c) {
          c->holder->SetTransform(frame.p, frame.q.GetAngle());
          WakeAround(c->fixture);
        }
      }
    }
    if (!c->fixture || c->attached != want || !g.Same(c->built)) Build(c, want, g);
    Remember(c);
    SyncLayer(c, o);
  }

  static void SyncLayer(ColliderRec* c, const SceneObject* o) {
    if (o->layer() != c->layer) {
      c->layer = o->layer();
      if (c->fixture) c->fixture->Refilter();
    }
  }

  void Build(ColliderRec* c, BodyRec* attach, const Geometry& g) {
    bool moved = c->attached != attach || (c->fixture == nullptr);
    DestroyFixture(c, true);
    SceneObject* o = c->comp->sceneObject();
    b2Body* body;
    if (attach) {
      body = attach->body;
    } else {
      b2BodyDef def;
      def.type = b2_staticBody;
      Vec3 p = o->position();
      def.position = {p.x, p.y};
      def.angle = AngleOf(o);
      c->holder = world_.CreateBody(&def);
      body = c->holder;
    }
    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (g.kind == Collider2D::Shape::Kind::Circle) {
      circle.m_p = g.center;
      circle.m_radius = g.radius;
      fd.shape = &circle;
    } else {
      poly.Set(g.pts.data(), 4);
      fd.shape = &poly;
    }
    fd.density = g.trigger ? 0.0f : 1.0f;
    fd.friction = 0.4f;
    fd.restitution = 0;
    fd.isSensor = g.trigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->layer = o->layer();
    c->fixture = body->CreateFixture(&fd);
    c->attached = attach;
    c->built = g;
    if (attach) attach->massDirty = true;
    if (moved) DropIneligiblePairs(c);
  }

  void DestroyFixture(ColliderRec* c, bool rebuilding) {
    if (!c->fixture) return;
    broad_.Remove(c);
    rebuilding_ = rebuilding;
    if (c->holder) {
      world_.DestroyBody(c->holder);
    } else if (c->attached) {
      c->attached->body->DestroyFixture(c->fixture);
      c->attached->massDirty = true;
    }
    rebuilding_ = false;
    c->holder = nullptr;
    c->fixture = nullptr;
    c->attached = nullptr;
  }

  void WakeAround(b2Fixture* f) {
    Query(f->GetAABB(0), [](b2Fixture* other, ColliderRec*) {
      if (other->GetBody()->GetType() == b2_dynamicBody) other->GetBody()->SetAwake(true);
    });
  }

  static void ApplyMass(BodyRec* b) {
    b->massDirty = false;
    b2Body* body = b->body;
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float m = std::max(b->mass, kMinMass);
    float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0) {
      float centroidal = md.I - md.mass * c2;
      md.I = centroidal * (m / md.mass) + m * c2;
    } else {
      md.center.SetZero();
      md.I = 0;
    }
    md.mass = m;
    body->SetMassData(&md);
  }

  void WriteBack() {
    for (auto& up : bodies_) {
      BodyRec* b = up.get();
      if (b->type == RigidbodyType2D::Static || !b->simulated) continue;
      b2Body* body = b->body;
      if (b->moving) {
        b->moving = false;
        body->SetLinearVelocity(b->savedVelocity);
      }
      SceneObject* o = b->comp->sceneObject();
      b2Vec2 p = body->GetPosition();
      float angle = body->GetAngle();
      bool changed = false;
      if (p.x != b->seenPos.x || p.y != b->seenPos.y) {
        o->SetPosition(Vec3(p.x, p.y, o->position().z));
        changed = true;
      }
      if (angle != b->bodyAngle) {
        float deltaDeg = (angle - b->bodyAngle) * Mathf::Rad2Deg;
        o->SetRotation(Quat::AngleAxisZ(deltaDeg) * o->rotation());
        changed = true;
      }
      if (changed) {
        b->seenPos = o->position();
        b->seenAngle = AngleOf(o);
        b->bodyAngle = angle;
      }
    }
  }

  void ConfirmRebuiltContacts() {
    for (auto it = collisions_.begin(); it != collisions_.end();) {
      if (it->second.pendingCheck && it->second.count <= 0) {
        Queue(EventKind::CollisionExit, it->second.a, it->second.b, false);
        it = collisions_.erase(it);
      } else {
        ++it;
      }
    }
  }

  static bool Moves(const ColliderRec* r) {
    return r->attached && r->attached->type != RigidbodyType2D::Static;
  }

  // Whether two live colliders may trigger each other (overlap aside).
  bool Eligible(const ColliderRec* a, const ColliderRec* b) const {
    if (!a->fixture || !b->fixture) return false;
    if (!a->fixture->GetBody()->IsEnabled() || !b->fixture->GetBody()->IsEnabled()) return false;
    if (a->attached && a->attached == b->attached) return false;
    if (!Moves(a) && !Moves(b)) return false;
    return !Ignored(a->layer, b->layer);
  }

  // Trigger contacts after a step: the candidate pairs of the trigger broad
  // phase are tested for overlap. Stays go out first, then Exits in the order
  // the contacts began, then Enters by the trigger that found them (the
  // older one when both are), the older other side first.
  void TriggerPass() {
    for (auto& p : triggers_) p.seen = false;
    for (auto& c : colliders_) broad_.Update(c.get());
    broad_.FindNewPairs();
    std::vector<TriggerPair> fresh;
    broad_.ForEachPair([&](ColliderRec* lo, ColliderRec* hi) {
      if (!Eligible(lo, hi) || !b2TestOverlap(lo->fixture->GetAABB(0), hi->fixture->GetAABB(0)))
        return;
      if (!b2TestOverlap(lo->fixture->GetShape(), 0, hi->fixture->GetShape(), 0,
                         lo->fixture->GetBody()->GetTransform(),
                         hi->fixture->GetBody()->GetTransform()))
        return;
      PairKey key{lo->id, hi->id};
      if (auto it = triggerIndex_.find(key); it != triggerIndex_.end()) {
        triggers_[it->second].seen = true;
      } else {
        fresh.push_back({key, lo, hi, true});
      }
    });
    for (const TriggerPair& p : triggers_) {
      if (p.seen) Queue(EventKind::TriggerStay, p.a, p.b, false);
    }
    const size_t before = triggers_.size();
    std::erase_if(triggers_, [&](const TriggerPair& p) {
      if (!p.seen) Queue(EventKind::TriggerExit, p.a, p.b, false);
      return !p.seen;
    });
    if (triggers_.size() == before && fresh.empty()) return;
    auto finder = [](const TriggerPair& p) {
      return p.a->built.trigger ? std::pair(p.a->id, p.b->id) : std::pair(p.b->id, p.a->id);
    };
    std::sort(fresh.begin(), fresh.end(),
              [&](const TriggerPair& x, const TriggerPair& y) { return finder(x) < finder(y); });
    for (TriggerPair& p : fresh) {
      triggers_.push_back(p);
      Queue(EventKind::TriggerEnter, p.a, p.b, false);
    }
    ReindexTriggers();
  }

  void ReindexTriggers() {
    triggerIndex_.clear();
    for (size_t i = 0; i < triggers_.size(); ++i) triggerIndex_[triggers_[i].key] = i;
  }

  // Trigger pairs of `c` that can no longer fire end now.
  void DropIneligiblePairs(ColliderRec* c) {
    bool dropped = false;
    std::erase_if(triggers_, [&](const TriggerPair& p) {
      if ((p.a != c && p.b != c) || EligibleIgnoringFixtures(p.a, p.b)) return false;
      Queue(EventKind::TriggerExit, p.a, p.b, !inStep_);
      return dropped = true;
    });
    if (dropped) ReindexTriggers();
  }
  bool EligibleIgnoringFixtures(const ColliderRec* a, const ColliderRec* b) const {
    auto enabled = [](const ColliderRec* r) { return !r->attached || r->attached->simulated; };
    if (!enabled(a) || !enabled(b)) return false;
    if (a->attached && a->attached == b->attached) return false;
    return Moves(a) || Moves(b);
  }
  void DropBodyPairs(BodyRec* b) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
      if (colliders_[i]->attached == b) DropIneligiblePairs(colliders_[i].get());
    }
  }

  void Queue(EventKind kind, ColliderRec* a, ColliderRec* b, bool removal) {
    if (quiet_) return;
    Event e{kind, a->comp, b->comp, nullptr, nullptr, removal};
    if (a->attached) e.bodyA = a->attached->comp;
    if (b->attached) e.bodyB = b->attached->comp;
    pending_.push_back(std::move(e));
  }

  void Send(const Event& e) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) return;
    SendSide(e, e.a, e.bodyA, e.b, e.bodyB);
    SendSide(e, e.b, e.bodyB, e.a, e.bodyA);
  }

  void SendSide(const Event& e, const Ref<Collider2D>& self, const Ref<Rigidbody2D>& selfBody,
                const Ref<Collider2D>& other, const Ref<Rigidbody2D>& otherBody) {
    if (!self || !other) return;
    std::array<Ref<SceneObject>, 2> targets{self->sceneObject(), nullptr};
    if (Rigidbody2D* rb = selfBody.Get(); rb && rb->sceneObject() != self->sceneObject()) {
      targets[1] = rb->sceneObject();
    }
    for (const Ref<SceneObject>& t : targets) {
      SceneObject* o = t.Get();
      if (!o || !o->activeInHierarchy()) continue;
      if (e.removal && o->isDestroying()) continue;
      // Tells whether the rest of this side may run.
      auto call = [&](PhysicsCallbacks2D* cb) {
        Collider2D* oc = other.Get();
        if (!oc || !self) return false;
        Call(e, cb, oc, self.Get(), selfBody.Get(), otherBody.Get());
        return true;
      };
      int next = 0;  // first component index not yet looked at
      if (caching_) {
        const HandlerList& list = Handlers(o);
        const uint64_t version = list.version;
        bool stopped = false, changed = false;
        for (const auto& [index, cb] : list.handlers) {
          if (!call(cb)) {
            stopped = true;
            break;
          }
          next = index + 1;
          if (!t) {
            stopped = true;
            break;
          }
          if (o->componentsVersion() != version) {
            changed = true;  // components came or went: read them afresh
            break;
          }
        }
        if (stopped) return;
        if (!changed) continue;
      }
      for (int i = next; t && i < o->ComponentCount(); ++i) {
        auto* cb = dynamic_cast<PhysicsCallbacks2D*>(o->ComponentAt(i));
        if (cb && !call(cb)) return;
      }
    }
  }

  static void Call(const Event& e, PhysicsCallbacks2D* cb, Collider2D* other, Collider2D* self,
                   Rigidbody2D* selfBody, Rigidbody2D* otherBody) {
    switch (e.kind) {
      case EventKind::TriggerEnter:
        Guarded("OnTriggerEnter2D", [&] { cb->OnTriggerEnter2D(other); });
        break;
      case EventKind::TriggerStay:
        Guarded("OnTriggerStay2D", [&] { cb->OnTriggerStay2D(other); });
        break;
      case EventKind::TriggerExit:
        Guarded("OnTriggerExit2D", [&] { cb->OnTriggerExit2D(other); });
        break;
      case EventKind::CollisionEnter:
      case EventKind::CollisionExit: {
        Collision2D col{other, self, otherBody, selfBody};
        if (e.kind == EventKind::CollisionEnter) {
          Guarded("OnCollisionEnter2D", [&] { cb->OnCollisionEnter2D(col); });
        } else {
          Guarded("OnCollisionExit2D", [&] { cb->OnCollisionExit2D(col); });
        }
        break;
      }
    }
  }

  // The object's callback components, found again when its components changed.
  const HandlerList& Handlers(SceneObject* o) {
    HandlerList& list = handlerLists_[o];
    if (list.object.Get() == o && list.version == o->componentsVersion()) return list;
    list.object = o;
    list.version = o->componentsVersion();
    list.handlers.clear();
    for (int i = 0; i < o->ComponentCount(); ++i) {
      if (auto* cb = dynamic_cast<PhysicsCallbacks2D*>(o->ComponentAt(i)))
        list.handlers.emplace_back(i, cb);
    }
    return list;
  }

  // Forgets the lists of freed objects once they make up half of the table.
  void PruneHandlerLists() {
    if (handlerLists_.size() < 2 * prunedSize_ + 64) return;
    std::erase_if(handlerLists_, [](const auto& kv) { return kv.second.object.Get() != kv.first; });
    prunedSize_ = handlerLists_.size();
  }

 public:
  // Benchmarks and the equivalence test: off, every sync looks up each
  // collider's body and shape again and every callback searches the
  // object's components, as before these caches existed.
  static inline bool caching_ = true;

 private:
  static inline World* current_ = nullptr;

  b2World world_;
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  std::vector<std::unique_ptr<ColliderRec>> colliders_;
  std::vector<TriggerPair> triggers_;  // in the order they began
  TriggerBroadPhase broad_;
  std::unordered_map<PairKey, size_t, PairKeyHash> triggerIndex_;
  std::unordered_map<PairKey, CollisionPair, PairKeyHash> collisions_;
  std::vector<Event> pending_;
  std::unordered_map<const SceneObject*, HandlerList> handlerLists_;
  size_t prunedSize_ = 0;
  uint64_t bodyEpoch_ = 0;  // bumped when a body comes or goes
  std::array<uint32_t, 32> ignore_{};
  Physics2D::PickOrder pickOrder_;
  uint64_t nextId_ = 0;
  bool inStep_ = false;
  bool rebuilding_ = false;
  bool dispatching_ = false;
  bool quiet_ = false;
};

}  // namespace physics_detail

using physics_detail::World;

// ---- Collision2D / RaycastHit2D ------------------------------------------

SceneObject* Collision2D::sceneObject() const {
  return collider ? collider->sceneObject() : nullptr;
}
SceneObject* RaycastHit2D::sceneObject() const {
  return collider ? collider->sceneObject() : nullptr;
}
Rigidbody2D* RaycastHit2D::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

// ---- Collider2D ------------------------------------------------------------

void Collider2D::Reflect(Reflector<Collider2D>& r) {
  r.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}
void BoxCollider2D::Reflect(Reflector<BoxCollider2D>& r) {
  r.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}
void CircleCollider2D::Reflect(Reflector<CircleCollider2D>& r) {
  r.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

Collider2D::~Collider2D() {
  if (rec_) {
    if (World* w = World::current()) w->RemoveCollider(this, true);
  }
}

void Collider2D::OnEnable() {
  if (World* w = World::Get(true)) w->AddCollider(this);
}
void Collider2D::OnDisable() {
  if (World* w = World::current()) w->RemoveCollider(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return rec_ && rec_->attached ? rec_->attached->comp : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  World* w = World::current();
  return w && rec_ && w->OverlapPoint(rec_, worldPoint);
}

// ---- Rigidbody2D -------------------------------------------------------------

void Rigidbody2D::Reflect(Reflector<Rigidbody2D>& r) {
  r.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("drag", &Rigidbody2D::drag_)
      .Field("angularDrag", &Rigidbody2D::angularDrag_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
      .Field("simulated", &Rigidbody2D::simulated_);
}

Rigidbody2D::~Rigidbody2D() {
  if (rec_) {
    if (World* w = World::current()) w->RemoveBody(this, true);
  }
}

void Rigidbody2D::OnEnable() {
  if (World* w = World::Get(true)) w->AddBody(this);
}
void Rigidbody2D::OnDisable() {
  if (World* w = World::current()) w->RemoveBody(this);
}

namespace {
void Changed(Rigidbody2D* rb) {
  if (World* w = World::current()) w->SettingsChanged(rb);
}
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  Changed(this);
}
void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  Changed(this);
}
void Rigidbody2D::SetMass(float mass) {
  mass_ = mass > 0 ? mass : 1e-4f;
  Changed(this);
}
void Rigidbody2D::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  Changed(this);
}
void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  Changed(this);
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Changed(this);
}
void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  Changed(this);
}

Vec2 Rigidbody2D::velocity() const {
  return rec_ ? physics_detail::V(rec_->body->GetLinearVelocity()) : velocity_;
}
void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (rec_) rec_->body->SetLinearVelocity(physics_detail::B(v));
}
float Rigidbody2D::angularVelocity() const {
  return rec_ ? rec_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (freezeRotation_) degreesPerSecond = 0;
  angularVelocity_ = degreesPerSecond;
  if (rec_) rec_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vec2 Rigidbody2D::position() const {
  if (rec_) return physics_detail::V(rec_->body->GetPosition());
  return sceneObject() ? sceneObject()->position().xy() : Vec2{};
}
float Rigidbody2D::rotation() const {
  if (rec_) return rec_->body->GetAngle() * Mathf::Rad2Deg;
  return sceneObject() ? physics_detail::AngleOf(sceneObject()) * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (!rec_) return;
  rec_->moving = true;
  rec_->moveTarget = position;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!rec_) return;
  if (mode == ForceMode2D::Impulse) {
    rec_->body->ApplyLinearImpulseToCenter(physics_detail::B(force), true);
  } else {
    rec_->body->ApplyForceToCenter(physics_detail::B(force), true);
  }
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!rec_) return;
  if (mode == ForceMode2D::Impulse) {
    rec_->body->ApplyAngularImpulse(torque * Mathf::Deg2Rad, true);
  } else {
    rec_->body->ApplyTorque(torque * Mathf::Deg2Rad, true);
  }
}

bool Rigidbody2D::IsSleeping() const {
  return !rec_ || !rec_->body->IsAwake();
}
void Rigidbody2D::WakeUp() {
  if (rec_) rec_->body->SetAwake(true);
}

// ---- Physics2D -----------------------------------------------------------------

namespace {
std::vector<Collider2D*> Comps(const std::vector<physics_detail::ColliderRec*>& v) {
  std::vector<Collider2D*> out;
  out.reserve(v.size());
  for (auto* r : v) out.push_back(r->comp);
  return out;
}
}  // namespace

Vec2 Physics2D::gravity() {
  World* w = World::Get(true);
  return w ? w->gravity() : Vec2(0, -9.81f);
}
void Physics2D::SetGravity(Vec2 g) {
  if (World* w = World::Get(true)) w->SetGravity(g);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (World* w = World::Get(true)) w->SetIgnored(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  World* w = World::Get(true);
  return w && w->Ignored(a, b);
}
Collider2D* Physics2D::OverlapPoint(Vec2 p, int mask) {
  auto v = OverlapPointAll(p, mask);
  return v.empty() ? nullptr : v.front();
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, int mask) {
  World* w = World::Get(true);
  return w ? Comps(w->PointHits(p, mask)) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapCircle(Vec2 c, float r, int mask) {
  auto v = OverlapCircleAll(c, r, mask);
  return v.empty() ? nullptr : v.front();
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 c, float r, int mask) {
  World* w = World::Get(true);
  return w ? Comps(w->CircleHits(c, r, mask)) : std::vector<Collider2D*>{};
}
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int mask) {
  World* w = World::Get(true);
  return w ? w->Raycast(origin, direction, distance, mask) : RaycastHit2D{};
}
std::vector<SceneObject*> Physics2D::RaycastScreenPoint(Vec2 screenPoint, const Camera* camera) {
  World* w = World::Get(true);
  return w ? w->ScreenHits(screenPoint, camera) : std::vector<SceneObject*>{};
}
void Physics2D::SetPickOrder(PickOrder order) {
  if (World* w = World::Get(true)) w->SetPickOrder(std::move(order));
}
void Physics2D::SyncTransforms() {
  if (World* w = World::current()) w->Sync();
}

void physics_detail::SetCaching(bool on) {
  World::caching_ = on;
}

void RegisterPhysics(Registry& registry) {
  registry.Add<Rigidbody2D>("Rigidbody2D");
  registry.Add<BoxCollider2D>("BoxCollider2D");
  registry.Add<CircleCollider2D>("CircleCollider2D");
}

}  // namespace engine
