/*
 * Opens the shared confirm dialog and rewires it for one question. The dialog comes from the menu
 * cache, so each call replaces what the previous one left: listeners first, then captions, then
 * the text. Nothing is rewired until the dialog and its OK button are known to exist.
 */
#include "game/shell/Confirm.h"

#include <utility>

#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"

namespace game::shell {

namespace {

void SetCaption(engine::SceneObject* button, const std::string& caption) {
  // Accepts a null button, so callers need not check that the cancel button was found.
  if (button == nullptr || caption.empty() || button->ChildCount() == 0) return;
  if (auto* text = button->Child(0)->GetComponent<engine::Text>()) text->text = caption;
}

}  // namespace

ConfirmOptions BelowWaitOverlay(bool pulse) {
  ConfirmOptions place{.pulse = pulse};
  CrGame* game = CrGame::ins.Get();
  place.layer = game != nullptr ? game->trencung.Get() : nullptr;
  place.index = place.layer != nullptr ? place.layer->ChildCount() : 0;
  // Taking the overlay's own index puts the dialog in front of it in the sibling order: with the
  // overlay at 4 the dialog gets 4 and the overlay moves to 5. This counts on the overlay being a
  // child of the same layer.
  if (game != nullptr && game->panelLoadDao) place.index = game->panelLoadDao->GetSiblingIndex();
  return place;
}

ThongBaoChon* Confirm(std::string_view screen, std::string_view question, std::function<void()> ok,
                      const ConfirmOptions& options) {
  AllMenu* menus = AllMenu::ins.Get();
  engine::SceneObject* layer =
      options.layer != nullptr ? options.layer : engine::SceneObject::FindActive("CanvasTrenCung");
  engine::SceneObject* dialog =
      menus != nullptr ? menus->GetCreateMenu("MenuXacNhan", layer, true, options.index) : nullptr;
  auto* confirm = dialog != nullptr ? dialog->GetComponent<ThongBaoChon>() : nullptr;
  if (confirm == nullptr || !confirm->btnChon) {
    debug::LogWarning(std::string(screen) + ": no confirm dialog \"MenuXacNhan\"");
    return nullptr;
  }
  // Without this a reused dialog would also run the action of an earlier question.
  confirm->btnChon->onClick.RemoveAllListeners();
  if (ok) confirm->btnChon->onClick.AddListener(std::move(ok));
  SetCaption(confirm->btnChon->sceneObject(), options.okText);
  engine::SceneObject* cancel = dialog->FindChild("btnHuy");
  if (auto* cancelButton = cancel != nullptr ? cancel->GetComponent<engine::Button>() : nullptr) {
    cancelButton->onClick.RemoveAllListeners();
    if (options.cancel) cancelButton->onClick.AddListener(options.cancel);
  }
  SetCaption(cancel, options.cancelText);
  if (confirm->txtThongBao) {
    confirm->txtThongBao->text = std::string(question);
    if (options.pulse) {
      engine::SceneObject* text = confirm->txtThongBao->sceneObject();
      // The start scale is set on each pulsed call, because the previous tween leaves the text at
      // 0.5.
      text->SetLocalScale({0.7f, 0.7f, 1});
      engine::Tween::Scale(text, {0.5f, 0.5f, 1}, 0.2f);
    }
  }
  return confirm;
}

}  // namespace game::shell
