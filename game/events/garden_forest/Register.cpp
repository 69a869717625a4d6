/*
 * Makes this library's components known to the engine's registry by name, and ties the two full
 * event screens to the keys that open them.
 */
#include "game/events/garden_forest/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/events/common/EventOpener.h"
#include "game/events/garden_forest/EventLacVaoRungTien.h"
#include "game/events/garden_forest/GiaoDienMoTrungRungTien.h"
#include "game/events/garden_forest/MenuEventVuonHoaThangTu.h"
#include "game/events/garden_forest/GiaoDienCheTaoLongDen.h"
#include "game/events/garden_forest/MenuNhatKyVuonHoa.h"
#include "game/events/garden_forest/ShopTrungNguSac.h"

namespace game::events::garden_forest {

void Register(engine::Registry& registry) {
  // The component name, the opening key and the menu name are separate strings: here the key
  // "EventVuonHoaThangTu" lacks the "Menu" prefix that the other two carry.
  registry.Add<MenuEventVuonHoaThangTu>("MenuEventVuonHoaThangTu");
  // Opened from the game scene's events panel.
  events::RegisterEventScreen<MenuEventVuonHoaThangTu>("EventVuonHoaThangTu", MenuEventVuonHoaThangTu::kMenu);
  // Panels such as this one are added as components only, with no opening key of their own.
  registry.Add<GiaoDienCheTaoLongDen>("GiaoDienCheTaoLongDen");
  registry.Add<MenuNhatKyVuonHoa>("MenuNhatKyVuonHoa");
  registry.Add<EventLacVaoRungTien>("EventLacVaoRungTien");
  events::RegisterEventScreen<EventLacVaoRungTien>("EventLacVaoRungTien", EventLacVaoRungTien::kMenu);
  registry.Add<GiaoDienMoTrungRungTien>("GiaoDienMoTrungRungTien");
  registry.Add<ShopTrungNguSac>("ShopTrungNguSac");
}

}  // namespace game::events::garden_forest
