#pragma once
// The one confirm dialog call: the menu "MenuXacNhan" (a ThongBaoChon)
// taken from the menu cache or created, placed under a layer at a sibling
// index, with the question, the OK action and optionally a cancel action
// and button captions. Earlier run-time listeners of both buttons are
// removed; the template's own closing (deleteclick on both buttons) stays
// and runs first, so a press closes the dialog and then runs the action.
//
//   shell::Confirm("Shop", "Bạn có muốn mua?", [] { ... });
//   shell::Confirm("MenuDoiHinh", text, ok, {.cancel = back, .okText = "Đồng ý"});
//
// Without a menu cache or a usable dialog nothing runs and one warning
// names the screen; the call returns null.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/shell/ThongBaoChon.h"

namespace game::shell {

struct ConfirmOptions {
  // Run by the cancel button ("btnHuy") after the dialog closes.
  std::function<void()> cancel;
  // Captions (child 0 of each button); empty keeps the template's.
  std::string okText;
  std::string cancelText;
  // The dialog's parent; null: the active object "CanvasTrenCung".
  engine::SceneObject* layer = nullptr;
  // Its sibling index under the layer.
  int index = 1;
  // Pulses the question (scale 0.7 tweened to 0.5 in 0.2 s).
  bool pulse = false;
};

// The event screens' place: under the game's top layer (CrGame::trencung)
// just below the wait overlay (at its sibling index; at the end without
// one), the question pulsed or not.
ConfirmOptions BelowWaitOverlay(bool pulse);

ThongBaoChon* Confirm(std::string_view screen, std::string_view question, std::function<void()> ok,
                      const ConfirmOptions& options = {});

}  // namespace game::shell
