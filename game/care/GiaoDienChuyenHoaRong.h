#pragma once
// The phoenix transformation screen (menu "GiaoDienChuyenHoaRong"). The
// island code only opens it by name; the screen comes with dragon care.

#include "engine/core/Component.h"

namespace game {

class GiaoDienChuyenHoaRong : public engine::Component {};

}  // namespace game
