/*
 * Moves the older units and decides when they attack. A dragon's OnEnable runs SetUp, which binds
 * its ChiSo, learns the side through NhanDoi and varies reach and speed; Update then walks towards
 * the stage's target for that side and ends in Chay or Danh. The monster prepares itself in Start
 * and, like BossH, takes its steps from older::TheoMucTieuDo, which serves the red side alone.
 * Target, Muctieu and danh are written to ChiSo along the way.
 */
#include "game/battle/older/OlderAttackers.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;

namespace older {

SceneObject* NhanDoi(SceneObject* unit, ChiSo& cs) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (TenTren(unit, 1) == "TeamXanh") {
    const engine::Vec3 s = unit->localScale();
    // Blue units are mirrored through the sign of the x scale; the others keep their scale and get
    // the thanhmaudo bar sprite.
    unit->SetLocalScale({-s.x, s.y, s.z});
    return stage ? stage->TeamDo.Get() : nullptr;
  }
  if (stage && cs.ImgHp) cs.ImgHp->sprite = stage->thanhmaudo;
  return stage ? stage->TeamXanh.Get() : nullptr;
}

bool TheoMucTieuDo(SceneObject* unit, ChiSo& cs) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  SceneObject* target = stage ? stage->muctieudo.Get() : nullptr;
  // false here looks the same as being in reach, so callers have to test for a target themselves.
  if (!target) return false;
  engine::Vec3 t = target->position();
  if (t.y > -1) t.y = -1.5f;
  cs.Target = t;
  cs.Muctieu = target;
  engine::Vec3 p = unit->position();
  // Only x counts: with the target at -5 and a reach of 2, the unit stops once it is at -3 or
  // less.
  if (p.x <= t.x + cs.tamdanhxa) return false;
  p.x -= cs.speed * engine::Time::deltaTime();
  unit->SetPosition(p);
  return true;
}

void TrungSkillRongBang(ChiSo* self, engine::Collider2D* other) {
  SceneObject* o = other ? other->sceneObject() : nullptr;
  // ChiSo's own contact handler has no branch for this name, so the hit is not taken twice.
  if (!self || !o || o->name() != "SKillRongBang") return;
  if (ChiSo* cs = ChiSoTren(o, 1)) self->MatMau(cs->dame, cs);
}

}  // namespace older

// ---- the dragons --------------------------------------------------------------

void RongCuAttack::Chay() {
  if (anim) {
    anim->SetInteger("tancong", 0);
    if (kieu_.dichuyen) anim->SetBool("dichuyen", true);
  }
  if (chiso) chiso->danh = false;
}

void RongCuAttack::Danh() {
  if (anim) {
    anim->SetInteger("tancong", 1);
    if (kieu_.dichuyen) anim->SetBool("dichuyen", false);
  }
  if (chiso) chiso->danh = true;
}

bool RongCuAttack::SetUp() {
  chiso = GetComponent<ChiSo>();
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!chiso) return false;
  // Stays null without a stage, and Update then does nothing.
  TeamDich = older::NhanDoi(sceneObject(), *chiso);
  const float tam = engine::Random::Range(kieu_.tamMin, kieu_.tamMax);
  // A draw of 0.3 turns a reach of 2 into 2.3, or into 1.7 with truTam.
  chiso->tamdanhxa += kieu_.truTam ? -tam : tam;
  chiso->speed += engine::Random::Range(-kieu_.tocDo, kieu_.tocDo);
  return true;
}

void RongCuAttack::BayLen(SceneObject* unit, SceneObject* bong, float h) {
  const engine::Vec3 p = unit->position();
  unit->SetPosition({p.x, p.y + h, 0});
  // Uses the position from before the lift: from y -1 with h 1.8 the unit goes to 0.8 and bong is
  // put at -1.
  if (bong) bong->SetPosition({p.x, p.y, 0});
}

void RongCuAttack::HienSkillTrong(SceneObject* allSkill) {
  if (!allSkill) return;
  for (int i = 0; i < allSkill->ChildCount(); ++i) {
    // Switches on one inactive child per call; when all are active, nothing happens.
    if (!allSkill->Child(i)->activeSelf()) {
      allSkill->Child(i)->SetActive(true);
      return;
    }
  }
}

void RongCuAttack::Update() {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!chiso || !TeamDich || !stage) return;
  const bool red = TeamDich->name() == "TeamXanh";
  SceneObject* target = red ? stage->muctieudo.Get() : stage->muctieuxanh.Get();
  // Without a target the last animation state and danh stay as they were.
  if (!target) return;
  const engine::Vec3 t = target->position();
  chiso->Target = t;
  chiso->Muctieu = target;
  SceneObject* unit = sceneObject();
  engine::Vec3 p = unit->position();
  const float buoc = chiso->speed * engine::Time::deltaTime();
  // Each side stops short of the target by its reach: for a target at x 4 and a reach of 1.5, blue
  // walks right up to 2.5.
  if (red && p.x > t.x + chiso->tamdanhxa) {
    p.x -= buoc;
  } else if (!red && p.x < t.x - chiso->tamdanhxa) {
    p.x += buoc;
  } else {
    Danh();
    return;
  }
  unit->SetPosition(p);
  Chay();
}

void RongDatAttack::OnEnable() {
  // SetUp has to come first, as it binds anim when none is set.
  if (SetUp() && anim) anim->SetInteger("TienHoa", Tienhoa);
}

void RongNguyetLongAttack::OnEnable() {
  if (SetUp() && anim) anim->SetInteger("TienHoa", Tienhoa);
}

bool RongBayCuAttack::SetUpBay(const std::string& bay, bool tienHoa, float h) {
  // Saved before SetUp, whose call to NhanDoi flips the x scale of a blue unit.
  Scale = sceneObject()->localScale();
  if (!SetUp()) return false;
  if (anim) {
    anim->Play(bay);
    if (tienHoa) anim->SetInteger("TienHoa", Tienhoa);
  }
  BayLen(sceneObject(), bongrong.Get(), h);
  return true;
}

void RongPhuongHoangLuaAttack::OnEnable() {
  // A true result guarantees that chiso is bound.
  if (SetUpBay("RongPhuongHoangBay", true, 1.8f)) chiso->arhp = {chiso->Maxhp};
}

// ---- the monster --------------------------------------------------------------

void QuaiVienChinh::Reflect(engine::Reflector<QuaiVienChinh>& r) {
  r.Field("anim", &QuaiVienChinh::anim)
      .Field("chay", &QuaiVienChinh::chay)
      .Field("danh", &QuaiVienChinh::danh)
      .Field("chiso", &QuaiVienChinh::chiso);
}

void QuaiVienChinh::Start() {
  chiso = GetComponent<ChiSo>();
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!chiso) return;
  // The returned team is not needed, because Update follows the stage's muctieudo.
  older::NhanDoi(sceneObject(), *chiso);
  chiso->tamdanhxa -= engine::Random::Range(-0.2f, 0.2f);
  chiso->speed += engine::Random::Range(-0.2f, 0.2f);
  engine::Vec3 p = sceneObject()->position();
  if (p.y > -1) {
    p.y = -1;
    sceneObject()->SetPosition(p);
  }
}

void QuaiVienChinh::Update() {
  // With the target checked beforehand, false from TheoMucTieuDo can only mean that it is in
  // reach.
  if (!chiso || !VienChinh::vienchinh || !VienChinh::vienchinh->muctieudo) return;
  chay = older::TheoMucTieuDo(sceneObject(), *chiso);
  danh = !chay;
  chiso->danh = danh;
  if (anim) anim->SetBool("danh", danh);
}

void QuaiVienChinh::OnTriggerEnter2D(engine::Collider2D* other) {
  older::TrungSkillRongBang(chiso.Get(), other);
}

}  // namespace game
