#pragma once
// The attackers of the older battle units: five dragons and the expedition
// monster. An attacker sits on the unit next to its ChiSo; each frame it
// takes its side's target from the stage (VienChinh::muctieudo for a red
// unit, muctieuxanh for a blue one), writes it into the ChiSo and walks
// towards it until it is within reach (ChiSo::tamdanhxa), then attacks: the
// animator's "tancong" is 1 while attacking and 0 while walking, and
// ChiSo::danh tells the skill objects.
//
// Set-up (when enabled; the monster at start): a blue unit faces right (its
// x scale negated) and fights the red root, a red unit takes the stage's
// red bar picture; reach and speed get a random offset, fliers rise (3, or
// 1.8 for the phoenix) and leave their shadow `bongrong` where they stood;
// the phoenix gets one revive of its full bar.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "game/battle/older/ChiSo.h"

namespace engine {
class Animator;
}

namespace game {

// The parts the five older dragon attackers share.
class RongCuAttack : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  std::uint8_t Tienhoa = 0;  // evolution stage shown by the animation
  engine::Ref<ChiSo> chiso;
  engine::Ref<engine::SceneObject> TeamDich;  // the enemy team root

  // Running: "tancong" 0, not attacking (the walkers also "dichuyen" true).
  void Chay();
  // Attacking: "tancong" 1 (the walkers also "dichuyen" false).
  void Danh();

 protected:
  struct Kieu {
    bool dichuyen;         // the animator has the walker's "dichuyen"
    float tamMin, tamMax;  // reach offset range
    bool truTam;           // the offset is taken off the reach (else added)
    float tocDo;           // speed offset range: -tocDo to tocDo
  };
  explicit RongCuAttack(Kieu kieu) : kieu_(kieu) {}
  template <class T>
  static void ReflectBase(engine::Reflector<T>& r) {
    r.Field("anim", &RongCuAttack::anim)
        .Field("Tienhoa", &RongCuAttack::Tienhoa)
        .Field("chiso", &RongCuAttack::chiso)
        .Field("TeamDich", &RongCuAttack::TeamDich)
        .Method("Chay", &RongCuAttack::Chay)
        .Method("Danh", &RongCuAttack::Danh);
  }
  // The shared set-up; false when the unit has no ChiSo.
  bool SetUp();
  // Raises the unit by h and leaves the shadow where it stood.
  static void BayLen(engine::SceneObject* unit, engine::SceneObject* bong, float h);
  // Shows the first hidden child of allSkill.
  static void HienSkillTrong(engine::SceneObject* allSkill);
  void Update() override;

 private:
  Kieu kieu_;
};

class RongDatAttack : public RongCuAttack {
 public:
  static void Reflect(engine::Reflector<RongDatAttack>& r) { ReflectBase(r); }
  RongDatAttack() : RongCuAttack({true, -0.3f, 0.3f, false, 0.2f}) {}

 protected:
  void OnEnable() override;
};

class RongNguyetLongAttack : public RongCuAttack {
 public:
  static void Reflect(engine::Reflector<RongNguyetLongAttack>& r) {
    ReflectBase(r);
    r.Field("AllSkill", &RongNguyetLongAttack::AllSkill)
        .Method("HienSkill", &RongNguyetLongAttack::HienSkill);
  }
  RongNguyetLongAttack() : RongCuAttack({true, -0.3f, 0.3f, false, 0.2f}) {}
  engine::Ref<engine::SceneObject> AllSkill;
  void HienSkill() { HienSkillTrong(AllSkill.Get()); }

 protected:
  void OnEnable() override;
};

// The fliers' shadow and scale.
class RongBayCuAttack : public RongCuAttack {
 public:
  engine::Ref<engine::SceneObject> bongrong;  // the shadow, left on the ground
  engine::Vec3 Scale;                         // the unit's scale when enabled

 protected:
  RongBayCuAttack() : RongCuAttack({false, -0.5f, 2.0f, true, 0.3f}) {}
  template <class T>
  static void ReflectBay(engine::Reflector<T>& r) {
    ReflectBase(r);
    r.Field("bongrong", &RongBayCuAttack::bongrong).Field("Scale", &RongBayCuAttack::Scale);
  }
  // The set-up of a flier playing state bay and rising by h.
  bool SetUpBay(const std::string& bay, bool tienHoa, float h);
};

class RongLuaAttack : public RongBayCuAttack {
 public:
  static void Reflect(engine::Reflector<RongLuaAttack>& r) {
    ReflectBay(r);
    r.Field("nameBay", &RongLuaAttack::nameBay);
  }
  std::string nameBay = "RongLuaBay";

 protected:
  void OnEnable() override { SetUpBay(nameBay, true, 3); }
};

class RongLuaMatXanhGiap : public RongBayCuAttack {
 public:
  static void Reflect(engine::Reflector<RongLuaMatXanhGiap>& r) { ReflectBay(r); }

 protected:
  void OnEnable() override { SetUpBay("RongBay", false, 3); }
};

class RongPhuongHoangLuaAttack : public RongBayCuAttack {
 public:
  static void Reflect(engine::Reflector<RongPhuongHoangLuaAttack>& r) {
    ReflectBay(r);
    r.Field("AllSkill", &RongPhuongHoangLuaAttack::AllSkill)
        .Method("HienSkill", &RongPhuongHoangLuaAttack::HienSkill);
  }
  engine::Ref<engine::SceneObject> AllSkill;
  void HienSkill() { HienSkillTrong(AllSkill.Get()); }

 protected:
  void OnEnable() override;
};

// The expedition monster of the red side: it always fights the red side's
// target, keeps to y -1 or lower and walks left until the target is in
// reach; the animator's bool "danh" tells whether it attacks.
class QuaiVienChinh : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<QuaiVienChinh>& r);
  engine::Ref<engine::Animator> anim;
  bool chay = true;
  bool danh = false;
  engine::Ref<ChiSo> chiso;

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

namespace older {
// Steps 1 and 2 of every older set-up: a blue unit faces right, a red one
// takes the red bar picture; returns the enemy team root (null without a stage).
engine::SceneObject* NhanDoi(engine::SceneObject* unit, ChiSo& cs);
// Follows the red side's target (a target y above -1 read as -1.5) and
// walks left by the speed while it is out of reach; true while walking.
bool TheoMucTieuDo(engine::SceneObject* unit, ChiSo& cs);
// The contact of an ice blast "SKillRongBang" on a monster or boss: a hit of
// the dame of the ChiSo on the blast's parent, that ChiSo the attacker.
void TrungSkillRongBang(ChiSo* self, engine::Collider2D* other);
}  // namespace older

}  // namespace game
