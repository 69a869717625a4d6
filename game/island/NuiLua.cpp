/*
 * Turns a gem colour into what the mountain shows. Awake takes the picture's material and
 * registers the mountain, OnEnable may replace the colour during a visit, and FixedUpdate applies
 * MauNgoc afresh on every step, so setting that field is enough to change the look.
 */
#include "game/island/NuiLua.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/island/ThamBan.h"
#include "game/net/debug.h"

namespace game {

std::optional<_mauNgoc> ParseMauNgoc(std::string_view name) {
  static constexpr std::pair<std::string_view, _mauNgoc> kNames[] = {
      {"Base", _mauNgoc::Base},         {"ngocluc", _mauNgoc::ngocluc},
      {"ngoclam", _mauNgoc::ngoclam},   {"ngocdo", _mauNgoc::ngocdo},
      {"ngocvang", _mauNgoc::ngocvang}, {"ngoctim", _mauNgoc::ngoctim}};
  for (const auto& [n, v] : kNames) {
    if (n == name) return v;
  }
  return std::nullopt;
}

std::optional<float> NuiLua::HueOf(_mauNgoc mau) {
  switch (mau) {
    case _mauNgoc::Base: return 0.f;
    case _mauNgoc::ngocluc: return -70.f;
    case _mauNgoc::ngoclam: return 50.f;
    case _mauNgoc::ngocdo: return 170.f;
    case _mauNgoc::ngocvang: return -120.f;
    case _mauNgoc::ngoctim: return 120.f;
  }
  // Reached only by a value outside the enum's names, such as one cast from 9; FixedUpdate then
  // leaves tint, particles and twinkle as they were.
  return std::nullopt;
}

void NuiLua::Reflect(engine::Reflector<NuiLua>& r) {
  r.Field("_nuiLua", &NuiLua::_nuiLua)
      .Field("_particles", &NuiLua::_particles)
      .Field("_twinkle", &NuiLua::_twinkle);
}

void NuiLua::Awake() {
  if (engine::SceneObject* pic = _nuiLua.Get()) {
    if (auto* sr = pic->GetComponent<engine::SpriteRenderer>()) _material = sr->material();
  }
  ThamBan& visit = ThamBan::hooks();
  if (ThamBan::DangQuaNha()) {
    if (visit.SetNuiluaFriend) visit.SetNuiluaFriend(this);
  } else {
    Instance = this;
  }
}

void NuiLua::OnEnable() {
  ThamBan& visit = ThamBan::hooks();
  // A friend's mountain takes its colour from the visit hooks, and only while timeNuiThanBi gives
  // more than 1. An unknown name is logged and leaves MauNgoc unchanged.
  if (!ThamBan::DangQuaNha() || !visit.timeNuiThanBi || visit.timeNuiThanBi() <= 1) return;
  const std::string name = visit.MauNgocNuiThanBi ? visit.MauNgocNuiThanBi() : std::string();
  if (auto mau = ParseMauNgoc(name)) {
    MauNgoc = *mau;
  } else {
    debug::LogWarning("NuiLua: unknown gem colour \"" + name + "\"");
  }
}

void NuiLua::FixedUpdate() {
  const auto hue = HueOf(MauNgoc);
  if (!hue) return;
  if (_material) _material->SetFloat("_HueFLoat", *hue);
  const bool gem = MauNgoc != _mauNgoc::Base;
  if (engine::SceneObject* p = _particles.Get()) p->SetActive(gem);
  if (engine::SceneObject* t = _twinkle.Get()) t->SetActive(!gem);
}

}  // namespace game
