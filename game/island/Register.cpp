#include "game/island/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/island/BuomBuomBay.h"
#include "game/island/Dorodichuyen.h"
#include "game/island/DraInstantiate.h"
#include "game/island/DragonController.h"
#include "game/island/PalvenorController.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/ZoomCamera.h"

namespace game::island {

void Register(engine::Registry& registry) {
  registry.Add<ThuyenThucAn>("ThuyenThucAn");
  registry.Add<ZoomCamera>("ZoomCamera");
  registry.Add<DraMoveIsland>("DraMoveIsland");
  registry.Add<DraFlyIsland>("DraFlyIsland");
  registry.Add<HuyetNguyetLongInstantiate>("HuyetNguyetLongInstantiate");
  registry.Add<SpriteRong>("SpriteRong");
  registry.Add<DragonMoveIsland>("DragonMoveIsland");
  registry.Add<DragonFlyIsland>("DragonFlyIsland");
  registry.Add<HuyetNguyetLongFlyIsland>("HuyetNguyetLongFlyIsland");
  registry.Add<BuomBuomBay>("BuomBuomBay");
  registry.Add<DragonController>("DragonController");
  registry.Add<Dorodichuyen>("Dorodichuyen");
}

}  // namespace game::island
