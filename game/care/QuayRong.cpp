/*
 * Spins one reel by moving its content every frame and stops it at the won cell. OnEnable resets
 * the state and starts the timer that sets DuocQuay; Update tests, moves and tests again; Stop
 * releases the picture, lowers the wheel's count and disables the component, which ends the
 * updates.
 */
#include "game/care/QuayRong.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EndlessScroll.h"
#include "engine/ui/RectTransform.h"
#include "game/net/debug.h"

namespace game {

void QuayRong::Reflect(engine::Reflector<QuayRong>& r) {
  r.Field("scrollRect", &QuayRong::scrollRect)
      .Field("vongquayrong", &QuayRong::vongquayrong)
      .Field("RongQuayDuoc", &QuayRong::RongQuayDuoc)
      .Field("imgRongQuay", &QuayRong::imgRongQuay)
      .Field("quabay", &QuayRong::quabay)
      .Field("quay", &QuayRong::quay)
      .Field("DuocQuay", &QuayRong::DuocQuay)
      .Field("destroy", &QuayRong::destroy)
      .Method("BatDauDung", &QuayRong::BatDauDung);
}

void QuayRong::Awake() {
  if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
  if (!vongquayrong) vongquayrong = GetComponentInParent<VongQuayRong>(true);
}

engine::SceneObject* QuayRong::Content() const {
  engine::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
  return content != nullptr ? content->sceneObject() : nullptr;
}

void QuayRong::OnEnable() {
  // Every spin starts from the top and runs at least kMinSpin seconds.
  quay = true;
  DuocQuay = false;
  if (engine::SceneObject* content = Content()) content->SetLocalPosition({0, 0, 0});
  // A timer left from an earlier spin would set DuocQuay too early in this one.
  StopRoutine(allowStop_);
  allowStop_ = Invoke(kMinSpin, [this] { BatDauDung(); });
}

void QuayRong::OnDisable() {
  StopRoutine(allowStop_);
  destroy = false;
  quay = true;
  DuocQuay = false;
}

void QuayRong::Update() {
  engine::SceneObject* won = RongQuayDuoc.Get();
  if (DuocQuay && (won == nullptr || InBand(won->position().y))) {
    Stop();
    return;
  }
  if (!quay) return;
  const float before = won != nullptr ? won->position().y : 0.0f;
  Move();
  // At 16 units a second, a frame of 0.05 s moves 0.8, far more than the band's 0.1. A cell going
  // from -0.3 to 0.5 is never seen inside, so the heights before and after are compared. A cell
  // that lands inside is caught by the next Update.
  if (DuocQuay && won != nullptr) {
    const float after = won->position().y;
    // Crossed the whole band within this frame's move.
    if (before < kBandLow && after > kBandHigh) Stop();
  }
}

void QuayRong::Move() {
  engine::SceneObject* content = Content();
  if (content == nullptr) return;
  engine::Vec3 p = content->position();
  p.y += kSpeed * engine::Time::deltaTime();
  content->SetPosition(p);
}

void QuayRong::Stop() {
  // The flag keeps the loop component from being removed twice; OnDisable clears it for the next
  // spin.
  if (!destroy) {
    quay = false;
    if (auto* loop = GetComponent<engine::EndlessScroll>()) engine::Destroy(loop);
    destroy = true;
  }
  if (engine::Image* picture = imgRongQuay.Get()) {
    if (engine::SceneObject* canvas = engine::SceneObject::FindActive("Canvasmenu")) {
      picture->sceneObject()->SetParent(canvas, true);
    } else {
      debug::LogWarning("QuayRong: no \"Canvasmenu\"; the won picture stays on its reel");
    }
    if (!quabay) quabay = picture->GetComponent<QuaBay>();
  }
  if (VongQuayRong* wheel = vongquayrong.Get()) {
    // A reel stopping without being counted must not wrap the count.
    if (wheel->soquay > 0) --wheel->soquay;
    // With three reels counted, the third stop brings soquay to 0 and frees the button.
    if (wheel->soquay == 0 && wheel->btnExit) wheel->btnExit->interactable = true;
  }
  if (quabay) quabay->SetEnabled(true);
  SetEnabled(false);
}

}  // namespace game
