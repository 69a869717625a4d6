#pragma once
// The dragons of the bag as the care screens that pick one read them: the
// occupied slots of Inventory::TuiRong (every child but the last, which is
// no slot), each entry's kind, stars and the name of the picture it shows,
// and a list row built from an entry.
//
//   for (const careui::RongTui& r : careui::RongTrongTui()) if (r.sao > 15) ...
//   careui::ThemHang(content, r, Inventory::LoadSpriteRong(r.kind + "2"));

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

namespace game {
class ItemDragon;
}

namespace game::careui {

struct RongTui {
  engine::SceneObject* entry = nullptr;  // the bag entry, named by the dragon id
  ItemDragon* item = nullptr;
  std::string kind;     // ItemDragon::nameObjectDragon
  std::string picture;  // the name of the picture the entry shows ("" without one)
  std::string saoText;  // the star text as shown
  int sao = 0;          // the star text read as a whole number (0 when it is none)
  std::string hiem;     // the rarity label under the picture
};

// The occupied dragon slots in slot order; empty when the bag has fewer
// than two children or there is no bag.
std::vector<RongTui> RongTrongTui();
// The first occupied slot's dragon named id; entry null when none is.
RongTui TimRong(std::string_view id);

// Destroys every child of content but its first (the row template).
void XoaHang(engine::SceneObject* content);
// A shown copy of content's row template named by the dragon id: child 0
// the picture at native size, child 1 the rarity label, child 2 the stars.
engine::SceneObject* ThemHang(engine::SceneObject* content, const RongTui& rong,
                              engine::SpritePtr picture);

}  // namespace game::careui
