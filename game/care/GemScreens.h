#pragma once
// What the gem inlay and absorption screens share. Their gem lists hold one
// row per gem name, a copy of the screen's row template named by the gem,
// whose child 0 is the gem picture and that picture's child 0 the count
// text.

#include <string>
#include <string_view>

#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game::care {

// The count text of a row; null when the row has none.
engine::Text* GemCountText(engine::SceneObject* row);
// The owned count of a row (its count text as a whole number; 0 when it is
// none).
int GemCount(engine::SceneObject* row);
// Adds soluongadd gems named namengoc to list: an existing row's count is
// raised (the text written first) and the row destroyed when the total is 0
// or less; otherwise a new row is made from rowTemplate with the count
// soluongadd and the gem's picture at its native size.
void AddGemRow(engine::SceneObject* list, engine::SceneObject* rowTemplate, const std::string& namengoc,
               int soluongadd);

// The control of the press being handled (the event system's selection).
engine::SceneObject* PressedControl();
// A quick notice of 2 s that hides itself; nothing for an empty text.
void GemNotice(const std::string& text);

}  // namespace game::care
