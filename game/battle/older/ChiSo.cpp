/*
 * Turns contacts and hits into lost armour or hit points, bar changes, timed states and death. A
 * contact enters through OnTriggerEnter2D, which finds the attacker and its side by walking up the
 * parents, then goes on to MatMau, DayLui or both; MatMau leads to Chet. The timed states change a
 * value at once and leave a routine to put it back. Start has to store the base speeds before any
 * of those routines restores them.
 */
#include "game/battle/older/ChiSo.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/net/Send.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;

// HienThanhMau passes "tatthanhmau" to Invoke as a string, so the entry here and that string must
// change together.
void ChiSo::Reflect(engine::Reflector<ChiSo>& r) {
  r.Field("dame", &ChiSo::dame)
      .Field("hp", &ChiSo::hp)
      .Field("Maxhp", &ChiSo::Maxhp)
      .Field("speed", &ChiSo::speed)
      .Field("tamdanhxa", &ChiSo::tamdanhxa)
      .Field("chimang", &ChiSo::chimang)
      .Field("netranh", &ChiSo::netranh)
      .Field("huthp", &ChiSo::huthp)
      .Field("giapso", &ChiSo::giapso)
      .Field("giapphantram", &ChiSo::giapphantram)
      .Field("xuyengiap", &ChiSo::xuyengiap)
      .Field("hpgiap", &ChiSo::hpgiap)
      .Field("maxhpgiap", &ChiSo::maxhpgiap)
      .Field("saorong", &ChiSo::saorong)
      .Field("ImgHp", &ChiSo::ImgHp)
      .Field("ThanhMau", &ChiSo::ThanhMau)
      .Field("Target", &ChiSo::Target)
      .Field("Muctieu", &ChiSo::Muctieu)
      .Field("anim", &ChiSo::anim)
      .Field("danh", &ChiSo::danh)
      .Field("battu", &ChiSo::battu)
      .Field("daylui", &ChiSo::daylui)
      .Field("arhp", &ChiSo::arhp)
      .Field("solanhoisinh", &ChiSo::solanhoisinh)
      .Field("maxspeed", &ChiSo::maxspeed)
      .Field("speedDanh", &ChiSo::speedDanh)
      .Field("speedchay", &ChiSo::speedchay)
      .Field("dongbang", &ChiSo::dongbang)
      .Method("BatTu", &ChiSo::BatTu)
      .Method("duocdaylui", &ChiSo::duocdaylui)
      .Method("tatthanhmau", &ChiSo::tatthanhmau)
      .Method("txtChiMang", &ChiSo::txtChiMang);
}

ChiSo* ChiSoTren(const SceneObject* obj, int n) {
  // The walk stops at a missing parent, so a chain that is too short gives null; n = 0 means obj
  // itself.
  for (int i = 0; obj && i < n; ++i) obj = obj->parent();
  return obj ? obj->GetComponent<ChiSo>() : nullptr;
}

std::string TenTren(const SceneObject* obj, int n) {
  for (int i = 0; obj && i < n; ++i) obj = obj->parent();
  return obj ? obj->name() : std::string();
}

std::string ChiSo::Team() const {
  return TenTren(sceneObject(), 1);
}

void ChiSo::Awake() {
  if (ImgHp) ThanhMau = ImgHp->sceneObject()->parent();
  if (!anim) anim = GetComponent<engine::Animator>();
}

void ChiSo::Start() {
  // Whatever speed holds now is what the recoveries return to; a later change to speed alone is
  // lost at the next one.
  maxspeed = speed;
  if (anim) {
    speedDanh = anim->GetFloat("speedDanh");
    speedchay = anim->GetFloat("speedchay");
  }
}

// ---- hits ---------------------------------------------------------------------

void ChiSo::SetFill(engine::Image* img, float fill) {
  if (img) img->fillAmount = fill;
}

engine::Image* ChiSo::ImgGiap() const {
  const SceneObject* bar = ThanhMau.Get();
  const SceneObject* fill = bar && bar->ChildCount() > 1 ? bar->Child(1) : nullptr;
  return fill ? fill->GetComponent<engine::Image>() : nullptr;
}

void ChiSo::MatMau(float maumat, ChiSo* cs) {
  if (battu) return;
  // The roll is at least 1, so netranh 0 never dodges and 100 always does. A dodge also skips the
  // attacker's life steal.
  if (netranh >= static_cast<float>(engine::Random::Range(1, 100))) return;
  // Paid before armour is counted, from the attacker's own dame and not from maumat.
  if (cs && cs->huthp > 0) cs->HutMau();
  VienChinh* stage = VienChinh::vienchinh.Get();
  const float buff =
      stage ? (Team() == "TeamXanh" ? stage->buffgiapallxanh : stage->buffgiapalldo) : 0.0f;
  maumat = SauGiap(maumat, giapso, cs ? &cs->xuyengiap : nullptr, giapphantram + buff);
  // In this mode a unit tagged "quai" loses neither armour nor hit points here: the hit left after
  // armour is sent out as text.
  if (stage && stage->chedodau == CheDoDau::BossTG && CompareTag("quai")) {
    const std::string text = engine::text::ToString(maumat);
    net::Emit("ChiSo", "DanhBossTG", text);
  } else if (hpgiap > 0) {
    // Armour takes the whole hit and passes nothing on: at hpgiap 100 a hit of 300 leaves -200 and
    // hp untouched, and the next hit reaches hp.
    hpgiap -= maumat;
    SetFill(ImgGiap(), maxhpgiap != 0 ? hpgiap / maxhpgiap : 0.0f);
  } else {
    hp -= maumat;
    SetFill(ImgHp.Get(), Maxhp != 0 ? hp / Maxhp : 0.0f);
  }
  // A unit with revives left in arhp stays at 0 HP or less: nothing of
  // these components uses a revive.
  if (hp <= 0 && solanhoisinh >= arhp.size()) Chet();
  HienThanhMau();
}

void ChiSo::Chet() {
  // A second hit in the frame of the death finds the unit already going:
  // the HUD, the duel result and the trial skill hear of one death only.
  if (sceneObject()->isDestroying()) return;
  VienChinh* stage = VienChinh::vienchinh.Get();
  const std::vector<std::string> parts = engine::text::Split(sceneObject()->name(), '-');
  // A unit whose target stands under TeamDo is taken as a blue one. Its name must have a second
  // part, as "b" in "a-b", which is what the HUD receives.
  if (parts.size() >= 2 && TenTren(Muctieu.Get(), 1) == "TeamDo" && stage) {
    if (GiaoDienPVPBase* hud = stage->GiaoDienDangMo()) hud->RongChet(parts[1]);
  }
  const bool red = Team() == "TeamDo";
  // The result is told from the blue side: a dead red unit gives "win".
  if (stage && stage->chedodau == CheDoDau::solo) stage->soloWin(red ? "win" : "thua", false);
  if (stage && stage->chedodau == CheDoDau::ThuThach) {
    if (red) {
      stage->KichHoatSkillThuThach(stage->nameskillthuthachdich, "TeamDo");
    } else {
      stage->KichHoatSkillThuThach(stage->nameskillthuthach, "TeamXanh");
    }
  }
  engine::Destroy(sceneObject());
}

void ChiSo::HutMau() {
  // With dame 500 and huthp 10 the heal is 50, then capped so that hp stays within Maxhp.
  const float heal = dame * huthp / 100;
  if (heal <= 0) return;
  hp = std::min(hp + heal, Maxhp);
  SetFill(ImgHp.Get(), Maxhp != 0 ? hp / Maxhp : 0.0f);
  const engine::Vec3 p = sceneObject()->position();
  PVEManager::HieuUngTam("hutmau", {p.x, p.y, 100}, 0.45f);
  HienThanhMau();
}

void ChiSo::HienThanhMau() {
  if (ThanhMau) ThanhMau->SetActive(true);
  // Dropping the pending hide first keeps the bar up for 5 s after the latest hit or heal.
  CancelInvoke();
  Invoke("tatthanhmau", 5);
}

void ChiSo::tatthanhmau() {
  if (ThanhMau) ThanhMau->SetActive(false);
}

// ---- timed states -------------------------------------------------------------

void ChiSo::BatTu(float s) {
  battu = true;
  // The values are passed as parameters because those are copied into the routine's frame;
  // captures would die with the lambda object at the end of this statement.
  StartRoutine([](engine::Ref<ChiSo> self, float wait) -> engine::Routine {
    co_await engine::Wait(wait);
    if (self) self->battu = false;
  }(engine::Ref<ChiSo>(this), s));
}

void ChiSo::newDame(float damee, float timee, float giapp) {
  // Handed to the routine as d: an attack of 500 set to 800 goes back to 500 after timee.
  const float saved = dame;
  dame = damee;
  giapso += giapp;
  StartRoutine([](engine::Ref<ChiSo> self, float wait, float d) -> engine::Routine {
    co_await engine::Wait(wait);
    if (self) self->dame = d;
  }(engine::Ref<ChiSo>(this), timee, saved));
}

void ChiSo::SetAnimSpeeds(float danhh, float chay) {
  if (!anim) return;
  anim->SetFloat("speedDanh", danhh);
  anim->SetFloat("speedchay", chay);
}

void ChiSo::SpeedAnim(float timeskill, float timedanh, float timechay) {
  SetAnimSpeeds(timedanh, timechay);
  // Without a positive duration the new animation speeds stay, as no restore is started.
  if (timeskill <= 0) return;
  StartRoutine([](engine::Ref<ChiSo> self, float wait) -> engine::Routine {
    co_await engine::Wait(wait);
    if (!self) co_return;
    // SetAnimSpeeds writes to the animator alone, so the stored base values are still intact here.
    self->SetAnimSpeeds(self->speedDanh, self->speedchay);
    self->speed = self->maxspeed;
  }(engine::Ref<ChiSo>(this), timeskill));
}

void ChiSo::DongBang(const std::string& nameobject, float chia, float timetan, float speedtru) {
  if (dongbang) return;
  // Looked up before dongbang is set, so a unit without the child is not left marked as frozen.
  SceneObject* visual = sceneObject()->FindChild(nameobject);
  if (!visual) return;
  visual->SetActive(true);
  dongbang = true;
  speed = std::max(0.0f, speed - speedtru);
  // Divides the base speeds, not the current ones: chia 2 turns 1 into 0.5. chia must not be 0.
  SetAnimSpeeds(speedDanh / chia, speedchay / chia);
  StartRoutine(
      [](engine::Ref<ChiSo> self, engine::Ref<SceneObject> shown, float wait) -> engine::Routine {
        co_await engine::Wait(wait);
        if (!self) co_return;
        if (shown) shown->SetActive(false);
        self->speed = self->maxspeed;
        self->SetAnimSpeeds(self->speedDanh, self->speedchay);
        self->dongbang = false;
      }(engine::Ref<ChiSo>(this), engine::Ref<SceneObject>(visual), timetan));
}

void ChiSo::DayLui(const std::string& nameTeam, float nhan) {
  const std::string team = Team();
  if (nameTeam == team || !daylui) return;
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage) return;
  SceneObject* unit = sceneObject();
  engine::Vec3 p = unit->position();
  const bool red = team == "TeamDo";
  // Red retreats towards larger x and blue towards smaller; a unit level with its own tower or
  // behind it is not pushed.
  if (red) {
    if (!stage->TruDo || p.x >= stage->TruDo->position().x) return;
  } else {
    if (!stage->TruXanh || p.x <= stage->TruXanh->position().x) return;
  }
  // Turns down further pushes until duocdaylui sets it again.
  daylui = false;
  const float step = nhan * engine::Time::deltaTime() * (red ? 1.0f : -1.0f);
  // The limit is drawn anew on each pass, so between 45 and 60 steps are added, all in this frame.
  // With nhan 1.8 and a frame of 0.02 s, 45 steps make 1.62.
  for (int done = 0; done < engine::Random::Range(45, 60); ++done) p.x += step;
  unit->SetPosition(p);
  speed /= 5;
  duocdaylui();
}

void ChiSo::duocdaylui() {
  StartRoutine([](engine::Ref<ChiSo> self) -> engine::Routine {
    // Walking speed returns first and the unit can be pushed again later, 1.5 to 5 s after the
    // call in all.
    co_await engine::Wait(engine::Random::Range(1.0f, 2.0f));
    if (!self) co_return;
    self->speed = self->maxspeed;
    co_await engine::Wait(engine::Random::Range(0.5f, 3.0f));
    if (self) self->daylui = true;
  }(engine::Ref<ChiSo>(this)));
}

// ---- contacts -----------------------------------------------------------------

void ChiSo::OnTriggerEnter2D(engine::Collider2D* other) {
  SceneObject* o = other ? other->sceneObject() : nullptr;
  if (!o) return;
  const std::string& ten = o->name();
  const std::string team = Team();
  if (ten == "quaichem" || ten == "VangBacChem") {
    ChiSo* cs = ChiSoTren(o, 1);
    // The touching object hangs directly on its unit, so the attacker is one step up and the
    // side's name two. With dame 500, "quaichem" brings 166.7 and "VangBacChem" 384.6 before
    // armour.
    if (cs && TenTren(o, 2) != team) MatMau(cs->dame / (ten == "quaichem" ? 3.0f : 1.3f), cs);
  } else if (ten == "daylui") {
    if (ChiSo* cs = ChiSoTren(o, 1)) {
      cs->daylui = false;
      cs->duocdaylui();
    }
    // Needs no side test here, since DayLui itself turns down a push from the unit's own side.
    DayLui(TenTren(o, 2), 1.8f);
  } else if (ten == "chammatmau") {
    ChiSo* cs = ChiSoTren(o, 1);
    const std::string side = TenTren(o, 2);
    if (!cs || side == team) return;
    cs->daylui = false;
    cs->duocdaylui();
    MatMau(cs->dame * 0.5f, cs);
    DayLui(side, 1.8f);
  } else if (ten == "skillRongPhuongHoangdown") {
    ChiSo* cs = ChiSoTren(o, 4);
    if (cs && TenTren(o, 5) != team) MatMau(cs->dame * 0.5f, cs);
  }
}

}  // namespace game
