/*
 * Fills an exchange shop with one cloned row per offer and trades a chosen offer after a
 * confirmation. The rows double as storage: the offer key is the row's object name, the title is
 * the name of its child 0, and the price is the text on its button. DoiQua reads the title and
 * price back for the question, Exchange sends the key, and the answer refreshes that row and the
 * two counters.
 */
#include "game/events/garden_forest/ShopTrungNguSac.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::ImageOf;
using events::SetText;

namespace {

std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : std::string();
}

void SetButton(SceneObject* row, bool on) { events::SetInteractable(row != nullptr ? row->FindChild("btnDoi") : nullptr, on); }

}  // namespace

void ShopTrungNguSac::Reflect(engine::Reflector<ShopTrungNguSac>& r) {
  r.Method("DoiQua", &ShopTrungNguSac::DoiQua)
      .Method("CloseMenu", &ShopTrungNguSac::CloseMenu);
}

// Searches below g, which ParseData sets first; until then this returns null.
SceneObject* ShopTrungNguSac::List() const {
  SceneObject* view = g.Get() != nullptr ? g->FindChild("ScrollView") : nullptr;
  return ChildAt(ChildAt(view, 0), 0);
}

void ShopTrungNguSac::ParseData(const RequestJson& json) {
  g = ChildAt(sceneObject(), 0);
  SceneObject* list = List();
  SceneObject* original = ChildAt(list, 0);
  if (original == nullptr) debug::LogWarning(std::string(kMenu) + ": no offer list with its template; no offers");
  // The template is the list's first child. Without it no row is made, but the panel and its
  // counters are still filled.
  for (const auto& [key, offer] : json["AllQuaThinhRong"].Members()) {
    if (original == nullptr) break;
    SceneObject* row = engine::Instantiate(original, sceneObject()->position());
    const std::string name = offer["nameitem"].AsString();
    // The title is kept as an object name, not as text, and DoiQua takes it from there for its
    // question.
    if (SceneObject* title = ChildAt(row, 0)) title->SetName(offer["nametv"].AsString());
    row->SetParent(list, false);
    // Exchange sends this name as "keyqua", so renaming a row would ask for a different offer.
    row->SetName(key);
    SceneObject* picture = ChildAt(row, 3);
    if (picture != nullptr) picture->SetName(name);
    engine::Image* image = ImageOf(picture);
    const std::string kind = offer["loaiitem"].AsString();
    engine::SpritePtr sprite;
    // The kind decides where the picture comes from and what child 2 shows: an amount such as "x5"
    // for items, a star count such as "3 sao" for "ItemRong". Only the two item kinds hide child
    // 1.
    if (kind == "Item" || kind == "ItemEvent") {
      SetText(ChildAt(row, 2), "x" + offer["soluong"].AsString());
      if (kind == "Item") {
        sprite = Inventory::LoadSprite(name);
      } else if (EventManager* host = EventManager::ins.Get()) {
        sprite = host->GetSprite(name);
      }
      SetText(ChildAt(row, 4), offer["txtdadoi"].AsString());
      engine::SetActive(ChildAt(row, 1), false);
    } else if (kind == "ItemRong") {
      SetText(ChildAt(row, 2), offer["sao"].AsString() + " sao");
      // The picture name is the offer's name with "1" appended.
      sprite = Inventory::LoadSpriteRong(name + "1");
      SetText(ChildAt(row, 4), offer["txtdadoi"].AsString());
    }
    // When no sprite was found the cloned picture stays as the template had it.
    if (image != nullptr && sprite != nullptr) image->sprite = sprite;
    SceneObject* button = row->FindChild("btnDoi");
    events::SetInteractable(button, offer["btn"].AsBool());
    SetText(ChildAt(button, 1), offer["giaLenhBai"].AsString());
    // Must follow the sprite assignment, since the native size is taken from the picture currently
    // set.
    if (image != nullptr) image->SetNativeSize();
    row->SetActive(true);
  }
  sceneObject()->SetActive(true);
  SetTxtDaDoiRong(json["RongDaDoi"].AsString());
  SetLenhBaiCo(json["LenhBai"].AsString());
}

void ShopTrungNguSac::SetTxtDaDoiRong(const std::string& dadoi) {
  SetText(g.Get() != nullptr ? g->FindChild("txtDaDoiRong") : nullptr,
          "Giới hạn quà Rồng đã đổi " +
              (dadoi == "0" ? std::string("<color=lime>0/1</color>") : "<color=red>" + dadoi + "/1</color>"));
}

void ShopTrungNguSac::SetLenhBaiCo(const std::string& solenhbai) {
  SetText(g.Get() != nullptr ? g->FindChild("txtSoLenhBaiCo") : nullptr, "Đang có: " + solenhbai);
}

void ShopTrungNguSac::DoiQua() {
  SceneObject* pressed = events::Pressed();
  // The row is taken as the direct parent of the pressed object, so the button must sit
  // immediately under its row.
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) {
    debug::LogWarning(std::string(kMenu) + ": no offer row pressed; nothing asked");
    return;
  }
  SceneObject* button = row->FindChild("btnDoi");
  SceneObject* title = ChildAt(row, 0);
  // The price here is the label already on screen and serves the question only; the request
  // carries no price.
  const std::string question = "Tiêu hao <color=yellow>" + TextOf(ChildAt(button, 1)) +
                               "</color> Trứng Ngũ Sắc để đổi <color=yellow>" +
                               (title != nullptr ? title->name() : std::string()) + "</color>?";
  // The player may answer after the shop or the row is gone, so both are held as references and
  // tested again before anything is sent.
  EventManager::OpenThongBaoChon(question, [self = engine::Ref<ShopTrungNguSac>(this), at = engine::Ref<SceneObject>(row)] {
    if (ShopTrungNguSac* shop = self.Get()) shop->Exchange(at);
  });
}

void ShopTrungNguSac::Exchange(engine::Ref<SceneObject> row) {
  if (!row) return;
  RequestJson data;
  data["keyqua"] = row->name();
  net::Send(kMenu, this, nameEvent, "DoiQuaGiaoDienThinhRong", data,
            [row](ShopTrungNguSac& shop, const RequestJson& answer) {
              // A refused exchange stops here, leaving the row and both counters as they were.
              if (!EventStatusOkText(answer)) return;
              // The row is looked up again because it may have vanished while the request was
              // under way; the counters are updated even then.
              if (SceneObject* r = row.Get()) {
                SetText(ChildAt(r, 4), answer["txtdadoi"].AsString());
                SetButton(r, answer["btn"].AsBool());
              }
              EventNotice("Đã đổi!");
              shop.SetTxtDaDoiRong(answer["RongDaDoi"].AsString());
              shop.SetLenhBaiCo(answer["LenhBai"].AsString());
            });
}

void ShopTrungNguSac::CloseMenu() {
  // Without a hosting event screen the call does nothing.
  if (EventManager* host = EventManager::ins.Get()) host->DestroyMenu(kMenu);
}

}  // namespace game
