#pragma once
// hienSkill: shows its object `Skill` whenever it is enabled.
// Recorder: kept for unit templates that carry it; it has no fields and
// does nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class hienSkill : public engine::Component {
 public:
  static void Reflect(engine::Reflector<hienSkill>& r) { r.Field("Skill", &hienSkill::Skill); }
  engine::Ref<engine::SceneObject> Skill;

 protected:
  void OnEnable() override {
    if (Skill) Skill->SetActive(true);
  }
};

class Recorder : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Recorder>& r) {}
};

}  // namespace game
