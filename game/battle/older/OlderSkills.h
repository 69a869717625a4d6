#pragma once
// The skill objects of the older battle units: children of the unit (the
// phoenix's flame a grandchild, below its attacker's AllSkill) that carry
// the owner's hits to ChiSo::Muctieu. A tower target ("trudo", "truxanh")
// takes a fixed amount; a unit takes the owner's dame, multiplied by 5 on a
// critical roll (a draw 1..99 not above ChiSo::chimang), through its own
// ChiSo with the owner as attacker.
//
// Fliers (QuaCauLua, QuaCauHaiDau, SkillRongXuong, skillRongKhongTuoc,
// SkillRongLuaMatXanh; SkillRongCay at 7 units a second) fly to
// ChiSo::Target while the owner attacks, strike on arrival and hide; they
// hide at once when the owner stops attacking, and go back to the unit when
// hidden. SkillRongBang, SkillRongPhuongHoang, VangBacChem and VetChem
// strike each time they are shown.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/battle/older/ChiSo.h"

namespace engine {
class Animator;
}

namespace game {

class CrGame;

// The owner's ChiSo and the hits the older skill objects share.
class SkillCu : public engine::Component {
 public:
  engine::Ref<ChiSo> chiso;

 protected:
  // How the owner's hit on its target lands.
  struct Don {
    float tru = 3000;       // what a tower takes
    bool truRieng = false;  // the tower component on the target itself (else the side's tower)
  };
  enum class Trung { Khong, Tru, Rong };
  // The owner's dame after the critical roll.
  float ChiMang(float d) const;
  // Lands the hit on the owner's target: a tower takes don.tru, a unit
  // dameRong(owner's dame) computed only then.
  template <class F>
  Trung DanhMucTieu(const Don& don, F dameRong);
  // A random unit of the target's side, never the side's last unless it is alone.
  ChiSo* RongNgauNhien() const;
  // The ChiSo of the owner: on the ancestor n levels up.
  void LayChiSo(int n) { chiso = ChiSoTren(sceneObject(), n); }

 private:
  Trung DanhTru(const Don& don);
};

// A flying skill object; Self::Trung() lands the hit on arrival.
template <class Self>
class SkillBayCu : public SkillCu {
 public:
  float speed = 15;

 protected:
  template <class T>
  static void ReflectBay(engine::Reflector<T>& r) {
    r.Field("chiso", &SkillCu::chiso).Field("speed", &SkillBayCu::speed);
  }
  // Moves towards the target; true on arrival while the owner attacks. The
  // object hides when the owner does not attack (before moving when
  // chiTrongKhiDanh).
  bool Bay(bool chiTrongKhiDanh);
  void Awake() override { LayChiSo(1); }
  void Update() override {
    if (Bay(false)) {
      static_cast<Self*>(this)->TrungDich();
      sceneObject()->SetActive(false);
    }
  }
  void OnDisable() override;
};

// Impact effect shared by the fireballs.
template <class Self>
class QuaCauCu : public SkillBayCu<Self> {
 public:
  engine::Ref<engine::SceneObject> Nokhicham;  // the impact effect

 protected:
  template <class T>
  static void ReflectQuaCau(engine::Reflector<T>& r) {
    SkillBayCu<Self>::ReflectBay(r);
    r.Field("Nokhicham", &QuaCauCu::Nokhicham);
  }
  void OnEnable() override;
  // The hit with damage factor heSo, then the impact at the target.
  void NoTai(float heSo);
};

class QuaCauLua : public QuaCauCu<QuaCauLua> {
 public:
  static void Reflect(engine::Reflector<QuaCauLua>& r) { ReflectQuaCau(r); }
  void TrungDich() { NoTai(1); }
};

class QuaCauHaiDau : public QuaCauCu<QuaCauHaiDau> {
 public:
  static void Reflect(engine::Reflector<QuaCauHaiDau>& r) { ReflectQuaCau(r); }
  void TrungDich() { NoTai(0.5f); }
};

class SkillRongXuong : public QuaCauCu<SkillRongXuong> {
 public:
  static void Reflect(engine::Reflector<SkillRongXuong>& r) { ReflectQuaCau(r); }
  void TrungDich() { NoTai(1); }

 protected:
  void Awake() override {
    if (!chiso) LayChiSo(1);
  }
};

// Every arrival counts: the owner is invulnerable for 2 s at the 3rd, 9th,
// 15th ... and strikes every unit of the target's side by its stars at the
// 6th, 12th ... (its life steal off meanwhile).
class skillRongKhongTuoc : public SkillBayCu<skillRongKhongTuoc> {
 public:
  static void Reflect(engine::Reflector<skillRongKhongTuoc>& r);
  engine::Ref<engine::Animator> anim;  // the unit's
  std::uint8_t landanh = 0;
  void TrungDich();

 protected:
  void Awake() override;

 private:
  void QuatDon();
};

// Every fourth hit from the third deals 5 times; a sapphire unit hits 1.5
// times at night.
class SkillRongLuaMatXanh : public SkillBayCu<SkillRongLuaMatXanh> {
 public:
  static void Reflect(engine::Reflector<SkillRongLuaMatXanh>& r);
  std::uint16_t danh = 1;  // hit counter
  std::string nameRong;    // the unit's animation set
  engine::Ref<CrGame> crgame;
  void TrungDich();

 protected:
  void Awake() override;
};

// Vines: fly at 7 a second while the owner attacks; a hit may slow a
// random enemy ("caylamcham").
class SkillRongCay : public SkillBayCu<SkillRongCay> {
 public:
  static void Reflect(engine::Reflector<SkillRongCay>& r) { r.Field("chiso", &SkillCu::chiso); }
  SkillRongCay() { speed = 7; }
  void TrungDich();

 protected:
  void Update() override {
    if (Bay(true)) {
      TrungDich();
      sceneObject()->SetActive(false);
    }
  }
};

// Ice: strikes when shown and freezes a random enemy ("Bang").
class SkillRongBang : public SkillCu {
 public:
  static void Reflect(engine::Reflector<SkillRongBang>& r) { r.Field("chiso", &SkillCu::chiso); }

 protected:
  void Awake() override { LayChiSo(1); }
  void OnEnable() override;
};

// The phoenix's flame: a flash, a falling flame above the target, then the hit.
class SkillRongPhuongHoang : public SkillCu {
 public:
  static void Reflect(engine::Reflector<SkillRongPhuongHoang>& r) {
    r.Field("chiso", &SkillCu::chiso);
  }

 protected:
  void Awake() override { LayChiSo(2); }
  void OnEnable() override;

 private:
  engine::Routine Roi();
};

// Melee slashes: placed at the target when shown and struck at once.
class VangBacChem : public SkillCu {
 public:
  static void Reflect(engine::Reflector<VangBacChem>& r) {
    r.Field("chiso", &SkillCu::chiso).Field("danh", &VangBacChem::danh);
  }
  std::uint16_t danh = 1;  // hit counter: every fourth unit hit from the third shields the owner

 protected:
  void Awake() override { LayChiSo(1); }
  void OnEnable() override;
};

class VetChem : public SkillCu {
 public:
  static void Reflect(engine::Reflector<VetChem>& r) {
    r.Field("chiso", &SkillCu::chiso).Field("matmautru", &VetChem::matmautru);
  }
  float matmautru = 2000;  // what a tower takes

 protected:
  void Awake() override { LayChiSo(1); }
  void OnEnable() override;
};

}  // namespace game

namespace game {
extern template class SkillBayCu<QuaCauLua>;
extern template class SkillBayCu<QuaCauHaiDau>;
extern template class SkillBayCu<SkillRongXuong>;
extern template class SkillBayCu<skillRongKhongTuoc>;
extern template class SkillBayCu<SkillRongLuaMatXanh>;
extern template class SkillBayCu<SkillRongCay>;
extern template class QuaCauCu<QuaCauLua>;
extern template class QuaCauCu<QuaCauHaiDau>;
extern template class QuaCauCu<SkillRongXuong>;
}  // namespace game
