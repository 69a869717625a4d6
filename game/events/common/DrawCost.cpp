/*
 * Shows what a draw costs and decides whether a press sends the draw or first asks for
 * confirmation. SetYeuCau sets icons and labels from the server's answer; QuayMayMan later reads
 * the pressed button's event icon to tell how the draw is paid. Accepting the warning goes through
 * BoQuaXacNhan, which sets boquaxacnhan and calls QuayMayMan again, this time past the question.
 */
#include "game/events/common/DrawCost.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kDialog = "MenuXacNhan";

}  // namespace

DrawCost::DrawCost(engine::Component& screen, DrawCostConfig config, std::function<bool()> duocquay,
                   std::function<void(const std::string&)> send)
    : life_(screen), config_(std::move(config)), duocquay_(std::move(duocquay)), send_(std::move(send)) {}

SceneObject* DrawCost::Buttons() const {
  // A set buttonsOf decides alone: when it returns null there is no fallback to the first child,
  // and SetYeuCau does nothing.
  if (config_.buttonsOf) return config_.buttonsOf();
  engine::Component* screen = life_.screen();
  return screen != nullptr ? engine::ChildAt(screen->sceneObject(), 0) : nullptr;
}

void DrawCost::SetYeuCau(const RequestJson& yeucau) {
  SceneObject* buttons = Buttons();
  if (buttons == nullptr) return;
  SetButton(buttons->FindChild(config_.buttonX1), yeucau["yeucauX1"]);
  SetButton(buttons->FindChild(config_.buttonX10), yeucau["yeucauX10"]);
}

void DrawCost::SetButton(SceneObject* button, const RequestJson& entry) {
  if (button == nullptr) return;
  const bool diamonds = entry["name"].AsString() == "KimCuong";
  engine::SetActive(engine::ChildAt(button, 2), !diamonds);
  engine::SetActive(engine::ChildAt(button, 3), diamonds);
  if (auto* label = engine::ChildComponent<engine::Text>(button, 1)) {
    label->text = "Yêu cầu: " + entry["soluong"].AsString();
  }
}

void DrawCost::QuayMayMan(const std::string& solanquay) {
  AudioManager::PlaySound("soundClick");
  // An unset gate counts as open. The gate is asked again after the warning is accepted, since a
  // draw may have started meanwhile.
  if (duocquay_ && !duocquay_()) return;
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  SceneObject* icon = pressed != nullptr ? pressed->FindChild(config_.eventIcon) : nullptr;
  // With no selected object, or no icon of that name under it, the draw counts as paid in diamonds
  // and the warning applies.
  const bool paidWithEventItem = icon != nullptr && icon->activeSelf();
  if (!config_.warn || boquaxacnhan || paidWithEventItem) {
    if (send_) send_(solanquay);
    return;
  }
  engine::Component* screen = life_.screen();
  if (screen == nullptr) return;
  shell::ConfirmOptions where;
  where.layer = SceneObject::FindActive(config_.dialogParent);
  where.index = config_.dialogIndex ? config_.dialogIndex() : screen->sceneObject()->GetSiblingIndex() + 1;
  // The dialog can outlast the screen, so the callback holds a watch and tests it before using
  // this; solanquay is captured by value for the same reason.
  shell::Confirm("DrawCost", config_.warningText, [this, life = life_.watch(), solanquay] {
    if (life.alive()) BoQuaXacNhan(solanquay);
  }, where);
}

void DrawCost::BoQuaXacNhan(const std::string& solanquay) {
  // Must be set before QuayMayMan runs again, or the same warning would open once more.
  boquaxacnhan = true;
  if (AllMenu* menus = AllMenu::ins.Get()) engine::SetActive(menus->Cached(kDialog), false);
  QuayMayMan(solanquay);
}

}  // namespace game
