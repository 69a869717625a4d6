#include "game/care/KhamNgoc.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

namespace {

engine::Text* CountText(engine::SceneObject* row) {
  if (row == nullptr || row->ChildCount() == 0) return nullptr;
  engine::SceneObject* picture = row->Child(0);
  return picture->ChildCount() > 0 ? picture->Child(0)->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void KhamNgoc::AddTuiNgoc(const std::string& namengoc, int soluongadd) {
  engine::SceneObject* list = contentNgoc.Get();
  if (list == nullptr) return;
  if (engine::SceneObject* row = list->FindChild(namengoc)) {
    engine::Text* count = CountText(row);
    const long long had = count != nullptr ? engine::text::ParseInt(count->text).value_or(0) : 0;
    const long long total = had + soluongadd;
    if (count != nullptr) count->text = std::to_string(total);
    if (total <= 0) engine::Destroy(row);
    return;
  }
  if (!SlotNgoc) {
    debug::LogWarning("KhamNgoc: no gem row template");
    return;
  }
  engine::SceneObject* row = engine::Instantiate(SlotNgoc.Get(), list);
  row->SetName(namengoc);
  row->SetActive(true);
  if (engine::Text* count = CountText(row)) count->text = std::to_string(soluongadd);
  if (row->ChildCount() > 0) {
    if (auto* picture = row->Child(0)->GetComponent<engine::Image>()) {
      picture->sprite = Inventory::LoadSprite(namengoc);
      picture->SetNativeSize();
    }
  }
}

}  // namespace game
