#pragma once
// The confirm dialog, the menu "MenuXacNhan". A screen takes or creates the
// menu (AllMenu::GetCreateMenu), writes its question into txtThongBao and
// adds its action to btnChon's click listeners (optionally renaming the
// captions, child 0 of each button; the template also holds the cancel
// button, its direct child "btnHuy"). The template binds deleteclick to
// both buttons; it destroys the dialog, so the next opening starts without
// the earlier listeners.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class ThongBaoChon : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ThongBaoChon>& r);

  engine::Ref<engine::Button> btnChon;    // the confirm button; caption on its child 0
  engine::Ref<engine::Text> txtThongBao;  // the question

  // Destroys the menu "MenuXacNhan" through the menu cache; a dialog that
  // the cache does not hold (made directly from the template) is destroyed
  // itself, so closing always closes.
  void deleteclick();

 protected:
  // Every show puts the dialog in front of its siblings.
  void OnEnable() override;
};

}  // namespace game
