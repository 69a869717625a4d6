/*
 * Adds gift giving to the release of an item picture: the base class handles the release first,
 * then a visitor's gem is offered under its row's name.
 */
#include "game/island/infongoc.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/island/BagDrag.h"
#include "game/island/ThamBan.h"

namespace game {

void infongoc::OnPointerUp(engine::PointerEventData& e) {
  infoitem::OnPointerUp(e);
  if (!ThamBan::DangQuaNha()) return;
  // Child 0 carries the owned count; without it a null text is passed on.
  engine::SceneObject* count = engine::ChildAt(sceneObject(), 0);
  island::OfferAsGift(*sceneObject(), NameItem(), count ? count->GetComponent<engine::Text>() : nullptr);
}

std::string infongoc::NameItem() const {
  const engine::SceneObject* row = sceneObject()->parent();
  return row != nullptr ? row->name() : std::string();
}

}  // namespace game
