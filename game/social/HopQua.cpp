/*
 * Shows the player's own gifts and up to seven friend gifts, and sends the requests to view, claim
 * or delete them. Each friend slot has a state in boolqua: "coqua" waiting, "danhan" claimed, ""
 * free; SoquaFriend and SoquaDanhan count the waiting and claimed ones. Viewing a friend gift must
 * come first, because it stores the slot in Friend::quaxem and the server's index in indexqua,
 * which deleting and the claimed notice then use. Own gifts go through AddSlotQua, which builds
 * prize slots, and CloseMenu, which removes them.
 */
#include "game/social/HopQua.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/social/Friend.h"

namespace game {

namespace {
constexpr int kFriendSlots = 7;
}  // namespace

// Two names differ only in case: Coqua is the object switched on and off, coqua the number of
// gifts.
void HopQua::Reflect(engine::Reflector<HopQua>& r) {
  r.Field("Coqua", &HopQua::Coqua)
      .Field("menuNhanQua", &HopQua::menuNhanQua)
      .Field("coqua", &HopQua::coqua)
      .Field("SlotQua", &HopQua::SlotQua)
      .Field("Slot", &HopQua::Slot)
      .Field("Thongbaoconnua", &HopQua::Thongbaoconnua)
      .Field("SoquaFriend", &HopQua::SoquaFriend)
      .Field("SoquaDanhan", &HopQua::SoquaDanhan)
      .Field("coquafriend", &HopQua::coquafriend)
      .Field("menuQua", &HopQua::menuQua)
      .Field("txtSoQua", &HopQua::txtSoQua)
      .Field("btnNhanQua", &HopQua::btnNhanQua)
      .Field("txtQua", &HopQua::txtQua)
      .Field("imgQua", &HopQua::imgQua)
      .Field("imgquaDuocNhan", &HopQua::imgquaDuocNhan)
      .Field("ImgquaKhongDuocNhan", &HopQua::ImgquaKhongDuocNhan)
      .Field("thedanhan", &HopQua::thedanhan)
      .Field("txtNguoiTang", &HopQua::txtNguoiTang)
      .Field("txtTenQua", &HopQua::txtTenQua)
      .Field("TxtSoLuongQua", &HopQua::TxtSoLuongQua)
      .Field("imgQuaFriend", &HopQua::imgQuaFriend)
      .Method("CloseMenu", &HopQua::CloseMenu)
      .Method("XemQua", &HopQua::XemQua)
      .Method("NhanQua", &HopQua::NhanQua)
      .Method("XemQuaFriend", &HopQua::XemQuaFriend)
      .Method("XoaQua", &HopQua::XoaQua);
}

// Sets the count, it does not add to it: 3 shows the box with "3", while 0 or less hides it and
// closes an open menu.
void HopQua::ThemQua(int soqua) {
  coqua = soqua;
  if (soqua <= 0) {
    if (Coqua) Coqua->SetActive(false);
    CloseMenu();
    return;
  }
  if (txtSoQua) txtSoQua->text = std::to_string(soqua);
  if (Coqua) Coqua->SetActive(true);
}

void HopQua::Awake() {
  ins = this;
  if (engine::SceneObject* camera = engine::SceneObject::FindActive("Main Camera")) {
    net = camera->GetComponent<NetworkManager>();
    crgame = camera->GetComponent<CrGame>();
    friend_ = camera->GetComponent<Friend>();
  }
}

// Null outside the seven slots, and also when the image list is shorter than that, so callers need
// only one check.
engine::Image* HopQua::SlotImage(int k) const {
  if (k < 0 || k >= kFriendSlots || static_cast<std::size_t>(k) >= imgQua.size()) return nullptr;
  return imgQua[static_cast<std::size_t>(k)].Get();
}

// Used for both ends of a gift: a claimed one gets the stamp on child 0, a deleted one (stamp
// false) only turns grey and stops taking taps.
void HopQua::SlotGone(int k, bool stamp) {
  engine::Image* slot = SlotImage(k);
  if (slot == nullptr) return;
  slot->sprite = ImgquaKhongDuocNhan;
  if (auto* button = slot->GetComponent<engine::Button>()) button->interactable = false;
  engine::SceneObject* o = slot->sceneObject();
  if (stamp && o->ChildCount() > 0) {
    engine::SceneObject* mark = o->Child(0);
    mark->SetActive(true);
    if (auto* markImage = mark->GetComponent<engine::Image>()) markImage->sprite = thedanhan;
  }
}

void HopQua::SlotClaimable(int k) {
  engine::Image* slot = SlotImage(k);
  if (slot == nullptr) return;
  slot->sprite = imgquaDuocNhan;
  if (auto* button = slot->GetComponent<engine::Button>()) button->interactable = true;
}

void HopQua::DrawFriendBadge() {
  engine::SceneObject* badge = coquafriend.Get();
  if (badge == nullptr) return;
  badge->SetActive(SoquaFriend != 0);
  if (SoquaFriend != 0 && badge->ChildCount() > 0) {
    if (auto* number = badge->Child(0)->GetComponent<engine::Text>()) number->text = std::to_string(SoquaFriend);
  }
}

// Fills the slots from the two counts, claimed ones first. With 2 claimed and 3 waiting, slots 0
// and 1 are stamped, 2 to 4 can be tapped, and 5 and 6 keep their look and state. Gifts beyond the
// seventh slot count in the badge but are not drawn.
void HopQua::LoadQuaFriend() {
  DrawFriendBadge();
  const int received = SoquaDanhan;
  const int waiting = SoquaFriend;
  for (int k = 0; k < kFriendSlots && k < received + waiting; ++k) {
    const bool claimed = k < received;
    if (claimed) {
      SlotGone(k, true);
    } else {
      SlotClaimable(k);
    }
    if (static_cast<std::size_t>(k) < boolqua.size()) {
      boolqua[static_cast<std::size_t>(k)] = claimed ? "danhan" : "coqua";
    }
  }
}

void HopQua::XemQua() {
  if (coqua <= 0) return;
  net::Emit("HopQua", "xemqua");
}

void HopQua::NhanQua() {
  // Disabled before the request goes out, so a second tap cannot claim twice; nothing in this
  // class enables it again.
  if (btnNhanQua) btnNhanQua->interactable = false;
  net::Emit("HopQua", "nhanqua");
  if (Thongbaoconnua) Thongbaoconnua->SetActive(false);
}

void HopQua::XemQuaFriend(int i) {
  if (i < 0 || i >= kFriendSlots) {
    debug::LogWarning("HopQua: no friend-gift slot " + std::to_string(i));
    return;
  }
  AudioManager::SoundClick();
  // Turns the tapped slot into the gift's position among the waiting ones, which is what the
  // server is sent. For the states "danhan", "coqua", "", "coqua" and slot 3, the count goes from
  // -1 to 0 at slot 1 and to 1 at slot 3, so "1" is sent.
  indexqua = -1;
  Friend* f = friend_ ? friend_.Get() : Friend::ins.Get();
  if (f != nullptr) f->quaxem = i;
  for (int j = 0; j <= i && static_cast<std::size_t>(j) < boolqua.size(); ++j) {
    if (boolqua[static_cast<std::size_t>(j)] == "coqua") ++indexqua;
  }
  if (f != nullptr) f->quanhan = indexqua;
  net::Emit("HopQua", "xemquafriend", std::to_string(indexqua));
}

// Deletes the gift last viewed: indexqua comes from XemQuaFriend, so that must have run first.
void HopQua::XoaQua() {
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "XoaQuaFriend";
  j["data"]["indexqua"] = std::to_string(indexqua);
  // The box may be destroyed before the answer arrives, hence the Ref.
  net::Send("HopQua", j, [self = engine::Ref<HopQua>(this)](const RequestJson& ans) {
    if (HopQua* box = self.Get()) box->XoaQuaAnswer(ans);
  });
}

void HopQua::XoaQuaAnswer(const RequestJson& ans) {
  CrGame* g = crgame ? crgame.Get() : CrGame::ins.Get();
  if (ans["status"].AsString() == "0") {
    Friend* f = friend_ ? friend_.Get() : Friend::ins.Get();
    const int k = f != nullptr ? f->quaxem : -1;
    if (k >= 0 && k < kFriendSlots) {
      // The empty string frees the slot, so QuaFriendMoi can give it to the next gift.
      boolqua[static_cast<std::size_t>(k)] = "";
      SlotGone(k, false);
    }
    if (SoquaFriend > 0) --SoquaFriend;
    DrawFriendBadge();
    if (g != nullptr) g->OnThongBao(false, "", false);
  } else if (g != nullptr) {
    g->OnThongBao(true, "Lỗi", true);
  }
  // The gift window closes on failure too; the slot and the counts then stay as they were.
  if (menuQua) menuQua->SetActive(false);
}

void HopQua::ShowQuaFriend(const engine::SpritePtr& picture, const std::string& amount, const std::string& giver,
                           const std::string& name) {
  if (engine::Image* img = imgQuaFriend.Get()) {
    img->sprite = picture;
    // Must follow the sprite change, since the size is taken from the current picture.
    img->SetNativeSize();
  }
  if (TxtSoLuongQua) TxtSoLuongQua->text = amount;
  if (txtNguoiTang) txtNguoiTang->text = "Người tặng: " + giver;
  if (txtTenQua) txtTenQua->text = name;
  if (menuQua) menuQua->SetActive(true);
}

// Unlike a deleted gift, a claimed one keeps its slot: "danhan" is not free, so a new gift does
// not take its place.
void HopQua::QuaFriendDaNhan() {
  ++SoquaDanhan;
  Friend* f = friend_ ? friend_.Get() : Friend::ins.Get();
  const int k = f != nullptr ? f->quaxem : -1;
  if (k >= 0 && k < kFriendSlots) {
    SlotGone(k, true);
    boolqua[static_cast<std::size_t>(k)] = "danhan";
  }
  if (SoquaFriend > 0) --SoquaFriend;
  DrawFriendBadge();
  if (menuQua) menuQua->SetActive(false);
}

void HopQua::QuaFriendMoi() {
  // The count stops at 255. It also grows when no slot is free, so the badge can show more gifts
  // than can be tapped.
  if (SoquaFriend < 255) ++SoquaFriend;
  DrawFriendBadge();
  for (int k = 0; k < kFriendSlots; ++k) {
    // Matches only a slot that holds an empty string; one with no value at all is passed over.
    if (boolqua[static_cast<std::size_t>(k)] != std::optional<std::string>("")) continue;
    boolqua[static_cast<std::size_t>(k)] = "coqua";
    SlotClaimable(k);
    break;
  }
}

engine::SceneObject* HopQua::AddSlotQua(const std::string& name, const std::string& soluong,
                                        const std::string& nametv, bool itemrong, int tienhoa) {
  engine::SceneObject* container = Slot.Get();
  if (SlotQua.Get() == nullptr || container == nullptr) {
    debug::LogWarning("HopQua: no prize slot template or container; prize " + name + " not shown");
    return nullptr;
  }
  engine::SceneObject* slot = engine::Instantiate(SlotQua.Get(), sceneObject()->position());
  slot->SetParent(container, false);

  // The flight waits for the claim; it only needs its target now.
  auto* flight = slot->GetComponent<QuaBay>();
  if (flight == nullptr) flight = slot->AddComponent<QuaBay>();
  flight->SetEnabled(false);
  // Gold flies to the gold display when that is active; other prizes, or gold without it, fly to
  // the first child of "Giaodien".
  engine::SceneObject* gold = name == "Vang" ? engine::SceneObject::FindActive("TienVang") : nullptr;
  if (gold != nullptr) {
    flight->vitribay = gold;
  } else if (engine::SceneObject* bar = engine::SceneObject::FindActive("Giaodien");
             bar != nullptr && bar->ChildCount() > 0) {
    flight->vitribay = bar->Child(0);
  }

  if (slot->ChildCount() > 0) {
    engine::SceneObject* picture = slot->Child(0);
    if (auto* image = picture->GetComponent<engine::Image>()) {
      // Dragon pictures are stored per stage: name "Rong" with tienhoa 2 loads "Rong2". Other
      // items load by name alone.
      image->sprite = itemrong ? Inventory::LoadSpriteRong(name + std::to_string(tienhoa))
                               : Inventory::LoadSprite(name);
      image->SetNativeSize();
    }
    if (picture->ChildCount() > 0) {
      if (auto* t = picture->Child(0)->GetComponent<engine::Text>()) t->text = nametv;
    }
    if (picture->ChildCount() > 1) {
      if (auto* t = picture->Child(1)->GetComponent<engine::Text>()) t->text = soluong;
    }
  }
  slot->SetName("Qua" + name);
  slot->SetActive(true);
  return slot;
}

void HopQua::CloseMenu() {
  if (engine::SceneObject* slots = Slot.Get()) {
    // Destruction waits for the end of the frame, so the indices hold.
    for (int i = 1; i < slots->ChildCount(); ++i) engine::Destroy(slots->Child(i));
  }
  if (menuNhanQua) menuNhanQua->SetActive(false);
  if (Thongbaoconnua) Thongbaoconnua->SetActive(false);
}

}  // namespace game
