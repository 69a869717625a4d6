#include "game/island/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/island/BuomBuomBay.h"
#include "game/island/DragonController.h"
#include "game/island/Dorodichuyen.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/ZoomCamera.h"

namespace game::island {

void Register(engine::Registry& registry) {
  registry.Add<ThuyenThucAn>("ThuyenThucAn");
  registry.Add<ZoomCamera>("ZoomCamera");
  registry.Add<BuomBuomBay>("BuomBuomBay");
  registry.Add<DragonController>("DragonController");
  registry.Add<Dorodichuyen>("Dorodichuyen");
}

}  // namespace game::island
