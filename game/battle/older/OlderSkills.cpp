/*
 * Lands an owner's hits on its current target and adds each skill's side effects. Hits go through
 * DanhMucTieu, which tells a tower from a unit by the target's name and returns what was struck,
 * so callers can decide on impact effects, slows and freezes. Fliers get there through Update and
 * Bay, and the others through OnEnable, so those must be hidden and shown again to strike again.
 * The owner's ChiSo is the state they share: it supplies target, damage and critical chance, and
 * without it no hit lands.
 */
#include "game/battle/older/OlderSkills.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/shell/CrGame.h"

namespace game {

using engine::SceneObject;

// ---- shared hits --------------------------------------------------------------

float SkillCu::ChiMang(float d) const {
  // With chimang 30 the draws 1 to 30 succeed, turning 100 damage into 500; 0 never succeeds and
  // 99 always does.
  if (chiso && chiso->chimang >= static_cast<float>(engine::Random::Range(1, 100))) {
    chiso->txtChiMang();
    return d * 5;
  }
  return d;
}

// dameRong runs only for a unit with a ChiSo, so critical rolls and hit counters inside the
// callers' lambdas do not advance on tower hits.
template <class F>
SkillCu::Trung SkillCu::DanhMucTieu(const Don& don, F dameRong) {
  SceneObject* target = chiso ? chiso->Muctieu.Get() : nullptr;
  if (!target) return Trung::Khong;
  if (target->name() == "trudo" || target->name() == "truxanh") return DanhTru(don);
  ChiSo* cs = target->GetComponent<ChiSo>();
  if (!cs) return Trung::Khong;
  cs->MatMau(dameRong(chiso->dame), chiso.Get());
  return Trung::Rong;
}

// Called only from DanhMucTieu, which has already checked chiso and its target, so neither is
// tested again here. By default the tower is the first child of the side's root.
SkillCu::Trung SkillCu::DanhTru(const Don& don) {
  SceneObject* target = chiso->Muctieu.Get();
  SceneObject* tower = target;
  if (!don.truRieng) {
    VienChinh* stage = VienChinh::vienchinh.Get();
    SceneObject* root = !stage                      ? nullptr
                        : target->name() == "trudo" ? stage->TeamDo.Get()
                                                    : stage->TeamXanh.Get();
    tower = root && root->ChildCount() > 0 ? root->Child(0) : nullptr;
  }
  auto* tru = tower ? tower->GetComponent<TruVienChinh>() : nullptr;
  if (!tru) return Trung::Khong;
  tru->MatMau(don.tru, false);
  return Trung::Tru;
}

ChiSo* SkillCu::RongNgauNhien() const {
  const SceneObject* target = chiso ? chiso->Muctieu.Get() : nullptr;
  const SceneObject* root = target ? target->parent() : nullptr;
  // Child 0 is the side's tower and is skipped. Range leaves out its upper bound, so 5 children
  // give index 1, 2 or 3, and 2 children give index 1.
  if (!root || root->ChildCount() < 2) return nullptr;
  return root->Child(engine::Random::Range(1, root->ChildCount() - 1))->GetComponent<ChiSo>();
}

// ---- fliers -------------------------------------------------------------------

template <class Self>
bool SkillBayCu<Self>::Bay(bool chiTrongKhiDanh) {
  SceneObject* o = this->sceneObject();
  if (!this->chiso || (chiTrongKhiDanh && !this->chiso->danh)) {
    o->SetActive(false);
    return false;
  }
  const engine::Vec3 t = this->chiso->Target;
  const engine::Vec2 p =
      engine::Vec2::MoveTowards(o->position().xy(), t.xy(), speed * engine::Time::deltaTime());
  o->SetPosition({p.x, p.y, t.z});
  if (!this->chiso->danh) {
    o->SetActive(false);
    return false;
  }
  const engine::Vec2 d{p.x - t.x, p.y - t.y};
  // The last step of MoveTowards lands on the target instead of passing it, so a tolerance of
  // 0.00001 units is enough.
  return d.sqrMagnitude() < 1e-10f;
}

template <class Self>
void SkillBayCu<Self>::OnDisable() {
  SceneObject* o = this->sceneObject();
  if (const SceneObject* unit = o->parent()) o->SetPosition(unit->position());
}

template <class Self>
void QuaCauCu<Self>::OnEnable() {
  if (Nokhicham) Nokhicham->SetActive(false);
}

template <class Self>
void QuaCauCu<Self>::NoTai(float heSo) {
  // The factor applies after the critical roll: 100 damage, a critical and heSo 0.5 give 250.
  const auto trung =
      this->DanhMucTieu(SkillCu::Don{}, [&](float d) { return this->ChiMang(d) * heSo; });
  if (trung == SkillCu::Trung::Khong || !Nokhicham) return;
  Nokhicham->SetPosition(this->chiso->Target);
  Nokhicham->SetActive(true);
}

// The header declares these instantiations extern because the member bodies are here. A new flier
// needs its line in both places, and a fireball needs one for each template, since instantiating
// QuaCauCu does not instantiate its base's members.
template class SkillBayCu<QuaCauLua>;
template class SkillBayCu<QuaCauHaiDau>;
template class SkillBayCu<SkillRongXuong>;
template class SkillBayCu<skillRongKhongTuoc>;
template class SkillBayCu<SkillRongLuaMatXanh>;
template class SkillBayCu<SkillRongCay>;
template class QuaCauCu<QuaCauLua>;
template class QuaCauCu<QuaCauHaiDau>;
template class QuaCauCu<SkillRongXuong>;

// ---- the peacock's fan --------------------------------------------------------

void skillRongKhongTuoc::Reflect(engine::Reflector<skillRongKhongTuoc>& r) {
  ReflectBay(r);
  r.Field("anim", &skillRongKhongTuoc::anim).Field("landanh", &skillRongKhongTuoc::landanh);
}

void skillRongKhongTuoc::Awake() {
  LayChiSo(1);
  if (!anim && chiso) anim = chiso->GetComponent<engine::Animator>();
}

void skillRongKhongTuoc::TrungDich() {
  // The result is ignored, so arrivals at a tower advance landanh too; QuatDon sets it back to 0
  // at the sixth.
  DanhMucTieu(Don{}, [this](float d) { return ChiMang(d); });
  if (!chiso) return;
  ++landanh;
  if (landanh == 3) chiso->BatTu(2);
  if (landanh >= 6) QuatDon();
}

void skillRongKhongTuoc::QuatDon() {
  const float huthp = chiso->huthp;
  // Life steal stays at 0 during the MatMau calls below, which name this ChiSo as attacker. An
  // early return before the last line would leave it at 0.
  chiso->huthp = 0;
  chiso->BatTu(2);
  if (anim) anim->SetInteger("tancong", 2);
  landanh = 0;
  const SceneObject* target = chiso->Muctieu.Get();
  SceneObject* root = target ? target->parent() : nullptr;
  const int sao = chiso->saorong;
  const float chia = sao < 16 ? 2.5f : 3.0f;
  const float time = sao < 16 ? 5.0f : sao <= 20 ? 6.0f : 7.0f;
  const float cham = sao < 16 ? 1.5f : sao <= 20 ? 2.0f : 2.5f;
  for (int i = 1; root && i < root->ChildCount(); ++i) {
    // Each unit is rolled separately at 3.5 points a star: 10 stars give 35, which beats draws 0
    // to 34 out of 0 to 99, and from 29 stars every draw is beaten. At 10 stars a struck unit is
    // dealt 70.
    if (!(static_cast<float>(sao) * 3.5f > static_cast<float>(engine::Random::Range(0, 100))))
      continue;
    if (auto* cs = root->Child(i)->GetComponent<ChiSo>()) {
      cs->MatMau(static_cast<float>(sao) * 7, chiso.Get());
      cs->DongBang("caylamcham", chia, time, cham);
    }
  }
  if (VienChinh* stage = VienChinh::vienchinh.Get()) {
    if (root && root->name() == "TeamDo") {
      stage->HienIconSkill(5, "Xanh", "iconKhongTuocXanh", false);
    } else {
      stage->HienIconSkill(5, "Do", "iconKhongTuocDo", false);
    }
  }
  chiso->huthp = huthp;
}

// ---- the blue-eyed fire dragon ------------------------------------------------

void SkillRongLuaMatXanh::Reflect(engine::Reflector<SkillRongLuaMatXanh>& r) {
  ReflectBay(r);
  r.Field("danh", &SkillRongLuaMatXanh::danh)
      .Field("nameRong", &SkillRongLuaMatXanh::nameRong)
      .Field("crgame", &SkillRongLuaMatXanh::crgame);
}

void SkillRongLuaMatXanh::Awake() {
  LayChiSo(1);
  if (SceneObject* cam = SceneObject::FindWithTag("MainCamera"))
    crgame = cam->GetComponent<CrGame>();
}

void SkillRongLuaMatXanh::TrungDich() {
  DanhMucTieu(Don{}, [this](float d) {
    if (nameRong == "RongLuaMatXanhSapphire" && crgame && crgame->NgayDem == "Dem") d *= 1.5f;
    // Starting from 1, the counter reaches the fivefold branch on unit hits 3, 7, 11 and so on.
    // Multipliers stack: 100 at night for a sapphire unit becomes 150, then 750, and 3750 on a
    // critical.
    if (danh < 3) {
      ++danh;
    } else {
      danh = 0;
      d *= 5;
    }
    return ChiMang(d);
  });
}

// ---- vines and ice ------------------------------------------------------------

void SkillRongCay::TrungDich() {
  if (DanhMucTieu(Don{}, [this](float d) { return ChiMang(d); }) == Trung::Khong) return;
  // Range draws 0, 1 or 2, so one hit in three slows a unit, tower hits included.
  if (engine::Random::Range(0, 3) != 0) return;
  if (ChiSo* cs = RongNgauNhien()) cs->DongBang("caylamcham", 2, 5, 1);
}

void SkillRongBang::OnEnable() {
  const Trung trung = DanhMucTieu(Don{}, [this](float d) { return ChiMang(d); });
  if (trung == Trung::Khong) return;
  if (ChiSo* cs = RongNgauNhien()) cs->DongBang("Bang", 2, 5, 1);
  if (trung == Trung::Tru) sceneObject()->SetPosition(chiso->Muctieu->position());
}

// ---- the phoenix's flame ------------------------------------------------------

void SkillRongPhuongHoang::OnEnable() {
  if (chiso) StartRoutine(Roi());
}

engine::Routine SkillRongPhuongHoang::Roi() {
  SceneObject* o = sceneObject();
  // Kept as Refs and tested again after each wait, as is chiso, because objects can be destroyed
  // while the routine is suspended.
  engine::Ref<SceneObject> flash(o->ChildCount() > 0 ? o->Child(0) : nullptr);
  engine::Ref<SceneObject> flame(o->ChildCount() > 1 ? o->Child(1) : nullptr);
  if (flash) flash->SetActive(true);
  co_await engine::Wait(0.4f);
  if (flash) flash->SetActive(false);
  if (!chiso) co_return;
  if (flame) {
    const engine::Vec3 t = chiso->Target;
    flame->SetPosition({t.x, t.y + 1.5f, t.z});
    flame->SetActive(true);
  }
  co_await engine::Wait(0.15f);
  if (flame) flame->SetActive(false);
  if (!chiso) co_return;
  const bool ngay = CrGame::ins && CrGame::ins->NgayDem == "Ngay";
  DanhMucTieu(Don{2000, true}, [&](float d) { return ChiMang(ngay ? d * 1.5f : d); });
  o->SetActive(false);
}

// ---- slashes ------------------------------------------------------------------

namespace {
// Places a slash at the owner's target (x off by up to 0.3); false when it
// has no target, or hid because the owner is not attacking.
bool DatVetChem(SceneObject* o, ChiSo* cs) {
  if (!cs || !cs->Muctieu) return false;
  if (!cs->danh) {
    o->SetActive(false);
    return false;
  }
  const engine::Vec3 t = cs->Target;
  o->SetPosition({t.x - engine::Random::Range(-0.3f, 0.3f), t.y, t.z});
  return true;
}
}  // namespace

void VangBacChem::OnEnable() {
  if (!DatVetChem(sceneObject(), chiso.Get())) return;
  DanhMucTieu(Don{2000, true}, [this](float d) {
    // This is the slash's own counter, not ChiSo::danh. BatTu is called before the damage of that
    // same hit is passed on.
    if (danh >= 3) {
      danh = 0;
      chiso->BatTu(2);
    } else {
      ++danh;
    }
    return ChiMang(d);
  });
}

void VetChem::OnEnable() {
  if (!DatVetChem(sceneObject(), chiso.Get())) return;
  DanhMucTieu(Don{matmautru, true}, [this](float d) { return ChiMang(d); });
}

}  // namespace game
