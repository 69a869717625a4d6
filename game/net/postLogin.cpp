/*
 * Holds the login fields and writes them as one JSON object, built anew at each ToJson call, so a
 * field changed after construction is included.
 */
#include "game/net/postLogin.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace game {

// The name comes before the password here, unlike in the field order. All parameters are strings,
// so the compiler won't notice a swap.
postLogin::postLogin(std::string Taikhoan, std::string Name, std::string Matkhau,
                     std::string Hedieuhanh, std::string Version)
    : taikhoan(std::move(Taikhoan)),
      matkhau(std::move(Matkhau)),
      name(std::move(Name)),
      hedieuhanh(std::move(Hedieuhanh)),
      version(std::move(Version)) {}

std::string postLogin::ToJson() const {
  nlohmann::ordered_json j;
  j["taikhoan"] = taikhoan;
  j["matkhau"] = matkhau;
  j["name"] = name;
  j["hedieuhanh"] = hedieuhanh;
  j["version"] = version;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
