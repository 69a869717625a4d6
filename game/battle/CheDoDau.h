#pragma once
// The battle mode. The names travel to the server and must stay as spelled.

namespace game {

enum class CheDoDau {
  Null = 0,
  VienChinh = 1,
  Halloween = 2,
  BossTG = 3,
  SoloKhongTuoc = 4,
  Replay = 5,
  Online = 6,
  LoiDai = 7,
  ThuThach = 8,
  solo = 9,
  LanSu = 10,
  XucTu = 11,
};

}  // namespace game
