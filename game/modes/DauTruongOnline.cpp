#include "game/modes/DauTruongOnline.h"

namespace game {

void DauTruongOnline::AddUpdateData(const EventJson&, bool) {}

}  // namespace game
