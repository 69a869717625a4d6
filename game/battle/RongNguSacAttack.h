#pragma once
// RongNguSacAttack: the five-colour dragon, a walker with a projectile that,
// while it lives, summons mushrooms (NamNguSacAttack) into its slots at an
// interval of its star table; each mushroom lives a time of that table and
// adds 30 points to the summoner's percent armour while it lives.
//
// NamNguSacAttack: the mushroom. A short-lived walker that stun, knock-back,
// slow and the sheep spell leave untouched; a tower hit costs the tower
// 10000; its damage and hits count for its summoner in the statistics (its
// idrong is the summoner's id, its kind name "RongNguSac"), while the echoes
// of the online arena name its own unit "<kind>-<summoner id>-<n>".

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/DraChuan.h"

namespace game {

class RongNguSacAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongNguSacAttack>& r) {
    ReflectBase(r);
    r.Field("NamNguSac", &RongNguSacAttack::NamNguSac);
  }
  RongNguSacAttack() : DraChuan(Dang::Di, CachBan::SkillTrong) {}

  // One row of the star table.
  struct BangSao {
    const char* namenam;  // mushroom kind
    float khoang;         // summon interval, s
    float phanTramHp;     // mushroom HP, % of the summoner's Maxhp
    float heSoDame;       // mushroom attack, x the summoner's dame
    float song;           // mushroom lifetime, s
  };
  static BangSao TheoSao(std::uint8_t sao);

  // The percent armour a live mushroom adds to its summoner.
  static constexpr float kGiapNam = 30;
  // How far ahead of the summoner a mushroom appears.
  static constexpr float kTruocMat = 1.5f;

  float maxtimetrieuhoinew = 0;
  float maxtimesong = 0;
  float timetrieuhoinew = -1;
  std::array<float, 2> timesong{0, 0};
  // The mushroom slots (template: two entries, at most two are used).
  std::vector<engine::Ref<engine::SceneObject>> NamNguSac;
  std::uint8_t solantrieuhoi = 0;
  std::string namenam = "NamNguSac1";

  // One summon into the first empty slot (nothing when none is empty).
  void TrieuHoiNamNguSac();

  void AbsStart() override;
  void Updatee() override;
  void ABSAnimWin() override { animplay = "Win"; }
  void SkillMoveOk() override { DanhDon(ThuTuChiMang::SauTru); }

 private:
  std::size_t SoSlot() const { return std::min<std::size_t>(NamNguSac.size(), timesong.size()); }
  bool SlotSong(std::size_t i) const;
  // The mushroom of slot i has outlived its time: it goes.
  void HetHan(std::size_t i);
  // The star table's interval and lifetime.
  void LayBangSao();

  bool batdau_ = false;  // started: summons may come
};

class NamNguSacAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<NamNguSacAttack>& r) { ReflectBase(r); }
  NamNguSacAttack() : DraChuan(Dang::Di, CachBan::SkillTrong) {}

  // A tower's loss from one mushroom hit.
  static constexpr float kMatTruNam = 10000;

  engine::Ref<RongNguSacAttack> NguSacAttack;  // its summoner

  void AbsStart() override;
  void SkillMoveOk() override { DanhDon(ThuTuChiMang::SauTru, kMatTruNam); }
  void ABSAnimWin() override { animplay = "Walking"; }
  // Immune to stun, knock-back, slow and the sheep spell.
  void Choang(float, bool) override {}
  void DayLuiABS() override {}
  void LamChamABS(const dataLamCham&) override {}
  void BienCuuABS(float) override {}

 protected:
  void OnDestroy() override;
};

}  // namespace game
