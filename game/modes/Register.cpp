#include "game/modes/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/GiaoDienLanSu.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/LoiDai.h"
#include "game/shell/ScreenOps.h"

namespace game::modes {

void Register(engine::Registry& registry) {
  registry.Add<GiaoDienPVP>("GiaoDienPVP");
  registry.Add<DauTruongOnline>("DauTruongOnline");
  registry.Add<LoiDai>("LoiDai");
  registry.Add<GiaoDienLanSu>("GiaoDienLanSu");
  RegisterScreen<GiaoDienLanSu>("GiaoDienLanSu");
}

}  // namespace game::modes
