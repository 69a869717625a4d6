#include "game/events/common/Register.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/data/reflection/Reflect.h"
#include "game/events/common/EventManager.h"
#include "game/shell/ThongBaoChon.h"
#include "game/shell/AllMenu.h"
#include "game/social/StatePushes.h"

namespace game::events::common {

void Register(engine::Registry& registry) {
  registry.Add<EventManager>("EventManager");
  ThongBaoChon::Hoi = [](const std::string& tb, std::function<void()> action) {
    EventManager::OpenThongBaoChon(tb, std::move(action));
  };
  social::hooks().OpenThongBaoChon = [](const std::string& text, std::function<void()> ok,
                                        const std::string& okLabel,
                                        std::function<void()> close) -> engine::SceneObject* {
    EventManager::OpenThongBaoChon(text, std::move(ok), okLabel, std::move(close), true);
    return AllMenu::ins ? AllMenu::ins->Cached("MenuXacNhan") : nullptr;
  };
}

}  // namespace game::events::common
