/*
 * Keeps a list of gem rows in which the row's object name is the gem's key and its text holds the
 * count. AddGemRow looks a row up by that name, then updates, removes or creates it, reading and
 * writing the number through GemCountText. No separate tally is kept, so changing the text changes
 * the stored count.
 */
#include "game/care/GemScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game::care {

engine::Text* GemCountText(engine::SceneObject* row) {
  engine::SceneObject* count = engine::ChildAt(row, {0, 0});
  return count != nullptr ? count->GetComponent<engine::Text>() : nullptr;
}

int GemCount(engine::SceneObject* row) {
  engine::Text* count = GemCountText(row);
  // A missing or unreadable count is read as 0, so an addition then starts from nothing.
  return count != nullptr ? static_cast<int>(engine::text::ParseInt(count->text).value_or(0)) : 0;
}

void AddGemRow(engine::SceneObject* list, engine::SceneObject* rowTemplate, const std::string& namengoc,
               int soluongadd) {
  if (list == nullptr) return;
  if (engine::SceneObject* row = list->FindChild(namengoc)) {
    // soluongadd may be negative: 5 plus -5 gives 0 and the row is destroyed. The sum is widened
    // first so that it cannot overflow an int.
    const long long total = static_cast<long long>(GemCount(row)) + soluongadd;
    if (engine::Text* count = GemCountText(row)) count->text = std::to_string(total);
    if (total <= 0) engine::Destroy(row);
    return;
  }
  if (rowTemplate == nullptr) {
    debug::LogWarning("gem list: no gem row template");
    return;
  }
  engine::SceneObject* row = engine::Instantiate(rowTemplate, list);
  row->SetName(namengoc);
  row->SetActive(true);
  if (engine::Text* count = GemCountText(row)) count->text = std::to_string(soluongadd);
  if (engine::SceneObject* picture = engine::ChildAt(row, 0)) {
    if (auto* img = picture->GetComponent<engine::Image>()) {
      img->sprite = Inventory::LoadSprite(namengoc);
      img->SetNativeSize();
    }
  }
}

engine::SceneObject* PressedControl() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events != nullptr ? events->currentSelectedGameObject() : nullptr;
}

void GemNotice(const std::string& text) {
  constexpr float kNoticeSeconds = 2;
  if (CrGame* game = CrGame::ins.Get()) game->OnThongBaoNhanh(text, kNoticeSeconds, true);
}

}  // namespace game::care
