/*
 * Plays a chest spin whose result the server has already decided. LoadBoard must run first: it
 * stores the chest kind in nameRuong, which later requests and bag updates use, and names each
 * filled cell after its prize. QuayRuong then sends the request, delay animates the frame and
 * finds the won cell by that name, and HandOut flies the prize, takes one chest from the bag and
 * unlocks the buttons.
 */
#include "game/social/MenuQuayRuong.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/social/MenuRequests.h"
#include "game/social/itemRuong.h"

namespace game {

using engine::ChildAt;
using engine::SceneObject;

namespace {

constexpr float kHop = 0.05f;
constexpr float kBlink = 0.1f;
constexpr int kBlinks = 6;

template <class T>
T* On(const SceneObject* o) {
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}
void SetText(const SceneObject* o, const std::string& s) {
  if (auto* t = On<engine::Text>(o)) t->text = s;
}
void Picture(SceneObject* cell, engine::SpritePtr sprite) {
  SceneObject* pic = ChildAt(cell, 0);
  if (auto* img = On<engine::Image>(pic)) {
    img->sprite = std::move(sprite);
    // Sizing comes after the sprite is set, because the native size is that of the sprite shown.
    img->SetNativeSize();
  }
  engine::SetActive(pic, true);
}

}  // namespace

void MenuQuayRuong::Reflect(engine::Reflector<MenuQuayRuong>& r) {
  r.Field("VienXanh", &MenuQuayRuong::VienXanh)
      .Field("Oquay", &MenuQuayRuong::Oquay)
      .Field("btnexit", &MenuQuayRuong::btnexit)
      .Field("Qua", &MenuQuayRuong::Qua)
      .Field("imgThanhQua", &MenuQuayRuong::imgThanhQua)
      .Field("nameRuong", &MenuQuayRuong::nameRuong)
      .Field("spchuadenmoc", &MenuQuayRuong::spchuadenmoc)
      .Field("spdenmoc", &MenuQuayRuong::spdenmoc)
      .Field("spchuanhan", &MenuQuayRuong::spchuanhan)
      .Field("spduocnhan", &MenuQuayRuong::spduocnhan)
      .Field("spdanhan", &MenuQuayRuong::spdanhan)
      .Field("txtsolanquay", &MenuQuayRuong::txtsolanquay)
      .Field("btnquay", &MenuQuayRuong::btnquay)
      .Method("QuayRuong", &MenuQuayRuong::QuayRuong)
      .Method("NhanQuaRuong", &MenuQuayRuong::NhanQuaRuong)
      .Method("Exit", &MenuQuayRuong::Exit);
}

void MenuQuayRuong::LoadBoard(const RequestJson& a, const std::string& nameruong) {
  SceneObject* board = Oquay.Get();
  const RequestJson qua = a["qua"];
  // The board's own cells bound the loop, so surplus entries are ignored; a cell whose entry names
  // neither an item nor a dragon is skipped and keeps what it had.
  for (int i = 0; board && i < board->ChildCount(); ++i) {
    SceneObject* cell = board->Child(i);
    const RequestJson q = qua[i];
    const std::string item = q["nameitem"].AsString();
    const std::string rong = q["namerong"].AsString();
    if (!item.empty()) {
      Picture(cell, Inventory::LoadSprite(item));
      cell->SetName(item);
      SetText(ChildAt(cell, 1), q["soluong"].AsString());
    } else if (!rong.empty()) {
      // The sprite's name joins dragon and stage, so "Rong" with stage "2" loads "Rong2", while
      // the cell is named "Rong" alone, the text delay compares with the prize.
      Picture(cell, Inventory::LoadSpriteRong(rong + q["tienhoa"].AsString(), -1));
      cell->SetName(rong);
      SetText(ChildAt(cell, 1), q["sao"].AsString() + " sao");
    } else {
      continue;
    }
    engine::SetActive(ChildAt(cell, 1), true);
  }
  nameRuong = nameruong;
  // A count that does not parse is shown as 0.
  LoadSoLanQuay(engine::text::ParseFloat(a["solanquayruong"].AsString()).value_or(0));
  const RequestJson states = a["quaRuong"];
  for (int i = 0; Qua && i < Qua->ChildCount(); ++i) {
    SceneObject* slot = Qua->Child(i);
    const std::string state = states[i].AsString();
    engine::SpritePtr moc, nhan;
    // Each state picks two pictures and whether the claim button shows: only "duocnhan" gives
    // claim = true, and "danhan" keeps the reached picture with the button hidden. An unknown
    // state leaves the slot untouched.
    bool claim = false;
    if (state == "chuaduocnhan") {
      moc = spchuadenmoc, nhan = spchuanhan;
    } else if (state == "duocnhan") {
      moc = spdenmoc, nhan = spduocnhan, claim = true;
    } else if (state == "danhan") {
      moc = spdenmoc, nhan = spdanhan;
    } else {
      continue;
    }
    if (auto* img = slot->GetComponent<engine::Image>()) img->sprite = moc;
    if (auto* img = On<engine::Image>(ChildAt(slot, 0))) img->sprite = nhan;
    engine::SetActive(ChildAt(slot, 1), claim);
  }
  menureq::HideWaitOverlay();
}

void MenuQuayRuong::LoadSoLanQuay(float n) {
  // The bar takes a fraction, so 350 spins of 700 fill 0.5 of it.
  if (imgThanhQua) imgThanhQua->fillAmount = n / kMocToiDa;
  if (txtsolanquay) txtsolanquay->text = engine::text::ToString(n);
}

void MenuQuayRuong::QuayRuong() {
  RequestJson j = net::Request("Main", "QuayRuong");
  j["data"]["nameRuong"] = nameRuong;
  net::Send("MenuQuayRuong", j,
      [self = engine::Ref<MenuQuayRuong>(this)](const RequestJson& a) {
        // A refusal only shows the message; the buttons are not locked yet, so nothing needs
        // undoing.
        if (a["status"].AsString() != "0") {
          menureq::Notice(a["message"].AsString());
          return;
        }
        MenuQuayRuong* m = self.Get();
        if (!m) return;
        // Both buttons stay locked until HandOut; leaving in between would let Exit hide the cells
        // while the frame still moves over them.
        if (m->btnquay) m->btnquay->interactable = false;
        engine::SetActive(m->btnexit.Get(), false);
        m->StartRoutine(m->delay(a["data"]));
      });
}

engine::Routine MenuQuayRuong::delay(RequestJson data) {
  SceneObject* frame = VienXanh.Get();
  engine::SetActive(frame, true);
  // The hops are only show and do not lead to the prize: 40 steps of 0.05 s take about 2 s, and
  // the same cell may come up twice running.
  for (int i = 0; i < kSoBuocNhay; ++i) {
    SceneObject* cell = ChildAt(Oquay.Get(), engine::Random::Range(0, kONhay));
    if (frame && cell) frame->SetPosition(cell->position());
    co_await engine::Wait(kHop);
  }
  const std::string namee = data["namee"].AsString();
  SceneObject* won = nullptr;
  // The first cell with the prize's name wins when several carry the same one.
  for (int i = 0; i < kOTimQua && !won; ++i) {
    SceneObject* cell = ChildAt(Oquay.Get(), i);
    if (cell && cell->name() == namee) won = cell;
  }
  if (won) {
    if (frame) frame->SetPosition(won->position());
    // Six blinks of 0.1 s off and 0.1 s on last about 1.2 s and end with the frame showing.
    for (int i = 0; i < kBlinks; ++i) {
      engine::SetActive(VienXanh.Get(), false);
      co_await engine::Wait(kBlink);
      engine::SetActive(VienXanh.Get(), true);
      co_await engine::Wait(kBlink);
    }
    if (won->isDestroying()) won = nullptr;
  } else {
    debug::LogWarning("MenuQuayRuong: the prize \"" + namee + "\" is on no cell; nothing flies");
  }
  // Called even without a won cell, since the chest must still be used up and the buttons
  // unlocked.
  HandOut(won, data);
}

void MenuQuayRuong::HandOut(SceneObject* won, const RequestJson& data) {
  SceneObject* copy = nullptr;
  SceneObject* pic = ChildAt(won, 0);
  CrGame* g = CrGame::ins.Get();
  if (pic && g && g->trencung) {
    copy = engine::Instantiate(pic, pic->position(), g->trencung.Get());
    // The copy stays inactive until QuaBay is attached and the bag is updated, then takes the
    // place of the cell's own picture.
    copy->SetActive(false);
    copy->AddComponent<QuaBay>();
  }
  Inventory* bag = Inventory::ins.Get();
  // Only a prize with "namerong" is put in the bag here; for another prize this method changes
  // just the chest count.
  if (!data["namerong"].AsString().empty()) {
    if (bag) {
      bag->AddItemRong(data["id"].AsString(), data["nameitem"].AsString(),
                       static_cast<std::uint8_t>(data["sao"].AsInt()), data["level"].AsInt(),
                       data["exp"].AsInt(), data["maxexp"].AsInt(),
                       static_cast<std::uint8_t>(data["tienhoa"].AsInt()), 0,
                       data["namerong"].AsString(), data["nameobject"].AsString(),
                       data.Has("hoangkim"), data["ngoc"], false);
    } else {
      debug::LogWarning("MenuQuayRuong: no bag for the won dragon");
    }
  }
  engine::SetActive(pic, false);
  engine::SetActive(copy, true);
  if (bag) bag->AddItem(nameRuong, -1);
  if (btnquay) btnquay->interactable = true;
  engine::SetActive(btnexit.Get(), true);
  engine::SetActive(VienXanh.Get(), false);
  // The look-up follows the AddItem of -1 so that it sees the bag with this chest taken off. No
  // entry under "item" + nameRuong means there is nothing left to spin, and the screen closes.
  auto it = bag ? bag->ListItemThuong.find("item" + nameRuong) : decltype(bag->ListItemThuong)::iterator{};
  if (!bag || it == bag->ListItemThuong.end()) {
    sceneObject()->SetActive(false);
    return;
  }
  SceneObject* entry = it->second.entry.Get();
  itemRuong* chest = On<itemRuong>(entry);
  if (!chest) {
    debug::LogWarning("MenuQuayRuong: the bag entry of \"" + nameRuong + "\" has no chest to refresh");
  } else {
    chest->XemRuong(false);
  }
  // With 4 chests left the button reads "Bắt Đầu (4)".
  if (btnquay) SetText(ChildAt(btnquay->sceneObject(), 0),
                       "Bắt Đầu (" + std::to_string(it->second.soluong) + ")");
}

void MenuQuayRuong::NhanQuaRuong() {
  SceneObject* pressed = menureq::Pressed();
  SceneObject* slot = pressed ? pressed->parent() : nullptr;
  // The slot is the parent of the pressed button and must sit directly under Qua, because its
  // sibling index is what the server gets: the third slot sends "2".
  if (!slot || !Qua || slot->parent() != Qua.Get()) {
    debug::LogWarning("MenuQuayRuong: a claim from outside the milestone slots");
    return;
  }
  RequestJson j = net::Request("Main", "NhanQuaRuong");
  j["data"]["ruong"] = std::to_string(slot->GetSiblingIndex());
  net::Send("MenuQuayRuong", j,
      [self = engine::Ref<MenuQuayRuong>(this), ref = engine::Ref<SceneObject>(slot)](const RequestJson& a) {
        if (a["status"].AsString() != "0") {
          menureq::Notice(a["message"].AsString());
          return;
        }
        MenuQuayRuong* m = self.Get();
        SceneObject* s = ref.Get();
        if (!m || !s) return;
        // Gives the slot the gift picture and hidden button that LoadBoard draws for "danhan", so
        // no new board answer is needed.
        if (auto* img = On<engine::Image>(ChildAt(s, 0))) img->sprite = m->spdanhan;
        engine::SetActive(ChildAt(s, 1), false);
      });
}

void MenuQuayRuong::Exit() {
  // Clearing every cell here keeps old prizes from showing through where the next LoadBoard skips
  // a cell.
  for (int i = 0; Oquay && i < Oquay->ChildCount(); ++i) {
    engine::SetActive(ChildAt(Oquay->Child(i), 0), false);
    engine::SetActive(ChildAt(Oquay->Child(i), 1), false);
  }
  sceneObject()->SetActive(false);
}

}  // namespace game
