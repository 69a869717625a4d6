#pragma once
// SceneObject: a node of a scene with a name, tag, layer, active flag,
// transform, ordered children and components.
//
//   SceneObject* o = SceneObject::Create("Panel", parent);   // parent null: scene root
//   o->SetName("x"); o->SetTag("trencung"); o->SetActive(false);
//   o->activeSelf(); o->activeInHierarchy();
//
// Transform (rotation in degrees; the 2D engine rotates about z):
//   localPosition/SetLocalPosition, position/SetPosition (world),
//   localEulerAngles/SetLocalEulerAngles, eulerAngles/SetEulerAngles (world),
//   localRotation/rotation (Quat), localScale/SetLocalScale, lossyScale,
//   TransformPoint/InverseTransformPoint, Translate.
//
// Hierarchy:
//   SetParent(p, worldPositionStays = true)   p null: root of the object's scene
//   parent(), root(), ChildCount(), Child(i) (throws std::out_of_range),
//   GetSiblingIndex/SetSiblingIndex/SetAsFirstSibling/SetAsLastSibling,
//   Find("a/b/c") child path by names, FindChild(name) first direct child;
//   both see inactive children.
//
// Components:
//   AddComponent<T>(), GetComponent<T>(), GetComponents<T>(),
//   GetComponentInChildren<T>(includeInactive), GetComponentsInChildren<T>,
//   GetComponentInParent<T>(includeInactive), RemoveComponent (deferred like
//   Destroy), AddComponent(typeName) through the registry.
//
// Scene-wide (active objects only, names read live):
//   SceneObject::FindActive("name" or "root/child/path"), FindWithTag(tag),
//   FindAllWithTag(tag).
//
// Messages: SendMessage("Method", arg) calls the reflected method on every
// component of this object that has it.
//
// Free functions: Destroy(obj or component, delay), DestroyImmediate,
// Instantiate(original, parent) / Instantiate(original, position, parent),
// DontDestroyOnLoad(obj).
//
// Objects for templates are made with CreateStaged: they live outside every
// scene, never activate, and are copied with Instantiate.

#include <initializer_list>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

class Scene;

enum class Space { Self, World };

class SceneObject final : public Object {
 public:
  // A new active object under `parent` (or a root of the active scene).
  static SceneObject* Create(std::string name = "SceneObject", SceneObject* parent = nullptr);
  // A new root outside every scene (template storage): never active, never
  // found by scene-wide look-ups. SetParent moves it into a scene.
  static SceneObject* CreateStaged(std::string name = "SceneObject");

  ~SceneObject() override;

  // ---- identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene* scene() const { return scene_; }
  bool isStaged() const;
  // Destroy has been asked for; the object is freed at the end of the frame.
  bool isDestroying() const { return destroying_; }

  // ---- transform
  Vec3 localPosition() const { return localPosition_; }
  // A setter given the value the object already has changes nothing (no
  // version moves).
  void SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    NoteChange();
  }
  Vec3 position() const;
  void SetPosition(Vec3 p);

  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    q = q.Normalized();
    const Quat& r = localRotation_;
    if (q.x == r.x && q.y == r.y && q.z == r.z && q.w == r.w) return;
    localRotation_ = q;
    NoteChange();
  }
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
  void SetLocalEulerAngles(Vec3 e) {
    localRotation_ = Quat::Euler(e);
    NoteChange();
  }
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    NoteChange();
  }
  // World scale as the product of the scales up the chain (rotation ignored).
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 dir) const { return rotation() * dir; }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

  // ---- hierarchy
  SceneObject* parent() const { return parent_; }
  SceneObject* root() const;
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too

  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  SceneObject* Find(std::string_view path) const;
  SceneObject* FindChild(std::string_view name) const;

  // ---- components
  template <class T>
  T* AddComponent();
  // Attaches a component made elsewhere (e.g. Registry::Create).
  Component* AddComponent(std::unique_ptr<Component> component);
  // Creates the component type registered under `typeName`.
  Result<Component*> AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const;
  // The first component whose registered type is `typeName`.
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  void RemoveComponent() {
    if (T* c = GetComponent<T>()) RemoveComponent(c);
  }
  void RemoveComponent(Component* component);  // deferred to the end of the frame

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* ComponentAt(int i) const { return components_.at(static_cast<size_t>(i)).get(); }
  // Changes whenever a component is attached to or freed from this object, so
  // subsystems can keep per-object look-ups and know when to redo them.
  std::uint64_t componentsVersion() const { return componentsVersion_; }

  // Changes whenever any object is created, freed, moved, rotated, scaled,
  // re-parented, reordered, shown or hidden, or a component is attached,
  // freed, enabled or disabled (and when a subsystem notes a change of its
  // own through NoteHierarchyChange), so a subsystem can keep what it
  // derived from the whole hierarchy while the number holds.
  static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }
  static void NoteHierarchyChange() { ++hierarchyVersion_; }
  // Like hierarchyVersion, but holds while objects only move, rotate or
  // scale: it changes when one is created, freed, re-parented, reordered,
  // moved to another scene, shown or hidden, or a component is attached,
  // freed, enabled or disabled. What depends on the tree's shape alone (which
  // objects are where, which are shown) can be kept while it holds.
  static std::uint64_t structureVersion() { return structureVersion_; }
  static void NoteStructureChange() {
    ++structureVersion_;
    ++hierarchyVersion_;
  }
  // The hierarchyVersion of the last change of this object or of one below
  // it (created, freed, moved, rotated, scaled, re-parented, reordered,
  // shown or hidden, a component attached, freed, enabled or disabled, or a
  // change a subsystem noted on it through NoteChange). What a subsystem
  // derived from a subtree alone, in the subtree's own space, holds while
  // the subtree root's number holds; a move of an ancestor does not change it.
  std::uint64_t subtreeVersion() const { return subtreeVersion_; }
  // A change of this object: hierarchyVersion and the subtree versions of
  // this object and its ancestors change.
  void NoteChange() {
    changeStamp_ = ++hierarchyVersion_;
    StampUp();
  }
  // The same for a change of the tree's shape (structureVersion changes too).
  void NoteStructureChangeHere() {
    ++structureVersion_;
    NoteChange();
  }

  // ---- scene-wide look-ups: active objects of every loaded scene
  static SceneObject* FindActive(std::string_view nameOrPath);
  static SceneObject* FindWithTag(std::string_view tag);
  static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

  // Calls `method` on every component of this object that registered it.
  // Returns how many were called; with requireReceiver, none is a warning.
  int SendMessage(std::string_view method, const Value& arg, bool requireReceiver = true);
  int SendMessage(std::string_view method);

 private:
  friend class Component;
  friend class Scene;
  friend struct RuntimeImpl;

  SceneObject() { NoteStructureChange(); }
  void StampUp() {
    for (SceneObject* o = this; o; o = o->parent_) o->subtreeVersion_ = hierarchyVersion_;
  }
  // True when neither this object nor one above it changed after the
  // hierarchyVersion `taken` (every change stamps the object with a newer
  // number, so one comparison per level answers it).
  bool ChainUnchangedSince(std::uint64_t taken) const {
    if (taken == 0) return false;
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (o->changeStamp_ > taken) return false;
    }
    return true;
  }
  Component* Attach(std::unique_ptr<Component> c, const TypeInfo* type);
  template <class T>
  static const TypeInfo* EnsureType();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool dying_ = false;  // being torn down now
  bool torn_ = false;   // callbacks done; freed at the end of the destroy pass
  bool freeAtPassEnd_ = false;  // the root of such a tree
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t componentsVersion_ = 0;
  std::uint64_t subtreeVersion_ = 0;
  // The hierarchyVersion of this object's last own change (NoteChange), and
  // its world placement as last worked out with the version it was taken at
  // (0: not taken). Re-parenting stamps the moved object, so a value never
  // outlives a move; a freed ancestor takes its children with it.
  std::uint64_t changeStamp_ = 0;
  mutable std::uint64_t positionTaken_ = 0;
  mutable std::uint64_t rotationTaken_ = 0;
  mutable std::uint64_t scaleTaken_ = 0;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_;
  static inline std::uint64_t hierarchyVersion_ = 1;
  static inline std::uint64_t structureVersion_ = 1;
};

// Frees `target` (an object with its children, or one component) at the end
// of the frame in which `delay` seconds of game time have passed. Until then
// it keeps its place among its siblings. Null or already-destroying: nothing.
void Destroy(Object* target, float delay = 0);
template <class T>
void Destroy(const Ref<T>& target, float delay = 0) {
  Destroy(static_cast<Object*>(target.Get()), delay);
}
// Frees `target` now. For engine code; game code uses Destroy.
void DestroyImmediate(Object* target);

// Keeps a root object (or the root of `obj`) alive across scene loads.
void DontDestroyOnLoad(SceneObject* obj);

// Deep copy of `original` with its children, components and their reflected
// fields. Refs that point inside the copied tree point into the copy; others
// stay. The copy's root is named original.name + "(Clone)".
// Local values are kept unless `worldPositionStays`.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);
// The copy is placed at world `position` (and `rotation`).
SceneObject* Instantiate(const SceneObject* original, Vec3 position, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, Vec3 position, Quat rotation,
                         SceneObject* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* component, SceneObject* parent = nullptr) {
  static_assert(std::is_base_of_v<Component, T>);
  if (!component || !component->sceneObject()) return nullptr;
  const SceneObject* src = component->sceneObject();
  SceneObject* copy = Instantiate(src, parent);
  if (!copy) return nullptr;
  for (int i = 0; i < src->ComponentCount(); ++i) {
    if (src->ComponentAt(i) == component) return dynamic_cast<T*>(copy->ComponentAt(i));
  }
  return nullptr;
}

namespace detail {
Registry& CurrentRegistry();
}

// ---- templates ----------------------------------------------------------

template <class T>
const TypeInfo* SceneObject::EnsureType() {
  return &detail::CurrentRegistry().template Ensure<T>();
}

template <class T>
T* SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
  const TypeInfo* type = EnsureType<T>();
  return static_cast<T*>(Attach(std::make_unique<T>(), type));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::AddComponent() {
  return owner_ ? owner_->AddComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}

// The child of `o` at `index`, or null when `o` is null or has no such child
// (SceneObject::Child throws instead).
SceneObject* ChildAt(const SceneObject* o, int index);
// The child path by indices ({0, 1}: child 0, then its child 1), or null
// where a step is missing.
SceneObject* ChildAt(const SceneObject* o, std::initializer_list<int> path);
// The `T` on the child of `o` at `index`, or null where either is missing.
template <class T>
T* ChildComponent(const SceneObject* o, int index) {
  SceneObject* c = ChildAt(o, index);
  return c ? c->GetComponent<T>() : nullptr;
}
// Shows or hides `o`; nothing when it is null (an optional part of a
// template).
void SetActive(SceneObject* o, bool active);

}  // namespace engine

