/*
 * Applies one "Friend" push to the running scene: OnFriend tests the payload's keys in a fixed
 * order and passes each value to a helper that changes the battle stage, a cached menu, the bag or
 * the gift box. The helpers keep no state of their own and reach these through singletons and the
 * menu cache, so the effect depends on which screens exist when the push arrives. Skip notes a
 * missing target and lets the handler go on or return, while Refuse ends the handling. The duel
 * outlasts the call, through a routine that lands the champions later.
 */
#include "game/social/FriendPush.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"
#include "game/modes/DauTruongOnline.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/shell/ThongBaoChon.h"
#include "game/island/ThuyenThucAn.h"
#include "game/social/Friend.h"
#include "game/social/HopQua.h"
#include "game/social/ListFriend.h"
#include "game/social/PushSteps.h"

namespace game::social {

using engine::SceneObject;
using namespace steps;

namespace {

// Refuse does not come back, so the reference is bound to an existing box. Callers fetch it first
// and so change nothing when it is missing.
HopQua& GiftBox() {
  if (!HopQua::ins) Refuse("no gift box");
  return *HopQua::ins;
}

// The friend list of the cached menu "menuFriend", or null.
ListFriend* CachedList() {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("menuFriend") : nullptr;
  return menu != nullptr ? menu->GetComponent<ListFriend>() : nullptr;
}

// ---- the friend duel ------------------------------------------------------

constexpr float kDuelSpawnSeconds = 4;

// Both champions land 4 s after the set-up, the player's first; the
// player's card can no longer be pressed. A duel left in the meantime
// (its card gone with the cleared HUD, or the stage in another mode) gets
// nothing: the champions never land on a cleared stage.
engine::Routine DuelSpawn(EventJson mine, EventJson theirs, engine::Ref<SceneObject> card) {
  // The parameters are taken by value because Duel has long returned when the wait ends; the
  // coroutine frame keeps its own copies. The stage is looked up only after the wait for the same
  // reason.
  co_await engine::Wait(kDuelSpawnSeconds);
  VienChinh* stage = VienChinh::vienchinh.Get();
  // A destroyed card may still be held for a moment, hence the isDestroying test beside the null
  // test. A card that Duel did not find counts as a left duel too.
  if (!card || card->isDestroying() || stage == nullptr || stage->chedodau != CheDoDau::solo) {
    debug::Log("Friend: the duel was left before its champions landed");
    co_return;
  }
  PVEManager::TrieuHoiDra(mine, "TeamXanh");
  PVEManager::TrieuHoiDra(theirs, "TeamDo");
  GiaoDienPVPBase* hud = stage->GiaoDienDangMo();
  SceneObject* bar = hud != nullptr ? hud->ContentItemRong.Get() : nullptr;
  if (bar != nullptr && bar->ChildCount() > 0) {
    if (auto* button = bar->Child(0)->GetComponent<engine::Button>()) button->interactable = false;
  }
}

// The stage, screen, network manager and the player's two numbers are checked before the first
// change, so a push that fails on one of them leaves the scene as it was.
void Duel(const EventJson& d) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage == nullptr) Refuse("no battle stage");
  GiaoDienPVPBase* hud = stage->GiaoDienDangMo();
  if (hud == nullptr) Refuse("no battle screen");
  NetworkManager* net = NetworkManager::ins.Get();
  if (net == nullptr) Refuse("no network manager");
  const EventJson duel = d["solochientuong"];
  const EventJson mine = duel["rongminh"];
  const EventJson theirs = duel["rongfriend"];
  const int sao = TextInt(mine["sao"]);
  const int tienhoa = TextInt(mine["tienhoa"]);

  if (hud->btnSetting) hud->btnSetting->sceneObject()->SetActive(true);
  if (CrGame::ins && CrGame::ins->panelLoadDao) CrGame::ins->panelLoadDao->SetActive(false);
  // DuelSpawn compares against this mode four seconds later; another value by then means that the
  // duel was left.
  stage->chedodau = CheDoDau::solo;
  hud->AddItemRongDanh(NetworkManager::CatDauNgoacKep(mine["nameobject"].ToString()),
                       NetworkManager::CatDauNgoacKep(mine["id"].ToString()), sao, tienhoa, 0);
  SceneObject* bar = hud->ContentItemRong.Get();
  // The card just added is the bar's last child, so it is taken before anything else can be
  // appended. The Ref lets DuelSpawn notice when the card is gone.
  engine::Ref<SceneObject> card = bar != nullptr && bar->ChildCount() > 0 ? bar->Child(bar->ChildCount() - 1) : nullptr;
  hud->LoadSkill(d["skill"]);
  stage->StartRoutine(stage->delayGame("nhacpvp"));
  // Each row gives the payload key, the side and the icon name. Keys ending in "friend" go to
  // "Do", the rest to "Xanh", matching the teams on which DuelSpawn lands the two champions.
  stage->HienIconThuong(d,
                        {{"icontoclenh", "Xanh", "iconTocLenhXanh"},
                         {"iconhoathanlong", "Xanh", "iconHoaThanLongXanh"},
                         {"iconcovip", "Xanh", "iconCoVipXanh"},
                         {"iconNuiThanBi", "Xanh", "iconNuiThanBiXanh"},
                         {"icontoclenhfriend", "Do", "iconTocLenhDo"},
                         {"iconhoathanlongfriend", "Do", "iconHoaThanLongDo"},
                         {"iconcovipfriend", "Do", "iconCoVipDo"},
                         {"iconNuiThanBifriend", "Do", "iconNuiThanBiDo"}},
                        999);
  net->StartRoutine(DuelSpawn(mine, theirs, card));
}

// ---- the online-arena room ------------------------------------------------

// The room screen of the cached room menu, or null.
DauTruongOnline* CachedRoom() {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("MenuDauTruongOnIine") : nullptr;
  return menu != nullptr ? menu->GetComponent<DauTruongOnline>() : nullptr;
}

// Null stands for an index outside the list as well as for an empty reference, so callers need one
// test. The sign is tested before the cast, which would turn -1 into a huge index.
SceneObject* Place(const std::vector<engine::Ref<SceneObject>>& places, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < places.size() ? places[static_cast<std::size_t>(i)].Get() : nullptr;
}

// An invitation reaches the player only on the own island view, where the
// food boat shows.
void MoiDanh(const EventJson& v) {
  NetworkManager* net = NetworkManager::ins.Get();
  auto* boat = net != nullptr ? dynamic_cast<ThuyenThucAn*>(net->thuyen.Get()) : nullptr;
  // activeInHierarchy is also false when a parent of the boat is hidden, so switching off the
  // whole island view is enough to hold invitations back.
  if (boat == nullptr || !boat->ThuyenObject || !boat->ThuyenObject->activeInHierarchy()) {
    return Skip("moidanhdautruong", "the player is away from the own island");
  }
  const std::string question = v["thongbao"].Text();
  // The player answers after this push has been handled, so the callback owns a copy of the room
  // id instead of referring to v. The room is entered from that callback, not from here.
  if (!shell::Confirm("moidanhdautruong", question,
                      [id = v["id"].Text()] { NetworkManager::VaoRoomDauTruong(id); })) {
    Refuse("no confirm dialog \"MenuXacNhan\"");
  }
}

void RoomPlaces(const EventJson& v) {
  DauTruongOnline* room = CachedRoom();
  if (room == nullptr) return Skip("RoomDauTruong", "the room screen is not open");
  // Entry and place share the index: v[0] fills btnMoi[0] and imgAvatar[0]. The invite button is
  // hidden before the avatar is looked up, and a missing avatar skips only its own place.
  for (int i = 0; i < 2; ++i) {
    const EventJson entry = v[i];
    if (SceneObject* invite = Place(room->btnMoi, i)) invite->SetActive(false);
    SceneObject* avatar = Place(room->imgAvatar, i);
    if (avatar == nullptr) {
      Skip("RoomDauTruong", "the room screen has no place " + std::to_string(i));
      continue;
    }
    avatar->SetActive(true);
    // The avatar's children are used by position: child 0 is the frame, child 1 the name. The
    // pictures arrive later, while the name is set at once.
    if (Friend* f = Friend::ins.Get()) {
      f->LoadAvtFriend(entry["idfb"].Text(), avatar->GetComponent<engine::Image>(),
                       engine::ChildComponent<engine::Image>(avatar, 0));
    }
    if (auto* name = engine::ChildComponent<engine::Text>(avatar, 1)) name->text = entry["tenhienthi"].Text();
  }
}

void RoomLeft(const EventJson& v) {
  DauTruongOnline* room = CachedRoom();
  if (room == nullptr) return Skip("ThoatRoom", "the room screen is not open");
  // Undoes RoomPlaces for one place: "1" shows invite button 1 and hides avatar 1, while "2" or
  // text that is no number changes nothing.
  const std::optional<int> k = engine::text::ParseInt(v.Text());
  if (!k || (*k != 0 && *k != 1)) {
    debug::LogWarning("Friend: \"ThoatRoom\" names no place of the room; ignored");
    return;
  }
  if (SceneObject* invite = Place(room->btnMoi, *k)) invite->SetActive(true);
  if (SceneObject* avatar = Place(room->imgAvatar, *k)) avatar->SetActive(false);
}

void Add(const EventJson& v) {
  if (!v.Has("name")) return shell::NeedGame().OnThongBao(true, "Không tìm thấy bạn bè", true);
  shell::NeedGame().OnThongBao(true, "Kết bạn thành công.", true);
  if (ListFriend* list = CachedList()) list->AddRow(v["name"].Text(), v["idfb"].Text(), v["objectId"].Text());
}

void Delete(const EventJson& v) {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("menuFriend") : nullptr;
  ListFriend* list = menu != nullptr ? menu->GetComponent<ListFriend>() : nullptr;
  // RemoveRow does the deletion inside this condition. A missing menu, a missing list and an
  // unknown name all end in the same Skip.
  if (list == nullptr || !list->RemoveRow(v.Text())) Skip("Delete", "no friend row of that name");
}

// The bag's dragon entry of that id, or null.
SceneObject* BagDragon(const std::string& id) {
  SceneObject* slots = shell::NeedBag().TuiRong.Get();
  for (int i = 0; slots != nullptr && i < slots->ChildCount(); ++i) {
    if (SceneObject* dragon = CrGame::FindObject(slots->Child(i), id)) return dragon;
  }
  return nullptr;
}

void TangQua(const EventJson& v) {
  // "item*Trung" splits into "item" and "Trung"; with "soluong" 3 the bag gets AddItem("Trung",
  // -3). Any other prefix is treated as a dragon, found by "idrong" alone.
  const std::vector<std::string> parts = engine::text::Split(v["nameitem"].Text(), '*');
  if (parts[0] == "item") {
    if (parts.size() < 2) Refuse("a given item without its name");
    shell::NeedBag().AddItem(parts[1], -TextInt(v["soluong"]));
  } else if (SceneObject* dragon = BagDragon(v["idrong"].Text())) {
    engine::Destroy(dragon);
  } else {
    Skip("Tangqua", "the given dragon is not in the bag");
  }
  // Reached even when the dragon was not found, so the dialog does not stay open over a gift the
  // server has already accepted.
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuTangQua");
}

void XemQua(const EventJson& v) {
  HopQua& box = GiftBox();
  if (v.Has("nameitemthuong")) {
    box.ShowQuaFriend(Inventory::LoadSprite(v["nameitemthuong"].Text()), "x" + v["soluong"].Text(),
                      v["nguoitang"].Text(), v["tenqua"].Text());
  } else {
    // The picture name joins the kind and "tienhoa": "Rong" with 2 asks for "Rong2". The label
    // shows the stars where an item shows its count, such as "x3".
    const EventJson dragon = v["rong"];
    box.ShowQuaFriend(Inventory::LoadSpriteRong(dragon["nameobject"].Text() + dragon["tienhoa"].Text()),
                      dragon["sao"].Text() + " sao", v["nguoitang"].Text(), v["tenqua"].Text());
  }
}

// A received dragon enters the bag at level 0 with no experience and the
// record's food value.
void NhanRong(const EventJson& g) {
  // "hoangkim" counts by being present; its value is not read.
  shell::NeedBag().AddItemRong(g["id"].Text(), g["nameitem"].Text(), static_cast<std::uint8_t>(Byte(g["sao"])), 0, 0,
                    TextInt(g["maxexp"]), static_cast<std::uint8_t>(Byte(g["tienhoa"])), TextFloat(g["timedoi"]),
                    g["namerong"].Text(), g["nameobject"].Text(), g.Has("hoangkim"), g["ngoc"], false);
}

void NhanQua(const EventJson& v) {
  // The box is fetched before the bag gains anything, and the slot is marked received last, so a
  // value that does not read leaves the slot unmarked. One gift may hold both an item and a
  // dragon, hence two separate tests.
  HopQua& box = GiftBox();
  shell::NeedGame().OnThongBao(false, "", false);
  if (v.Has("nameitemthuong")) shell::NeedBag().AddItem(v["nameitemthuong"].Text(), TextInt(v["soluong"]));
  if (v.Has("rong")) NhanRong(v["rong"]);
  box.QuaFriendDaNhan();
}

}  // namespace

// The returns make keys exclusive: a push with both "Tangqua" and "friendtangqua" applies only the
// first. The duel does not return, so a list or gift key beside it is still handled.
void OnFriend(const PushEvent& e) {
  const EventJson& d = e.data;
  if (d.Has("solochientuong")) Duel(d);
  if (d.Has("Add")) return Add(d["Add"]);
  if (d.Has("Delete")) return Delete(d["Delete"]);
  if (d.Has("Tangqua")) return TangQua(d["Tangqua"]);
  if (d.Has("XemQua")) return XemQua(d["XemQua"]);
  if (d.Has("nhanqua")) return NhanQua(d["nhanqua"]);
  if (d.Has("friendtangqua")) GiftBox().QuaFriendMoi();
  if (d.Has("moidanhdautruong")) MoiDanh(d["moidanhdautruong"]);
  if (d.Has("RoomDauTruong")) return RoomPlaces(d["RoomDauTruong"]);
  if (d.Has("ThoatRoom")) RoomLeft(d["ThoatRoom"]);
}

}  // namespace game::social
