// The push "Thongbao": notices and what comes with them.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"
#include "game/social/HopQua.h"
#include "game/social/PushSteps.h"
#include "game/social/StatePushes.h"

namespace game::social {

using engine::SceneObject;
using namespace steps;

namespace {

// Yields the manager's gift box as a HopQua. A missing box, or one of another type, ends in
// Refuse, so callers use the reference without a null check.
HopQua& GiftBox() {
  auto* box = dynamic_cast<HopQua*>(shell::NeedNet().hopqua.Get());
  if (box == nullptr) Refuse("no gift box");
  return *box;
}

// ---- quick notices --------------------------------------------------------------

// Shows `text` once it heads the queue, and lets the next one start after
// about 0.29 of its time.
engine::Routine QuickNotice(engine::Ref<NetworkManager> net, std::string text, float time) {
  // Entries are matched by their text, so each queued routine waits until its own text reaches the
  // front. The wait also ends when the manager is gone, as the queue could then never move again.
  co_await engine::WaitUntil([net, text] {
    return !net || (!net->listThongBao.empty() && net->listThongBao.front() == text);
  });
  if (!net) co_return;
  if (CrGame* game = CrGame::ins.Get()) game->OnThongBaoNhanh(text, time, true);
  // For a time of 2 this waits about 0.58 s, so the next notice starts while this one is still up.
  co_await engine::Wait(time - time / kTbNhanhStagger);
  // The manager may have gone during the wait, so it is fetched again. Erasing the entry is what
  // lets the next routine's condition become true. The text is searched for because the queue may
  // have changed meanwhile.
  if (NetworkManager* n = net.Get()) {
    auto it = std::find(n->listThongBao.begin(), n->listThongBao.end(), text);
    if (it != n->listThongBao.end()) n->listThongBao.erase(it);
  }
}

void TbNhanh(const EventJson& v) {
  NetworkManager& net = shell::NeedNet();
  std::string text = v["tb"].Inner();
  const float time = TextFloat(v["time"]);
  // Checked before the push: an entry with no routine to remove it would stay in the queue and
  // hold back the notices behind it.
  if (!Inventory::ins) Refuse("no bag to run the quick notice on");
  net.listThongBao.push_back(text);
  CrGame& game = shell::NeedGame();
  if (AllMenu::ins && AllMenu::ins->Cached("infoitem") == nullptr) {
    AllMenu::ins->GetCreateMenu("infoitem", game.trencung.Get(), true, 1);
  }
  Inventory::ins->StartRoutine(QuickNotice(&net, std::move(text), time));
}

void ThongBaoChay(const EventJson& v) {
  NetworkManager& net = shell::NeedNet();
  if (!net.Thongbao || !net.TextThongbao) {
    return Skip("thongbaochay", "no running banner in the scene");
  }
  // The banner objects are checked above only to report the skip. The routine looks them up again
  // itself, since it may first wait for an earlier banner.
  net.StartRoutine(OnThongBaoChay(v.Text()));
}

// ---- level reward, level-up, experience -----------------------------------------

void QuaLevel(const EventJson& d) {
  HopQua& box = GiftBox();
  if (!box.Slot) return Skip("qualevel", "no prize panel in the gift box");
  const std::string title = d["qualevel"].Inner();
  const EventJson rewards = d["qua"];
  const int n = rewards.Count();
  box.CloseMenu();  // the earlier prize slots go
  if (box.menuNhanQua) box.menuNhanQua->SetActive(true);
  if (box.txtQua) box.txtQua->text = title;
  // The mark depends on the number of rewards sent: 3 leave it as it is, 4 switch it on.
  if (n > 3 && box.Thongbaoconnua) box.Thongbaoconnua->SetActive(true);
  for (int i = 0; i < n; ++i) {
    const EventJson r = rewards[i];
    // The two tests are independent. An entry with both "name" and "namerong" gets two slots, one
    // with neither gets none.
    if (r.Has("name")) {
      box.AddSlotQua(r["name"].Inner(), r["soluong"].Text(), r["nametv"].Inner(), false, 0);
    }
    if (r.Has("namerong")) {
      box.AddSlotQua(r["nameobject"].Inner(), r["sao"].Text() + " Sao", r["namerong"].Inner(), true,
                     TextInt(r["tienhoa"]));
    }
  }
  if (box.btnNhanQua) box.btnNhanQua->interactable = true;
}

// The level and the experience bar; with `banner` also the level-up banner.
void Level(const EventJson& v, bool banner) {
  CrGame& game = shell::NeedGame();
  // Stored before the bar is worked out, because the fill divides by it: exp 50 with maxexp 200
  // fills 0.25 of the bar.
  game.MaxExp = TextFloat(v["maxexp"]);
  const std::string level = v["level"].ToString();
  if (game.txtLevel) game.txtLevel->text = level;
  if (banner) {
    if (!game.txtThangCap) Refuse("no level-up banner text");
    game.txtThangCap->text = "Thăng Cấp " + level;
    shell::NeedNet().StartRoutine(game.offlencap(game.txtThangCap->text));
    game.SetPanelThangCap(true);
  }
  const float exp = TextFloat(v["exp"]);
  // No experience to gain gives an empty bar, never a NaN fill.
  if (game.imgThanhLevel) game.imgThanhLevel->fillAmount = game.MaxExp > 0 ? exp / game.MaxExp : 0;
}

// ---- received gifts --------------------------------------------------------------

void NhanQua(const EventJson& d) {
  HopQua& box = GiftBox();
  box.ThemQua(Byte(d["quaconlai"]));
  const EventJson gifts = d["nhanqua"]["qua"];
  const int n = gifts.Count();
  for (int i = 0; i < n; ++i) {
    const EventJson g = gifts[i];
    std::string flying;
    if (g.Has("namerong")) {
      // A dragon goes to the bag through its own helper, and its slot is found by "nameobject",
      // not by the "namerong" that marks the case.
      AddBagDragon(g);
      flying = g["nameobject"].Text();
    } else if (g.Has("name") && !g.Has("namethuyenthucan")) {
      flying = g["name"].Text();
      // "Exp" is not a bag item, so nothing is added for it, but its slot still flies.
      if (flying != "Exp") {
        if (!Inventory::ins) Refuse("no bag");
        Inventory::ins->AddItem(flying, TextInt(g["soluong"]));
      }
    } else if (g.Has("namethuyenthucan")) {
      flying = g["namethuyenthucan"].Text();
      if (!Inventory::ins) Refuse("no bag");
      Inventory::ins->AddThuyen(flying);
    }
    QuaBay(flying);
  }
  SceneObject* slots = box.Slot.Get();
  // Tested after the loop because each flight can move a slot out of this parent. QuaBay searches
  // from child 1, so a count of 1 means no gift slot is left. Only then, with coqua above 0 and
  // hienlientiep set, is the next gift asked for.
  if (slots != nullptr && slots->ChildCount() == 1 && box.coqua > 0 && box.hienlientiep) {
    net::Emit("Thongbao", "xemqua");
  }
}

void DoiTen(const EventJson& v) {
  CrGame& game = shell::NeedGame();
  const std::string name = v.Text();
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuDatTen");
  if (game.FB_userName) game.FB_userName->text = name;
  SceneObject* layer = SceneObject::FindActive("CanvasTrenCung");
  // The new name is already on screen here, so a missing layer costs only the tutorial menu.
  if (!AllMenu::ins || layer == nullptr) {
    return Skip("doiten", "no pop-up layer for the tutorial menu");
  }
  // The last argument is worked out before the menu is created: a layer with 5 children gives 4.
  AllMenu::ins->GetCreateMenu("MenuHuongDan", layer, true, layer->ChildCount() - 1);
}

}  // namespace

// Takes the text by value, so the coroutine owns it across its waits. The scene objects are held
// as Refs and tested again after each wait, since either can be destroyed meanwhile.
engine::Routine OnThongBaoChay(std::string s) {
  NetworkManager* net = NetworkManager::ins.Get();
  if (net == nullptr) co_return;
  engine::Ref<SceneObject> background = net->Thongbao;
  engine::Ref<SceneObject> holder = net->TextThongbao;
  // Waits one fixed time if a banner is showing. It does not check again afterwards, so the new
  // text then replaces whatever is there.
  if (holder && holder->activeInHierarchy()) co_await engine::Wait(kBannerWait);
  SceneObject* h = holder.Get();
  if (h == nullptr || h->ChildCount() == 0) co_return;
  if (auto* text = h->Child(0)->GetComponent<engine::Text>()) text->text = s;
  if (background) background->SetActive(true);
  h->SetActive(true);
  co_await engine::Wait(kBannerShown);
  if (background) background->SetActive(false);
  if (holder) holder->SetActive(false);
}

void QuaBay(std::string_view nametrongqua) {
  auto* box = NetworkManager::ins ? dynamic_cast<HopQua*>(NetworkManager::ins->hopqua.Get()) : nullptr;
  SceneObject* slots = box != nullptr ? box->Slot.Get() : nullptr;
  if (slots == nullptr) return;
  const std::string name = "Qua" + std::string(nametrongqua);
  SceneObject* slot = nullptr;
  // Starts at 1, as child 0 is not a gift slot. Slots being destroyed can still be listed under
  // the same name and must not be picked.
  for (int i = 1; i < slots->ChildCount() && slot == nullptr; ++i) {
    SceneObject* c = slots->Child(i);
    if (c->name() == name && !c->isDestroying()) slot = c;
  }
  if (slot == nullptr) return;
  if (slot->ChildCount() > 0) {
    SceneObject* picture = slot->Child(0);
    for (int i = 0; i < 2 && i < picture->ChildCount(); ++i) {
      if (auto* t = picture->Child(i)->GetComponent<engine::Text>()) t->text.clear();
    }
  }
  // Leaving the slot parent lowers the count NhanQua tests, and lets a second gift of the same
  // name find the next slot.
  if (CrGame* game = CrGame::ins.Get(); game && game->trencung) {
    slot->SetParent(game->trencung.Get(), true);
  }
  // The full qualification is needed: inside this namespace plain QuaBay is the function, not the
  // component.
  if (auto* flight = slot->GetComponent<::game::QuaBay>()) flight->SetEnabled(true);
}

// One push can carry several parts. The first three and "lencap" run and go on, while each of the
// others ends the handling. A push with "tb" and "qualevel" shows both, but a "lencap" beside
// "qualevel" is not reached. QuaLevel and NhanQua get the whole data because they also read keys
// next to their own.
void OnThongBao(const PushEvent& e) {
  const EventJson& d = e.data;
  if (d.Has("tb")) shell::NeedGame().OnThongBao(Bool(d["a"]), d["tb"].Inner(), Bool(d["btok"]));
  if (d.Has("tbnhanh")) TbNhanh(d["tbnhanh"]);
  if (d.Has("thongbaochay")) ThongBaoChay(d["thongbaochay"]);
  if (d.Has("qualevel")) return QuaLevel(d);
  if (d.Has("lencap")) Level(d["lencap"], true);
  if (d.Has("updateExp")) return Level(d["updateExp"], false);
  if (d.Has("nhanqua")) return NhanQua(d);
  if (d.Has("addqua")) return GiftBox().ThemQua(Byte(d["addqua"]));
  if (d.Has("doiten")) return DoiTen(d["doiten"]);
}

}  // namespace game::social
