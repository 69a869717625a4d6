#include "game/social/FriendRecords.h"

#include <nlohmann/json.hpp>

namespace game {

std::string TangQua::ToJson() const {
  nlohmann::ordered_json j;
  j["nameFriend"] = nameFriend;
  j["nameitem"] = nameitem;
  j["idrong"] = idrong;
  j["soluong"] = soluong;
  // Invalid UTF-8 in a name is replaced rather than thrown on.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
