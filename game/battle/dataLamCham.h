#pragma once
// A slow or speed order for one fighter.

#include <string>
#include <utility>

namespace game {

struct dataLamCham {
  float time = 0;             // seconds the order lasts
  std::string eff;            // name of the effect object shown on the unit
  float chia = 2;             // divisor of the speeds ("tangtoc" "0")
  std::string tangtoc = "0";  // "0", or three additions joined by "+"
  bool setOnline = false;     // applied from the online mirror
  bool set = false;           // send the online echo whoever updates the room

  dataLamCham() = default;
  explicit dataLamCham(float time_, std::string eff_ = "", float chia_ = 2,
                       std::string tangtoc_ = "0", bool setOnline_ = false, bool set_ = false)
      : time(time_),
        eff(std::move(eff_)),
        chia(chia_),
        tangtoc(std::move(tangtoc_)),
        setOnline(setOnline_),
        set(set_) {}
};

}  // namespace game
