#pragma once
// The black dragon's pieces, the shell menu "MenuTrieuHoiHacLong": drawn
// once per creation from the bag. Panel (child 0) children "allO", the slot
// frames, each named by its piece's bag item, and "AllManh", the pieces'
// pictures, pairwise by index. A held piece shows its bag picture and its
// frame glows (animOVangSang); a missing one keeps the template's look.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/AnimatorController.h"

namespace game {

class MenuTrieuHoiHacLong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuTrieuHoiHacLong>& r);

  static constexpr const char* kMenu = "MenuTrieuHoiHacLong";

  // The glow of a held piece's frame; set on the template.
  engine::AnimatorControllerPtr animOVangSang;

  // Destroys the menu in the shell's cache; the next opening draws afresh.
  void ExitMenu();

 protected:
  // At the menu's first showing.
  void Awake() override;
};

}  // namespace game
