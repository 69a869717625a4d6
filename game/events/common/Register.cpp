/*
 * Makes the shared event screens known to the engine's registry, pairing each component class with
 * a text name. The single function adds them one after another to the registry it is given and
 * keeps no state of its own.
 */
#include "game/events/common/Register.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/data/reflection/Reflect.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/EventOpener.h"
#include "game/events/common/GiaoDienChucPhuc.h"
#include "game/events/common/GiaoDienThinhRong.h"
#include "game/events/common/GiaoDienRuongThanBi.h"
#include "game/events/common/MenuNgocTrai.h"
#include "game/events/common/MenuPhongAn.h"
#include "game/events/common/MenuTrieuHoiHacLong.h"
#include "game/events/common/MenuTrieuHoiRongVangBac.h"

namespace game::events::common {

// The string is independent of the type argument: renaming a class leaves its registered name as
// it was, and a new screen needs its own line here.
void Register(engine::Registry& registry) {
  registry.Add<EventManager>("EventManager");
  registry.Add<PanelSuKien>("PanelSuKien");
  registry.Add<MenuPhongAn>("MenuPhongAn");
  registry.Add<GiaoDienChucPhuc>("GiaoDienChucPhuc");
  registry.Add<MenuNgocTrai>("MenuNgocTrai");
  // The stand-in host of the shared sub-screens, on the events panel.
  registry.Add<MenuTrieuHoiRongVangBac>("MenuTrieuHoiRongVangBac");
  registry.Add<MenuTrieuHoiHacLong>("MenuTrieuHoiHacLong");
  registry.Add<GiaoDienThinhRong>("GiaoDienThinhRong");
  registry.Add<GiaoDienRuongThanBi>("GiaoDienRuongThanBi");
  registry.Add<RollBai>("RollBai");
}

}  // namespace game::events::common
