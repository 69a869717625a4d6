#include "game/island/XacNhanMuaCongTrinh.h"

#include <nlohmann/json.hpp>

namespace game {

std::string XacNhanMuaCongTrinh::ToJson() const {
  nlohmann::ordered_json j;
  j["name"] = name;
  j["cap"] = cap;
  j["idcongtrinh"] = idcongtrinh;
  j["tienmua"] = tienmua;
  // Invalid UTF-8 in a name is replaced rather than thrown on.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
