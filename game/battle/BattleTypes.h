#pragma once
// Shared battle values.

namespace game {

// The damage a hit of maumat leaves after armour: with an attacker, flat
// armour giapso beyond the attacker's penetration xuyengiap; then percent
// armour phantram (the unit's own plus its side's buff); never below 0.
inline float SauGiap(float maumat, float giapso, const float* xuyengiap, float phantram) {
  if (xuyengiap && *xuyengiap < giapso) maumat -= giapso - *xuyengiap;
  if (phantram > 0) maumat -= maumat * phantram / 100;
  return maumat < 0 ? 0 : maumat;
}

// The two sides of a battle: the player's blue side and the red side.
enum class Team { TeamXanh = 0, TeamDo = 1, Null = 2 };

// The result of a fight for the player's side.
enum class KetQuaTranDau { Thua = 0, Thang = 1 };

}  // namespace game
