// The stage's team skills: rage, the placed bomb, the card draw and the
// damage skills; the travelling buff effect; the skill icons of the
// battle screen; the trial arena's death skills, the sheep spell on one
// unit and the side-wide armour bonus.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BienCuu.h"
#include "game/battle/DatBom.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kThuMucSkill = "GameData/Skill/";
constexpr const char* kHieuUngBay = "HapHuyetHacLong";  // name of every travelling copy
constexpr const char* kBangThe = "DienKienTuThan";     // the card panel under the skill panel
constexpr float kRungGiay = 0.12f, kRungDo = 0.08f;

// The draw weights 0.4, 0.3, 0.3 of "CuongNo", "HapHuyet" and "DoatMenh",
// as their running sums written out: 0.4f + 0.3f rounds above 0.7f, which
// would give a draw of exactly 0.7 to "HapHuyet".
constexpr float kNguongRut[2] = {0.4f, 0.7f};

// A null parent and an index out of range both give null, so lookups can be chained without a
// check at each step.
SceneObject* ChildOf(const SceneObject* o, int i) {
  return o && i >= 0 && i < o->ChildCount() ? o->Child(i) : nullptr;
}

// The icon columns of the battle screen: 1 blue ("Xanh"), 2 red.
SceneObject* CotIcon(const GiaoDienPVPBase* hud, bool xanh) {
  return hud ? ChildOf(hud->sceneObject(), xanh ? 1 : 2) : nullptr;
}

// Compares whole names and also finds hidden icons, which lets HienIconSkill reuse one instead of
// making a second.
SceneObject* IconTen(const SceneObject* column, const std::string& name) {
  for (int i = 0; column && i < column->ChildCount(); ++i) {
    if (column->Child(i)->name() == name) return column->Child(i);
  }
  return nullptr;
}

// A skill template by the name a server or the mirror sent: only through
// the checked load (no path tricks), null with the logged error otherwise.
std::shared_ptr<engine::Template> TaiSkill(const std::string& nameSkill) {
  auto t = engine::Resources::LoadChecked<engine::Template>(kThuMucSkill + nameSkill);
  if (!t || !*t || !(*t)->root()) {
    debug::LogError("Không tìm thấy objskill!");
    return nullptr;
  }
  return *t;
}

// Only the two exact spellings count; the caller must handle the empty result rather than fall
// back to a side.
std::optional<Team> DocTeam(const std::string& s) {
  if (s == "TeamXanh") return Team::TeamXanh;
  if (s == "TeamDo") return Team::TeamDo;
  return std::nullopt;
}

}  // namespace

// ---- applying a team skill ----------------------------------------------------

bool VienChinh::CoSkill(const std::string& nameSkill) { return TaiSkill(nameSkill) != nullptr; }

// Sends the skill to the opponent when it was cast here, shows its effect, then applies its result
// by name. Names without a branch of their own end in plain damage to the whole side. The effect's
// failure does not stop that damage, since only the bomb needs the returned object.
void VienChinh::HieuUngSkill(const std::string& nameSkill, float dame, float level, bool setOnline,
                             const std::string& team) {
  // setOnline marks a call that came from the network. Without this test the two clients would
  // echo the same skill back and forth.
  if (chedodau == CheDoDau::Online && !setOnline) {
    EventJson echo;
    echo["hieuungskill"] = nameSkill;
    echo["dame"] = engine::text::ToString(dame);
    echo["level"] = engine::text::ToString(level);
    echo["team"] = PVEManager::hooks.NameDoiThu ? PVEManager::hooks.NameDoiThu() : std::string();
    if (PVEManager::hooks.AddUpdateData) PVEManager::hooks.AddUpdateData(echo, true);
  }
  SceneObject* obj = InstantiateHieuUngSkill(nameSkill, team);
  // These two have their effect object only; falling through would add side-wide damage.
  if (nameSkill == "SkillSamNo" || nameSkill == "SkillBienCuu") return;
  if (nameSkill == "SkillCuongLoan") return CuongLoan(level, team);
  if (nameSkill == "SkillDatBom") {
    if (auto* bom = obj ? obj->GetComponent<DatBom>() : nullptr) {
      bom->dame = dame;
      bom->level = level;
    }
    return;
  }
  // Only a local cast draws, since the draw is random. The result is fixed before the routine
  // starts, so the cards shown and the skill invoked come from the same draw.
  if (nameSkill == "SkillDienKienTuThan" && !setOnline) {
    StartRoutine(DienKienTuThan(RutTheHacLong(engine::Random::Range(0.0f, 1.0f))));
    return;
  }
  SatThuongSkill(dame, team);
}

// Here team names the opposing side: "TeamXanh" strengthens the red fighters, and any other text
// the blue ones. InstantiateHieuUngSkill swaps the side in the same way, so the effect and the
// boost go together.
void VienChinh::CuongLoan(float level, const std::string& team) {
  SceneObject* root = team == "TeamXanh" ? TeamDo.Get() : TeamXanh.Get();
  // Level 5 gives 0.2 * 5 + 3 = 4, used both for the boost and for the icon.
  const float t = 0.2f * level + 3;
  if (team == "TeamDo") HienIconSkill(t, "Xanh", "iconCuongLoanXanh", false);
  // Units start at child 1; child 0 of a team root is not one, which holds for the other loops
  // over a team too.
  for (int i = 1; root && i < root->ChildCount(); ++i) {
    DragonPVEController* f = PVEManager::FighterOf(root->Child(i));
    if (!f) continue;
    const float d = f->dame;
    // At level 5 the bonus is 2 * 5 + 20 = 30 percent, so a damage of 200 becomes 260.
    f->newDame(d + (2 * level + 20) * d / 100, t, -200);
    // The self-cost is the fighter's own hit: its life steal and the
    // statistics' damage count it.
    f->MatMau(f->hp * 30 / 100, f, false);
  }
}

// Unlike in CuongLoan, team names the side that is hit.
void VienChinh::SatThuongSkill(float dame, const std::string& team) {
  SceneObject* root = team == "TeamXanh" ? TeamXanh.Get() : TeamDo.Get();
  if (!root) return;
  // The fighters are collected before the first hit, so a unit that leaves the root during the
  // loop cannot shift the indices and make another be skipped. Each reference is tested again
  // before its hit.
  std::vector<engine::Ref<DragonPVEController>> fighters;
  for (int i = 1; i < root->ChildCount(); ++i) {
    if (DragonPVEController* f = PVEManager::FighterOf(root->Child(i))) fighters.emplace_back(f);
  }
  for (auto& f : fighters) {
    if (f) f->MatMau(dame, nullptr, false);
  }
}

// Returns a new object only for the bomb. For the other skills it returns the shared template's
// root, which tells the caller that the skill loaded but must not be changed or destroyed.
SceneObject* VienChinh::InstantiateHieuUngSkill(const std::string& nameSkill,
                                                const std::string& team) {
  std::shared_ptr<engine::Template> t = TaiSkill(nameSkill);
  if (!t) return nullptr;
  // Recorded as soon as the template loads, so the replay entry exists even when a later check
  // keeps the effect from being shown.
  ReplayData::AddHieuUngSkill(nameSkill);
  std::string side = team;
  if (nameSkill == "SkillSamNo" || nameSkill == "SkillCuongLoan") {
    side = team == "TeamDo" ? "TeamXanh" : "TeamDo";
  } else if (nameSkill == "SkillDatBom") {
    SceneObject* root = team == "TeamDo" ? TeamDo.Get() : TeamXanh.Get();
    if (!root || !TruDo) {
      debug::LogWarning("VienChinh: no team root or red tower for the bomb");
      return nullptr;
    }
    SceneObject* bom = engine::Instantiate(*t, sceneObject()->position());
    if (!bom) return nullptr;
    // The target side is set while the bomb is not yet activated by this method; dame and level
    // follow in HieuUngSkill, after activation, so code that runs on activation cannot rely on
    // them.
    if (auto* d = bom->GetComponent<DatBom>()) d->Team = root;
    bom->SetParent(TruDo.Get(), true);
    // Picks the middle child: with six children, 6 / 2 = 3 is the third of five units. The
    // position is written after the parenting, and z is forced to 0.
    const engine::Vec3 p = root->Child(root->ChildCount() / 2)->position();
    bom->SetPosition({p.x, p.y, 0});
    bom->SetActive(true);
    return bom;
  } else if (nameSkill == "SkillBienCuu" || nameSkill == "SkillDienKienTuThan") {
    return t->root();
  }
  const std::optional<Team> ben = DocTeam(side);
  if (!ben) {
    debug::LogWarning("VienChinh: skill effect for an unknown side; not shown");
    return t->root();
  }
  StartRoutine(CreateHieuUngSkillsBuff(*ben, nameSkill));
  return t->root();
}

// ---- the travelling effect ----------------------------------------------------------

engine::Routine VienChinh::CreateHieuUngSkillsBuff(Team team, std::string nameskill) {
  // The routine keeps its own share of the template and its own copy of the name, because both are
  // used after waits, when the caller's values may be gone.
  std::shared_ptr<engine::Template> t = TaiSkill(nameskill);
  if (!t) co_return;
  // The effect starts at the tower of the given side and runs to that same side's target point.
  engine::Ref<SceneObject> S = team == Team::TeamDo ? TruDo : TruXanh;
  if (!S) {
    debug::LogError("StartPoint không hợp lệ!");
    co_return;
  }
  SceneObject* target = (team == Team::TeamDo ? muctieudo : muctieuxanh).Get();
  if (!target) {
    debug::LogWarning("VienChinh: no target for the travelling effect; not shown");
    co_return;
  }
  // The stage can be destroyed during a wait, so the routine goes through this reference and tests
  // it before touching members again.
  engine::Ref<VienChinh> self(this);
  const auto dimming = [self](bool on) {
    if (GiaoDienPVPBase* hud = self ? self->GiaoDienDangMo() : nullptr) hud->SetPanelToi(on);
  };
  // From here on, each way out with the stage still alive must switch the dimming off again.
  dimming(true);
  const engine::Vec3 s = S->position();
  // The end takes the start's z, so the distance is measured in x and y only.
  const engine::Vec3 e{target->position().x, target->position().y, s.z};
  const float dx = e.x - s.x, dy = e.y - s.y, dz = e.z - s.z;
  // One copy for each full 3 units of distance, and at least one: 12 gives 4 copies, 5 gives 1.
  int n = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy + dz * dz) / 3));
  if (n <= 1) n = 1;
  // Clears copies left under this tower by an earlier effect, so two runs do not overlap.
  for (int i = 0; i < S->ChildCount(); ++i) {
    if (S->Child(i)->name().find(kHieuUngBay) != std::string::npos) engine::Destroy(S->Child(i));
  }
  const auto place = [&](engine::Vec3 at, float life) {
    SceneObject* copy = engine::Instantiate(*t, at);
    if (!copy) return;
    copy->SetName(kHieuUngBay);
    copy->SetParent(S.Get(), true);
    copy->SetActive(true);
    engine::Destroy(copy, life);
  };
  // A single copy goes halfway between the two points. The separate branch also keeps the division
  // by n - 1 below from being a division by zero.
  if (n == 1) {
    place({(s.x + e.x) / 2, s.y, (s.z + e.z) / 2}, 1.0f);
    StartRoutine(Shake(kRungGiay, kRungDo));
    dimming(false);
    co_return;
  }
  for (int i = 0; i < n; ++i) {
    if (!S) break;
    // Spreads the copies evenly with both ends included: for 4 copies f is 0, 1/3, 2/3 and 1, so a
    // run from x 0 to x 12 places them at 0, 4, 8 and 12.
    const float f = std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f);
    // The height stays 2 above the tower for the whole run; only x and z follow the path.
    place({s.x + f * (e.x - s.x), s.y + 2, s.z + f * (e.z - s.z)}, 1.5f);
    if (i % 2 == 0) StartRoutine(Shake(kRungGiay, kRungDo));
    co_await engine::Wait(0.2f);
    if (!self) co_return;
  }
  dimming(false);
}

// ---- skill icons ----------------------------------------------------------------------

void VienChinh::HienIconSkill(float timehien, const std::string& team, const std::string& namee,
                              bool) {
  GiaoDienPVPBase* hud = GetGiaoDien();
  SceneObject* templ = hud ? ChildOf(hud->sceneObject(), 0) : nullptr;
  // The icon methods take "Xanh" here, not "TeamXanh"; any other text selects the red column.
  SceneObject* column = CotIcon(hud, team == "Xanh");
  if (!templ || !column) return;
  // An icon that already exists is shown again and later only hidden; this path writes no replay
  // record.
  if (SceneObject* icon = IconTen(column, namee)) {
    icon->SetActive(true);
    StartRoutine(AnIconSau(timehien, icon));
    return;
  }
  SceneObject* icon = engine::Instantiate(templ, column, false);
  if (!icon) return;
  if (SceneObject* pic = ChildOf(icon, 0)) {
    if (auto* img = pic->GetComponent<engine::Image>()) {
      img->sprite = Inventory::LoadSprite(namee);
      img->SetNativeSize();
    }
    pic->SetLocalScale({1, 1, 1});
    // The picture's name stores the time the icon appeared. TaticonSkill reads it back as the
    // first field of the replay record, so renaming the picture would break that record.
    pic->SetName(engine::text::ToString(ReplayData::time));
  }
  icon->SetName(namee);
  icon->SetActive(true);
  StartRoutine(TaticonSau(timehien, namee, team));
}

engine::Routine VienChinh::AnIconSau(float timehien, engine::Ref<SceneObject> icon) {
  co_await engine::Wait(timehien);
  if (icon) icon->SetActive(false);
}

// The strings are taken by value because the routine outlives the call that started it.
engine::Routine VienChinh::TaticonSau(float timehien, std::string nameskill, std::string team) {
  co_await engine::Wait(timehien);
  TaticonSkill(nameskill, team);
}

void VienChinh::TaticonSkill(const std::string& nameskill, const std::string& team) {
  GiaoDienPVPBase* hud = GiaoDienDangMo();
  // The icon is looked up again by name after the wait, so one that has gone in the meantime is
  // simply not recorded.
  SceneObject* icon = IconTen(CotIcon(hud, team == "Xanh"), nameskill);
  if (!icon) return;
  icon->SetActive(false);
  const SceneObject* pic = ChildOf(icon, 0);
  // The fields are start, side, icon and end, joined by "*": an icon shown at 12 and hidden at 16
  // gives "12*Xanh*iconCuongLoanXanh*16". A name containing "*" would blur the fields.
  ReplayData::AddIconSkill((pic ? pic->name() : std::string()) + "*" + team + "*" + nameskill +
                           "*" + engine::text::ToString(ReplayData::time));
}

// Takes the long form "TeamXanh", unlike the other icon methods, and matches part of a name. The
// first match decides, even if it is hidden and a later one is shown.
bool VienChinh::checkIconSkill(const std::string& nameskill, const std::string& nameTeam) const {
  const SceneObject* column = CotIcon(GiaoDienDangMo(), nameTeam == "TeamXanh");
  for (int i = 0; column && i < column->ChildCount(); ++i) {
    const SceneObject* icon = column->Child(i);
    if (icon->name().find(nameskill) != std::string::npos) return icon->activeSelf();
  }
  return false;
}

// ---- the black dragon's card draw --------------------------------------------------------

VienChinh::RutThe VienChinh::RutTheHacLong(float r) {
  // Both comparisons are strict, so a bound belongs to the next result: 0.39 draws "CuongNo",
  // exactly 0.4 draws "HapHuyet".
  if (r < kNguongRut[0]) return {"CuongNo", {"doatmenhhaclong", "xhaclong", "doatmenhhaclong"}};
  if (r < kNguongRut[1]) return {"HapHuyet", {"doatmenhhaclong", "xhaclong", "xhaclong"}};
  return {"DoatMenh", {"doatmenhhaclong", "doatmenhhaclong", "doatmenhhaclong"}};
}

// Turns the three cards over one after another, then has each blue "RongHacLong" perform the drawn
// skill, then puts the panel away. Without a panel the waits and the skill still happen, so a
// missing picture does not change the battle.
engine::Routine VienChinh::DienKienTuThan(RutThe rut) {
  engine::Ref<SceneObject> panel;
  if (GiaoDienPVPBase* hud = GetGiaoDien(); hud && hud->OSkill) {
    panel = hud->OSkill->FindChild(kBangThe);
    if (!panel) {
      // The panel is made under the skill panel at its first draw.
      if (auto t = Inventory::LoadObjectResource(std::string(kThuMucSkill) + kBangThe)) {
        SceneObject* made = engine::Instantiate(*t, hud->OSkill.Get());
        if (made) made->SetName(kBangThe);
        panel = made;
      }
    }
  }
  if (!panel) debug::LogWarning("VienChinh: no card panel \"DienKienTuThan\"; the draw is not shown");
  if (panel) panel->SetActive(true);
  for (int k = 0; k < 3; ++k) {
    engine::Ref<SceneObject> card = ChildOf(panel.Get(), k);
    engine::Ref<engine::Animator> anim = card ? card->GetComponent<engine::Animator>() : nullptr;
    if (card) card->SetActive(true);
    if (anim) anim->SetEnabled(true);
    co_await engine::Wait(0.2f);
    // The animator is stopped before the sprite is set, so the animation does not replace the
    // drawn card.
    if (anim) anim->SetEnabled(false);
    if (auto* img = card ? card->GetComponent<engine::Image>() : nullptr) {
      img->sprite = Inventory::LoadSprite(rut.the[k]);
      img->SetNativeSize();
    }
  }
  SceneObject* blue = TeamXanh.Get();
  // Gathered first for the same reason as in SatThuongSkill: the invoked skills may change the
  // team while the loop runs.
  std::vector<engine::Ref<DragonPVEController>> hacLong;
  for (int i = 1; blue && i < blue->ChildCount(); ++i) {
    DragonPVEController* f = PVEManager::FighterOf(blue->Child(i));
    if (f && f->nameobj == "RongHacLong") hacLong.emplace_back(f);
  }
  for (auto& f : hacLong) {
    if (f) f->FuncInvokeOnline(rut.skill, {engine::Value(false)});
  }
  co_await engine::Wait(3);
  // The panel may have been destroyed during the wait; the draw itself is already done by now.
  if (!panel) co_return;
  panel->SetActive(false);
  for (int k = 0; k < 3; ++k) {
    SceneObject* card = ChildOf(panel.Get(), k);
    if (!card) continue;
    card->SetActive(false);
    // SetNativeSize resized the card to its picture, so the size is put back for the next draw.
    if (auto* rt = engine::RectTransform::Of(card)) rt->SetSizeDelta({200, 200});
  }
}

// ---- trial arena skills ------------------------------------------------------------------

void VienChinh::KichHoatSkillThuThach(const std::string& nameskill,
                                      const std::string& TeamKichHoat) {
  // The hook hears of each activation, including those where the counters below do nothing yet.
  if (hooks.KichHoatSkillThuThach) hooks.KichHoatSkillThuThach(nameskill, TeamKichHoat);
  if (nameskill == "LoiKeo") KeoRong(TeamKichHoat);
  if (nameskill == "HungPhan") HungPhan(TeamKichHoat);
}

void VienChinh::KeoRong(const std::string& TeamKichHoat) {
  const bool xanh = TeamKichHoat == "TeamXanh";
  std::uint8_t& dem = xanh ? sorongxanhchet : sorongdochet;
  // Acts on each second activation of a side: the first leaves the counter at 1 and returns, the
  // second reaches 2, resets it and pulls a unit from the other side.
  if (++dem < 2) return;
  dem = 0;
  SceneObject* other = xanh ? TeamDo.Get() : TeamXanh.Get();
  const int units = other ? other->ChildCount() - 1 : 0;
  if (units <= 0) return;
  // Units 1 .. count - 2: the last unit is never drawn unless it is alone.
  const int k = units == 1 ? 1 : engine::Random::Range(1, other->ChildCount() - 1);
  SceneObject* unit = other->Child(k);
  if (auto t = Inventory::LoadObjectResource(std::string(kThuMucSkill) + "LoiKeo")) {
    if (SceneObject* eff = engine::Instantiate(*t, sceneObject()->position())) {
      eff->SetPosition(unit->position());
      eff->SetActive(true);
      engine::Destroy(eff, 1);
    }
  } else {
    debug::LogWarning("VienChinh: no effect \"LoiKeo\"; the unit is pulled without it");
  }
  // The unit is removed outright, without passing through MatMau, so no damage is counted for it.
  engine::Destroy(unit);
}

void VienChinh::HungPhan(const std::string& TeamKichHoat) {
  // One counter serves both sides, unlike in KeoRong: one activation from each side is enough, and
  // the side of the second gets the boost.
  if (++tatcarongchet < 2) return;
  tatcarongchet = 0;
  SceneObject* root = TeamKichHoat == "TeamDo" ? TeamDo.Get() : TeamXanh.Get();
  for (int i = 1; root && i < root->ChildCount(); ++i) {
    DragonPVEController* f = PVEManager::FighterOf(root->Child(i));
    if (!f) break;
    // The first field is the new speed, not the increase: a speed of 1 gives "1.5+1.7+1.7".
    const std::string cong = engine::text::ToString(f->speed + 0.5f) + "+1.7+1.7";
    f->LamChamABS(dataLamCham(3, "", 0, cong, false, false));
  }
}

// ---- sheep and side armour -----------------------------------------------------------

void VienChinh::SetBienCuuOnline(SceneObject* dra, float time) {
  if (!dra) return;
  if (SceneObject* cuu = dra->FindChild("BienCuu")) {
    if (auto* spell = cuu->GetComponent<BienCuu>()) {
      // The time is set before the object is activated, so the spell finds it when it starts.
      // Without such a child the fighter's own routine is used instead.
      spell->time = time;
      cuu->SetActive(true);
      return;
    }
  }
  if (DragonPVEController* f = PVEManager::FighterOf(dra)) f->BienCuuABS(time);
}

// Adds to the side's bonus rather than replacing it, so ending a buff takes a call with the same
// amount negated.
void VienChinh::SetBuffGiapall(float set, Team team) {
  (team == Team::TeamDo ? buffgiapalldo : buffgiapallxanh) += set;
}

}  // namespace game
