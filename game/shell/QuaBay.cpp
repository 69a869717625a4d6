/*
 * Moves a reward icon to its target and marks the arrival. OnEnable chooses the target and sets
 * flying_, Update moves the icon, and Arrive starts the sound or pulse before End destroys it.
 * Meanwhile PrepareCopy, running on CrGame, hands the copy for the pulse back through `add`. Icon,
 * target and controller can vanish during a wait, so the routines hold Refs and check them again
 * afterwards.
 */
#include "game/shell/QuaBay.h"

#include <cmath>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"

namespace game {

namespace {

constexpr const char* kGold = "TienVang";

// Makes the copy of `target` on the pop-up layer for the arrival pulse,
// unless the flight has already ended; keeps the target's name shared for
// the time the copy is being prepared.
engine::Routine PrepareCopy(engine::Ref<CrGame> game, engine::Ref<QuaBay> flight,
                            engine::Ref<engine::SceneObject> target, std::string name) {
  // Entered before the first wait, so OnEnable of another flight to this name finds it while the
  // copy is still pending and does not prepare a second one.
  if (CrGame* g = game.Get()) g->allHienQuaBay.insert_or_assign(name, true);
  co_await engine::Wait(QuaBay::kCopyDelay);
  QuaBay* f = flight.Get();
  engine::SceneObject* t = target.Get();
  CrGame* g = game.Get();
  // A flight that ended during the delay gets no copy, because nothing would be left to destroy it
  // through `add`.
  if (f != nullptr && !f->sceneObject()->isDestroying() && !f->isDestroying() && t != nullptr &&
      g != nullptr) {
    engine::SceneObject* copy = engine::Instantiate(t, t->position());
    copy->SetName(name);
    copy->SetActive(true);
    if (engine::SceneObject* layer = g->trencung.Get()) {
      copy->SetParent(layer, false);
      // Directly beneath the loading screen, above every menu before it.
      if (engine::SceneObject* loading = g->menulogin.Get(); loading && loading->parent() == layer) {
        copy->SetSiblingIndex(loading->GetSiblingIndex());
      }
    }
    KeepSizeOnLayer(copy, t);
    // Set again because the change of parent and the new size can both shift the copy.
    copy->SetPosition(t->position());
    f->add = copy;
  }
  // Runs whether or not a copy was made, so the name is freed 0.1 + 0.3 = 0.4 s after the routine
  // began.
  co_await engine::Wait(QuaBay::kCopyHold);
  if (CrGame* later = game.Get()) later->allHienQuaBay.erase(name);
}

// Grows the copy by 1.2 and back, for example from scale 1 to 1.2 to 1, in two steps of 0.3 s. An
// empty `copy`, as for a flight that shared another's, ends it at once.
engine::Routine Pulse(engine::Ref<engine::SceneObject> copy) {
  engine::SceneObject* c = copy.Get();
  if (c == nullptr) co_return;
  c->SetAsLastSibling();
  engine::Vec3 s = c->localScale();
  engine::Tween::Scale(c, {s.x * QuaBay::kPulse, s.y * QuaBay::kPulse, s.z}, QuaBay::kPulseTime);
  co_await engine::Wait(QuaBay::kPulseTime);
  c = copy.Get();
  if (c == nullptr) co_return;
  s = c->localScale();
  engine::Tween::Scale(c, {s.x / QuaBay::kPulse, s.y / QuaBay::kPulse, s.z}, QuaBay::kPulseTime);
}

}  // namespace

void KeepSizeOnLayer(engine::SceneObject* copy, const engine::SceneObject* original) {
  const auto* from = engine::RectTransform::Of(original);
  if (auto* rt = engine::RectTransform::Of(copy); rt && from) {
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSize(from->size());
  }
}

void QuaBay::Reflect(engine::Reflector<QuaBay>& r) {
  r.Field("vitribay", &QuaBay::vitribay)
      .Field("add", &QuaBay::add)
      .Field("namevitribay", &QuaBay::namevitribay);
}

void QuaBay::OnEnable() {
  engine::SceneObject* icon = sceneObject();
  CrGame* game = CrGame::ins.Get();
  if (game != nullptr) {
    // The camera's x and reach in the icon's units (see Update).
    const float cx = engine::ScreenPlaceIn(*icon, *game->sceneObject()).x;
    // With the camera at x 0 and 100 icon units per world unit the reach is 400, so an icon at 900
    // starts from 400.
    const float reach = kCameraReach * engine::UnitsPerWorldUnit(*icon);
    engine::Vec3 p = icon->position();
    if (p.x <= cx - reach) {
      p.x = cx - reach;
      icon->SetPosition(p);
    } else if (p.x >= cx + reach) {
      p.x = cx + reach;
      icon->SetPosition(p);
    }
  }
  const engine::Vec3 s = icon->localScale();
  engine::Tween::Scale(icon, {s.x / kShrink, s.y / kShrink, 0}, kShrinkTime);

  if (!vitribay && game != nullptr) {
    engine::SceneObject* bar = game->giaodien.Get();
    if (bar != nullptr && bar->ChildCount() > 0) vitribay = bar->Child(0);
  }
  engine::SceneObject* target = vitribay.Get();
  flying_ = target != nullptr;
  if (target == nullptr) {
    debug::LogWarning("QuaBay: \"" + icon->name() + "\" has no target and no top bar; it stays");
    return;
  }
  // Gold arrives with a sound instead of a pulse, so it needs no copy.
  if (target->name() == kGold || game == nullptr) return;
  if (game->allHienQuaBay.find(target->name()) != game->allHienQuaBay.end()) return;
  namevitribay = target->name();
  game->StartRoutine(PrepareCopy(engine::Ref<CrGame>(game), engine::Ref<QuaBay>(this), vitribay,
                                 namevitribay));
}

void QuaBay::Update() {
  if (!flying_ || sceneObject()->isDestroying()) return;
  engine::SceneObject* target = vitribay.Get();
  if (target == nullptr) {
    End();
    return;
  }
  engine::SceneObject* icon = sceneObject();
  // The speed and the arrival distance are world units of the game's view:
  // an icon or target on an overlay canvas (whose units are pixels) flies
  // as fast across the screen, to where its target is drawn.
  const engine::Vec3 to = engine::ScreenPlaceIn(*icon, *target);
  const float units = engine::UnitsPerWorldUnit(*icon);
  // MoveTowards stops at the target, so a long frame cannot overshoot. At one unit per world unit,
  // a frame of 0.02 s moves the icon by 0.24.
  icon->SetPosition(engine::Vec3::MoveTowards(icon->position(), to, kSpeed * units * engine::Time::deltaTime()));
  const engine::Vec3 at = icon->position();
  if (std::fabs(at.x - to.x) < kArrival * units && std::fabs(at.y - to.y) < kArrival * units) Arrive();
}

// Relies on Update having just checked that vitribay is still there.
void QuaBay::Arrive() {
  if (vitribay->name() == kGold) {
    AudioManager::PlaySound("nhatvang");
  } else if (CrGame* game = CrGame::ins.Get()) {
    game->StartRoutine(Pulse(add));
  }
  End();
}

void QuaBay::OnDestroy() {
  // End clears flying_ first, so after a normal arrival this leaves the copy alone to finish its
  // pulse.
  if (flying_ && add) engine::Destroy(add.Get());
}

void QuaBay::End() {
  flying_ = false;
  // The delay of 0.6 s covers both 0.3 s halves of the pulse.
  if (add) engine::Destroy(add, kCopyAfterArrival);
  engine::Destroy(sceneObject());
}

}  // namespace game
