#include "game/battle/ReplayDra.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;

namespace {
// The playback position advances this much per applied entry.
constexpr float kBuoc = 0.2f;
}  // namespace

RequestJson& ReplayDra::DuLieu() {
  if (!coDuLieu_) {
    // A copy in a tree of its own: a handle walks its path from the root at
    // every access, and the loaded record's root holds every fighter.
    RequestJson own;
    own["l"] = ReplayData::NodeDataPosition[sceneObject()->name()];
    duLieu_ = own["l"];
    coDuLieu_ = true;
  }
  return duLieu_;
}

void ReplayDra::FixedUpdate() {
  // The small margin keeps a sum of 0.2 steps that lands a hair below a
  // whole step from counting the same entry twice.
  countMove = static_cast<int>(FrameTrieuHoi / kBuoc + 1e-3f);
  for (size_t i = 0; i < ActionUpdate.size(); ++i) {
    auto a = ActionUpdate[i];
    if (a) a();
  }
  if (!replay) return;
  const int speed = ReplayData::speedReplay;
  if (speed < 2) {
    SetData(countMove);
    return;
  }
  const int n = DuLieu().Count();
  if (countMove + speed >= n) {
    SetData(countMove);
    return;
  }
  const int from = countMove;
  for (int i = from; i < from + speed; ++i) SetData(i);
}

void ReplayDra::SetData(int i) {
  if (!replay) return;
  DragonPVEController* f = dragonPVEController.Get();
  RequestJson& list = DuLieu();
  const int n = list.Count();
  if (i >= 0 && i < n) {
    // One pass over the entry's members; the last value of a key counts.
    RequestJson entry = list[i];
    // The placeholder entry of a step without changes holds nothing to apply.
    const bool placeholder = entry.Count() == 1 && entry.Has("0");
    const auto members =
        placeholder ? std::vector<std::pair<std::string, RequestJson>>() : entry.Members();
    auto find = [&members](std::string_view key) -> const RequestJson* {
      const RequestJson* found = nullptr;
      for (const auto& [k, v] : members) {
        if (k == key) found = &v;
      }
      return found;
    };
    struct Entry {
      decltype(find)& f;
      bool Has(std::string_view key) const { return f(key) != nullptr; }
      RequestJson operator[](std::string_view key) const { return *f(key); }
    } e{find};
    SceneObject* unit = sceneObject();
    if (e.Has("x")) {
      const engine::Vec3 p = unit->position();
      unit->SetPosition({e["x"].AsFloat(), p.y, 90});
    }
    if (f) {
      if (e.Has("anim")) f->PlayAnimReplay(e["anim"].AsString());
      if (setFloatAnim && f->anim) {
        f->anim->SetFloat("speedRun", static_cast<float>(ReplayData::speedReplay));
        f->anim->SetFloat("speedAttack", static_cast<float>(ReplayData::speedReplay));
      }
      if (e.Has("fillhp")) f->SetHp(e["fillhp"].AsFloat(), false);
      if (e.Has("skill") && !e.Has("target")) {
        VienChinh* stage = VienChinh::vienchinh.Get();
        const SceneObject* root = unit->parent();
        const bool xanh = root && root->name() == "TeamXanh";
        f->Target = stage ? (xanh ? stage->muctieuxanh : stage->muctieudo)
                          : engine::Ref<SceneObject>();
        const int k = e["skill"].AsInt();
        if (f->Target && k >= 0 && k < static_cast<int>(f->skillObj.size()) && f->skillObj[k])
          f->skillObj[k]->SetActive(true);
      }
      if (e.Has("hieuungchu"))
        PVEManager::InstantiateHieuUngChu(e["hieuungchu"].AsString(), f->sceneObject(), 2, false);
      if (e.Has("timelamcham")) {
        const float t = e["timelamcham"].AsFloat();
        const std::string eff = e.Has("hieuunglamcham") ? e["hieuunglamcham"].AsString() : "";
        setFloatAnim = false;
        float chia = 0;
        std::string tangtoc = "0";
        if (e.Has("chialamcham")) {
          chia = e["chialamcham"].AsFloat();
        } else if (e.Has("tangtoc")) {
          tangtoc = e["tangtoc"].AsString();
        }
        f->LamChamABS(dataLamCham(t, eff, chia, tangtoc, false, false));
        StartRoutine(IeSetFloatLamCham(t));
      }
      if (e.Has("killtru")) f->KillTru(3000);
      if (e.Has("BienCuu")) f->BienCuuABS(e["BienCuu"].AsFloat() / ReplayData::HeSoTocDo());
    }
  }
  if (countMove >= n - 1) {
    if (f) f->AnimWin();
    replay = false;
  }
  FrameTrieuHoi += kBuoc;
}

engine::Routine ReplayDra::IeSetFloatLamCham(float time) {
  co_await engine::Wait(time / ReplayData::HeSoTocDo());
  setFloatAnim = true;
}

}  // namespace game
