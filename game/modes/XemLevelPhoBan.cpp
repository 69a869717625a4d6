/*
 * Turns pointer events on a level node into a short press animation and a choice of level. Chon
 * records the level on the stage first and then asks for its information, so the map's later entry
 * step finds the name already set.
 */
#include "game/modes/XemLevelPhoBan.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/battle/VienChinh.h"
#include "game/modes/InfoLevelPhoBan.h"
#include "game/modes/XemPhoBan.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

void XemLevelPhoBan::Reflect(engine::Reflector<XemLevelPhoBan>& r) {
  r.Field("X", &XemLevelPhoBan::X)
      .Field("Y", &XemLevelPhoBan::Y)
      .Method("Chon", &XemLevelPhoBan::Chon);
}

void XemLevelPhoBan::Start() {
  // Kept once as the resting scale, so a release returns to it however often the node was pressed.
  const engine::Vec3 s = sceneObject()->localScale();
  X = s.x;
  Y = s.y;
}

void XemLevelPhoBan::OnPointerDown(engine::PointerEventData&) {
  // Grows from the current scale, which may still be mid-animation; OnPointerUp aims at the fixed
  // X and Y, so repeated presses add up to nothing.
  const engine::Vec3 s = sceneObject()->localScale();
  engine::Tween::Scale(sceneObject(), {s.x + 0.001f, s.y + 0.001f, 0}, 0.15f);
}

void XemLevelPhoBan::OnPointerUp(engine::PointerEventData&) {
  engine::Tween::Scale(sceneObject(), {X, Y, 0}, 0.15f);
}

void XemLevelPhoBan::OnPointerClick(engine::PointerEventData&) {
  Chon();
}

void XemLevelPhoBan::Chon() {
  const std::string& level = sceneObject()->name();
  if (SceneObject* stage = SceneObject::FindWithTag("vienchinh")) {
    // Set even when the information menu turns out to be missing below.
    if (auto* vc = stage->GetComponent<VienChinh>()) vc->nameMapvao = level;
  }
  SceneObject* parent = sceneObject()->parent();
  SceneObject* holder = parent ? parent->parent() : nullptr;
  XemPhoBan* map = holder ? holder->GetComponent<XemPhoBan>() : nullptr;
  InfoLevelPhoBan* info = map ? map->infolevel.Get() : nullptr;
  if (!info) {
    debug::LogWarning("XemLevelPhoBan: the level " + level + " has no information menu to ask");
    return;
  }
  info->XemLevel(level);
}

}  // namespace game
