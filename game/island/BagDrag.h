#pragma once
// What the bag entries that are dragged onto the island (buildings,
// decorations) share: the drag's start and the way back to the slot, the
// cancel zone, following the pointer, and the gift offer while visiting a
// friend.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game::island {

// How near (on each axis) a drop must be to the cancel zone or a target.
inline constexpr float kDropReach = 0.5f;
// A dragged entry (and the pickaxe) sits this far left of the pointer.
inline constexpr float kPointerOffsetX = 1.5f;

bool NearOnBothAxes(const engine::SceneObject& a, const engine::SceneObject& b,
                    float reach = kDropReach);
// Within reach of the bag's cancel zone Inventory.HuyThaoTac.
bool OnCancelZone(const engine::SceneObject& item);
// The entry leaves its slot for "Canvasmenu": the bag window's second child
// hides, the cancel zone shows, the count text is switched off.
void BeginBagDrag(engine::SceneObject& item, engine::Text* count);
// The reverse: the entry goes back under `slot` at its position.
void ReturnToBag(engine::SceneObject& item, engine::SceneObject* slot, engine::Text* count);
// The pointer's world point under the main camera; none without input or
// camera.
std::optional<engine::Vec3> PointerWorld();
// Moves `o` to the pointer's world x minus kPointerOffsetX and its y,
// keeping its z; returns the point it moved to.
std::optional<engine::Vec3> FollowPointer(engine::SceneObject& o);
// While visiting: prepares the gift dialog "MenuTangQua" with the entry's
// picture and count, and asks whether "item*" + kind may be given.
void OfferAsGift(const engine::SceneObject& item, std::string_view kind, const engine::Text* count);

}  // namespace game::island
