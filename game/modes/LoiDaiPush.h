#pragma once
// The pushed event "LoiDai" (NetworkManager::LoiDai runs it through the
// operation of that name). Its keys are looked at in this order, each one
// present handled:
//   "usertop"       the lobby's list: {"usertop": [{"tenhienthi", "idfb",
//                   "top", "chientuong", "sao"}, ...], "soluotdauloidai"};
//                   while the lobby is hidden the whole event is dropped
//   "danhloidai"    a challenge's set-up ({"doihinh", "skill",
//                   "doihinhfriend", the bonus icons}), with "Record" beside
//                   it: whether the fight is recorded
//   "danhthuthach"  a trial fight's set-up ({"doihinh", "skill",
//                   "doihinhfriend"}), with "skillchon" and "skilldich"
//                   beside it: the trial skills of the player and the
//                   opponent
// The list and the defenders' summons are timed routines on the
// NetworkManager. The list stops when the lobby is hidden or a newer list
// replaces it; the summons,
// 3.5 s after the set-up and then 0.1 s apart, stop when the player leaves
// that fight or the stage moves on to another one.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/CheDoDau.h"
#include "game/net/EventJson.h"

namespace game {

class VienChinh;

class LoiDaiPush {
 public:
  static void Handle(const PushEvent& e);

  static void UserTop(const EventJson& data);
  static void DanhLoiDai(const EventJson& setup, const EventJson& record);
  static void DanhThuThach(const EventJson& setup, const std::string& skillchon,
                           const std::string& skilldich);

  // The fight a summons routine belongs to.
  struct Tran {
    engine::Ref<VienChinh> stage;
    CheDoDau mode = CheDoDau::Null;
    unsigned theHe = 0;
  };
  // Whether that fight is still the running one.
  static bool ConTran(const Tran& tran);

 private:
  static engine::Routine DanhSach(EventJson list, unsigned the);
  static engine::Routine TrieuHoiPhongThu(EventJson list, Tran tran);
  // Hides the loading screen, starts the countdown with `music` and the
  // defenders' summons of a set-up in mode `mode`.
  static void BatDau(const EventJson& doihinhfriend, CheDoDau mode, const char* music);

  static inline unsigned theHe_ = 0;      // raised by every set-up
  static inline unsigned danhSach_ = 0;  // raised by every lobby list
};

}  // namespace game
