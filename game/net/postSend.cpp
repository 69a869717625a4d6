/*
 * Wraps a text and an account id in a JSON object that keeps insertion order, so the assignments
 * in ToJson fix the order of the keys.
 */
#include "game/net/postSend.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace game {

postSend::postSend(std::string Data, std::string TaiKhoan)
    : data(std::move(Data)), taikhoan(std::move(TaiKhoan)) {}

std::string postSend::ToJson() const {
  nlohmann::ordered_json j;
  j["data"] = data;
  j["taikhoan"] = taikhoan;
  // With the default error handler, dump would throw on bytes that are not UTF-8.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
