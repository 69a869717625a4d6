/*
 * Takes damage off a tower's current health bar and turns the break of the last bar into the end
 * of the battle. MatMau is the way in: it picks the bar through Bar, redraws the fill, then either
 * returns, steps down one bar or runs the fall. The fall ends in KetThuc, which after a pause
 * reports Thang or Thua to the stage. ReserHp refills the bars and cancels a report still waiting,
 * so it must run between battles.
 */
#include "game/battle/TruVienChinh.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

void TruVienChinh::Reflect(engine::Reflector<TruVienChinh>& r) {
  r.Field("Hp", &TruVienChinh::Hp)
      .Field("MaxHp", &TruVienChinh::MaxHp)
      .Field("MauTru", &TruVienChinh::MauTru)
      .Field("spriteMau", &TruVienChinh::spriteMau)
      .Field("allmau", &TruVienChinh::allmau)
      .Method("ReserHp", &TruVienChinh::ReserHp);
}

void TruVienChinh::Start() {
  if (auto* a = GetComponent<engine::Animator>()) anim = a;
}

int TruVienChinh::Bar() {
  // An empty array gets a 0 entry first, as the size minus 1 below would otherwise wrap to a huge
  // index. With 2 entries in Hp and 3 in MaxHp, last is 1 and an allmau of 2 is lowered to 1.
  if (Hp.empty()) Hp.push_back(0);
  if (MaxHp.empty()) MaxHp.push_back(0);
  const size_t last = std::min(Hp.size(), MaxHp.size()) - 1;
  if (allmau > last) {
    if (!warned_) {
      debug::LogWarning("TruVienChinh: bar " + std::to_string(allmau) + " of tower " +
                        sceneObject()->name() + " has no HP entry; the last one is used");
      warned_ = true;
    }
    allmau = static_cast<std::uint8_t>(last);
  }
  return allmau;
}

void TruVienChinh::SetBarSprite(int index) {
  if (!MauTru || spriteMau.empty()) return;
  const size_t i = std::min(static_cast<size_t>(std::max(index, 0)), spriteMau.size() - 1);
  if (i != static_cast<size_t>(index) && !warned_) {
    debug::LogWarning("TruVienChinh: bar " + std::to_string(index) + " of tower " +
                      sceneObject()->name() + " has no picture; the last one is used");
    warned_ = true;
  }
  MauTru->sprite = spriteMau[i];
}

void TruVienChinh::LoadImgHp() {
  const int i = Bar();
  const float max = MaxHp[static_cast<size_t>(i)];
  if (MauTru) MauTru->fillAmount = max > 0 ? Hp[static_cast<size_t>(i)] / max : 0.0f;
}

void TruVienChinh::ReserHp() {
  if (ketThuc_) StopRoutine(ketThuc_);
  ketThuc_ = {};
  allmau = 2;
  warned_ = false;
  SetBarSprite(2);
  if (MauTru) {
    if (SceneObject* bar = MauTru->sceneObject()->parent()) bar->SetActive(true);
  }
  Hp = {10000, 10000, 10000};
  MaxHp = {10000, 10000, 10000};
  LoadImgHp();
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (SceneObject* truDo = stage ? stage->TruDo.Get() : nullptr) {
    if (auto* sr = truDo->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(true);
  }
  if (anim && anim->hasController()) anim->Play("trudungyen");
}

void TruVienChinh::MatMau(float maumat, bool setOnline) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  // Returning here leaves Hp untouched: online, the tower loses health through a call with
  // setOnline true.
  if (stage && stage->chedodau == CheDoDau::Online && !setOnline) {
    EventJson echo;
    echo["truhptru"] = engine::text::ToString(maumat);
    echo["team"] = stage->GetNameDoiThuByTarget(sceneObject());
    if (PVEManager::hooks.AddUpdateData) PVEManager::hooks.AddUpdateData(echo, false);
    return;
  }
  const size_t i = static_cast<size_t>(Bar());
  Hp[i] -= maumat;
  LoadImgHp();
  if (Hp[i] > 0) return;
  if (allmau > 0) {
    SetBarSprite(allmau - 1);
    --allmau;
    return;
  }
  // The tower fell.
  if (actionwin) {
    // Moved out and cleared before the call, so the action can set a new actionwin and cannot run
    // twice.
    auto action = std::move(actionwin);
    actionwin = nullptr;
    action();
  }
  if (anim && anim->hasController()) anim->Play("die");
  // Must stay ahead of StartRoutine below, or it would stop the KetThuc wait as well.
  StopAllRoutines();
  GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr;
  if (hud) {
    for (int k : {6, 7}) {
      if (k < hud->sceneObject()->ChildCount()) hud->sceneObject()->Child(k)->SetActive(false);
    }
  }
  if (stage) stage->SetAnimWinAllDra();
  if (MauTru) {
    if (SceneObject* bar = MauTru->sceneObject()->parent()) bar->SetActive(false);
  }
  if (hud && hud->TxtTime) hud->TxtTime->sceneObject()->SetActive(false);
  ketThuc_ = StartRoutine(KetThuc(sceneObject()->name() == "trudo"));
}

engine::Routine TruVienChinh::KetThuc(bool thang) {
  co_await engine::Wait(3.5f);
  // Looked up again after the wait, because the stage may have gone during those 3.5 seconds.
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage) co_return;
  if (thang) {
    stage->Thang();
  } else {
    stage->Thua("");
  }
}

}  // namespace game
