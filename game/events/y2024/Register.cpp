/*
 * Connects the 2024 event screens to the rest of the game in one call. Register first adds
 * component types and screens under string names, then fills the hooks of VienChinh and BossHnew,
 * through which battle code reaches these screens. The hooks look up the shell or screen when they
 * are called, so neither has to exist at registration.
 */
#include "game/events/y2024/Register.h"

#include <cstdint>
#include <optional>

#include "engine/data/reflection/Reflect.h"
#include "game/battle/BossHnew.h"
#include "game/battle/VienChinh.h"
#include "game/events/common/EventOpener.h"
#include "game/events/y2024/GiaoDienMiniGameTet2024.h"
#include "game/events/y2024/GiaoDienTuoiCay.h"
#include "game/events/y2024/GiaoDienSucXac.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/events/y2024/MenuEventTet2024.h"
#include "game/events/y2024/MenuEventValentine2024.h"
#include "game/events/y2024/MenuRaKhoi.h"
#include "game/events/y2024/Quan3ConSoc.h"
#include "game/shell/CrGame.h"
#include "game/shell/ScreenOps.h"

namespace game::events::y2024 {

void Register(engine::Registry& registry) {
  registry.Add<MenuEventHalloween2024>("MenuEventHalloween2024");
  registry.Add<MenuRaKhoi>("MenuRaKhoi");
  registry.Add<Quan3ConSoc>("Quan3ConSoc");
  registry.Add<MenuEventTet2024>("MenuEventTet2024");
  registry.Add<GiaoDienMiniGameTet2024>("GiaoDienMiniGameTet2024");
  registry.Add<GiaoDienTuoiCay>("GiaoDienTuoiCay");
  events::RegisterEventScreen<MenuEventTet2024>("EventTet2024", MenuEventTet2024::kMenu);
  // The part before the dot repeats the component name registered above, so a rename has to change
  // both strings.
  RegisterScreen<MenuEventHalloween2024>("MenuEventHalloween2024.ParseData");
  RegisterScreen<MenuRaKhoi>("MenuRaKhoi.ParseData");
  registry.Add<GiaoDienSucXac>("GiaoDienSucXac");
  RegisterScreen<GiaoDienSucXac>("GiaoDienSucXac.ParseData");
  registry.Add<MenuEventValentine2024>(MenuEventValentine2024::kMenu);
  events::RegisterEventScreen<MenuEventValentine2024>("EventValentine2024", MenuEventValentine2024::kMenu);
  // The battle field's way back from an octopus battle reopens the voyage.
  VienChinh::hooks.OpenMenuRaKhoi = [] {
    // Without a shell the call does nothing.
    if (CrGame* g = CrGame::ins.Get()) g->OpenMenuRaKhoi();
  };
  // A boss fight of the Halloween screen reports its result through it.
  VienChinh::hooks.KetQuaHalloween = &MenuEventHalloween2024::KetQua;
  // The Halloween boss reads the chosen stage and the weakening off the screen.
  BossHnew::hooks.AiDangChon = []() -> std::optional<std::uint8_t> {
    const MenuEventHalloween2024* screen = MenuEventHalloween2024::inss.Get();
    // An empty optional means that no Halloween screen exists, which the caller can tell apart
    // from a stage numbered 0.
    if (!screen) return std::nullopt;
    return screen->AiDangChon;
  };
  BossHnew::hooks.isKichHoatGiamSucManh = [] {
    const MenuEventHalloween2024* screen = MenuEventHalloween2024::inss.Get();
    // A missing screen counts as no weakening.
    return screen && screen->isKichHoatGiamSucManh;
  };
}

}  // namespace game::events::y2024
