#pragma once
// The operations of VienChinh::Ops(): what the battle stage runs of the
// libraries above it. A new operation adds its line here and its Set in the
// Register of the library that brings it.

#include "game/net/Operations.h"

namespace game {

struct VienChinhOpList {
  static constexpr OpDecl kOps[] = {
      {"LoiDai.Clear", OpKind::Plain},      // empties the challenge lobby's platforms
      {"Friend.DonDepDao", OpKind::Plain},  // clears a visited friend's islands
  };
};

using VienChinhOps = OperationTable<VienChinhOpList>;

}  // namespace game
