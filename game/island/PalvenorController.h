#pragma once
// PalvenorController: the movement of a dragon standing on an island. The
// dragon walks in one of eight directions or stands, redrawing every few
// seconds; it turns at the island's fences, stays inside the island's
// bounds, falls into the water at the shore and swims to a landing point,
// walks to food in reach when hungry, and can be picked up, dropped, tapped
// (ring menu) and held (digestion time). DragonFlyIsland also takes off,
// flies about and lands; HuyetNguyetLongFlyIsland turns its tail effect too.
//
// The dragon object carries the animator (states "Idlle", "Walking",
// "Flying", "Pick", float "speedRun"), a SortingGroup, a trigger
// BoxCollider2D and a kinematic Rigidbody2D; its child 0 holds the body and
// the shadow "bong". Its parent is the island's "RongDao", whose children 0,
// 1 and 2 are the left, bottom and right landing points. Every draw comes
// from the engine's seeded Random. Falls are followed in the fixed step,
// where the physics moves the body.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace game {

enum class MoveIslandStatus {
  Idle = 0,
  Left = 1,
  Right = 2,
  Down = 3,
  Up = 4,
  DownLeft = 5,
  DownRight = 6,
  UpLeft = 7,
  UpRight = 8
};

class PalvenorController : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<PalvenorController>& r);

  MoveIslandStatus moveIslandStatus = MoveIslandStatus::Idle;
  float time = 0;
  float maxtime = 2;
  float speed = 0;
  // The dragon's height above its shadow when it stands.
  float vitribongY = 0;
  bool drag = false;
  bool boi = false;
  bool dichuyen = true;
  bool roi = false;
  bool xem = false;
  bool openinfo = false;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> chayvedao;
  engine::Ref<engine::SceneObject> hieuungboi;
  engine::Ref<engine::SceneObject> bongrong;
  engine::Ref<engine::Rigidbody2D> rigid;

  // The name label of the label canvas.
  engine::Text* txtNameRong() const { return txtNameRong_.Get(); }
  void SetTxtNameRong(engine::Text* t) { txtNameRong_ = t; }
  // A non-empty text goes to the label and shows it; "" leaves it alone.
  void SetNameRong(std::string_view namedra);
  bool doi() const { return doi_; }
  void SetDoi(bool d) { doi_ = d; }

  // ---- behaviour
  virtual void RanRun() = 0;
  virtual void UpdateAnimator() = 0;
  // 1 faces left, -1 faces right; the label keeps reading left to right.
  virtual void scale(float x);
  virtual void ScanFood() = 0;
  virtual void GioiHanDiChuyen() = 0;

  void UpdateTransform();
  void RanDiChuyen();
  // Bound to the label canvas's touch area.
  void StartDrag(engine::PointerEventData& e);
  void StopDrag(engine::PointerEventData& e);
  void Click(bool a);
  void ButtonDown() { Click(true); }
  void ButtonUp() { Click(false); }
  // 0.3 s after a press: the hold.
  void invoke();
  void UpdateDrag();
  void EndRoi();
  void SetLayerDra(std::string_view layername);
  void SetLayerBong(std::string_view namelayer);

  // The landing point `i` (0 left, 1 bottom, 2 right) of the dragon's
  // island, or null.
  engine::SceneObject* LandingPoint(int i) const;
  // In the air (the flying kinds); bounds and drops depend on it.
  virtual bool InAir() const { return false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // One frame of the kind's own steps before UpdateTransform.
  virtual void FrameStep() { UpdateDrag(); }
  // A fall has reached the ground (before EndRoi).
  virtual void OnLanded() {}
  void Awakee();
  void Startt();
  // Keeps x within 8 of the island and y within [-4, top] of it.
  void ClampToIsland(float top);
  // Walks toward every food piece within 6 units on both axes.
  void WalkToFood();
  void DetachShadow();
  void SetColliderOn(bool on);
  // The shadow's renderer (the shadow's child 0), or the shadow.
  engine::SceneObject* ShadowMark() const;
  void PlayAnim(std::string_view state);

 private:
  engine::Ref<engine::Text> txtNameRong_;
  bool doi_ = false;
};

class DragonMoveIsland : public PalvenorController {
 public:
  static void Reflect(engine::Reflector<DragonMoveIsland>& r) { r.Base<PalvenorController>(); }
  void RanRun() override;
  void UpdateAnimator() override;
  void ScanFood() override;
  void GioiHanDiChuyen() override;
};

class DragonFlyIsland : public PalvenorController {
 public:
  static void Reflect(engine::Reflector<DragonFlyIsland>& r);
  bool Fly = false;
  bool moiFly = false;
  float TimeFly = 0;
  float MaxTimeFly = 6;

  void RanRun() override;
  void UpdateAnimator() override;
  void ScanFood() override;
  void GioiHanDiChuyen() override;
  bool InAir() const override { return Fly; }
  void DoneFLy();
  // UpdateDrag; a fall ends the flight.
  void UpdateDragFly() {
    if (roi && !boi) Fly = false;
    UpdateDrag();
  }

 protected:
  void OnEnable() override;
  void FrameStep() override;
  void OnLanded() override;
  void FlightDirection();
  void TakeOff();
};

class HuyetNguyetLongFlyIsland : public DragonFlyIsland {
 public:
  static void Reflect(engine::Reflector<HuyetNguyetLongFlyIsland>& r);
  // The tail effect (handed over by the spawner).
  engine::Ref<engine::ParticleSystem> scaleduoi;
  void scale(float x) override;
};

}  // namespace game
