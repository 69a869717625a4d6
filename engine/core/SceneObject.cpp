/*
 * Implements the scene tree: making, moving, searching, messaging and copying objects, and working
 * out their world placement. An object is owned by its parent's children_ or, for a root, by its
 * scene's roots_; the raw pointers handed out own nothing. Parent and activity changes are stored
 * first and then passed to the runtime's RefreshHierarchy, which may run component code, so it
 * comes last. Instantiating copies a tree into the staging scene, fills in component fields once
 * every copy exists, and only then places the result in a live scene.
 */
#include "engine/core/SceneObject.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

Registry& detail::CurrentRegistry() { return Impl().registry; }

// ---- creation -------------------------------------------------------------

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  RuntimeImpl& r = Impl();
  std::unique_ptr<SceneObject> owned(new SceneObject());
  ++r.fixedClockVersion;  // it may take a freed object's address
  SceneObject* o = owned.get();
  o->name_ = std::move(name);
  o->parent_ = parent;
  if (parent) {
    // A child shares its parent's scene, so objects made under a staged parent are staged as well.
    o->scene_ = parent->scene_;
    parent->children_.push_back(std::move(owned));
  } else {
    o->scene_ = r.RootSceneForNewObjects();
    o->scene_->roots_.push_back(std::move(owned));
  }
  // Runs once the object is owned and has its parent and scene, because its activity depends on
  // them.
  r.RefreshHierarchy(o);
  return o;
}

SceneObject* SceneObject::CreateStaged(std::string name) {
  RuntimeImpl& r = Impl();
  std::unique_ptr<SceneObject> owned(new SceneObject());
  ++r.fixedClockVersion;  // it may take a freed object's address
  SceneObject* o = owned.get();
  o->name_ = std::move(name);
  // The staging scene is never active, so nothing has to be woken and RefreshHierarchy is left
  // out, unlike in Create.
  o->scene_ = r.staging.get();
  r.staging->roots_.push_back(std::move(owned));
  return o;
}

// Components go in reverse of their order in the list, then the children, whose destructors repeat
// this down the subtree.
SceneObject::~SceneObject() {
  NoteStructureChange();
  // Components first, while the object and its children are whole.
  while (!components_.empty()) components_.pop_back();
  children_.clear();
}

// Asks Runtime::Current() instead of Impl(), so without a runtime the answer is false rather than
// an exception.
bool SceneObject::isStaged() const {
  Runtime* rt = Runtime::Current();
  return rt && scene_ == rt->impl().staging.get();
}

void SceneObject::SetActive(bool active) {
  // Setting the value it already has does nothing. activeSelf_ is only the object's own flag; an
  // inactive ancestor still keeps it inactive in the hierarchy.
  if (activeSelf_ == active) return;
  NoteStructureChangeHere();
  activeSelf_ = active;
  Impl().RefreshHierarchy(this);
}

// ---- transform ------------------------------------------------------------

namespace {
// A zero divisor gives 0 instead of infinity or NaN. Dividing (6, 5, 1) by a scale of (2, 0, 1)
// gives (3, 0, 1).
float SafeDiv(float a, float b) { return b != 0 ? a / b : 0.0f; }
Vec3 SafeDiv(Vec3 a, Vec3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
}  // namespace

// Scales, rotates and then offsets at each level, going up to the root. With no rotation, local
// scale 2 and local position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0) in the parent; an
// unscaled root parent at (10, 0, 0) makes it (17, 0, 0).
Vec3 SceneObject::TransformPoint(Vec3 p) const {
  Vec3 out = localPosition_ + localRotation_ * Vec3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(out) : out;
}

// Undoes TransformPoint from the root down, with the steps reversed: (17, 0, 0) in the example
// there becomes (7, 0, 0) in the parent, then (7 - 1) / 2 = 3 on x. An axis with zero scale comes
// back as 0, as its value cannot be recovered.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return SafeDiv(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

// World placement is worked out as before (the same arithmetic, so the same
// bits) and kept until the chain up to the root changes.
Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  if (!ChainUnchangedSince(positionTaken_)) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    // Position, rotation and scale have separate stamps, so refreshing one does not mark the other
    // two as current.
    positionTaken_ = hierarchyVersion_;
  }
  return worldPosition_;
}

void SceneObject::SetPosition(Vec3 p) {
  NoteChange();
  // Only local placement is authoritative, so the world point is converted into the parent's
  // space. If an ancestor has zero scale on an axis, position() may not return p afterwards.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quat SceneObject::rotation() const {
  if (!parent_) return localRotation_;
  if (!ChainUnchangedSince(rotationTaken_)) {
    // Normalizing at each level keeps rounding errors from building up along deep chains.
    worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
    rotationTaken_ = hierarchyVersion_;
  }
  return worldRotation_;
}

void SceneObject::SetRotation(Quat q) {
  NoteChange();
  // World rotation is parent * local, so the local part is the parent's inverse times q, in that
  // order.
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
}

Vec3 SceneObject::lossyScale() const {
  if (!parent_) return localScale_;
  if (!ChainUnchangedSince(scaleTaken_)) {
    // A per-axis product that ignores rotation: parent (2, 1, 1) and child (3, 1, 1) give (6, 1,
    // 1). Where a rotated child sits under an unevenly scaled parent, this is only an
    // approximation.
    worldScale_ = Vec3::Scale(parent_->lossyScale(), localScale_);
    scaleTaken_ = hierarchyVersion_;
  }
  return worldScale_;
}

void SceneObject::Translate(Vec3 delta, Space space) {
  NoteChange();
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // The delta is turned by the world rotation but not scaled, so it keeps its length in world
    // units.
    SetPosition(position() + rotation() * delta);
  }
}

void SceneObject::Rotate(Vec3 euler, Space space) {
  NoteChange();
  Quat q = Quat::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left of the world rotation, which turns about the world axes.
    localRotation_ = (localRotation_ * q).Normalized();
  } else {
    SetRotation(q * rotation());
  }
}

// ---- hierarchy --------------------------------------------------------------

SceneObject* SceneObject::root() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<SceneObject*>(o);
}

// An object counts as a child of itself, which SetParent relies on to refuse making an object its
// own parent. A null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  NoteStructureChangeHere();
  RuntimeImpl& r = Impl();
  if (parent && parent->IsChildOf(this)) {
    log::Error("SetParent: \"" + parent->name_ + "\" is inside \"" + name_ + "\"; not moved");
    return;
  }
  // Without a parent the object becomes a root of the scene it is already in. The next line makes
  // an exception for staged or sceneless objects, which go where new roots go.
  Scene* targetScene = parent ? parent->scene_ : scene_;
  if (!parent && (isStaged() || !scene_)) targetScene = r.RootSceneForNewObjects();
  if (parent == parent_ && targetScene == scene_) return;
  // Read before MoveTo, because these values depend on the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  r.MoveTo(this, parent, targetScene);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale 6 under a parent of scale 2 needs a local scale of 3. When worldPositionStays is
    // false, the local values are kept and the object shifts with its new parent.
    localScale_ = parent_ ? SafeDiv(ws, parent_->lossyScale()) : ws;
  }
  // Last, so that component code woken by the move sees the final placement.
  r.RefreshHierarchy(this);
}

// The forgiving form of Child: a null object or a bad index gives nullptr, where Child throws.
SceneObject* ChildAt(const SceneObject* o, int index) {
  return o && index >= 0 && index < o->ChildCount() ? o->Child(index) : nullptr;
}

void SetActive(SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}

// Each index picks a child of the previous result: {2, 0} is the first child of the third child.
// An empty path returns the object itself.
SceneObject* ChildAt(const SceneObject* o, std::initializer_list<int> path) {
  SceneObject* at = const_cast<SceneObject*>(o);
  for (int i : path) {
    at = ChildAt(at, i);
    if (!at) return nullptr;
  }
  return at;
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw std::out_of_range("child index " + std::to_string(index) + " out of range on \"" + name_ +
                            "\" (" + std::to_string(ChildCount()) + " children)");
  }
  return children_[static_cast<size_t>(index)].get();
}

// A linear search of the sibling list, so the cost grows with the number of siblings.
int SceneObject::GetSiblingIndex() const {
  if (!scene_) return 0;
  auto& list = Impl().SiblingsOf(const_cast<SceneObject*>(this));
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

// The index is the final position, clamped to the list, because the object is taken out before it
// is put back. Moving A to 2 in [A, B, C, D] leaves [B, C, D] and then gives [B, C, A, D].
void SceneObject::SetSiblingIndex(int index) {
  NoteStructureChangeHere();
  auto& list = Impl().SiblingsOf(this);
  int from = GetSiblingIndex();
  int last = static_cast<int>(list.size()) - 1;
  if (index < 0) index = 0;
  if (index > last) index = last;
  if (index == from) return;
  std::unique_ptr<SceneObject> owned = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Impl().SiblingsOf(this).size()) - 1); }

// Looks at direct children only, inactive ones included; the first with the name wins.
SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// Walks down one name per part, skipping empty parts, so "a/b", "/a/b", "a//b" and "a/b/" are the
// same path and "" is the object itself. There is no backtracking: if the first child named "a"
// has no "b", a second "a" is not tried.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* o = this;
  size_t start = 0;
  while (o && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!part.empty()) o = o->FindChild(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(o);
}

// ---- components -------------------------------------------------------------

Component* SceneObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
  Component* raw = c.get();
  // Owner and type are set before Attached, since the runtime's Call reads both to name the
  // component in its error messages.
  raw->owner_ = this;
  raw->type_ = type;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  NoteStructureChangeHere();
  Impl().Attached(raw);
  return raw;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (component->owner_) {
    log::Error("AddComponent: the component already belongs to \"" + component->owner_->name_ + "\"");
    return nullptr;
  }
  const TypeInfo* type = Impl().registry.TypeOf(*component);
  return Attach(std::move(component), type);
}

Result<Component*> SceneObject::AddComponent(std::string_view typeName) {
  auto made = Impl().registry.Create(typeName);
  if (!made) return Result<Component*>::Fail(made.error());
  std::unique_ptr<Object> obj = std::move(made).value();
  auto* c = dynamic_cast<Component*>(obj.get());
  if (!c) {
    std::string msg = "\"";
    msg.append(typeName).append("\" is not a component type");
    return Result<Component*>::Fail(std::move(msg));
  }
  // Until here obj owns the instance, so one that is not a component is freed on the failure
  // return. Ownership now passes to the pointer below.
  obj.release();
  return Result<Component*>::Ok(AddComponent(std::unique_ptr<Component>(c)));
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    // Compares the exact type name, so asking for a base type does not find a derived one.
    // Components without type info are skipped.
    if (c->type_ && c->type_->name() == typeName) return c.get();
  }
  return nullptr;
}

void SceneObject::RemoveComponent(Component* component) {
  // Goes through the destroy queue, so the component is still attached when this returns.
  // Components of other objects are ignored.
  if (component && component->owner_ == this) Impl().QueueDestroy(component, 0);
}

// ---- scene-wide look-ups ------------------------------------------------

namespace {

// Depth first, parent before children. An inactive object ends the search of its whole subtree,
// since nothing below it can be active.
template <class F>
SceneObject* Search(SceneObject* o, const F& match) {
  if (!o->activeInHierarchy()) return nullptr;
  if (match(o)) return o;
  for (int i = 0; i < o->ChildCount(); ++i) {
    if (SceneObject* f = Search(o->Child(i), match)) return f;
  }
  return nullptr;
}

template <class F>
void SearchAll(SceneObject* o, const F& match, std::vector<SceneObject*>& out) {
  if (!o->activeInHierarchy()) return;
  if (match(o)) out.push_back(o);
  for (int i = 0; i < o->ChildCount(); ++i) SearchAll(o->Child(i), match, out);
}

// The active scene comes first, so its objects win over persistent ones of the same name or tag.
// Staging is left out, which keeps templates out of the look-ups.
std::vector<Scene*> LoadedScenes() {
  RuntimeImpl& r = Impl();
  return {r.active.get(), r.persistent.get()};
}

}  // namespace

// A name with a slash is a path from a root: "/Level/Door" and "Level/Door" both mean Door
// directly under the root Level. A name without one matches at any depth, so "/Door" finds only a
// root while "Door" finds any active object of that name.
SceneObject* SceneObject::FindActive(std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* s : LoadedScenes()) {
      for (int i = 0; i < s->rootCount(); ++i) {
        SceneObject* root = s->Root(i);
        if (root->name() != rootName) continue;
        SceneObject* f = rest.empty() ? root : root->Find(rest);
        // Find passes through inactive objects, so activity is checked on the result. On failure
        // the search goes on to the next root with the same name.
        if (f && f->activeInHierarchy()) return f;
      }
    }
    return nullptr;
  }
  auto match = [nameOrPath](SceneObject* o) { return o->name() == nameOrPath; };
  for (Scene* s : LoadedScenes()) {
    for (int i = 0; i < s->rootCount(); ++i) {
      if (SceneObject* f = Search(s->Root(i), match)) return f;
    }
  }
  return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
  auto match = [tag](SceneObject* o) { return o->tag() == tag; };
  for (Scene* s : LoadedScenes()) {
    for (int i = 0; i < s->rootCount(); ++i) {
      if (SceneObject* f = Search(s->Root(i), match)) return f;
    }
  }
  return nullptr;
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  auto match = [tag](SceneObject* o) { return o->tag() == tag; };
  for (Scene* s : LoadedScenes()) {
    for (int i = 0; i < s->rootCount(); ++i) SearchAll(s->Root(i), match, out);
  }
  return out;
}

// ---- messages -------------------------------------------------------------

int SceneObject::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) {
  int called = 0;
  // A called method may destroy this object, so the loop tests the guard before it touches
  // components_. The index and the size read on each pass also allow methods that add components.
  Ref<SceneObject> guard(this);
  for (size_t i = 0; guard && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->type_ || !c->type_->HasMethod(method)) continue;
    // Counted before the call, so a receiver that fails still counts as one.
    ++called;
    ReflectStatus st;
    // Call catches and logs exceptions, so one failing component does not keep the message from
    // the rest.
    Impl().Call(c, "SendMessage", [&] { st = c->type_->Call(*c, method, arg); });
    if (!st) log::Warning("SendMessage: " + st.message);
  }
  // When called is 0 no method has run, so this object still exists and name_ can be read.
  if (called == 0 && requireReceiver) {
    log::Warning("SendMessage \"" + std::string(method) + "\" on \"" + name_ + "\" has no receiver");
  }
  return called;
}

int SceneObject::SendMessage(std::string_view method) { return SendMessage(method, Value(), true); }

// ---- free functions -------------------------------------------------------

void Destroy(Object* target, float delay) {
  // The runtime is checked first because Impl() throws without one; here such a call is simply
  // ignored.
  if (!target || !Runtime::Current()) return;
  Impl().QueueDestroy(target, delay);
}

void DestroyImmediate(Object* target) {
  if (!target || !Runtime::Current()) return;
  Impl().DestroyNow(target);
}

void DontDestroyOnLoad(SceneObject* obj) {
  if (!obj) return;
  RuntimeImpl& r = Impl();
  // The whole tree is kept, not just obj, because a child is owned through its root.
  SceneObject* root = obj->root();
  if (root->scene() == r.staging.get()) {
    log::Warning("DontDestroyOnLoad: \"" + root->name() + "\" is a template, not a scene object");
    return;
  }
  if (root->scene() == r.persistent.get()) return;
  if (r.building && root->scene() == r.building) {
    r.deferredPersistent.emplace_back(root);  // moved when the builder is done
    return;
  }
  r.MoveTo(root, nullptr, r.persistent.get());
  r.RefreshHierarchy(root);
}

namespace {

// Redirects references during a copy. One that points into the copied tree is moved to its
// counterpart; one that points outside, or is null, stays as it is.
class MapRemap final : public RefRemap {
 public:
  std::unordered_map<const Object*, Object*> map;
  Object* Map(Object* o) const override {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  }
};

struct CopyPair {
  const Component* src;
  Component* dst;
};

// Copies the object, its components and then its children, recording each original and its copy in
// remap. Component fields wait for Copy, which works through pairs. Only the top object is created
// staged; the others inherit that scene from their parent.
SceneObject* CopyTree(RuntimeImpl& r, const SceneObject* src, SceneObject* dstParent, MapRemap& remap,
                      std::vector<CopyPair>& pairs) {
  SceneObject* dst = dstParent ? SceneObject::Create(src->name(), dstParent)
                               : SceneObject::CreateStaged(src->name());
  dst->SetTag(src->tag());
  dst->SetLayer(src->layer());
  dst->SetActive(src->activeSelf());
  dst->SetLocalPosition(src->localPosition());
  dst->SetLocalRotation(src->localRotation());
  dst->SetLocalScale(src->localScale());
  remap.map[src] = dst;
  for (int i = 0; i < src->ComponentCount(); ++i) {
    const Component* sc = src->ComponentAt(i);
    const TypeInfo* type = sc->typeInfo() ? sc->typeInfo() : r.registry.TypeOf(*sc);
    std::unique_ptr<Object> made = type ? type->Create() : nullptr;
    auto* dc = dynamic_cast<Component*>(made.get());
    // The component is left out and the copy goes on. It gets no entry in remap, so copied
    // references to it still point at the original.
    if (!dc) {
      log::Error("Instantiate: a component of \"" + src->name() + "\" (" +
                 (type ? type->name() : std::string("unregistered type")) + ") cannot be copied");
      continue;
    }
    made.release();
    // Set before AddComponent, so the component is attached with its enabled state already right.
    dc->SetEnabled(sc->enabled());
    Component* attached = dst->AddComponent(std::unique_ptr<Component>(dc));
    remap.map[sc] = attached;
    pairs.push_back({sc, attached});
  }
  for (int i = 0; i < src->ChildCount(); ++i) CopyTree(r, src->Child(i), dst, remap, pairs);
  return dst;
}

SceneObject* Copy(const SceneObject* original) {
  if (!original) return nullptr;
  RuntimeImpl& r = Impl();
  MapRemap remap;
  std::vector<CopyPair> pairs;
  // Built in the staging area so nothing wakes before every field is set.
  SceneObject* root = CopyTree(r, original, nullptr, remap, pairs);
  // A second pass, because remap must be complete first: a component on the root may refer to a
  // child that had no copy yet when the root was visited.
  for (const CopyPair& p : pairs) {
    if (const TypeInfo* t = p.dst->typeInfo()) t->CopyFields(*p.src, *p.dst, remap);
  }
  // Only the top object is renamed; its descendants keep the names of their originals.
  root->SetName(original->name() + "(Clone)");
  return root;
}

void Place(SceneObject* copy, SceneObject* parent, const Vec3* worldPos, const Quat* worldRot,
           bool worldPositionStays) {
  RuntimeImpl& r = Impl();
  Scene* scene = parent ? parent->scene() : r.RootSceneForNewObjects();
  // The copy is still a root in staging, so its local values are also its world values. They must
  // be read before MoveTo gives it a parent.
  Vec3 wp = copy->localPosition();
  Quat wq = copy->localRotation();
  Vec3 ws = copy->localScale();
  r.MoveTo(copy, parent, scene);
  if (worldPos) copy->SetPosition(*worldPos);
  if (worldRot) copy->SetRotation(*worldRot);
  // An explicit position turns this off. If neither applies, the local values stay and become
  // relative to the new parent.
  if (!worldPos && worldPositionStays) {
    copy->SetPosition(wp);
    copy->SetRotation(wq);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
    // World scale 6 under a parent scaled by 2 becomes local 3; without a parent the divisor is
    // one and the scale is unchanged.
    copy->SetLocalScale({SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)});
  }
  // Wakes the copy only now, with its fields and placement complete.
  r.RefreshHierarchy(copy);
}

}  // namespace

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
  SceneObject* copy = Copy(original);
  if (!copy) return nullptr;
  if (worldPositionStays) {
    // Keep the original's world placement.
    Vec3 wp = original->position();
    Quat wq = original->rotation();
    Vec3 ws = original->lossyScale();
    // The copy has no parent yet, so world values can be stored as local ones. Place reads them
    // back and converts them for the new parent.
    copy->SetLocalPosition(wp);
    copy->SetLocalRotation(wq);
    copy->SetLocalScale(ws);
  }
  // Placing the copy can wake its components, and their code may destroy it. The guard then yields
  // nullptr instead of a dangling pointer, so callers must be ready for null.
  Ref<SceneObject> guard(copy);
  Place(copy, parent, nullptr, nullptr, worldPositionStays);
  return guard.Get();
}

// The position is in world space even with a parent, while rotation and scale stay the original's
// local values, relative to the new parent.
SceneObject* Instantiate(const SceneObject* original, Vec3 position, SceneObject* parent) {
  SceneObject* copy = Copy(original);
  if (!copy) return nullptr;
  Ref<SceneObject> guard(copy);
  Place(copy, parent, &position, nullptr, false);
  return guard.Get();
}

// Position and rotation are both in world space; the local scale is copied as it is, so a scaled
// parent changes the copy's size.
SceneObject* Instantiate(const SceneObject* original, Vec3 position, Quat rotation,
                         SceneObject* parent) {
  SceneObject* copy = Copy(original);
  if (!copy) return nullptr;
  Ref<SceneObject> guard(copy);
  Place(copy, parent, &position, &rotation, false);
  return guard.Get();
}

}  // namespace engine
