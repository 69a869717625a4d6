/*
 * Drives the divine-dragon menus from tap to server and back. XemThanLong opens the ring for the
 * tapped dragon, XemNangCapThanLong requests the figures that ShowUpgradeView writes into the
 * dialog, and NangCapThanLong sends the payment, whose success runs UpgradeDone. The dragon's name
 * is the thread through all of it: it is read from the selected object, captured by the callbacks
 * and finally written onto the pay button, from which the payment reads it again.
 */
#include "game/island/ThanLong.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/CongTrinhViews.h"
#include "game/island/ThamBan.h"
#include "game/island/VongTronCongTrinh.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Ui.h"

namespace game::island {

using engine::SceneObject;

namespace {

constexpr float kEffectTime = 1.5f;

// The operations get no sender argument, so the event system's current selection stands in for it;
// null when there is no event system or nothing is selected.
SceneObject* Pressed() {
  engine::EventSystem* es = engine::EventSystem::current();
  return es != nullptr ? es->currentSelectedGameObject() : nullptr;
}

engine::Button* ButtonAt(SceneObject* root, std::initializer_list<int> path) {
  SceneObject* o = ChildAt(root, path);
  return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
}

void SetText(SceneObject* o, std::string s) {
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = std::move(s);
}

void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* text = t.Get()) text->text = std::move(s);
}

void Shown(SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

// The fields of a divine-dragon request: {"name": name}.
RequestJson TenThanLong(std::string_view name) {
  RequestJson data;
  data["name"] = name;
  return data;
}

// Reached on both outcomes of a payment: through UpgradeDone on success, directly on a refusal.
void HideWait() {
  if (CrGame* game = CrGame::ins.Get()) Shown(game->panelLoadDao.Get(), false);
}

// name is taken by value because the routine outlives the reply callback that starts it; a
// reference could dangle after the wait.
engine::Routine UpgradeDone(std::string name) {
  CrGame* game = CrGame::ins.Get();
  SceneObject* dao = game != nullptr ? CrGame::FindObject(game->AllDao.Get(), "BGDao2") : nullptr;
  // The scene object carries the prefix "Be" before the dragon's name: "HoaThanLong" is found as
  // "BeHoaThanLong".
  SceneObject* be = CrGame::FindObject(dao, "Be" + name);
  // The dialog and the wait panel go before the effect is looked up, so a missing island, dragon
  // or template costs only the effect.
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuNangCapItem");
  HideWait();
  auto effect = be != nullptr && Inventory::ins ? Inventory::ins->GetObj("HieuUng1") : nullptr;
  if (!effect) co_return;
  // be cannot be null here: the effect is looked up only when be exists, and an empty effect has
  // already returned.
  const engine::Vec3 at = be->position();
  engine::Ref<SceneObject> shown = engine::Instantiate(*effect, {at.x, at.y + 1, 0});
  if (SceneObject* e = shown.Get()) {
    e->SetLocalScale({1, 1.1f, e->localScale().z});
    e->SetActive(true);
  }
  co_await engine::Wait(kEffectTime);
  engine::Destroy(shown);
}

// Fills the upgrade dialog from the server's view of the dragon.
void ShowUpgradeView(const std::string& name, const RequestJson& a) {
  // Runs when the server's reply arrives, so the game, the dialog and its parts are looked up
  // afresh and checked together before any text is written.
  CrGame* game = CrGame::ins.Get();
  SceneObject* dialog =
      AllMenu::ins ? AllMenu::ins->GetCreateMenu("MenuNangCapItem", nullptr, true, 1) : nullptr;
  Ui* ui = dialog != nullptr ? dialog->GetComponent<Ui>() : nullptr;
  SceneObject* panel = dialog != nullptr ? dialog->FindChild("NangCapThanLong") : nullptr;
  namespace p = panel_thanlong;
  SceneObject* button = ChildAt(panel, p::kButton);
  SceneObject* item = ChildAt(panel, p::kItem);
  if (game == nullptr || ui == nullptr || button == nullptr || item == nullptr ||
      ui->txtlevel.size() < 2 || ui->txtChiSo.size() < 2) {
    engine::log::Warning("XemNangCapThanLong: the upgrade dialog lacks its divine-dragon panel");
    return;
  }
  game->UI = ui;
  // Both pictures of the dialog show the divine dragon (level 0 art).
  for (const auto& picture : ui->SpriteItem) {
    if (picture) game->StartRoutine(LoadSpriteWeb(picture, name, 0));
  }
  SetText(ui->txtlevel[0], a["levelhientai"].AsString());
  SetText(ui->txtlevel[1], a["leveltieptheo"].AsString());
  SetText(ui->txtChiSo[0], a["chiso1"].AsString());
  SetText(ui->txtChiSo[1], a["chiso2"].AsString());
  Shown(ui->tilethanhcong.Get(), false);
  Shown(ui->nangcapDao.Get(), false);
  // The dialog is shared with other upgrades, whose buttons may still be showing from an earlier
  // use.
  for (const auto* list : {&ui->btnNangCap, &ui->btnNangCapNhaApTrung, &ui->btnNangCapThucAn}) {
    for (const auto& b : *list) {
      if (b) b->sceneObject()->SetActive(false);
    }
  }
  // The building's price panel goes; the divine dragon's shows.
  if (!ui->btnNangCap.empty() && ui->btnNangCap[0])
    Shown(ui->btnNangCap[0]->sceneObject()->parent(), false);
  Shown(panel, true);

  // The name is the payload of the later payment: NangCapThanLong sends the name of the pressed
  // button, so without this line it would ask for the wrong dragon.
  button->SetName(name);
  SetText(ChildAt(button, 1), a["giakimcuong"].AsString());
  SetText(ChildAt(panel, {p::kRate, 0}), a["tilethanhcong"].AsString() + "%");
  const std::string required = a["soitemyeucau"].AsString();
  SetText(ChildAt(panel, p::kRequired), required);
  const std::string kind = a["itemyeucau"].AsString();
  if (auto* img = item->GetComponent<engine::Image>()) img->sprite = Inventory::LoadSprite(kind);
  item->SetName(kind);

  int owned = 0;
  bool inBag = false;
  if (Inventory* bag = Inventory::ins.Get()) {
    // Bag entries are keyed with the prefix "item" before the kind the server names. With no
    // entry, owned stays 0 and inBag false.
    auto it = bag->ListItemThuong.find("item" + kind);
    inBag = it != bag->ListItemThuong.end();
    if (inBag) owned = it->second.soluong;
  }
  SetText(ChildAt(panel, p::kOwned), "(Đang có: " + std::to_string(owned) + ")");
  const auto need = engine::text::ParseInt(required);
  if (inBag && !need)
    engine::log::Warning("XemNangCapThanLong: required count \"" + required + "\" is not a number");
  // Payment needs a bag entry, a readable count and enough items. With "5" required, 4 owned
  // disables the button and 5 enables it; with "0" required, a missing entry still disables it.
  if (auto* b = button->GetComponent<engine::Button>())
    b->interactable = inBag && need && owned >= *need;
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("VongTronThanLong");
}

}  // namespace

// Without a selected target the menu is not even opened. The ring is moved onto the dragon and its
// buttons are rewired before the menu is activated.
void XemThanLong() {
  SceneObject* target = Pressed();
  SceneObject* menu =
      AllMenu::ins && target != nullptr ? AllMenu::ins->OpenMenu("VongTronThanLong") : nullptr;
  SceneObject* ringObj = ChildAt(menu, 0);
  auto* ring = menu != nullptr ? menu->GetComponent<VongTronCongTrinh>() : nullptr;
  engine::Button* milk = ButtonAt(ringObj, {0});
  engine::Button* upgrade = ButtonAt(ringObj, {1});
  if (ring == nullptr || milk == nullptr || upgrade == nullptr) {
    engine::log::Warning("XemThanLong: no tapped dragon or no ring \"VongTronThanLong\"");
    return;
  }
  ringObj->SetPosition(target->position());
  const std::string name = target->name();
  // The listeners outlive this call, so they hold a Ref to the ring and test it on each click,
  // along with their own copy of the name.
  engine::Ref<VongTronCongTrinh> self = ring;
  // Undoes the disabling that an earlier opening on a dragon that was not hungry may have left.
  milk->interactable = true;
  SceneObject* hungry = ChildAt(target, 0);
  // An active child 0 of the tap target is the sign of hunger; a missing one counts as not hungry.
  if (hungry != nullptr && hungry->activeSelf()) {
    milk->onClick.RemoveAllListeners();
    milk->onClick.AddListener([self, name] {
      if (VongTronCongTrinh* r = self.Get()) r->BuSua(name);
    });
  } else {
    milk->interactable = false;
  }
  // Listeners accumulate, so without the removal a click would also act for dragons tapped
  // earlier.
  upgrade->onClick.RemoveAllListeners();
  upgrade->onClick.AddListener([self, name] {
    if (VongTronCongTrinh* r = self.Get()) r->XemNangCapThanLong(name);
  });
  menu->SetActive(true);
}

void XemNangCapThanLong(std::string_view nameThanLong) {
  // The callback keeps its own string, since the viewed text may be gone by the time the reply
  // comes.
  net::Send("ThanLong", "Main", "XemNangCapThanLong", TenThanLong(nameThanLong),
       [name = std::string(nameThanLong)](const RequestJson& a) { ShowUpgradeView(name, a); });
}

void NangCapThanLong() {
  SceneObject* pressed = Pressed();
  if (pressed == nullptr) return;
  net::Send("ThanLong", "Main", "NangCapThanLong", TenThanLong(pressed->name()),
      [name = pressed->name()](const RequestJson& a) {
        CrGame* game = CrGame::ins.Get();
        if (game == nullptr) return;
        const std::string status = a["status"].AsString();
        // Any status other than "ok" is itself the message shown to the player.
        if (status == "ok") {
          game->StartRoutine(UpgradeDone(name));
          return;
        }
        game->OnThongBaoNhanh(status, 2, true);
        HideWait();
      }, net::Gate::Force);
}

void XemthongtinThanLong(bool ok) {
  SceneObject* pressed = Pressed();
  if (!ok || pressed == nullptr) return;
  net::Send("ThanLong", "Main", "XemChiSoThanLong", TenThanLong(pressed->name()),
      [](const RequestJson& a) {
        if (CrGame* game = CrGame::ins.Get())
          game->OnThongBaoNhanh(a["thongtin"].AsString(), 3, true);
      }, net::Gate::Force);
}

void RegisterThanLong() {
  auto& ops = CrGame::Ops();
  ops.Set("XemThanLong", [] { XemThanLong(); });
  ops.Set("XemNangCapThanLong", [](std::string_view name) { XemNangCapThanLong(name); });
  ops.Set("NangCapThanLong", [] { NangCapThanLong(); });
  // The operation passes an int, so 0 means release and any other value means press.
  ops.Set("XemthongtinThanLong", [](int ok) { XemthongtinThanLong(ok != 0); });
}

}  // namespace game::island
