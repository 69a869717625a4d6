#pragma once
// Link<I>: the live component that implements the interface I, for an
// interface the transport declares and a later library fills in. The
// component is held by a Ref, so a freed one reads as null.
//
//   class CrGame : public engine::Component, public GameScreen { ... };
//   Link<GameScreen>::Set(this);                // when it wakes
//   if (GameScreen* s = Link<GameScreen>::Get()) s->ShowNotice("...");

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

template <class I>
class Link {
 public:
  // The current implementer, or null (never set, cleared, or freed).
  static I* Get() { return Of(current_); }
  static engine::Component* Holder() { return Get() ? current_.Get() : nullptr; }
  // A component that does not implement I clears the link.
  static void Set(engine::Component* c) { current_ = dynamic_cast<I*>(c) ? c : nullptr; }

  // The interface of a component held across frames, or null.
  static I* Of(const engine::Ref<engine::Component>& c) { return dynamic_cast<I*>(c.Get()); }
  // The first component of `o` that implements I, or null.
  static engine::Component* FindOn(const engine::SceneObject* o) {
    return o ? dynamic_cast<engine::Component*>(o->GetComponent<I>()) : nullptr;
  }

 private:
  static inline engine::Ref<engine::Component> current_;
};

}  // namespace game
