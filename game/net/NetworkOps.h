#pragma once
// The operations of NetworkManager::Ops(): the pushed events whose handling
// comes with their features, and what the island pushes hand on to the
// components that own the parts. A new operation adds its line here and its
// Set in the Register of the library that brings it.

#include "game/net/Operations.h"

namespace game {

struct NetworkOpList {
  static constexpr OpDecl kOps[] = {
      // pushed events
      {"DcThuHoach", OpKind::Event},
      {"quaCongtrinh", OpKind::Event},
      {"ThaRongOk", OpKind::Event},
      {"RongDoi", OpKind::Event},
      {"LoginSuccess", OpKind::Event},
      {"Nangctthanhcong", OpKind::Event},
      {"GetitemLai", OpKind::Event},
      {"OnlaiThanhcong", OpKind::Event},
      {"OnThongBao", OpKind::Event},
      {"Info", OpKind::Event},
      {"Friend", OpKind::Event},
      {"Vienchinh", OpKind::Event},
      {"LoiDai", OpKind::Event},
      {"UpdateMoney", OpKind::Event},
      {"Event", OpKind::Event},
      // parts of the "Info" and "Event" pushes
      {"LoadImgCongTrinh", OpKind::Event},
      {"ParsePalvenor", OpKind::Event},
      {"InsAllItemDao", OpKind::Event},
      {"CreateHieuUngCongtrinh", OpKind::Event},
      {"nhanquatanghangngay", OpKind::Event},
      {"muavatphamthanhcong", OpKind::Event},
      {"rongquayra", OpKind::Event},
      {"EmitEvent", OpKind::Event},
      {"MauNgoc", OpKind::Text},
      {"HuyItemCongTrinh", OpKind::Text},
      {"DungThucAn", OpKind::Int},
      // the online arena's room
      {"VaoRoomDauTruong", OpKind::Text},
  };
};

using NetworkOps = OperationTable<NetworkOpList>;

}  // namespace game
