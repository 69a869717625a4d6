/*
 * Turns a fighter into a sheep for a while, then puts it back. Start saves the fighter's stats,
 * overwrites them and launches the coroutine Chay, which times the puff and sheep phases and
 * restores the stats at the end. For a flier, Chay also sets bayve; LateUpdate then lifts the unit
 * to its saved height, and BayXong gives the shadow back and destroys the spell.
 */
#include "game/battle/BienCuu.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;

namespace {


}  // namespace

void BienCuu::Reflect(engine::Reflector<BienCuu>& r) {
  r.Field("time", &BienCuu::time);
}

void BienCuu::Start() {
  if (SceneObject* sheep = engine::ChildAt(sceneObject(), 1))
    animcuu = sheep->GetComponent<engine::Animator>();
  DragonPVEController* f = chiso.Get();
  SceneObject* unit = sceneObject()->parent();
  if (!f || !unit) {
    engine::Destroy(sceneObject());
    return;
  }
  const VienChinh* stage = VienChinh::vienchinh.Get();
  const SceneObject* truXanh = stage ? stage->TruXanh.Get() : nullptr;
  // Height alone decides what counts as a flier: with the blue tower at y 2, a spell at y 0.5 or
  // above does. Without a stage or tower the target is handled as a walker.
  if (truXanh && sceneObject()->position().y >= truXanh->position().y - 1.5f) {
    rongbay = true;
    vecy = f->sceneObject()->position().y;
    SceneObject* bong = engine::ChildAt(unit, 0) ? engine::ChildAt(unit, 0)->FindChild("bong") : nullptr;
    if (bong) {
      bongrong = bong;
      // The shadow must leave the body before ShowDragon(false), which can deactivate the whole
      // body and the shadow with it.
      bong->SetParent(stage->sceneObject(), true);
      engine::Tween::Move(unit, bong->position(), 0.3f);
    }
  }
  // Copies come before the overwrites below; the restore has no other source for these values.
  tamxa = f->tamdanhxa;
  speed = f->speed;
  maxspeed = f->maxspeed;
  damerong = f->dame;
  f->maxspeed = 0.3f;
  f->tamdanhxa = 2;
  f->dame = 1;
  ShowDragon(false);
  StartRoutine(Chay());
}

void BienCuu::ShowDragon(bool on) {
  SceneObject* unit = sceneObject()->parent();
  if (!unit) return;
  if (unit->tag() == "quai") {
    if (auto* sr = unit->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(on);
  } else {
    engine::SetActive(engine::ChildAt(unit, 0), on);
  }
}

engine::Routine BienCuu::Chay() {
  SceneObject* puff = engine::ChildAt(sceneObject(), 0);
  SceneObject* sheep = engine::ChildAt(sceneObject(), 1);
  engine::SetActive(puff, true);
  co_await engine::Wait(0.6f);
  engine::SetActive(puff, false);
  engine::SetActive(sheep, true);
  co_await engine::Wait(time);
  engine::SetActive(sheep, false);
  engine::SetActive(puff, true);
  co_await engine::Wait(0.6f);
  bayve = true;
  engine::SetActive(puff, false);
  ShowDragon(true);
  if (DragonPVEController* f = chiso.Get()) {
    f->dame = damerong;
    f->speed = maxspeed;
    f->maxspeed = maxspeed;
    if (!rongbay) f->tamdanhxa = tamxa;
  }
  // A flier's spell object has to outlive this coroutine, since its LateUpdate drives the climb.
  if (!rongbay) engine::Destroy(sceneObject());
}

void BienCuu::BayXong() {
  SceneObject* unit = sceneObject()->parent();
  if (SceneObject* bong = bongrong.Get()) {
    SceneObject* body = engine::ChildAt(unit, 0);
    if (body) {
      bong->SetParent(body, true);
    } else {
      engine::Destroy(bong);
    }
    bongrong = nullptr;
  }
  engine::Destroy(sceneObject());
}

void BienCuu::LateUpdate() {
  DragonPVEController* f = chiso.Get();
  if (!f) return;
  if (f->Target && animcuu) {
    animcuu->SetBool("dichuyen", f->animplay == "Walking" || f->animplay == "Flying");
  }
  SceneObject* unit = sceneObject()->parent();
  if (bayve && rongbay && unit) {
    const engine::Vec3 p = f->sceneObject()->position();
    // The climb is vertical: depth is the unit's own.
    const engine::Vec2 to =
        engine::Vec2::MoveTowards({p.x, p.y}, {p.x, vecy}, 10 * engine::Time::deltaTime());
    // The fighter has to reach vecy but the unit is what moves, so their gap is subtracted. With
    // fighter y 1.5, unit y 1 and a 0.02 s frame, to.y is 1.7 and the unit goes to 1.2.
    const engine::Vec3 offset = p - unit->position();
    unit->SetPosition({to.x - offset.x, to.y - offset.y, unit->position().z});
    f->speed = maxspeed;
    f->tamdanhxa = tamxa;
    f->maxspeed = maxspeed;
    if (std::fabs(f->sceneObject()->position().y - vecy) <= 0.1f) {
      BayXong();
      return;
    }
  }
  // Only x follows the fighter, so the shadow keeps its ground height during the climb.
  if (SceneObject* bong = bongrong.Get()) {
    engine::Vec3 b = bong->position();
    b.x = f->sceneObject()->position().x;
    bong->SetPosition(b);
  }
}

}  // namespace game
