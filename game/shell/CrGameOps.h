#pragma once
// The operations of CrGame::Ops() that later libraries register: the game
// scene's actions whose features live above the shell, and the screens its
// answer handlers open ("<Screen>.ParseData"). A new operation adds its line
// here and its Set in the Register of the library that brings it.

#include "game/net/Operations.h"

namespace game {

struct CrGameOpList {
  static constexpr OpDecl kOps[] = {
      // sign-in
      {"DangXuatFb", OpKind::Plain},
      // islands
      {"QuaDao", OpKind::Int},
      {"MuaDao", OpKind::Text},
      {"XemNangCapDao", OpKind::Plain},
      {"NangCapDao", OpKind::Text},
      {"InfoDao", OpKind::Int},
      {"DonDepDao", OpKind::Plain},
      {"XnMuaCongTrinh", OpKind::Text},
      {"ChonCongTrinhNang", OpKind::Text},
      {"OpenmenuUpcongtrinh", OpKind::Plain},
      {"XeminfoCongtrinh", OpKind::Plain},
      {"XemThanLong", OpKind::Plain},
      {"XemNangCapThanLong", OpKind::Text},
      {"NangCapThanLong", OpKind::Plain},
      {"XemthongtinThanLong", OpKind::Int},
      {"PointerDownNhatItemRoi", OpKind::Text},
      {"PointerUpNhatItemRoi", OpKind::Text},
      {"RongAn", OpKind::Event},
      {"XemTimeTieuHoa", OpKind::Text},
      // the bag's island side
      {"AddThuyen", OpKind::Text},
      {"TatImageThucAn", OpKind::Plain},
      {"DoiTenRong", OpKind::Event},
      // battle and modes
      {"BatDauReplay", OpKind::Plain},
      {"OpenMapPhoBan", OpKind::Plain},
      {"VaoBossTheGioi", OpKind::Plain},
      {"loadbosstg", OpKind::Answer},
      {"CreateUserTopBoss", OpKind::Answer},
      {"OpenMenuDau", OpKind::Plain},
      // care
      {"ChiSoRong", OpKind::Text},
      {"HienKhamNgoc", OpKind::Event},
      {"OpenGiaoDienHapThuNgoc", OpKind::Plain},
      // friends
      {"FriendQuaDao", OpKind::Int},
      {"GoHomeIfVisiting", OpKind::Plain},
      {"QuaNhaFriendTrungThu2024", OpKind::Plain},
      // screens opened with a request answer
      {"QuaOnline.ParseData", OpKind::Answer},
      {"GiaoDienLanSu.ParseData", OpKind::Answer},
      {"MenuApRong.ParseData", OpKind::Answer},
      {"MenuHapThuNgoc.ParseData", OpKind::Answer},
      {"MenuEventTrungThu2024.ParseData", OpKind::Answer},
      {"MenuEventHalloween2024.ParseData", OpKind::Answer},
      {"MenuRaKhoi.ParseData", OpKind::Answer},
      {"GiaoDienSucXac.ParseData", OpKind::Answer},
  };
};

using CrGameOps = OperationTable<CrGameOpList>;

}  // namespace game
