#pragma once
// Armour points: a second bar (fillGiap) in front of the HP bar of the
// armoured kinds. While hpgiap is above 0 a hit lowers the armour points
// instead of HP, in full: no flat or percent armour, no life steal for the
// attacker, no statistics entry, and what goes beyond the armour points is
// lost. The first hit after hpgiap reached 0 or less reaches HP as for any
// fighter. A dragon of an armoured kind spawned without "Giap" has hpgiap 0
// and is an ordinary fighter.
//
//   class RongX : public CoGiap<DraChuan> {
//    public:
//     static void Reflect(engine::Reflector<RongX>& r) { ReflectGiap(r); }
//     RongX() : CoGiap(Dang::Di, CachBan::CoDinh) {}
//   };
//
// The replay's fills carry no bar: a replayed fill goes to the armour bar
// while the armour bar is fuller than the HP bar, else to the HP bar.

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/battle/DragonPVEController.h"
#include "game/net/EventJson.h"

namespace game::giap {

// The armour intake (the kind's AbsMatMau, after the dodge roll).
void MatMau(DragonPVEController& f, engine::Image* fillGiap, float maumat, DragonPVEController* cs,
            bool setonline);
// A replayed fill (the kind's SetHp).
void SetHp(DragonPVEController& f, engine::Image* fillGiap, float fillhp, bool setonline);
// An online echo: "hpgiap" fills the armour bar, else "hp" the HP bar.
void SetHpOnline(DragonPVEController& f, engine::Image* fillGiap, const EventJson& data);

}  // namespace game::giap

namespace game {

template <class Base>
class CoGiap : public Base {
 public:
  engine::Ref<engine::Image> fillGiap;  // the armour bar's fill

  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override {
    giap::MatMau(*this, fillGiap.Get(), maumat, cs, setonline);
  }
  void SetHp(float fillhp, bool setonline) override {
    giap::SetHp(*this, fillGiap.Get(), fillhp, setonline);
  }
  void SetHpOnline(const EventJson& data) override {
    giap::SetHpOnline(*this, fillGiap.Get(), data);
  }

 protected:
  using Base::Base;
  // The base's fields and the armour bar, for the Reflect of a kind.
  template <class T>
  static void ReflectGiap(engine::Reflector<T>& r) {
    DragonPVEController::ReflectBase(r);
    r.Field("fillGiap", &CoGiap::fillGiap);
  }
};

}  // namespace game
