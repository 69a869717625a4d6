#pragma once
// One reel of the dragon wheel, on the reel's scroll view. Disabled until the
// spin result arrives; the "Info" push sets the won cell and picture and
// enables it. It then scrolls its content upward, kSpeed world units a
// second, and from kMinSpin seconds on stops in the first frame in which the
// won cell's world height lies in the stop band [0, 0.1] or passed through
// it during that frame's move, so no frame length can skip the band. On the
// stop the endless scrolling goes, the picture moves to "Canvasmenu" and
// flies off with its QuaBay, and the wheel counts the reel as done (the last
// one gives the exit button back). A reel with no won cell (a "null" prize,
// or no entry of that kind) stops by itself once kMinSpin has passed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/care/VongQuayRong.h"
#include "game/shell/QuaBay.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuayRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuayRong>& r);

  // Scroll speed of the content, units a second (upward).
  static constexpr float kSpeed = 16.0f;
  // Seconds of spinning before the reel may stop.
  static constexpr float kMinSpin = 5.0f;
  // The stop band, world height.
  static constexpr float kBandLow = 0.0f, kBandHigh = 0.1f;

  // Own scroll view and wheel; taken from this object and its parents when
  // not set.
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<VongQuayRong> vongquayrong;
  // The reel cell showing the won dragon.
  engine::Ref<engine::SceneObject> RongQuayDuoc;
  // That cell's picture.
  engine::Ref<engine::Image> imgRongQuay;
  // The picture's flying reward, taken when the reel stops.
  engine::Ref<QuaBay> quabay;
  bool quay = true;       // the content moves
  bool DuocQuay = false;  // the reel may stop
  bool destroy = false;   // the endless scrolling was already removed

  // One frame of scrolling.
  void Move();
  // Allows the reel to stop.
  void BatDauDung() { DuocQuay = true; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static bool InBand(float y) { return y >= kBandLow && y <= kBandHigh; }
  void Stop();
  engine::SceneObject* Content() const;

  engine::RoutineHandle allowStop_;
};

}  // namespace game
