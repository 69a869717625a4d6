/*
 * Turns a press held without dragging into one description notice. OnPointerDown starts the hold,
 * Update counts it and calls XemThongTin at the limit, and a drag or release cancels it. The id
 * stored by ShowThongTin is what OnPointerUp later passes to CrGame to take the notice down.
 * Subclasses change only whether a press counts, which name is asked for or where the text comes
 * from.
 */
#include "game/shell/infoitem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Strings.h"
#include "engine/ui/RectTransform.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"

namespace game {

void infoitem::OnPointerDown(engine::PointerEventData& e) {
  if (isDragging || !StartsHold(e)) return;
  isHolding = true;
  holdTimer = 0;
}

void infoitem::OnPointerUp(engine::PointerEventData&) {
  isHolding = false;
  holdTimer = 0;
  isDragging = false;
  if (CrGame* game = CrGame::ins.Get()) game->OffThongBaoNhanh(id);
}

void infoitem::OnBeginDrag(engine::PointerEventData&) {
  isDragging = true;
  isHolding = false;
}

void infoitem::OnDrag(engine::PointerEventData&) {
  isDragging = true;
  isHolding = false;
}

void infoitem::Update() {
  if (!isHolding || isDragging) return;
  holdTimer += engine::Time::deltaTime();
  if (holdTimer < kHoldSeconds) return;
  // Cleared before the call, so one press leads to one request however long it lasts.
  isHolding = false;
  XemThongTin();
}

bool infoitem::StartsHold(const engine::PointerEventData&) const {
  return true;
}

std::string infoitem::NameItem() const {
  const std::string& name = sceneObject()->name();
  // The first four bytes are dropped without checking them: "itemKiem" gives "Kiem", and a name of
  // four bytes or fewer gives empty text.
  return name.size() > 4 ? name.substr(4) : std::string();
}

void infoitem::XemThongTin() {
  RequestJson data;
  data["nameitem"] = NameItem();
  // The answer may come after the picture is gone; the Ref then yields null and the text is shown
  // without storing an id.
  net::Send(
      "infoitem", "Main", "XemShop", data,
      [self = engine::Ref<infoitem>(this)](const RequestJson& answer) {
        const std::string text = answer["thongtin"].AsString();
        if (infoitem* item = self.Get()) {
          item->ShowThongTin(text);
        } else if (CrGame* game = CrGame::ins.Get()) {
          game->OnThongBaoNhanh(text, 2, false);
        }
      },
      net::Gate::Force);
}

void infoitem::ShowThongTin(const std::string& text) {
  id = static_cast<short>(engine::text::Utf8Length(text));
  if (CrGame* game = CrGame::ins.Get()) game->OnThongBaoNhanh(text, 2, false);
}

void infoitem3::XemThongTin() {
  ShowThongTin(thongtin);
}

bool infoitem2::StartsHold(const engine::PointerEventData& e) const {
  const auto* rect = GetComponent<engine::RectTransform>();
  // Without a RectTransform no press starts a hold.
  return rect && rect->ContainsScreenPoint(e.position);
}

std::string infoitem2::NameItem() const {
  return sceneObject()->name();
}

}  // namespace game
