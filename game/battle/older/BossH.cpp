/*
 * Runs the boss frame by frame: Update walks or attacks and writes the animator's state, while the
 * ChuKy routine changes only `tancong`, which Update picks up on its next attacking frame. Awake
 * binds the references that the later methods test for null. Hits on the boss, and its hits on
 * blue units, go through ChiSo::MatMau.
 */
#include "game/battle/older/BossH.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/older/OlderAttackers.h"

namespace game {

using engine::SceneObject;

void BossH::Reflect(engine::Reflector<BossH>& r) {
  r.Field("TeamXanh", &BossH::TeamXanh)
      .Field("anim", &BossH::anim)
      .Field("chay", &BossH::chay)
      .Field("danh", &BossH::danh)
      .Field("den", &BossH::den)
      .Field("chiso", &BossH::chiso)
      .Field("tancong", &BossH::tancong)
      .Method("Manden", &BossH::Manden)
      .Method("DanhAll", &BossH::DanhAll);
}

void BossH::Awake() {
  if (!TeamXanh) TeamXanh = SceneObject::FindActive("TeamXanh");
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!chiso) chiso = GetComponent<ChiSo>();
}

void BossH::Start() {
  if (!chiso) return;
  chiso->tamdanhxa -= engine::Random::Range(-0.2f, 0.2f);
  chiso->speed += engine::Random::Range(-0.2f, 0.2f);
  engine::Vec3 p = sceneObject()->position();
  p.y = -1.5f;
  sceneObject()->SetPosition(p);
  chiso->daylui = false;
}

void BossH::Update() {
  if (!chiso) return;
  chay = older::TheoMucTieuDo(sceneObject(), *chiso);
  // TheoMucTieuDo returns false both in reach and without a target, so this test keeps a boss that
  // has no target from attacking.
  if (!chiso->Muctieu) return;
  danh = !chay;
  chiso->danh = danh;
  if (chay) {
    if (anim) anim->SetInteger("tancong", 0);
    return;
  }
  if (anim) anim->SetInteger("tancong", tancong);
  // With Maxhp 2000 this holds from 1538 hit points down; den limits it to one start.
  if (den && chiso->hp <= chiso->Maxhp / 1.3f) {
    tancong = 0;
    Manden();
    den = false;
    if (anim) anim->SetInteger("tancong", 2);
  }
}

void BossH::Manden() {
  StartRoutine(ChuKy());
}

engine::Routine BossH::ChuKy() {
  // Taken before the first wait and tested after each one, since the boss may be destroyed
  // meanwhile.
  engine::Ref<BossH> self(this);
  co_await engine::Wait(3);
  if (!self) co_return;
  tancong = 2;
  co_await engine::Wait(10);
  if (!self) co_return;
  tancong = 1;
  co_await engine::Wait(25);
  // `tancong` stays 1 through the 3 s wait of the new routine.
  if (self) Manden();
}

void BossH::DanhAll() {
  SceneObject* root = TeamXanh.Get();
  if (!root) return;
  if (root->ChildCount() < 2) {
    SceneObject* tower = root->ChildCount() > 0 ? root->Child(0) : nullptr;
    if (auto* tru = tower ? tower->GetComponent<TruVienChinh>() : nullptr) tru->MatMau(5000, false);
    return;
  }
  for (int i = 1; i < root->ChildCount(); ++i) {
    if (auto* cs = root->Child(i)->GetComponent<ChiSo>()) cs->MatMau(3000, chiso.Get());
  }
}

void BossH::OnTriggerEnter2D(engine::Collider2D* other) {
  older::TrungSkillRongBang(chiso.Get(), other);
}

}  // namespace game
