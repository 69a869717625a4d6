#pragma once
// The question before a fight's replay, shared by the fight lists: the
// confirm dialog names both players of the fight's row (its plates: child 0
// the picture, child 1 the frame, child 2 the name); OK hands the fight's
// id (the row's name), its record's host (the name of the row's first
// child) and both plates to `ok`.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/battle/dataHienPlayer.h"

namespace game::modes {

using XemLaiOk = std::function<void(const std::string& id, const std::string& host, const dataHienPlayer& data)>;

// The dialog goes under "CanvasTrenCung" at sibling index `index`.
void HoiXemLai(std::string_view screen, engine::SceneObject* row, engine::SceneObject* plate1,
               engine::SceneObject* plate2, int index, XemLaiOk ok);

}  // namespace game::modes
