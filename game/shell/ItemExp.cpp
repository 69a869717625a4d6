/*
 * Turns the use of a bag item into a server request or a gift offer. An experience bottle goes
 * through Use(), which picks a text from the player's level and sends nothing until the confirm
 * callback runs. A mystery box sends its request at once, and HopQuaOk() takes one from the bag
 * only after the server has answered with status "0". xemItem() takes its upper limit from the
 * text on the item itself.
 */
#include "game/shell/ItemExp.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;

// For "BinhExpLevel-30-40" the split gives "30" and "40" as parts 1 and 2. Both ends count as
// inside, so levels 30 and 40 get the 5% text while 29 and 41 get the 1% text. The part before the
// first '-' is not looked at, and parts after the third are ignored.
std::optional<std::string> ItemExp::ThongBaoBinhExp(std::string_view value, int level) {
  const std::vector<std::string> parts = engine::text::Split(value, '-');
  if (parts.size() < 3) return std::nullopt;
  const std::optional<int> low = engine::text::ParseInt(parts[1]);
  const std::optional<int> high = engine::text::ParseInt(parts[2]);
  if (!low || !high) return std::nullopt;
  if (level < *low || level > *high) {
    return "Cấp độ của bạn chưa đủ để sử dụng bình này. Bạn chỉ nhận được <color=yellow>1%</color> "
           "<color=lime>Kinh nghiệm</color> của cấp độ " +
           parts[1];
  }
  return std::string(
      "Cấp độ của bạn trong khoảng cấp độ của bình. Bạn nhận được <color=yellow>5%</color> "
      "<color=lime>Kinh nghiệm</color> của cấp độ hiện tại");
}

void ItemExp::Use() {
  CrGame* game = CrGame::ins.Get();
  AllMenu* menus = AllMenu::ins.Get();
  if (!game || !menus) {
    debug::LogWarning("ItemExp: no game screen or menu cache");
    return;
  }
  const std::optional<int> level =
      game->txtLevel ? engine::text::ParseInt(game->txtLevel->text) : std::nullopt;
  // The 0 only lets the call go through when the level cannot be read; the check below then stops,
  // so a text worked out from it is never shown.
  const std::optional<std::string> text = ThongBaoBinhExp(Value, level.value_or(0));
  if (!level || !text) {
    debug::LogWarning("ItemExp: \"" + Value + "\" or the player's level is not a level range");
    return;
  }
  // One place before the wait overlay and never below 0: a sibling index of 5 gives 4, and 0 stays
  // 0.
  const int index = game->panelLoadDao ? std::max(0, game->panelLoadDao->GetSiblingIndex() - 1) : 1;
  // The callback owns copies of Event and Value, so it does not need this component to exist when
  // the player confirms.
  shell::Confirm(
      "ItemExp", *text, [ev = Event, value = Value] { net::Emit("ItemExp", ev, value); },
      {.layer = game->trencung.Get(), .index = index});
}

// The button is found through the event system's current selection. Without one the request is
// still sent, just with no button to lock.
void ItemExp::UseHopQuaBiAn() {
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  engine::Ref<engine::Button> button = pressed ? pressed->GetComponent<engine::Button>() : nullptr;
  if (button) button->interactable = false;
  RequestJson data;
  data["nameitem"] = Value;
  // Item and button are held as Refs because either may be gone when the answer comes. They are
  // checked separately, so the button is released even if the item no longer exists.
  const bool sent = net::Send("ItemExp", "Main", "UseItem", data,
                              [self = engine::Ref<ItemExp>(this), button](const RequestJson& answer) {
                                if (ItemExp* item = self.Get()) item->HopQuaOk(answer);
                                if (engine::Button* b = button.Get()) b->interactable = true;
                              });
  // When Send reports that nothing went out, the button is released here instead of waiting for an
  // answer.
  if (!sent && button) button->interactable = true;
}

void ItemExp::HopQuaOk(const RequestJson& answer) {
  if (answer["status"].AsString() != "0") {
    if (CrGame* game = CrGame::ins.Get()) {
      game->OnThongBaoNhanh(answer["message"].AsString(), 2, true);
    }
    return;
  }
  if (GetComponent<QuaBay>() && AllMenu::ins) {
    SceneObject* copy = engine::Instantiate(sceneObject(), AllMenu::ins->sceneObject());
    for (int i = 0; i < 3 && i < copy->ChildCount(); ++i) copy->Child(i)->SetActive(false);
    copy->SetPosition(sceneObject()->position());
    auto* flight = copy->GetComponent<QuaBay>();
    // The target must be set before the component is enabled, since QuaBay::OnEnable reads it and
    // falls back to the top bar's first child when it is empty.
    flight->vitribay = SceneObject::FindActive("btnQuaOnline");
    flight->SetEnabled(true);
  }
  if (Inventory* bag = Inventory::ins.Get()) bag->AddItem(Value, -1);
}

void Item::xemItem() {
  if (!ItemDragon::QuaNha()) return;
  SceneObject* self = sceneObject();
  const auto* count = self->ChildCount() > 0 ? self->Child(0)->GetComponent<engine::Text>() : nullptr;
  // A text that is no number, or a count below 1 such as "0", ends here before the gift menu is
  // asked for.
  const auto most = count != nullptr ? engine::text::ParseInt(count->text) : std::nullopt;
  if (!most || *most < 1) {
    debug::LogWarning("Item: no count to give for \"" + NameItem + "\"");
    return;
  }
  ItemDragon::TangQua(self, *most, "item*" + NameItem, "");
}

}  // namespace game
