/*
 * Shows a ranking one page at a time. Start and the paging buttons both go through GetTopp, which
 * asks the server for page `trang` and hands a good answer to HienTrang to fill the rows under
 * AllTop. HienTrang stores each player's id as the name of the row's frame, and XemThongTin reads
 * it back from the pressed control to open that player's profile.
 */
#include "game/modes/BXHLoiDai.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/ThamBan.h"
#include "game/modes/LoiDai.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Reflected.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kMenu = "MenuTopLoiDai";
constexpr const char* kHoSo = "GiaoDienThongTin";

// Null when the child is absent or lacks a T, so callers test the result before writing to it.
template <class T>
T* Part(const SceneObject* row, int i) {
  SceneObject* c = engine::ChildAt(row, i);
  return c ? c->GetComponent<T>() : nullptr;
}

}  // namespace

void BXHLoiDai::Reflect(engine::Reflector<BXHLoiDai>& r) {
  r.Field("Top1", &BXHLoiDai::Top1)
      .Field("Top2", &BXHLoiDai::Top2)
      .Field("Top3", &BXHLoiDai::Top3)
      .Field("Top", &BXHLoiDai::Top)
      .Field("trang", &BXHLoiDai::trang)
      .Field("AllTop", &BXHLoiDai::AllTop)
      .Field("txtTrang", &BXHLoiDai::txtTrang)
      .Method("GetTopp", &BXHLoiDai::GetTopp)
      .Method("SangTrang", &BXHLoiDai::SangTrang)
      .Method("XemThongTin", &BXHLoiDai::XemThongTin)
      .Method("Exit", &BXHLoiDai::Exit);
}

void BXHLoiDai::Start() { GetTopp(); }

void BXHLoiDai::GetTopp() {
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "GetTopLoiDai";
  RequestJson data;
  // The server counts pages from 0 and takes text: page 1 is sent as "0", page 100 as "99".
  data["top"] = std::to_string(trang - 1);
  j["data"] = data;
  // The menu may be destroyed before the answer comes; the Ref then yields null and the page is
  // dropped.
  engine::Ref<BXHLoiDai> self(this);
  net::Send("BXHLoiDai", j,
      [self](const RequestJson& ans) {
        // Success is "0" here. The error notice goes through CrGame, so it appears even if the
        // ranking has been closed.
        if (ans["status"].AsString() != "0") {
          if (CrGame* cr = CrGame::ins.Get()) cr->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
          return;
        }
        if (BXHLoiDai* page = self.Get()) page->HienTrang(ans);
      }, net::Gate::Force);
}

void BXHLoiDai::HienTrang(const RequestJson& ans) {
  const RequestJson rows = ans["data"];
  SceneObject* all = AllTop.Get();
  const int n = rows.Count();
  if (all && n > all->ChildCount()) {
    debug::LogWarning("BXHLoiDai: " + std::to_string(n - all->ChildCount()) +
                      " ranking entries beyond the rows left out");
  }
  for (int k = 0; all && k < n && k < all->ChildCount(); ++k) {
    const RequestJson entry = rows[k];
    SceneObject* row = all->Child(k);
    const std::string idfb = entry["idfb"].AsString();
    SceneObject* frame = engine::ChildAt(row, 2);
    if (frame) frame->SetName(idfb);
    const std::string rank = entry["Top"].AsString();
    if (auto* txt = Part<engine::Text>(row, 5)) txt->text = rank;
    island::LoadAvtFriend(idfb, Part<engine::Image>(row, 1), Part<engine::Image>(row, 2));
    if (auto* badge = Part<engine::Image>(row, 3)) {
      // A rank that does not parse becomes 0, and the badge then keeps the sprite it had.
      const int top = engine::text::ParseInt(rank).value_or(0);
      if (top >= 1) {
        badge->sprite = top == 1 ? Top1 : top == 2 ? Top2 : top == 3 ? Top3 : Top;
      }
      badge->SetNativeSize();
    }
    if (auto* name = Part<engine::Text>(row, 4)) name->text = entry["Name"].AsString();
    all->SetActive(true);
    if (txtTrang) txtTrang->text = std::to_string(trang) + "/" + std::to_string(kSoTrang);
    if (CrGame* cr = CrGame::ins.Get()) engine::SetActive(cr->panelLoadDao.Get(), false);
  }
}

void BXHLoiDai::SangTrang(int i) {
  // At page 100 a forward press falls through to the return, as does a backward press at page 1,
  // so no request is sent.
  if (i > 0 && trang < kSoTrang) {
    ++trang;
  } else if (i < 0 && trang >= 2) {
    --trang;
  } else {
    return;
  }
  GetTopp();
}

void BXHLoiDai::XemThongTin() {
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* parent = sceneObject()->parent();
  if (!pressed || !menus) {
    debug::LogWarning("BXHLoiDai.XemThongTin: no pressed row or no menu cache");
    return;
  }
  // One past the ranking's own index puts the profile directly after it under the same parent.
  const int index = sceneObject()->GetSiblingIndex() + 1;
  SceneObject* menu = menus->GetCreateMenu(kHoSo, parent, false, index);
  engine::Component* profile = menu ? menu->GetComponent("MenuTTNguoichoi") : nullptr;
  if (!profile) {
    debug::LogWarning("BXHLoiDai: the menu \"GiaoDienThongTin\" has no profile");
    return;
  }
  menu->SetParent(parent, false);
  menu->SetSiblingIndex(index);
  // The ID is written before the menu is activated, so the profile never opens without a player;
  // if the write fails, the menu is not activated here.
  if (!SetReflected(profile, "ID", engine::Value(pressed->name()))) return;
  menu->SetActive(true);
}

void BXHLoiDai::Exit() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

}  // namespace game
