#pragma once
// The pieces of the game scene that the walk-through points at.

#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {
class HopQua;
}

namespace game::guide {

// The first direct child of root named `name`, else the first such
// descendant (depth first); null when there is none.
engine::SceneObject* FindDeep(engine::SceneObject* root, std::string_view name);
// The HUD (CrGame.giaodien) and the player's first island (child 0 of
// CrGame.AllDao).
engine::SceneObject* Hud();
engine::SceneObject* Island0();
// The gift box on the HUD's "btnQuaOnline".
HopQua* GiftBox();

}  // namespace game::guide
