/*
 * Spawns battle units from live or recorded data, installs the actions that walk them, and answers
 * target queries for their attacks. A spawn instantiates a template, puts the unit under its team
 * root and lets DraInstantiate build the fighter; a failure on the way passes through Refuse.
 * GetUpdateMove then appends closures to the fighter's actionUpdate, and these refresh Target from
 * the stage's fronts on each run. The stage is looked up at the time of use, so stored closures
 * and the position table do not hold on to one battle. Child 0 of a team root is skipped by the
 * target scans, so units must come after it.
 */
#include "game/battle/PVEManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Setting.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr const char* kSkillMacDinh = "GameData/SkillDra/skillRongMaTroi";

// A name other than "TeamXanh" selects the red root. Null means that there is no stage or that the
// stage has no such root.
engine::SceneObject* TeamRoot(std::string_view team) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage) return nullptr;
  return team == "TeamXanh" ? stage->TeamXanh.Get() : stage->TeamDo.Get();
}

// A position on side `team` with a y offset drawn from [lo, hi] above the
// blue tower.
PVEManager::ViTri Band(bool xanh, float lo, float hi) {
  // Only the side and the bounds are captured. The towers are read at each call, so the one static
  // table serves battle after battle.
  return [xanh, lo, hi]() -> Vec3 {
    VienChinh* stage = VienChinh::vienchinh.Get();
    SceneObject* truXanh = stage ? stage->TruXanh.Get() : nullptr;
    SceneObject* truDo = stage ? stage->TruDo.Get() : nullptr;
    if (!truXanh || !truDo) return Vec3::zero();
    const Vec3 blue = truXanh->position();
    const Vec3 own = xanh ? blue : truDo->position();
    // Both sides measure height from the blue tower, so their lanes match even if the towers stand
    // at different heights. With that tower at y 1, the band -2.3 to -1.0 gives y from -1.3 to 0.
    const float y = blue.y + engine::Random::Range(lo, hi);
    return {xanh ? own.x + 2.0f : own.x - 1.8f, y, own.z};
  };
}

// Takes a half-made unit out of the field and destroys it.
void Refuse(SceneObject* unit, std::string_view kind, std::string_view id, std::string_view why) {
  // A null unit is allowed and leaves only the warning, for refusals that come before anything is
  // instantiated.
  debug::LogWarning("PVEManager: spawn of " + std::string(kind) + " \"" + std::string(id) +
                    "\" refused: " + std::string(why));
  if (!unit) return;
  // Skill objects shown at the fighter's creation have moved to the skill layer.
  if (DragonPVEController* f = PVEManager::FighterOf(unit)) {
    for (const auto& skill : f->skillObj) {
      if (skill) engine::Destroy(skill.Get());
    }
  }
  // Detaching takes the unit off the team root's child list, which the target scans walk, without
  // relying on when the destruction takes effect.
  unit->SetActive(false);
  unit->SetParent(nullptr, true);
  engine::Destroy(unit);
}

// An absent key gives empty text, so a refusal can still be logged for a record without its kind
// or id.
std::string TextOr(const EventJson& data, std::string_view key) {
  return data.Has(key) ? data[key].Text() : std::string();
}

// Stars as a byte; none when out of 0..255.
std::optional<std::uint8_t> Sao(int sao) {
  // The check comes before the cast, which would wrap: 256 would become 0 stars.
  if (sao < 0 || sao > 255) return std::nullopt;
  return static_cast<std::uint8_t>(sao);
}

void PlaySpawn(SceneObject* unit) {
  if (auto* anim = unit->GetComponent<engine::Animator>()) anim->Play("Spawn");
}

}  // namespace

// ---- spawn positions ---------------------------------------------------------

const PVEManager::BangViTri& PVEManager::VecHeight() {
  // The table is built once, on the first call, and the returned reference stays valid for later
  // callers.
  static const BangViTri table = [] {
    BangViTri t;
    for (bool xanh : {true, false}) {
      auto& side = t[xanh ? "TeamXanh" : "TeamDo"];
      // GTrieuHoiDra does not fall back to DEFAULT when a height class is absent, so a class used
      // with a stance needs its own entry here or its units are refused.
      side["Idlle"][DraHeight::DEFAULT] = Band(xanh, -2.3f, -1.0f);
      auto& fly = side["Flying"];
      fly[DraHeight::DEFAULT] = Band(xanh, 0.0f, 0.5f);
      fly[DraHeight::HacLong] = Band(xanh, 2.6f, 2.9f);
      fly[DraHeight::LMX_PH_2DAU] = Band(xanh, -0.3f, 1.2f);
      // This is the only height class whose band differs between the sides.
      fly[DraHeight::RongLua] = xanh ? Band(xanh, 0.3f, 1.0f) : Band(xanh, 1.3f, 1.5f);
      fly[DraHeight::PH] = Band(xanh, -0.3f, 1.2f);
      fly[DraHeight::_2DAU] = Band(xanh, -0.5f, 0.8f);
      fly[DraHeight::MaThach] = Band(xanh, -0.8f, 0.0f);
    }
    return t;
  }();
  return table;
}

void PVEManager::SetScaleDragon(std::string_view nameobject, std::uint8_t saorong,
                                engine::SceneObject* rong) {
  if (rong == nullptr || nameobject != "RongRua" || saorong < 30) return;
  for (int i = 0; i < 2 && i < rong->ChildCount(); ++i) {
    rong->Child(i)->SetLocalScale(engine::Vec3::one());
  }
}

// ---- spawning ----------------------------------------------------------------

engine::SceneObject* PVEManager::TrieuHoiDra(const EventJson& data, std::string_view team) {
  // The zero vector asks GTrieuHoiDra to draw a position from the table.
  return GTrieuHoiDra(data, team, Vec3::zero());
}

// Checks that need no unit come first, so their refusals have nothing to destroy. From the
// instantiation until the fighter is built, a failure must go through Refuse with the unit. The
// HUD, statistics and recorder come last, because Refuse does not undo their entries.
engine::SceneObject* PVEManager::GTrieuHoiDra(const EventJson& data, std::string_view team,
                                              engine::Vec3 randomvec) {
  const std::string kind = TextOr(data, "nameobject");
  const std::string id = TextOr(data, "id");
  SceneObject* root = TeamRoot(team);
  if (!root) {
    Refuse(nullptr, kind, id, "no team root " + std::string(team));
    return nullptr;
  }
  // The battle template's key is the kind with "2" appended, so "RongRua" looks up "RongRua2".
  auto tmpl = Inventory::GetObjRong(kind + "2");
  if (!tmpl || !tmpl->root()) {
    Refuse(nullptr, kind, id, "no battle template");
    return nullptr;
  }
  SceneObject* unit = engine::Instantiate(*tmpl, Vec3::zero(), nullptr);
  if (!unit) {
    Refuse(nullptr, kind, id, "no battle template");
    return nullptr;
  }
  const bool xanh = team == "TeamXanh";
  const std::string sideName = xanh ? "TeamXanh" : "TeamDo";
  // Record values that cannot be read throw PushDataError. The catch below turns that into a
  // refusal, so the half-made unit does not stay on the field.
  try {
    const auto sao = Sao(data["sao"].Int());
    if (!sao) {
      Refuse(unit, kind, id, "stars out of range");
      return nullptr;
    }
    SetScaleDragon(kind, *sao, unit);
    DraInstantiate* d = unit->GetComponent<DraInstantiate>();
    if (!d) {
      Refuse(unit, kind, id, "the battle template has no DraInstantiate");
      return nullptr;
    }
    // A squared length under 1e-10 means a length under 0.00001, which counts as the zero vector.
    // A caller therefore cannot ask for the exact origin.
    if (randomvec.sqrMagnitude() < 1e-10f) {
      const auto& table = VecHeight();
      // No end check is needed for the side: sideName is one of the two keys that VecHeight always
      // fills.
      auto side = table.find(sideName);
      auto stance = side->second.find(d->Idlle);
      if (stance == side->second.end() || !stance->second.contains(d->draheight)) {
        Refuse(unit, kind, id,
               "no spawn height for stance \"" + d->Idlle + "\" and class " +
                   std::to_string(static_cast<int>(d->draheight)));
        return nullptr;
      }
      randomvec = stance->second.at(d->draheight)();
    }
    unit->SetPosition(randomvec);
    const std::string unitId = data["id"].Text();
    // The id becomes the object's name, which the popup echo and the position recorder later read
    // back as the unit's identity.
    unit->SetName(unitId);
    unit->SetParent(root, true);
    // Going last leaves child 0 in place, which the target scans skip as the tower.
    unit->SetAsLastSibling();
    PlaySpawn(unit);
    VienChinh* stage = VienChinh::vienchinh.Get();
    const bool online = stage && stage->chedodau == CheDoDau::Online;
    // The unit is already under the team root here, so a false result needs Refuse to take it out
    // again.
    const bool ok = online ? d->DraInsPVP(data, unitId) : d->DraInsPVE(data);
    if (!ok) {
      Refuse(unit, kind, id, "no skill template with a fighter");
      return nullptr;
    }
  } catch (const PushDataError& e) {
    Refuse(unit, kind, id, e.what());
    return nullptr;
  }
  // The unit is complete: the HUD, the statistics and the recorder learn of it.
  if (!xanh && Setting::cauhinh == CauHinh::CauHinhCao) {
    // This +1 is balanced by the -1 of DemRongDen, which GetUpdateMove installs under the same
    // side and quality condition. Change both together, or the HUD count drifts.
    VienChinh* stage = VienChinh::vienchinh.Get();
    if (GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr) hud->AddHienRong(kind, 1);
  }
  if (ThongKeDame::Set && data.Has("namerong"))
    ThongKeDame::AddRong(sideName, kind, id, data["namerong"].Text());
  if (ReplayData::Record)
    ReplayData::AddNewDragon(id, sideName, kind, unit->position(), data["sao"].Text());
  return unit;
}

// Position comes from the recording, with z fixed at 90, instead of from VecHeight. The HUD,
// statistics and recorder are not told of the unit here.
engine::SceneObject* PVEManager::TrieuHoiDraReplay(const RequestJson& data) {
  const std::string kind = data["nameobject"].AsString();
  const std::string id = data["id"].AsString();
  const bool xanh = data["Team"].AsString() == "TeamXanh";
  SceneObject* root = TeamRoot(xanh ? "TeamXanh" : "TeamDo");
  if (!root) {
    Refuse(nullptr, kind, id, "no team root");
    return nullptr;
  }
  auto tmpl = Inventory::GetObjRong(kind + "2");
  SceneObject* unit =
      tmpl ? engine::Instantiate(*tmpl, Vec3{data["x"].AsFloat(), data["y"].AsFloat(), 90}, nullptr)
           : nullptr;
  if (!unit) {
    Refuse(nullptr, kind, id, "no battle template");
    return nullptr;
  }
  const auto sao = Sao(data["sao"].AsInt());
  DraInstantiate* d = unit->GetComponent<DraInstantiate>();
  if (!sao || !d) {
    Refuse(unit, kind, id,
           !sao ? "stars out of range" : "the battle template has no DraInstantiate");
    return nullptr;
  }
  SetScaleDragon(kind, *sao, unit);
  unit->SetName(id);
  unit->SetParent(root, true);
  unit->SetAsLastSibling();
  PlaySpawn(unit);
  if (!d->DraInsReplay(kind, data["time"].AsFloat())) {
    Refuse(unit, kind, id, "no skill template with a fighter");
    return nullptr;
  }
  return unit;
}

// The sign is flipped, not set, so a second call turns the unit back. The parent must be set
// first, since its name decides the side.
void PVEManager::GetScale(engine::SceneObject* tf) {
  if (!tf || !tf->parent() || tf->parent()->name() != "TeamXanh") return;
  Vec3 s = tf->localScale();
  s.x = -s.x;
  tf->SetLocalScale(s);
}

std::shared_ptr<engine::Template> PVEManager::GetSkillDra(std::string_view namedra) {
  // A kind without its own skill template is normal: no log line for that miss.
  const std::string own = "GameData/SkillDra/skill" + std::string(namedra);
  // A template that loads but has no root counts as missing and also leads to the default.
  if (auto t = engine::Resources::TryLoad<engine::Template>(own); t && t->root()) return t;
  return Inventory::LoadObjectResource(kSkillMacDinh);
}

// ---- the walk step -------------------------------------------------------------

std::function<void()> PVEManager::DemRongDen(engine::SceneObject* unit, std::string kind) {
  return DemRongDen(unit, [kind = std::move(kind)] { return kind; });
}

// The flag sits behind a shared pointer because copying a std::function copies its captures. All
// copies of one action thus share it and count the unit once between them.
std::function<void()> PVEManager::DemRongDen(engine::SceneObject* unit, std::function<std::string()> kind) {
  engine::Ref<SceneObject> u(unit);
  auto done = std::make_shared<bool>(false);
  return [u, kind = std::move(kind), done] {
    if (*done || !u) return;
    VienChinh* stage = VienChinh::vienchinh.Get();
    // Without a stage or a strip position the flag stays unset, so the check is repeated on the
    // next run.
    const std::optional<float> x = stage ? stage->HienRongXTrongBuoc() : std::nullopt;
    if (!x) return;
    // Red units walk towards smaller x. With the strip at x 4, the unit is counted on the first
    // run that finds it at 4.5 or less.
    if (u->position().x <= *x + 0.5f) {
      *done = true;
      if (GiaoDienPVPBase* hud = stage->GiaoDienTrongBuoc()) hud->AddHienRong(kind(), -1);
    }
  };
}

// Actions are appended without a check for earlier ones. A second call for the same fighter would
// move it twice per update.
void PVEManager::GetUpdateMove(DragonPVEController* fighter, const std::string& team) {
  if (!fighter) return;
  engine::Ref<DragonPVEController> f(fighter);
  const bool xanh = team == "TeamXanh";
  fighter->actionUpdate.emplace_back([f, xanh] {
    VienChinh* stage = VienChinh::vienchinh.Get();
    // The fighter component sits on a child of the unit, so the parent is the object that has to
    // move.
    SceneObject* unit = f ? f->sceneObject()->parent() : nullptr;
    if (!stage || !unit) return;
    f->Target = xanh ? stage->muctieuxanh : stage->muctieudo;
    SceneObject* target = f->Target.Get();
    if (!target) return;
    const float x = unit->position().x;
    const float tx = target->position().x;
    // The walk stops at tamdanhxa from the target. With a reach of 2, a blue unit facing a target
    // at x 10 walks while x is below 8 and attacks from 8 on; a red unit facing x 0 walks while x
    // is above 2.
    const bool walk = xanh ? x < tx - f->tamdanhxa : x > tx + f->tamdanhxa;
    if (!walk) {
      f->AnimatorAttack();
      return;
    }
    Vec3 p = unit->position();
    // The distance is scaled by the fixed step, so speed is in units per second if this runs once
    // per fixed step: speed 2 with a step of 0.02 moves 0.04.
    p.x += (xanh ? 1.0f : -1.0f) * f->speed * engine::Time::fixedDeltaTime();
    unit->SetPosition(p);
    // While DanganimAttack is set the unit still moves, but the run animation is not requested
    // over the attack.
    if (!f->DanganimAttack) f->AnimatorRun();
  });
  SceneObject* unit = fighter->sceneObject()->parent();
  if (!xanh && unit && Setting::cauhinh == CauHinh::CauHinhCao) {
    // The kind is read when the count is taken: a fighter that installs its
    // walk at wake learns its kind only from the stats that follow.
    engine::Ref<DragonPVEController> counted(fighter);
    fighter->actionUpdate.push_back(
        DemRongDen(unit, [counted] { return counted ? counted->nameobj : std::string(); }));
  }
  // Recording is tested at installation only, so a fighter set up before recording starts gets no
  // recording step.
  if (ReplayData::Record && unit) {
    engine::Ref<SceneObject> u(unit);
    // The lambda is mutable because cho is kept in the closure and carried from one call to the
    // next.
    fighter->actionUpdate.emplace_back([f, u, cho = BanGhiReplay::Cho{}]() mutable {
      if (f && u) ReplayData::AddPositionDragon(cho, u->name(), u->position().x, f->animplay);
    });
  }
}

// The lookup goes by the child's name, so renaming "SkillDra" in a template would hide its fighter
// from Refuse and GetRongManhNhat.
DragonPVEController* PVEManager::FighterOf(const engine::SceneObject* unit) {
  SceneObject* skill = unit ? unit->FindChild("SkillDra") : nullptr;
  return skill ? skill->GetComponent<DragonPVEController>() : nullptr;
}

// ---- target lists ----------------------------------------------------------------

namespace {

// The fields look crossed because they are named after the side that aims: muctieudo is what red
// units attack, hence the front of the blue team.
SceneObject* FrontOf(const SceneObject* team) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage || !team) return nullptr;
  return team->name() == "TeamXanh" ? stage->muctieudo.Get() : stage->muctieuxanh.Get();
}

// phamvi holds half sizes, edges included, and z is ignored. With (3, 2) and a front at (5, 0), x
// from 2 to 8 and y from -2 to 2 match.
bool InBox(const SceneObject* o, Vec3 f, engine::Vec2 phamvi) {
  const Vec3 p = o->position();
  return std::fabs(p.x - f.x) <= phamvi.x && std::fabs(p.y - f.y) <= phamvi.y;
}

}  // namespace

std::vector<engine::SceneObject*> PVEManager::GetDraDungTruoc(std::uint8_t sodra,
                                                              engine::SceneObject* team,
                                                              engine::Vec2 phamvi) {
  SceneObject* front = FrontOf(team);
  if (!front) return {};
  const Vec3 f = front->position();
  std::vector<SceneObject*> list;
  for (int i = 1; i < team->ChildCount(); ++i) {
    SceneObject* c = team->Child(i);
    if (!c->isDestroying() && InBox(c, f, phamvi)) list.push_back(c);
  }
  // The front unit, when it is one of the scanned children, has distance 0 and sorts to the start.
  // Units at equal distance keep their child order.
  std::stable_sort(list.begin(), list.end(), [f](const SceneObject* a, const SceneObject* b) {
    return Vec3::Distance(a->position(), f) < Vec3::Distance(b->position(), f);
  });
  if (list.size() > sodra) list.resize(sodra);
  // This also covers sodra 0, where the resize empties the list: the front is still returned.
  if (list.empty()) list.push_back(front);
  return list;
}

std::vector<engine::SceneObject*> PVEManager::GetDraDungTruoc(engine::SceneObject* team,
                                                              engine::Vec2 phamvi) {
  SceneObject* front = FrontOf(team);
  if (!front) return {};
  const Vec3 f = front->position();
  std::vector<SceneObject*> list{front};
  for (int i = 1; i < team->ChildCount(); ++i) {
    SceneObject* c = team->Child(i);
    // The front was put in at the start, so it is skipped here to avoid striking it twice.
    if (c != front && !c->isDestroying() && InBox(c, f, phamvi)) list.push_back(c);
  }
  return list;
}

engine::SceneObject* PVEManager::GetRongManhNhat(Team teamMinh) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  SceneObject* root =
      stage ? (teamMinh == Team::TeamXanh ? stage->TeamDo.Get() : stage->TeamXanh.Get()) : nullptr;
  if (!root) return nullptr;
  std::vector<SceneObject*> best;
  float bestScore = 0;
  for (int i = 1; i < root->ChildCount(); ++i) {
    SceneObject* unit = root->Child(i);
    const DragonPVEController* f = FighterOf(unit);
    // Testing Maxhp first protects the division below. Units under half their hit points are left
    // out altogether.
    if (!f || f->Maxhp <= 0 || f->hp < f->Maxhp * 0.5f) continue;
    // A unit with 80 of 100 hit points and dame 30 scores 0.8 * 50 + 30 = 70. Between half and
    // full health the score differs by only 25, so dame often decides.
    const float score = f->hp / f->Maxhp * 50 + f->dame;
    if (score > bestScore) {
      bestScore = score;
      best.clear();
    }
    // A new leader has just set bestScore to its own score, so it enters the emptied list here,
    // and later ties join it.
    if (score == bestScore) best.push_back(unit);
  }
  if (!best.empty())
    return best[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(best.size())))];
  // This is reached when no unit qualifies, for example when all are below half health. Child 1 is
  // taken whatever its state.
  return root->ChildCount() < 2 ? nullptr : root->Child(1);
}

// ---- popups, knock-back, rotation ------------------------------------------------

void PVEManager::InstantiateHieuUngChu(std::string nameeff, engine::SceneObject* tfins,
                                       float destroy, bool setOnline) {
  SceneObject* unit = tfins ? tfins->parent() : nullptr;
  if (!unit) return;
  const SceneObject* side = unit->parent();
  // The name is changed before the recorder and the echo see it, so both carry the side-specific
  // popup.
  if (nameeff == "chimang" && side && side->name() == "TeamDo") nameeff = "chimangdich";
  // Recording comes before the online and quality exits, so a popup this phone does not draw is
  // still handed to the replay.
  ReplayData::AddHieuUngChu(unit->name(), nameeff);
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage && stage->chedodau == CheDoDau::Online && !setOnline) {
    EventJson echo;
    echo["id"] = unit->name();
    echo["hieuungchu"] = nameeff;
    if (hooks.AddUpdateData) hooks.AddUpdateData(echo, false);
    return;
  }
  if (Setting::cauhinh != CauHinh::CauHinhCao || !stage) return;
  const Vec3 p = tfins->position();
  if (!HieuUngTam(nameeff, {p.x, p.y + 0.5f, 100}, destroy))
    debug::LogWarning("PVEManager: no popup effect \"" + nameeff + "\"");
}

engine::SceneObject* PVEManager::HieuUngTam(const std::string& nameeff, engine::Vec3 position,
                                            float seconds) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  engine::ObjectPool* pool = stage ? stage->PoolHieuUng(nameeff) : nullptr;
  if (!pool) return nullptr;
  SceneObject* fx = pool->Take(position, stage->PoolEffect.Get());
  if (!fx) return nullptr;
  engine::Ref<SceneObject> ref(fx);
  // The game shell outlives the stage, which is switched off after a battle.
  engine::Component* host =
      CrGame::ins ? static_cast<engine::Component*>(CrGame::ins.Get()) : stage;
  // The lambda captures nothing and takes its values as parameters, which are copied into the
  // coroutine frame. Captures would live in the temporary lambda and be gone when the wait ends.
  host->StartRoutine([](engine::Ref<SceneObject> o, float wait) -> engine::Routine {
    co_await engine::Wait(wait);
    if (o) engine::ObjectPool::GiveBack(o.Get());
  }(ref, seconds));
  return fx;
}

bool PVEManager::GetTyLeDayLui(std::uint8_t sao) {
  return GetTyLeDayLui(sao, engine::Random::Range(0, 100));
}

// The comparison is strict, so out of 100 draws 59 succeed below 10 stars (41 to 99), 69 below 15,
// 79 below 20 and 89 from 20 on.
bool PVEManager::GetTyLeDayLui(std::uint8_t sao, int r) {
  if (sao < 10) return r > 40;
  if (sao < 15) return r > 30;
  if (sao < 20) return r > 20;
  return r > 10;
}

void PVEManager::RotationSkill(engine::SceneObject* tf, const engine::SceneObject* target) {
  if (!tf || !target) return;
  const Vec3 a = tf->position();
  const Vec3 b = target->position();
  // atan2 gives radians, and the factor turns them into degrees: a target straight above gives 90.
  // The x and y angles are reset to 0.
  tf->SetEulerAngles({0, 0, std::atan2(b.y - a.y, b.x - a.x) * 57.29578f});
}

}  // namespace game
