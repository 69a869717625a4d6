#pragma once
// The swap panel of the bag window (child 2 of Inventory.menuTuiDo): nine
// cells that show the island's dragons when the island is full, so that a
// bag dragon can be dropped on one of them to swap the two. The release
// answer ("ThaRong" status 1) and the push "Tharongthanhcong" fill it.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game::island {

// One dragon of the swap list.
struct RongDoiCell {
  std::string id;
  std::string nameitem;  // "kind-rarity"; the rarity may be empty
  std::string kind;      // nameobject followed by the evolution stage
  short saoSprite = -1;  // star count used for the picture
  std::string sao;       // star text shown on the cell
};

inline constexpr int kSoODoiRong = 9;

// The panel, or null when the bag window has none.
engine::SceneObject* BangDoiRong();
// Destroys the picture of each cell from cell 0 on, stopping at the first
// empty cell.
void XoaBangDoiRong(engine::SceneObject* panel);
// When the panel is hidden: clears it, puts one display-only copy of the
// bag's dragon entry into each of the first nine cells (named "rongdoi-" +
// id) and shows it. While it shows, nothing changes. Returns the number of
// cells filled (0 when the panel was shown or missing).
int HienBangDoiRong(const std::vector<RongDoiCell>& list);
// The bag entry of the bag dragon id: the dragon grid's entry of that name
// (pages not on show included), else an active object of that name with an
// ItemDragon; null when there is none.
engine::SceneObject* BagDragon(std::string_view id);

}  // namespace game::island
