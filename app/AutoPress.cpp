#include "app/AutoPress.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace app {

AutoPress::AutoPress(std::vector<std::string> names) {
  for (auto& n : names) entries_.push_back({std::move(n)});
}

int AutoPress::Frame() {
  int pressed = 0;
  for (Entry& e : entries_) {
    engine::SceneObject* o = engine::SceneObject::FindActive(e.name);
    engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
    const bool ready = button && button->isActiveAndEnabled() && button->IsInteractable();
    if (ready && !e.shown) {
      engine::log::Info("pressing " + e.name);
      button->onClick.Invoke();
      ++pressed;
    }
    e.shown = ready;
  }
  return pressed;
}

}  // namespace app
