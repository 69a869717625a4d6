#pragma once
// postLogin: the body of the account login and of the game-server logins.

#include <string>

namespace game {

struct postLogin {
  postLogin(std::string Taikhoan, std::string Name, std::string Matkhau, std::string Hedieuhanh,
            std::string Version);

  std::string taikhoan;    // account id
  std::string matkhau;     // password
  std::string name;        // display name (empty for the account login)
  std::string hedieuhanh;  // operating system, "android"
  std::string version;     // the application's version

  // {"taikhoan", "matkhau", "name", "hedieuhanh", "version"} in that order,
  // all JSON strings; bytes that are not UTF-8 are replaced by U+FFFD.
  std::string ToJson() const;
};

}  // namespace game
