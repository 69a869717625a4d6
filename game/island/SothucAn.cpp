/*
 * Turns JSON text into a SothucAn, reporting malformed text as a failed Result: the parse outcome
 * is tested first, then two typed readers copy the fields one by one.
 */
#include "game/island/SothucAn.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {

// An absent key counts as success and leaves out untouched, which is how defaults survive.
// 3000000000 is refused, not truncated; 1.0 is refused too, being a float.
bool ReadInt(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

bool ReadText(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

engine::Result<SothucAn> SothucAn::CreateFromJSON(std::string_view jsonString) {
  nlohmann::json j = nlohmann::json::parse(jsonString, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return engine::Result<SothucAn>::Fail("SothucAn: not a JSON object");
  SothucAn s;
  // The chain stops at the first bad field, and the half-filled s is dropped.
  if (!ReadText(j, "nameItem", s.nameItem) || !ReadInt(j, "exp", s.exp) ||
      !ReadInt(j, "exprong", s.exprong) || !ReadInt(j, "soluong", s.soluong) ||
      !ReadText(j, "thoigiantieuhoa", s.thoigiantieuhoa)) {
    return engine::Result<SothucAn>::Fail("SothucAn: a field of the wrong kind");
  }
  return engine::Result<SothucAn>::Ok(std::move(s));
}

}  // namespace game
