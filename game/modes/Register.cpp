#include "game/modes/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/GiaoDienLanSu.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/LoiDai.h"
#include "game/modes/VienChinh.h"
#include "game/island/PalvenorManager.h"

namespace game::modes {

void Register(engine::Registry& registry) {
  registry.Add<VienChinh>("VienChinh");
  PalvenorManager::hooks.ChienTuongSprite = [](bool vang) -> engine::SpritePtr {
    VienChinh* v = VienChinh::vienchinh.Get();
    return v ? (vang ? v->ChienTuongVang : v->ChienTuongDo) : nullptr;
  };
  registry.Add<GiaoDienPVP>("GiaoDienPVP");
  registry.Add<DauTruongOnline>("DauTruongOnline");
  registry.Add<LoiDai>("LoiDai");
  registry.Add<GiaoDienLanSu>("GiaoDienLanSu");
}

}  // namespace game::modes
