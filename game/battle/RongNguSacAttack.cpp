/*
 * Summons mushrooms into a fixed set of slots on a timer and removes each when its time is up.
 * Updatee drives both: it ages the living slots, expires them through HetHan and fills an empty
 * one through TrieuHoiNamNguSac. Each living mushroom raises the summoner's giapphantram by
 * kGiapNam, and the mushroom's OnDestroy takes it back through NguSacAttack. That link and the
 * slot are therefore set only once the spawn has given a real mushroom.
 */
#include "game/battle/RongNguSacAttack.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Strings.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

// ---- the summoner --------------------------------------------------------------

RongNguSacAttack::BangSao RongNguSacAttack::TheoSao(std::uint8_t sao) {
  // Bounds are inclusive and the first that holds decides: 15 stars take the second row, 16 the
  // third, and 30 or more fall through to the last.
  if (sao <= 12) return {"NamNguSac1", 10, 50, 1, 3};
  if (sao <= 15) return {"NamNguSac1", 10, 50, 1, 4};
  if (sao <= 18) return {"NamNguSac1", 10, 50, 2, 5};
  if (sao <= 20) return {"NamNguSac1", 10, 50, 2, 6};
  if (sao <= 22) return {"NamNguSac2", 9, 75, 2, 6};
  if (sao <= 25) return {"NamNguSac2", 9, 75, 3, 7};
  if (sao <= 26) return {"NamNguSac3", 8, 90, 4, 7};
  if (sao <= 28) return {"NamNguSac3", 8, 90, 4, 8};
  if (sao <= 29) return {"NamNguSac3", 8, 90, 5, 8};
  return {"NamNguSac3", 8, 90, 6, 9};
}

void RongNguSacAttack::LayBangSao() {
  const BangSao b = TheoSao(saorong);
  namenam = b.namenam;
  maxtimetrieuhoinew = b.khoang;
  maxtimesong = b.song;
}

void RongNguSacAttack::AbsStart() {
  LayBangSao();
  batdau_ = true;
}

// A unit already being destroyed counts as gone, so its slot can be filled before the object
// disappears.
bool RongNguSacAttack::SlotSong(std::size_t i) const {
  const SceneObject* unit = NamNguSac[i].Get();
  return unit && !unit->isDestroying();
}

// One timer serves all slots and restarts after each try, so several empty slots fill one interval
// apart, and a failed spawn also waits a full interval. It keeps running while every slot is
// taken; a slot freed after a long wait is then refilled on the next step.
void RongNguSacAttack::Updatee() {
  const float dt = engine::Time::fixedDeltaTime();
  timetrieuhoinew += dt;
  for (std::size_t i = 0; i < SoSlot(); ++i) {
    if (SlotSong(i)) {
      timesong[i] += dt;
      if (timesong[i] > maxtimesong) {
        HetHan(i);
        timesong[i] = 0;
      }
    } else if (batdau_ && timetrieuhoinew > maxtimetrieuhoinew) {
      TrieuHoiNamNguSac();
      timetrieuhoinew = 0;
    }
  }
}

void RongNguSacAttack::HetHan(std::size_t i) {
  SceneObject* unit = NamNguSac[i].Get();
  // Held as a Ref because the blow below may destroy the fighter before it is tested again.
  engine::Ref<DragonPVEController> nam(PVEManager::FighterOf(unit));
  if (nam) {
    nam->MatMau(1e8f, nullptr, false);
    // Armour of 100 % or more cancels the blow: the mushroom goes all the same.
    if (nam && nam->hp > 0 && !unit->isDestroying()) nam->Died(false);
  } else {
    engine::Destroy(unit);
  }
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr)
    hud->AddHienRong(namenam, -1);
}

void RongNguSacAttack::TrieuHoiNamNguSac() {
  std::size_t slot = SoSlot();
  for (std::size_t i = 0; i < SoSlot(); ++i) {
    if (!SlotSong(i)) {
      slot = i;
      break;
    }
  }
  if (slot == SoSlot()) return;
  // Read again at each summon, so a change of saorong takes effect with the next mushroom.
  const BangSao b = TheoSao(saorong);
  namenam = b.namenam;
  maxtimetrieuhoinew = b.khoang;
  maxtimesong = b.song;

  EventJson chiso;
  chiso["hp"] = Maxhp * b.phanTramHp / 100;
  chiso["sucdanh"] = dame * b.heSoDame;
  chiso["hutmau"] = 0;
  chiso["netranh"] = 0;
  chiso["tilechimang"] = 0;
  chiso["giapso"] = giapso;
  // Computed before the summoner's own rise below, so the bonus counts once: a first mushroom gets
  // the old value plus kGiapNam, a second the old value plus twice that.
  chiso["giapphantram"] = giapphantram + kGiapNam;
  chiso["xuyengiap"] = xuyengiap;
  EventJson chisoget;
  chisoget["tocchay"] = 2.5f;
  chisoget["tamdanhxa"] = 5;
  EventJson rec;
  rec["nameobject"] = namenam;
  // The mushroom's AbsStart splits this name at '-' and takes the second part, so
  // "NamNguSac1-12-0" leads back to "12". The kind name must hold no hyphen; the running number
  // keeps the ids of successive mushrooms apart.
  rec["id"] = namenam + "-" + UnitName() + "-" + std::to_string(solantrieuhoi);
  rec["sao"] = static_cast<int>(saorong);
  rec["chiso"] = chiso;
  rec["chisoget"] = chisoget;

  giapphantram += kGiapNam;
  const bool xanh = team == Team::TeamXanh;
  const engine::Vec3 p = sceneObject()->position();
  const engine::Vec3 at{p.x + (xanh ? kTruocMat : -kTruocMat),
                        p.y + engine::Random::Range(-0.5f, 0.5f), p.y};
  SceneObject* unit = PVEManager::GTrieuHoiDra(rec, xanh ? "TeamXanh" : "TeamDo", at);
  // The cast gives null both when no unit came and when its fighter is of another kind, so one
  // test covers the two.
  auto* nam = dynamic_cast<NamNguSacAttack*>(PVEManager::FighterOf(unit));
  if (!nam) {
    // No mushroom came (the spawn logged why): no armour for it either.
    giapphantram -= kGiapNam;
    if (unit) {
      debug::LogWarning("RongNguSacAttack: " + namenam + " is not a mushroom fighter; removed");
      engine::Destroy(unit);
    }
    return;
  }
  // Without this link OnDestroy could not return the armour, and the summoner would keep the bonus
  // of a dead mushroom.
  nam->NguSacAttack = this;
  NamNguSac[slot] = unit;
  timesong[slot] = 0;
  ++solantrieuhoi;
}

// ---- the mushroom ----------------------------------------------------------------

void NamNguSacAttack::AbsStart() {
  const std::vector<std::string> parts = engine::text::Split(UnitName(), '-');
  if (parts.size() >= 2) {
    idrong = parts[1];
  } else {
    debug::LogWarning("NamNguSacAttack: unit " + UnitName() + " names no summoner");
  }
  nameobj = "RongNguSac";
}

void NamNguSacAttack::OnDestroy() {
  DraChuan::OnDestroy();
  // Empty when the summoner is gone or the mushroom was never linked; there is then no armour to
  // take back.
  if (RongNguSacAttack* ngusac = NguSacAttack.Get())
    ngusac->giapphantram -= RongNguSacAttack::kGiapNam;
}

}  // namespace game
