/*
 * Runs a battle in which a unit stands in for the red tower: the unit carries the damage, while
 * the hit points stay on the tower as three bars. SanSang checks the answer before anything
 * changes, and BatDau then prepares the stage, the unit and the bars in that order. The tower's
 * actionwin leads to ThangXucTu, which shows the victory and slides the unit away. HienKetQua
 * finds the stage by itself, as it gets only the outcome.
 */
#include "game/battle/TranXucTu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

namespace {

TruVienChinh* RedTower(VienChinh& stage) {
  return stage.TruDo ? stage.TruDo->GetComponent<TruVienChinh>() : nullptr;
}

}  // namespace

VienChinh* TranXucTu::SanSang(std::string_view screen, const RequestJson& answer) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage == nullptr) {
    debug::LogWarning(std::string(screen) + ": no battle stage; the tentacle battle does not start");
    return nullptr;
  }
  const float dame = answer["dame"].AsFloat(), hp = answer["hp"].AsFloat();
  // The finite tests are needed because NaN passes both comparisons. A damage of 0 is accepted,
  // but hit points must be above 0.
  if (!std::isfinite(dame) || dame < 0 || !std::isfinite(hp) || hp <= 0) {
    debug::LogWarning(std::string(screen) + ": the tentacle's \"dame\" " + answer["dame"].ToString() + " or \"hp\" " +
                      answer["hp"].ToString() + " is no fight; it does not start");
    return nullptr;
  }
  return stage;
}

void TranXucTu::BatDau(VienChinh& stage, const std::string& nameBoss, float dame, float hp) const {
  stage.GetDoiHinh(kMap, CheDoDau::XucTu);
  stage.ketquaTran = {KetQua, QuayVe};
  for (SceneObject* tower : {stage.TruDo.Get(), stage.TruXanh.Get()}) {
    if (tower) tower->SetActive(true);
  }
  TaoXucTu(stage, nameBoss, dame);
  // The total is split evenly: 900 hit points give three bars of 300.
  const float bar = hp / 3;
  SetHpLanSu(stage, {bar, bar, bar});
  stage.SetBGMap(hinhNen);
}

std::shared_ptr<engine::Template> TranXucTu::GetObjectLanSu(const std::string& nameBoss) const {
  return Inventory::LoadObjectResource(thuMuc + nameBoss);
}

SceneObject* TranXucTu::TaoXucTu(VienChinh& stage, const std::string& nameBoss, float dame) const {
  SceneObject* root = stage.TeamDo.Get();
  if (!root) {
    debug::LogWarning("TranXucTu: no red team root for the unit");
    return nullptr;
  }
  // The name is the server's; the load refuses a path that leaves the assets.
  std::shared_ptr<engine::Template> prototype = GetObjectLanSu(nameBoss);
  if (!prototype) {
    debug::LogWarning("TranXucTu: no unit \"" + thuMuc + nameBoss + "\"; the fight goes on against the tower");
    // A missing unit does not end the set-up; BatDau ignores the result and still fills the
    // tower's bars.
    return nullptr;
  }
  SceneObject* unit = engine::Instantiate(*prototype, root->position(), root);
  if (!unit) return nullptr;
  unit->SetPosition(root->position());
  if (DragonPVEController* fighter = PVEManager::FighterOf(unit)) {
    fighter->dame = dame;
  } else {
    debug::LogWarning("TranXucTu: the unit \"" + nameBoss + "\" has no fighter");
  }
  // The unit stands in the red tower's place.
  if (auto* sr = stage.TruDo ? stage.TruDo->GetComponent<engine::SpriteRenderer>() : nullptr) {
    // Only the picture is switched off. The tower object must stay active and keep its component,
    // because the bars and the win callback live there.
    sr->SetEnabled(false);
  }
  return unit;
}

void TranXucTu::SetHpLanSu(VienChinh& stage, const std::array<float, 3>& hp) {
  TruVienChinh* tower = RedTower(stage);
  if (!tower) {
    debug::LogWarning("TranXucTu: no red tower for the unit's hit points");
    return;
  }
  tower->allmau = 2;
  tower->MaxHp.assign(hp.begin(), hp.end());
  tower->Hp.assign(hp.begin(), hp.end());
  tower->LoadImgHp();
  // Holds a reference that can turn null instead of the stage itself, so a callback that outlives
  // the stage does nothing.
  tower->actionwin = [self = engine::Ref<VienChinh>(&stage)] {
    if (VienChinh* s = self.Get()) ThangXucTu(*s);
  };
}

void TranXucTu::ThangXucTu(VienChinh& stage) {
  // Cleared first, so the win cannot be run a second time from the tower.
  if (TruVienChinh* tower = RedTower(stage)) tower->actionwin = nullptr;
  stage.HienThangCap();
  SceneObject* root = stage.TeamDo.Get();
  // Child 1 is the first unit under the root; with none there, the victory is still shown and only
  // the slide is left out.
  SceneObject* unit = root && root->ChildCount() > 1 ? root->Child(1) : nullptr;
  if (unit) stage.StartRoutine(TruotSang(unit));
}

engine::Routine TranXucTu::TruotSang(engine::Ref<SceneObject> unit) {
  if (!unit) co_return;
  const engine::Vec3 start = unit->position();
  const float target = start.x + kTruot;
  float elapsed = 0;
  while (unit && unit->position().x < target) {
    co_await engine::NextFrame();
    // The unit can be destroyed between frames, so it is tested again after each wait.
    if (!unit) co_return;
    elapsed += engine::Time::deltaTime();
    const engine::Vec3 p = unit->position();
    // x is computed from the start and the elapsed time, so frame length does not add up as error.
    // With a slide of 6 and a speed of 3, one second gives half the way, start + 3. y and z are
    // read fresh, which keeps movement made elsewhere.
    unit->SetPosition({start.x + kTruot * std::min(1.0f, elapsed * kTocDo / kTruot), p.y, p.z});
  }
  if (unit) {
    const engine::Vec3 p = unit->position();
    unit->SetPosition({target, p.y, p.z});
  }
}

void TranXucTu::HienKetQua(bool thang) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage == nullptr) {
    debug::LogWarning("TranXucTu: no battle stage for the result");
    return;
  }
  stage->HienKetQua(thang, thang ? kThang : kThua);
  // The settings button is shown again only if a battle screen is open; the result itself does not
  // depend on it.
  if (GiaoDienPVPBase* hud = stage->GiaoDienDangMo(); hud != nullptr && hud->btnSetting) {
    hud->btnSetting->sceneObject()->SetActive(true);
  }
}

}  // namespace game
