#pragma once
// What the spawner hands a dragon template: the label text (may be empty)
// and the dragon's id.

#include <string>
#include <utility>

namespace game {

struct DataPalvenor {
  DataPalvenor(std::string NameDra, std::string Id) : namedra(std::move(NameDra)), id(std::move(Id)) {}
  std::string namedra;
  std::string id;
};

}  // namespace game
