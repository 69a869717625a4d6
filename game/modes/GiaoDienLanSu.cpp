#include "game/modes/GiaoDienLanSu.h"

namespace game {

void GiaoDienLanSu::ParseData(const RequestJson&) {}

}  // namespace game
