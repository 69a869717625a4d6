/*
 * Connects a component to its owner and to the running Runtime: name and tag are read through the
 * owner, and enabling or disabling is passed on as activation or deactivation.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

Component::~Component() {
  if (Runtime* rt = Runtime::Current()) rt->impl().Forget(this);
}

const std::string& Component::name() const {
  // A static empty string lets the method return a reference even with no owner.
  static const std::string empty;
  return owner_ ? owner_->name() : empty;
}

const std::string& Component::tag() const {
  static const std::string empty;
  return owner_ ? owner_->tag() : empty;
}

bool Component::CompareTag(std::string_view tag) const { return owner_ && owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) {
    owner_->NoteStructureChangeHere();
  } else {
    SceneObject::NoteStructureChange();
  }
  if (!owner_ || !Runtime::Current()) return;
  RuntimeImpl& r = Impl();
  if (enabled) {
    // If not yet awoken, or on a hidden object, only the flag changes here.
    if (awoken_ && owner_->activeInHierarchy()) r.Activate(this);
  } else {
    r.Deactivate(this, false);  // routines keep running
  }
}

}  // namespace engine
