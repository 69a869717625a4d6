/*
 * Runs one squirrel from its start to its removal as a single routine that waits on a nested walk
 * for each waypoint group. The name of the last group then picks the ending: a hand-in through the
 * open war screen, or an attack that the animation's events carry on. The route and the two water
 * objects are set from outside by reflection.
 */
#include "game/events/y2023/SocConDiChuyen.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "game/events/y2023/EventDaiChienThuyQuai.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

void SocConDiChuyen::Reflect(engine::Reflector<SocConDiChuyen>& r) {
  r.Field("points", &SocConDiChuyen::points)
      .Field("speed", &SocConDiChuyen::speed)
      .Field("Nuoc", &SocConDiChuyen::Nuoc)
      .Field("bong", &SocConDiChuyen::bong)
      .Method("Attack", &SocConDiChuyen::Attack)
      .Method("UpdateStateAnimation", &SocConDiChuyen::UpdateStateAnimation);
}

void SocConDiChuyen::Start() { StartRoutine(MoveAndAttack()); }

engine::Routine SocConDiChuyen::MoveAndAttack() {
  const int groups = static_cast<int>(points.size());
  for (int i = 0; i < groups; ++i) {
    SceneObject* group = points[i].Get();
    // A skipped group still uses up its index, so the turn and the water step stay tied to
    // positions 2 and 3 of `points`.
    if (group == nullptr || group->ChildCount() == 0) {
      debug::LogWarning("SocConDiChuyen: route group " + std::to_string(i) + " has no spot; skipped");
      continue;
    }
    // Every child of the group may be drawn.
    engine::Ref<SceneObject> spot = group->Child(engine::Random::Range(0, group->ChildCount()));
    if (i == 2 && group->name() == "pontnhatren") {
      engine::Vec3 s = sceneObject()->localScale();
      s.x = -s.x;
      sceneObject()->SetLocalScale(s);
    }
    if (i == 3 && group->name() == "pont4") {
      if (Nuoc) Nuoc->SetActive(true);
      if (bong) bong->SetActive(false);
      speed = kSpeedInWater;
    }
    co_await MoveToPoint(spot);
  }
  // Only the name of the last entry counts, so a last group skipped for having no spots still
  // decides the ending.
  SceneObject* last = groups > 0 ? points[groups - 1].Get() : nullptr;
  if (last != nullptr && last->name() == "pontnhatren") {
    HandIn();
    co_return;
  }
  anim = sceneObject()->GetComponent<engine::Animator>();
  if (engine::Animator* a = anim.Get()) {
    a->Play("Attack");
  } else {
    debug::LogWarning("SocConDiChuyen: a squirrel without an animator cannot attack");
  }
}

engine::Routine SocConDiChuyen::MoveToPoint(engine::Ref<SceneObject> target) {
  if (!target) co_return;
  const engine::Vec3 at = target->position();
  // The goal takes the squirrel's own z. With the spot's z, a difference in depth above `kArrived`
  // would keep the distance from ever closing.
  const engine::Vec3 goal{at.x, at.y, sceneObject()->position().z};
  while (engine::Vec3::Distance(sceneObject()->position(), goal) > kArrived) {
    // Scaling by frame time makes `speed` units per second: at speed 2 a frame of 0.02 s moves
    // 0.04.
    sceneObject()->SetPosition(
        engine::Vec3::MoveTowards(sceneObject()->position(), goal, speed * engine::Time::deltaTime()));
    co_await engine::NextFrame();
  }
}

void SocConDiChuyen::HandIn() {
  sceneObject()->SetActive(false);
  EventDaiChienThuyQuai* screen = EventDaiChienThuyQuai::ins.Get();
  if (screen == nullptr) return;  // no screen, no armoured squirrel
  // The screen holds the delay because the squirrel has just been deactivated. Both references are
  // checked again when it fires, as either object may be gone by then.
  screen->StartDelay(
      [screenRef = engine::Ref<EventDaiChienThuyQuai>(screen), self = engine::Ref<SceneObject>(sceneObject())] {
        if (EventDaiChienThuyQuai* s = screenRef.Get()) s->ThaSocGiap();
        if (self) engine::Destroy(self.Get());
      },
      kHandInSeconds);
}

void SocConDiChuyen::Attack() {
  if (EventDaiChienThuyQuai* screen = EventDaiChienThuyQuai::ins.Get()) screen->DanhBachTuoc(1);
}

void SocConDiChuyen::UpdateStateAnimation() {
  ++update;
  // The destroying check keeps a third event from destroying the object again.
  if (update >= 2 && !sceneObject()->isDestroying()) engine::Destroy(sceneObject());
}

}  // namespace game
