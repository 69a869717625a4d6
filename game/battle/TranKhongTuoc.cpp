/*
 * Carries a duel from the ask to the return through one stored ManHinh. Danh stores it, BatDau
 * takes it out and hands its way back to the stage, and KetThuc takes it from there and runs it.
 * With a single slot, only the latest ask is remembered.
 */
#include "game/battle/TranKhongTuoc.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/VienChinh.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"

namespace game {

namespace {

constexpr const char* kLog = "TranKhongTuoc";

// The ask still waiting for the server's answer.
TranKhongTuoc::ManHinh& Cho() {
  static TranKhongTuoc::ManHinh cho;
  return cho;
}

void WaitOverlay(bool shown) {
  CrGame* cr = CrGame::ins.Get();
  if (cr != nullptr && cr->panelLoadDao) cr->panelLoadDao->SetActive(shown);
}

}  // namespace

bool TranKhongTuoc::Danh(std::string_view screen, ManHinh man) {
  WaitOverlay(true);
  // Stored before sending, so the answer finds its asker however soon it arrives.
  Cho() = std::move(man);
  if (net::Emit(screen, kEvent, std::string_view("danh+"))) return true;
  // Nothing will answer: the screen stays as it was.
  Cho() = {};
  WaitOverlay(false);
  return false;
}

const TranKhongTuoc::ManHinh& TranKhongTuoc::DangHoi() { return Cho(); }

void TranKhongTuoc::BatDau(const PushEvent& e) {
  WaitOverlay(false);
  // Emptied before the checks, so a refused or failed start leaves no old asker for a later
  // answer.
  ManHinh man = std::exchange(Cho(), {});
  const EventJson data = e.data[kKey];
  const std::string status = data.Has("status") ? data["status"].Text() : std::string();
  // A missing status reads as empty and therefore counts as a refusal.
  if (status != "0") {
    const std::string message = data.Has("message") ? data["message"].Text() : std::string();
    debug::Log(std::string(kLog) + ": the duel was refused (status \"" + status + "\")");
    if (CrGame* cr = CrGame::ins.Get()) cr->OnThongBaoNhanh(message, kThongBao, true);
    return;
  }
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage == nullptr) {
    debug::LogWarning(std::string(kLog) + ": no battle stage; the duel does not start");
    return;
  }
  if (stage->enabled()) {
    debug::LogWarning(std::string(kLog) + ": a battle is running; the duel's set-up is ignored");
    return;
  }
  // The asking screen gives way only after all the checks, so it stays open when the duel cannot
  // start.
  if (man.NhuongCho) man.NhuongCho();
  stage->chedodau = CheDoDau::SoloKhongTuoc;
  stage->dameKhongTuoc = 0;
  stage->ketquaTran = {nullptr, std::move(man.QuayVe)};
  stage->SetEnabled(true);
  VienChinh::HandleSocket::TaoDoiHinh(PushEvent{e.name, data});
}

std::string TranKhongTuoc::KetQua(float dame) { return "ketqua+" + engine::text::ToString(dame); }

void TranKhongTuoc::KetThuc(VienChinh& stage) {
  net::Emit(kLog, kEvent, KetQua(stage.dameKhongTuoc));
  // Taken out before the reset, and run last, once the stage is free for whatever the screen does.
  std::function<void()> quayve = std::move(stage.ketquaTran.QuayVe);
  stage.dameKhongTuoc = 0;
  if (GiaoDienPVPBase* hud = stage.GiaoDienDangMo()) hud->sceneObject()->SetActive(false);
  stage.reset();
  if (quayve) {
    quayve();
  } else if (CrGame* cr = CrGame::ins.Get()) {
    cr->OpenMenuEvent();
  } else {
    debug::LogWarning(std::string(kLog) + ": no game shell to go back to");
  }
}

}  // namespace game
