#include "game/modes/MenuNhatKiLoiDai.h"

namespace game {

void MenuNhatKiLoiDai::Reflect(engine::Reflector<MenuNhatKiLoiDai>&) {}

void MenuNhatKiLoiDai::ParseData(const RequestJson&) {}

}  // namespace game
