#include "game/island/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/ZoomCamera.h"

namespace game::island {

void Register(engine::Registry& registry) {
  registry.Add<ThuyenThucAn>("ThuyenThucAn");
  registry.Add<ZoomCamera>("ZoomCamera");
}

}  // namespace game::island
