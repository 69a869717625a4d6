#pragma once
// The daily duel against the peacock (mode SoloKhongTuoc) on the battle
// stage. A screen asks for it with Danh: the wait overlay shows and
// "soloKhongTuoc" "danh+" goes to the server, which answers on the battle
// push "VienChinh" with the set-up under the key "solokhongtuoc":
//
//   {"solokhongtuoc": {"status": "0", "doihinh": [...], "skill": [...], "time": 3}}
//   {"solokhongtuoc": {"status": "1", "message": "..."}}          (refused)
//
// and sends the peacock afterwards as a red spawn ("dotrieuhoi"). Either
// answer hides the wait overlay; a refusal shows its message. When the duel
// ends (won, lost or left) the stage emits "soloKhongTuoc" "ketqua+" and the
// damage the red side took, leaves the battle and reopens the screen that
// asked (with no asker: the mid-autumn 2024 screen, CrGame::OpenMenuEvent).
//
//   TranKhongTuoc::Danh("MenuX", {.NhuongCho = [] { ...leave... },
//                                 .QuayVe = [] { ...reopen... }});

#include <functional>
#include <string>
#include <string_view>

#include "game/net/EventJson.h"

namespace game {

class VienChinh;

struct TranKhongTuoc {
  static constexpr const char* kEvent = "soloKhongTuoc";
  static constexpr const char* kKey = "solokhongtuoc";  // the set-up's key on "VienChinh"
  static constexpr float kThongBao = 2;                 // a refusal's notice, seconds

  // The screen that asked: what it does when its duel starts (it gives way
  // to the battle) and its way back after the duel. Either may be unset.
  struct ManHinh {
    std::function<void()> NhuongCho;
    std::function<void()> QuayVe;
  };

  // Asks for today's duel on behalf of man: the wait overlay shown, the ask
  // emitted. man replaces any earlier ask still unanswered. Returns whether
  // the ask went out.
  static bool Danh(std::string_view screen, ManHinh man);
  // The screen waiting for its duel's answer (unset members when none).
  static const ManHinh& DangHoi();

  // The server's answer (the "VienChinh" push whose first key is kKey).
  static void BatDau(const PushEvent& e);

  // The end of the running duel: the result emitted, the battle left, the
  // asker's way back run. The stage's mode is Null afterwards.
  static void KetThuc(VienChinh& stage);
  // The result's text: "ketqua+" and the damage in the game's number form.
  static std::string KetQua(float dame);
};

}  // namespace game
