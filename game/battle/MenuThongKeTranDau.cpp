#include "game/battle/MenuThongKeTranDau.h"

#include "engine/core/SceneObject.h"

namespace game {

void MenuThongKeTranDau::Reflect(engine::Reflector<MenuThongKeTranDau>& r) {
  r.Method("ParseData", &MenuThongKeTranDau::ParseData).Method("Close", &MenuThongKeTranDau::Close);
}

void MenuThongKeTranDau::ParseData() {
  sceneObject()->SetActive(true);
}

void MenuThongKeTranDau::Close() {
  sceneObject()->SetActive(false);
}

}  // namespace game
