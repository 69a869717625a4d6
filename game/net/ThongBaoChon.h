#pragma once
// The confirm dialog, the menu "MenuXacNhan". A screen creates or takes the
// menu, writes its question into txtThongBao and adds its action to
// btnChon's click listeners (optionally renaming the captions, child 0 of
// each button; the template also holds the cancel button "btnHuy").
// Closing through deleteclick destroys the dialog, so the next opening
// starts without the earlier listeners.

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

  // Destroys the dialog (the object carrying this component).
  void deleteclick();

 protected:
  // Every show puts the dialog in front of its siblings.
  void OnEnable() override;
};

}  // namespace game
