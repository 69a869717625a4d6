/*
 * Runs a dragon with three skills, a rage, a team life steal and a claw, plus the claw object
 * itself. Skills are called by name through methodMap, from a random draw on the passive side or
 * from outside. In an online battle a call with setonline false only sends an echo, and a call
 * with setonline true carries the skill out. Updatee counts the running effects down and restores
 * the values they changed. The claw needs its target stored before it is switched on, because it
 * places itself in OnEnable and strikes later through DoatMenhOk.
 */
#include "game/battle/HacLongAttack.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kNutSkill = "DienKienTuThan";  // the HUD button and its picture
constexpr float kChoHapHuyet = 1.0f, kChoDoatMenh = 1.2f;
// Ten shakes at 0.1 s intervals keep the overlay up for about 1 s.
constexpr int kSoLanRung = 10;
constexpr float kRungCach = 0.1f, kRungGiay = 0.12f, kRungDo = 0.08f;

// Rows for 16 to 30 stars (30 and more take the last).
constexpr std::array<HacLongAttack::ChiSoSao, 15> kBangSao{{
    {5, 5, 30},  {5, 6, 32},  {5, 7, 34},  {5, 8, 36},  {5, 9, 38},
    {6, 11, 41}, {6, 12, 43}, {6, 13, 45}, {6, 14, 47}, {6, 15, 49},
    {7, 17, 53}, {7, 18, 55}, {7, 19, 57}, {7, 20, 59}, {8, 22, 65},
}};

VienChinh* Stage() { return VienChinh::vienchinh.Get(); }

bool CheDo(CheDoDau mode) {
  const VienChinh* stage = Stage();
  return stage && stage->chedodau == mode;
}

// The modes against the computer, where the claw deals its blow instead of
// killing outright.
bool DoatMenhBangDame(CheDoDau mode) {
  switch (mode) {
    case CheDoDau::VienChinh:
    case CheDoDau::Halloween:
    case CheDoDau::BossTG:
    case CheDoDau::LanSu:
    case CheDoDau::XucTu:
      return true;
    default:
      return false;
  }
}

SceneObject* TeamRoot(Team team) {
  VienChinh* stage = Stage();
  if (!stage) return nullptr;
  return team == Team::TeamDo ? stage->TeamDo.Get() : stage->TeamXanh.Get();
}

// Every fighter of a side's units.
template <class F>
void MoiRongCuaDoi(Team team, F f) {
  // Child 0 of the root is skipped, and children without a fighter are passed over.
  SceneObject* root = TeamRoot(team);
  for (int i = 1; root && i < root->ChildCount(); ++i) {
    if (DragonPVEController* d = PVEManager::FighterOf(root->Child(i))) f(*d);
  }
}

bool LaNoiBat(const std::vector<engine::Value>& parameters) {
  // A missing or non-boolean argument counts as false, so the skill is treated as a local call and
  // not as an echo.
  if (parameters.empty()) return false;
  const bool* b = parameters[0].AsBool();
  return b && *b;
}

}  // namespace

void HacLongAttack::Reflect(engine::Reflector<HacLongAttack>& r) {
  ReflectBase(r);
  r.Field("timeCDskill", &HacLongAttack::timeCDskill)
      .Field("MaxtimeCuongNo", &HacLongAttack::MaxtimeCuongNo)
      .Field("MaxtimeHapHuyet", &HacLongAttack::MaxtimeHapHuyet)
      .Field("chiMangCuongNo", &HacLongAttack::chiMangCuongNo)
      .Field("HutHpChoToanDoi", &HacLongAttack::HutHpChoToanDoi)
      .Method("UpdateAnimCuongNo", &HacLongAttack::UpdateAnimCuongNo)
      .Method("LoadAllChiSo", &HacLongAttack::LoadAllChiSo)
      .Method("StartBiDong", &HacLongAttack::StartBiDong)
      .Method("KichHoatCuongNoStart", &HacLongAttack::KichHoatCuongNoStart);
}

HacLongAttack::ChiSoSao HacLongAttack::ChiSoTheoSao(std::uint8_t sao) {
  // Below 16 stars one base row serves. From 16 on the row is stars - 16: 23 stars give index 7,
  // {6, 13, 45}, and 35 stars give 19, which is capped to 14, the last row.
  if (sao < 16) return {5, 5, 25};
  const std::size_t i = std::min<std::size_t>(sao - 16u, kBangSao.size() - 1);
  return kBangSao[i];
}

void HacLongAttack::ChiSoCuongNo() {
  if (saorong < 16) return;  // the initial values stand
  const ChiSoSao c = ChiSoTheoSao(saorong);
  MaxtimeCuongNo = c.MaxtimeCuongNo;
  chiMangCuongNo = c.chiMangCuongNo;
}

void HacLongAttack::ChiSoHapHuyet() {
  // Copies the rage time, so ChiSoCuongNo has to run first, as LoadAllChiSo does; otherwise the
  // life steal would keep the time from before the star table was applied.
  MaxtimeHapHuyet = MaxtimeCuongNo;
  if (saorong >= 16) HutHpChoToanDoi = ChiSoTheoSao(saorong).HutHpChoToanDoi;
}

void HacLongAttack::LoadAllChiSo() {
  ChiSoCuongNo();
  ChiSoHapHuyet();
}

void HacLongAttack::StartBiDong() {
  // Starts with a full cooldown. Updatee leaves it untouched until the first rage has begun, so
  // the first drawn skill comes a whole timeCDskill after that rage.
  if (BiDong) timeCDbiDong = timeCDskill;
}

void HacLongAttack::KichHoatCuongNoStart() {
  // Asked again at each attack animation of a passive dragon; the flag lets only the first one
  // start the rage.
  if (isCuongNoStart) return;
  isCuongNoStart = true;
  CuongNo(false);
}

// ---- start and the physics step --------------------------------------------------

void HacLongAttack::AbsStart() {
  // Cleared first so that a repeated start rebuilds the table. The keys have to match the names
  // GuiOnline sends and the skill names RutTheHacLong returns, since FuncInvokeOnline finds
  // entries by text alone.
  methodMap.clear();
  methodMap.emplace("CuongNo", [this](const auto& p) { CuongNo(LaNoiBat(p)); });
  methodMap.emplace("HapHuyet", [this](const auto& p) { HapHuyet(LaNoiBat(p)); });
  methodMap.emplace("DoatMenh", [this](const auto& p) { DoatMenh(LaNoiBat(p)); });
  methodMap.emplace("SDDoatMenh", [this](const auto& p) { SDDoatMenh(LaNoiBat(p)); });
  for (std::size_t i = kDanCuoi; i <= kCuongNoCuoi; ++i) GanSkillMoveOk(i);
  if (team == Team::TeamXanh) ThemNutSkill();
  // A red dragon has no button, so outside online battles it draws its skills by itself.
  if (team == Team::TeamDo && !CheDo(CheDoDau::Online)) BiDong = true;
  LoadAllChiSo();
  StartBiDong();
}

void HacLongAttack::ThemNutSkill() const {
  VienChinh* stage = Stage();
  GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr;
  if (!hud || !hud->OSkill) {
    debug::LogWarning("HacLongAttack: no battle screen skill panel; fighter " + idrong +
                      " gets no skill button");
    return;
  }
  hud->OSkill->SetActive(true);
  SceneObject* row = engine::ChildAt(hud->OSkill.Get(), 1);
  for (int k = 0; row && k < row->ChildCount(); ++k) {
    SceneObject* btn = row->Child(k);
    // Takes the first hidden button, so buttons already given to other skills stay as they are;
    // when none is hidden, nothing is added.
    if (btn->activeSelf()) continue;
    btn->SetActive(true);
    btn->SetName(kNutSkill);
    const engine::SpritePtr icon = Inventory::LoadSprite(kNutSkill);
    SceneObject* cover = engine::ChildAt(btn, 1);
    for (SceneObject* o : {btn, cover}) {
      if (auto* img = o ? o->GetComponent<engine::Image>() : nullptr) {
        img->sprite = icon;
        img->SetNativeSize();
      }
    }
    if (auto* level = engine::ChildComponent<engine::Text>(btn, 0)) level->text = std::string();
    if (auto* b = btn->GetComponent<engine::Button>()) b->interactable = true;
    if (cover) cover->SetActive(false);
    // The cooldown list may be shorter than the button row; it is grown before slot k is set to 0,
    // which makes the skill ready at once.
    if (stage->timeskill.size() <= static_cast<std::size_t>(k))
      stage->timeskill.resize(static_cast<std::size_t>(k) + 1, 0.0f);
    stage->timeskill[static_cast<std::size_t>(k)] = 0;
    return;
  }
}

void HacLongAttack::Updatee() {
  const float dt = engine::Time::fixedDeltaTime();
  if (CuongHoa) {
    timeCuongNo -= dt;
    // The timers end at -1 and not at 0, so an effect lasts about a second longer than its loaded
    // value: 5 gives about 6 s.
    if (timeCuongNo <= -1) {
      CuongHoa = false;
      _ChiMang(chiMangRieng_);
    }
  }
  if (isHapHuyet) {
    timeHapHuyet -= dt;
    if (timeHapHuyet <= -1) HetHapHuyet();
  }
  if (BiDong && isCuongNoStart) {
    if (timeCDbiDong > 0) {
      timeCDbiDong -= dt;
    } else {
      AutoKichHoatSkill();
      timeCDbiDong = timeCDskill;
    }
  }
}

void HacLongAttack::AutoKichHoatSkill() { KichHoatSkill(engine::Random::Range(0.0f, 1.0f)); }

void HacLongAttack::KichHoatSkill(float r) {
  // The false marks a local call, so in an online battle the drawn skill is echoed and not carried
  // out here.
  FuncInvokeOnline(VienChinh::RutTheHacLong(r).skill, {engine::Value(false)});
}

void HacLongAttack::FuncInvokeOnline(const std::string& namefunc,
                                     const std::vector<engine::Value>& parameters) {
  const auto it = methodMap.find(namefunc);
  if (it == methodMap.end()) {
    debug::LogWarning("HacLongAttack: fighter " + idrong + " has no skill \"" + namefunc +
                      "\"; ignored");
    return;
  }
  // A copy: the entry may rebuild the map (a start during the call).
  const auto entry = it->second;
  entry(parameters);
}

bool HacLongAttack::GuiOnline(const char* func, bool setonline) const {
  // True tells the caller to stop, because the skill now waits for a call with setonline true.
  // That holds even when no hook is set and nothing is sent.
  if (setonline || !CheDo(CheDoDau::Online)) return false;
  EventJson echo;
  echo["id"] = idrong;
  echo["func"] = func;
  if (PVEManager::hooks.AddUpdateData) PVEManager::hooks.AddUpdateData(echo, true);
  return true;
}

void HacLongAttack::UseSkill() {
  VienChinh* stage = Stage();
  if (team == Team::TeamDo || !stage) return;
  // Grown first so that index 2 exists.
  if (stage->timeskill.size() < 3) stage->timeskill.resize(3, 0.0f);
  stage->timeskill[2] = timeCDskill;
}

// ---- rage ----------------------------------------------------------------------------

engine::Routine HacLongAttack::RungCuongNo(std::function<void()> rung, std::function<void()> xong) {
  for (int i = 0; i < kSoLanRung; ++i) {
    // The wait comes before each shake, so the first falls at 0.1 s and the tenth at 1 s, with
    // xong right after it. Both callbacks are taken by value because the routine outlives the call
    // that started it.
    co_await engine::Wait(kRungCach);
    if (rung) rung();
  }
  if (xong) xong();
}

void HacLongAttack::RungVaToi() const {
  VienChinh* stage = Stage();
  // Without a running stage there is no screen to dim and nothing to undim it.
  if (!stage || !stage->sceneObject()->activeInHierarchy()) return;
  // The routine runs on the stage and not on the fighter, so the screen is lit again even if the
  // dragon dies meanwhile. The reference lets each callback notice that the stage has gone.
  engine::Ref<VienChinh> s(stage);
  const auto toi = [s](bool on) {
    if (GiaoDienPVPBase* hud = s ? s->GiaoDienDangMo() : nullptr) hud->SetPanelToi(on);
  };
  stage->StartRoutine(RungCuongNo(
      [s] {
        if (s) s->StartRoutine(s->Shake(kRungGiay, kRungDo));
      },
      [toi] { toi(false); }));
  // Dimming after the start is in order: the routine waits before it does anything, so its
  // undimming comes later.
  toi(true);
}

void HacLongAttack::CuongNo(bool setonline) {
  if (GuiOnline("CuongNo", setonline)) return;
  battu = true;
  // While this is false the run and attack hooks leave animplay alone, so the rage animation is
  // not replaced until UpdateAnimCuongNo hands the choice back.
  setAnim = false;
  animplay = "CuongNo";
  if (anim) anim->Play(animplay);
  // The own value is saved only when no rage is running. With 10 and a bonus of 5, a second rage
  // again sets 15 and the end restores 10; saving each time would take the raised 15 for the
  // dragon's own.
  if (!CuongHoa) chiMangRieng_ = chimang;
  CuongHoa = true;
  stateAnimAttack = 0;
  timeCuongNo = MaxtimeCuongNo;
  UseSkill();
  RungVaToi();
  _ChiMang(chiMangRieng_ + chiMangCuongNo);
}

void HacLongAttack::UpdateAnimCuongNo() {
  setAnim = true;
  battu = false;
  if (anim) anim->Play(animplay);
}

void HacLongAttack::PlayAnimReplay(const std::string& s) {
  DragonPVEController::PlayAnimReplay(s);
  // Adds only the shaking and dimming to the replayed animation; the crit bonus and cooldown of
  // CuongNo are not applied.
  if (s == "CuongNo") RungVaToi();
}

// ---- life steal ------------------------------------------------------------------------

void HacLongAttack::HapHuyet(bool setonline) {
  if (GuiOnline("HapHuyet", setonline)) return;
  // The delay runs outside the fighter, which may be gone a second later; the reference then turns
  // the call into nothing.
  engine::Ref<HacLongAttack> self(this);
  CrGame::StartDelay2(
      [self] {
        if (self) self->HapHuyetNgay();
      },
      kChoHapHuyet);
}

void HacLongAttack::HapHuyetNgay() {
  VienChinh* stage = Stage();
  if (stage && stage->sceneObject()->activeInHierarchy())
    stage->StartRoutine(stage->CreateHieuUngSkillsBuff(team, "HapHuyetHacLong"));
  _HutHp(100);
  const float them = HutHpChoToanDoi;
  // The bonus goes on top of each fighter's current value: with 30, a fighter at 10 is given 40.
  // HetHapHuyet does not subtract it but sets maxhuthp again.
  MoiRongCuaDoi(team, [them](DragonPVEController& d) { d._HutHp(d.huthp + them); });
  isHapHuyet = true;
  timeHapHuyet = MaxtimeHapHuyet;
  if (stage) {
    const bool xanh = team != Team::TeamDo;
    stage->HienIconSkill(MaxtimeHapHuyet, xanh ? "Xanh" : "Do",
                         xanh ? "iconHapHuyetXanh" : "iconHapHuyetDo", false);
  }
  UseSkill();
}

void HacLongAttack::HetHapHuyet() {
  isHapHuyet = false;
  // Set on this dragon directly because Die moves its unit out of the team root, where the pass
  // below no longer finds it.
  _HutHp(maxhuthp);
  MoiRongCuaDoi(team, [](DragonPVEController& d) { d._HutHp(d.maxhuthp); });
}

// ---- the claw --------------------------------------------------------------------------

void HacLongAttack::DoatMenh(bool setonline) {
  // The wait comes before the echo, and the echo names SDDoatMenh, so the receiving call strikes
  // without waiting 1.2 s again.
  engine::Ref<HacLongAttack> self(this);
  CrGame::StartDelay2(
      [self, setonline] {
        if (self) self->SDDoatMenh(setonline);
      },
      kChoDoatMenh);
}

void HacLongAttack::SDDoatMenh(bool setonline) {
  if (GuiOnline("SDDoatMenh", setonline)) return;
  if (CheDo(CheDoDau::Replay)) return;
  debug::Log("Đoạt mệnh");
  SceneObject* target = PVEManager::GetRongManhNhat(team);
  if (target) {
    GhiSkill(kDoatMenh);
    // Must precede SetActive: the claw's OnEnable reads this target and hides itself when there is
    // none.
    TargetDoatMenh = target;
    if (kDoatMenh < skillObj.size() && skillObj[kDoatMenh]) {
      skillObj[kDoatMenh]->SetActive(true);
    } else {
      debug::LogWarning("HacLongAttack: fighter " + idrong + " has no claw (skill object 6)");
    }
  } else {
    debug::LogWarning("HacLongAttack: no enemy dragon for the claw of fighter " + idrong);
  }
  // The cooldown starts even when no target or claw was found.
  UseSkill();
}

void HacLongAttack::DoatMenhOk() {
  if (CheDo(CheDoDau::Replay) || !TargetDoatMenh) return;
  // The target was picked when the claw was launched and may have died since; the blow is then
  // dropped.
  DragonPVEController* dich = DichSong(TargetDoatMenh.Get());
  if (!dich) return;
  debug::Log("Doat menh rong " + dich->nameobj);
  const VienChinh* stage = Stage();
  if (stage && DoatMenhBangDame(stage->chedodau)) {
    dich->MatMau(kSatThuongDoatMenh, this, false);
    return;
  }
  // An outright kill bypasses MatMau, so the bar, the replay record and the death are each handled
  // here.
  if (dich->ImgHp) dich->ImgHp->fillAmount = 0;
  ReplayData::addHp(TargetDoatMenh->name(), "-1");
  dich->Died(false);
}

// ---- attacks ------------------------------------------------------------------------------

void HacLongAttack::ABSAnimatorRun() {
  if (setAnim) animplay = "Flying";
}

void HacLongAttack::ABSAnimatorAttack() {
  if (!setAnim) return;
  if (stateAnimAttack < maxStateAttack) {
    animplay = CuongHoa ? "Attack2" : "Attack";
    // Has to follow the choice above, because CuongNo sets animplay to its own animation and the
    // attack name would overwrite it.
    if (BiDong) KichHoatCuongNoStart();
  } else {
    animplay = "Flying";
  }
}

void HacLongAttack::AbsUpdateAnimAttack() {
  // In rage each call may fire; otherwise only attack steps 1 and 4 do.
  if (CuongHoa) {
    BanTrongKhoang(kCuongNoDau, kCuongNoCuoi);
  } else if (stateAnimAttack == 1 || stateAnimAttack == 4) {
    BanTrongKhoang(kDanDau, kDanCuoi);
  }
}

void HacLongAttack::BanTrongKhoang(std::size_t dau, std::size_t cuoi) {
  for (std::size_t i = dau; i <= cuoi && i < skillObj.size(); ++i) {
    SceneObject* skill = skillObj[i].Get();
    // An active object is still in use, so the first inactive one is taken and at most one is
    // fired per call. With all of them active, nothing is fired.
    if (!skill || skill->activeSelf()) continue;
    if (!Target) return;
    GhiSkill(i);
    skill->SetActive(true);
    return;
  }
}

void HacLongAttack::SkillMoveOk() {
  // Damage falls when the shot arrives, and only if the target still exists.
  if (Target) DanhDon();
}

// ---- damage, death, status effects ------------------------------------------------------

void HacLongAttack::AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) {
  if (dachet_) return;  // hidden until its destruction: nothing more to take
  bool conHoiSinh = hoisinh < 2;
  // The flag goes in true while hoisinh is below 2. If it comes back false, one revival was used
  // and is counted, so hoisinh runs 0, 1, 2 and from then on the flag goes in false.
  MatMauHoiSinh(maumat, cs, setonline, conHoiSinh);
  if (!conHoiSinh && hoisinh < 2) ++hoisinh;
}

void HacLongAttack::Die() {
  if (dachet_) return;
  // Set before the claw is launched, so a second death call or a further hit finds the dragon
  // already dead.
  dachet_ = true;
  SDDoatMenh(false);
  SceneObject* unit = sceneObject()->parent();
  if (!unit) return;
  unit->SetActive(false);
  VienChinh* stage = Stage();
  // Leaving the team root takes the unit out of passes over its side, while the 5 s delay keeps
  // this fighter alive as the attacker for the claw's blow.
  if (stage && stage->ObjSkill) unit->SetParent(stage->ObjSkill.Get(), true);
  engine::Destroy(unit, 5);
}

void HacLongAttack::OnDestroy() {
  // A life steal still running when the unit goes (its step stopped at its
  // death) gives its side's spawn values back now.
  if (isHapHuyet) HetHapHuyet();
  DragonPVEController::OnDestroy();
}

void HacLongAttack::ClearSkill() {
  // The claw stays: it may strike after its dragon is gone.
  for (std::size_t i = 0; i + 1 < skillObj.size(); ++i) {
    const auto& s = skillObj[i];
    if (s && !s->activeSelf()) engine::Destroy(s.Get());
  }
}

void HacLongAttack::LamChamABS(const dataLamCham& data) {
  // The argument is const, so the effect list and divisor are changed in a copy; the other values
  // pass on unchanged.
  dataLamCham d = data;
  d.eff.clear();
  d.chia = 1;
  LamChamDefault(d);
}

// ---- the claw object ----------------------------------------------------------------------

void HacLongDoatMenh::ABSAwake() {
  // Null for a controller of another kind; OnEnable then hides the claw.
  haclong = dynamic_cast<HacLongAttack*>(controller.Get());
}

void HacLongDoatMenh::OnEnable() {
  HacLongAttack* h = haclong.Get();
  if (!h) {
    An();
    return;
  }
  // SDDoatMenh returns early in a replay without choosing a target, so the dragon's current one is
  // used.
  if (CheDo(CheDoDau::Replay)) h->TargetDoatMenh = h->Target;
  const SceneObject* t = h->TargetDoatMenh.Get();
  if (!t) {
    An();
    return;
  }
  const VienChinh* stage = Stage();
  // The height comes from the blue tower, not the target, so the claw appears at the same level
  // for high and low targets: a tower at 1.0 gives -0.8.
  const float y = stage && stage->TruXanh ? stage->TruXanh->position().y - 1.8f : t->position().y;
  sceneObject()->SetPosition({t->position().x, y, t->position().z});
}

void HacLongDoatMenh::UpdateAnimVetCan() {
  if (haclong) haclong->DoatMenhOk();
}

}  // namespace game
