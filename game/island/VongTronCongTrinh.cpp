/*
 * Carries out the buttons of the ring menus around a plot and around a divine dragon. Upgrade and
 * information are passed by name to the operations of CrGame, while the sale and the milk go to
 * the server from here. A sale runs from XemBanCongTrinh through the player's confirmation to
 * BanCongTrinh and then to the answer callback. Confirmations and answers come later, so the
 * callbacks hold engine::Ref handles and test them before use.
 */
#include "game/island/VongTronCongTrinh.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/CongTrinh.h"
#include "game/island/ThamBan.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;

void VongTronCongTrinh::Reflect(engine::Reflector<VongTronCongTrinh>& r) {
  r.Method("NangCap", &VongTronCongTrinh::NangCap)
      .Method("info", &VongTronCongTrinh::info)
      .Method("XemBanCongTrinh", &VongTronCongTrinh::XemBanCongTrinh)
      .Method("BanCongTrinh", &VongTronCongTrinh::BanCongTrinh)
      .Method("BuSua", &VongTronCongTrinh::BuSua)
      .Method("XemNangCapThanLong", &VongTronCongTrinh::XemNangCapThanLong)
      .Method("DestroyGD", &VongTronCongTrinh::DestroyGD);
}

void VongTronCongTrinh::NangCap() { CrGame::Ops().Run("OpenmenuUpcongtrinh"); }

void VongTronCongTrinh::info() { CrGame::Ops().Run("XeminfoCongtrinh"); }

void VongTronCongTrinh::XemNangCapThanLong(const std::string& nameThanLong) {
  // The divine-dragon upgrade view: building name "", level 0.
  CrGame::Ops().Run("XemNangCapThanLong", nameThanLong);
}

void VongTronCongTrinh::DestroyGD() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("VongTronCongtrinh");
}

void VongTronCongTrinh::XemBanCongTrinh() {
  if (!AllMenu::ins) return;
  // The ring can be gone by the time the player confirms; the handle is then null and nothing is
  // sold.
  shell::Confirm("VongTronCongTrinh", kTextBan, [self = engine::Ref<VongTronCongTrinh>(this)] {
    if (VongTronCongTrinh* ring = self.Get()) ring->BanCongTrinh();
  });
}

void VongTronCongTrinh::BanCongTrinh() {
  CrGame* game = CrGame::ins.Get();
  // The plot is looked up after the confirmation, so the one selected at that moment is sold.
  // Without a selected plot no request leaves.
  SceneObject* plotObj = game ? game->VungCongTrinh.Get() : nullptr;
  CongTrinh* plot = plotObj ? plotObj->GetComponent<CongTrinh>() : nullptr;
  if (!plot) return;
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "BanCongTrinh";
  j["data"]["idcongtrinh"] = std::to_string(plot->idCongtrinh);
  net::Send("VongTronCongTrinh", j, [plot = engine::Ref<CongTrinh>(plot)](const RequestJson& ans) {
    if (ans["status"].AsString() == "0") {
      // Resets the plot the request was sent for, even if another one has been selected since.
      if (CongTrinh* p = plot.Get()) p->ResetCongTrinh();
      if (AllMenu::ins) AllMenu::ins->CloseMenu("VongTronCongtrinh");
    } else if (CrGame::ins) {
      CrGame::ins->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
    }
  });
}

void VongTronCongTrinh::BuSua(const std::string& nameThanLong) {
  // Presses are dropped while a request is out. The flag falls before the send and rises in the
  // answer, whatever its status.
  if (!busua) return;
  busua = false;
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "ThanLongBuSua";
  j["data"]["name"] = nameThanLong;
  net::Send("VongTronCongTrinh", j, [self = engine::Ref<VongTronCongTrinh>(this),
                              nameThanLong](const RequestJson& ans) {
    const std::string status = ans["status"].AsString();
    CrGame* game = CrGame::ins.Get();
    if (status == "ok") {
      SceneObject* all = game ? game->AllDao.Get() : nullptr;
      SceneObject* dao = all ? all->FindChild("BGDao2") : nullptr;
      // Each level of the path may be missing, which only skips the visual change. A dragon named
      // "X" is looked up as "BeX".
      SceneObject* be = dao ? dao->FindChild("Be" + nameThanLong) : nullptr;
      SceneObject* body = be && be->ChildCount() > 0 ? be->Child(0) : nullptr;
      if (body) {
        if (auto* anim = body->GetComponent<engine::Animator>()) anim->SetBool("Doi", false);
        if (body->ChildCount() > 0) body->Child(0)->SetActive(false);
      }
    } else if (game) {
      game->OnThongBaoNhanh(status, 2, true);
    }
    // Runs after success and refusal alike, so the menu closes in both cases.
    if (AllMenu::ins) AllMenu::ins->DestroyMenu("VongTronThanLong");
    if (VongTronCongTrinh* ring = self.Get()) ring->busua = true;
  });
}

}  // namespace game
