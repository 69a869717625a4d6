#include "game/island/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/island/Dao.h"
#include "game/island/InfoDao.h"
#include "game/island/IslandOps.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/ZoomCamera.h"

namespace game::island {

void Register(engine::Registry& registry) {
  registry.Add<ThuyenThucAn>("ThuyenThucAn");
  registry.Add<ZoomCamera>("ZoomCamera");
  registry.Add<Dao>("Dao");
  registry.Add<game::InfoDao>("InfoDao");
  RegisterOperations();
}

}  // namespace game::island
