#pragma once
// The prepaid card as the "Napthe" top-up sends it: all strings, written in
// declaration order: {"TaiKhoan","Mathe","Seri","NhaMang","MenhGia"}.

#include <string>

#include "game/net/RequestJson.h"

namespace game {

struct InfoThe {
  std::string TaiKhoan;  // the player's account id
  std::string Mathe;     // card code
  std::string Seri;      // serial
  std::string NhaMang;   // carrier
  std::string MenhGia;   // face value

  InfoThe(std::string taikhoan, std::string mathe, std::string seri, std::string nhamang,
          std::string menhgia)
      : TaiKhoan(std::move(taikhoan)),
        Mathe(std::move(mathe)),
        Seri(std::move(seri)),
        NhaMang(std::move(nhamang)),
        MenhGia(std::move(menhgia)) {}

  std::string ToJson() const {
    RequestJson j;
    j["TaiKhoan"] = TaiKhoan;
    j["Mathe"] = Mathe;
    j["Seri"] = Seri;
    j["NhaMang"] = NhaMang;
    j["MenhGia"] = MenhGia;
    return j.ToString();
  }
};

}  // namespace game
