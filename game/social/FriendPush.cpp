#include "game/social/FriendPush.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Strings.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/social/HopQua.h"
#include "game/social/ListFriend.h"
#include "game/social/PushSteps.h"

namespace game::social {

using engine::SceneObject;
using namespace steps;

namespace {

CrGame& Game() {
  if (!CrGame::ins) Refuse("no game screen");
  return *CrGame::ins;
}
Inventory& Bag() {
  if (!Inventory::ins) Refuse("no bag");
  return *Inventory::ins;
}
HopQua& GiftBox() {
  if (!HopQua::ins) Refuse("no gift box");
  return *HopQua::ins;
}

// The friend list of the open menu "menuFriend", or null.
ListFriend* OpenList() {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("menuFriend") : nullptr;
  if (menu == nullptr || !menu->activeInHierarchy()) return nullptr;
  return menu->GetComponent<ListFriend>();
}

void Add(const EventJson& v) {
  if (!v.Has("name")) return Game().OnThongBao(true, "Không tìm thấy bạn bè", true);
  Game().OnThongBao(true, "Kết bạn thành công.", true);
  if (ListFriend* list = OpenList()) list->AddRow(v["name"].Text(), v["idfb"].Text(), v["objectId"].Text());
}

void Delete(const EventJson& v) {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("menuFriend") : nullptr;
  ListFriend* list = menu != nullptr ? menu->GetComponent<ListFriend>() : nullptr;
  if (list == nullptr || !list->RemoveRow(v.Text())) Skip("Delete", "no friend row of that name");
}

// The bag's dragon entry of that id, or null.
SceneObject* BagDragon(const std::string& id) {
  SceneObject* slots = Bag().TuiRong.Get();
  for (int i = 0; slots != nullptr && i < slots->ChildCount(); ++i) {
    if (SceneObject* dragon = CrGame::FindObject(slots->Child(i), id)) return dragon;
  }
  return nullptr;
}

void TangQua(const EventJson& v) {
  const std::vector<std::string> parts = engine::text::Split(v["nameitem"].Text(), '*');
  if (parts[0] == "item") {
    if (parts.size() < 2) Refuse("a given item without its name");
    Bag().AddItem(parts[1], -TextInt(v["soluong"]));
  } else if (SceneObject* dragon = BagDragon(v["idrong"].Text())) {
    engine::Destroy(dragon);
  } else {
    Skip("Tangqua", "the given dragon is not in the bag");
  }
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuTangQua");
}

void XemQua(const EventJson& v) {
  HopQua& box = GiftBox();
  if (v.Has("nameitemthuong")) {
    box.ShowQuaFriend(Inventory::LoadSprite(v["nameitemthuong"].Text()), "x" + v["soluong"].Text(),
                      v["nguoitang"].Text(), v["tenqua"].Text());
  } else {
    const EventJson dragon = v["rong"];
    box.ShowQuaFriend(Inventory::LoadSpriteRong(dragon["nameobject"].Text() + dragon["tienhoa"].Text()),
                      dragon["sao"].Text() + " sao", v["nguoitang"].Text(), v["tenqua"].Text());
  }
}

void NhanQua(const EventJson& v) {
  HopQua& box = GiftBox();
  Game().OnThongBao(false, "", false);
  if (v.Has("nameitemthuong")) {
    Bag().AddItem(v["nameitemthuong"].Text(), TextInt(v["soluong"]));
  } else if (v.Has("rong")) {
    AddBagDragon(v["rong"]);
  }
  box.QuaFriendDaNhan();
}

}  // namespace

void OnFriend(const PushEvent& e) {
  const EventJson& d = e.data;
  if (d.Has("solochientuong")) return Skip("solochientuong", "the friend duel comes with the battle modes");
  if (d.Has("Add")) return Add(d["Add"]);
  if (d.Has("Delete")) return Delete(d["Delete"]);
  if (d.Has("Tangqua")) return TangQua(d["Tangqua"]);
  if (d.Has("XemQua")) return XemQua(d["XemQua"]);
  if (d.Has("nhanqua")) return NhanQua(d["nhanqua"]);
  if (d.Has("friendtangqua")) return GiftBox().QuaFriendMoi();
}

}  // namespace game::social
