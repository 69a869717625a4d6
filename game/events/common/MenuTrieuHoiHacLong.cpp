/*
 * Draws the dragon's pieces once, in Awake, by checking the bag for the item each frame is named
 * after, and closes the menu through AllMenu.
 */
#include "game/events/common/MenuTrieuHoiHacLong.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"

namespace game {

using engine::ChildAt;
using engine::SceneObject;

void MenuTrieuHoiHacLong::Reflect(engine::Reflector<MenuTrieuHoiHacLong>& r) {
  r.Field("animOVangSang", &MenuTrieuHoiHacLong::animOVangSang)
      .Method("ExitMenu", &MenuTrieuHoiHacLong::ExitMenu);
}

void MenuTrieuHoiHacLong::Awake() {
  SceneObject* panel = ChildAt(sceneObject(), 0);
  SceneObject* frames = panel != nullptr ? panel->FindChild("allO") : nullptr;
  SceneObject* pieces = panel != nullptr ? panel->FindChild("AllManh") : nullptr;
  if (frames == nullptr || pieces == nullptr) {
    debug::LogWarning(std::string(kMenu) + ": the panel lacks \"allO\" or \"AllManh\"");
    return;
  }
  Inventory* bag = shell::Bag();
  for (int i = 0; i < pieces->ChildCount(); ++i) {
    SceneObject* frame = ChildAt(frames, i);
    // Pieces and frames are paired by index, so pieces beyond the last frame are left undrawn.
    if (frame == nullptr) break;
    const std::string& piece = frame->name();
    // The bag's keys carry the prefix "item" while the frame's name and the sprite lookup do not:
    // a frame named "X" is searched as "itemX". Without a bag, no piece is drawn as held.
    if (bag == nullptr || !bag->ListItemThuong.contains("item" + piece)) continue;
    if (auto* image = pieces->Child(i)->GetComponent<engine::Image>())
      image->sprite = Inventory::LoadSprite(piece);
    if (auto* glow = frame->GetComponent<engine::Animator>()) glow->SetController(animOVangSang);
  }
}

void MenuTrieuHoiHacLong::ExitMenu() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

}  // namespace game
