// The battle side of DraInstantiate (declared with the island side in
// game/island/DraInstantiate.h): the set-up of a freshly spawned battle unit.

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/battle/DraUpdateAnimator.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ReplayDra.h"
#include "game/battle/VienChinh.h"
#include "game/island/DraInstantiate.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"
#include "game/shell/Setting.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Step 1 of every set-up: the skill template as the unit's child "SkillDra"
// at the body's position; its fighter, or null when there is none.
DragonPVEController* MakeSkillDra(SceneObject* unit, const std::string& nameSkill) {
  auto tmpl = PVEManager::GetSkillDra(nameSkill);
  if (!tmpl) return nullptr;
  SceneObject* skill = engine::Instantiate(*tmpl, unit->position(), unit);
  if (!skill) return nullptr;
  if (unit->ChildCount() > 0) skill->SetPosition(unit->Child(0)->position());
  skill->SetName("SkillDra");
  return skill->GetComponent<DragonPVEController>();
}

bool IsRed(const SceneObject* unit) {
  return unit->parent() && unit->parent()->name() == "TeamDo";
}

void RedBar(DragonPVEController& fighter) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (fighter.ImgHp && stage && stage->thanhmaudo) fighter.ImgHp->sprite = stage->thanhmaudo;
  fighter.team = Team::TeamDo;
}

// Steps 1 to 6 of the live and online set-up: the fighter bound to the
// animation receiver, the unit grown, the stats read, a blue unit and its
// skill objects mirrored.
DragonPVEController* SetUpFighter(DraInstantiate& d, const EventJson& e) {
  SceneObject* unit = d.sceneObject();
  DragonPVEController* fighter = MakeSkillDra(unit, d.nameSkill);
  if (!fighter) return nullptr;
  if (auto* receiver = unit->GetComponent<DraUpdateAnimator>())
    receiver->DragonPVEControllerr = fighter;
  d.TangScaleRong(unit);
  fighter->ParseData(e);
  PVEManager::GetScale(unit);
  d.SetScaleSkill(fighter->skillObj);
  return fighter;
}

}  // namespace

bool DraInstantiate::DraInsPVE(const EventJson& e) {
  DragonPVEController* fighter = SetUpFighter(*this, e);
  if (!fighter) return false;
  if (IsRed(sceneObject())) {
    RedBar(*fighter);
    fighter->tamdanhxa += static_cast<float>(engine::Random::Range(0, 2));
  } else {
    fighter->team = Team::TeamXanh;
  }
  SetDraCompleted();
  return true;
}

bool DraInstantiate::DraInsPVP(const EventJson& e, const std::string& id) {
  DragonPVEController* fighter = SetUpFighter(*this, e);
  if (!fighter) return false;
  if (IsRed(sceneObject())) {
    RedBar(*fighter);
  } else {
    fighter->team = Team::TeamXanh;
  }
  if (PVEManager::hooks.DangKyDicdra && !PVEManager::hooks.DangKyDicdra(id, fighter)) {
    debug::LogWarning("DraInsPVP: fighter id \"" + id + "\" is in the online registry already; " +
                      "this unit fights unregistered");
  }
  SetDraCompleted();
  return true;
}

bool DraInstantiate::DraInsReplay(const std::string& nameObject, float timetrieuhoi) {
  SceneObject* unit = sceneObject();
  DragonPVEController* fighter = MakeSkillDra(unit, nameSkill);
  if (!fighter) return false;
  fighter->SetEnabled(false);
  auto* driver = unit->AddComponent<ReplayDra>();
  driver->dragonPVEController = fighter;
  driver->FrameTrieuHoi = ReplayData::time - timetrieuhoi;
  PVEManager::GetScale(unit);
  TangScaleRong(unit);
  SetScaleSkill(fighter->skillObj);
  if (IsRed(unit)) {
    RedBar(*fighter);
    if (Setting::cauhinh == CauHinh::CauHinhCao) {
      VienChinh* stage = VienChinh::vienchinh.Get();
      if (GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr) {
        hud->AddHienRong(nameObject, 1);
        driver->ActionUpdate.push_back(PVEManager::DemRongDen(unit, nameObject));
      }
    }
  } else {
    fighter->team = Team::TeamXanh;
  }
  SetDraCompleted();
  return true;
}

void DraInstantiate::TangScaleRong(engine::SceneObject* rongtrieuhoi) {
  if (!rongtrieuhoi || rongtrieuhoi->ChildCount() == 0) return;
  const Vec3 s = rongtrieuhoi->Child(0)->localScale();
  constexpr float k = 1.07f;
  rongtrieuhoi->Child(0)->SetLocalScale({s.x * k, s.y * k, s.z});
  if (rongtrieuhoi->ChildCount() > 1)
    rongtrieuhoi->Child(1)->SetLocalScale({s.x * k * k, s.y * k * k, s.z});
}

void DraInstantiate::SetScaleSkill(const std::vector<engine::Ref<engine::SceneObject>>& allskill) {
  const SceneObject* root = sceneObject()->parent();
  if (!root || root->name() != "TeamXanh") return;
  for (const auto& skill : allskill) {
    if (!skill) continue;
    Vec3 s = skill->localScale();
    s.x = -s.x;
    skill->SetLocalScale(s);
  }
}

void DraInstantiate::SetDraCompleted() {
  SceneObject* unit = sceneObject();
  SettingCauHinhThap();
  SceneObject* body = unit->ChildCount() > 0 ? unit->Child(0) : nullptr;
  SceneObject* bong = body ? body->FindChild("bong") : nullptr;
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (Idlle == "Flying") {
    if (bong) {
      const Vec3 p = unit->position();
      bong->SetPosition({p.x, p.y - (draheight == DraHeight::MaThach ? 1.5f : 2.5f), 0});
    } else {
      debug::LogWarning("DraInstantiate: flying unit " + unit->name() + " has no shadow \"bong\"");
    }
  } else if (stage && stage->chedodau == CheDoDau::XucTu) {
    SceneObject* ripple = bong && bong->ChildCount() > 0 ? bong->Child(0) : nullptr;
    if (ripple) ripple->SetActive(false);
    Inventory* inv = Inventory::ins.Get();
    auto effect = inv ? inv->GetEffect("HieuUngBoi") : nullptr;
    if (!ripple) {
      debug::LogWarning("DraInstantiate: unit " + unit->name() +
                        " has no shadow \"bong\" with a child");
    } else if (!effect) {
      debug::LogWarning("DraInstantiate: no effect \"HieuUngBoi\"");
    } else if (SceneObject* boi = engine::Instantiate(*effect, unit->position(), bong)) {
      const Vec3 r = ripple->position();
      boi->SetPosition({r.x, r.y + 0.2f, boi->position().z});
      boi->SetActive(true);
    }
  }
  if (auto* body2d = unit->GetComponent<engine::Rigidbody2D>()) engine::Destroy(body2d);
  if (auto* box = unit->GetComponent<engine::BoxCollider2D>()) engine::Destroy(box);
  engine::Destroy(this);
}

}  // namespace game
