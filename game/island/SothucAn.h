#pragma once
// SothucAn: the figures of a food, read from JSON text by field name.
// Absent fields keep their defaults; text that is not a JSON object, or a
// field of the wrong kind, is refused.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace game {

struct SothucAn {
  std::string nameItem;
  int exp = 0;
  int exprong = 0;
  int soluong = 0;
  std::string thoigiantieuhoa;

  static engine::Result<SothucAn> CreateFromJSON(std::string_view jsonString);
};

}  // namespace game
