#pragma once
// The records of the friend screens.
//
// TangQua is the payload of the emitted "tangqua" (a gift to the visited
// friend), compact JSON with its fields in declaration order and "soluong"
// a number, whatever the order of the constructor's arguments:
//   {"nameFriend":"Ban Than","nameitem":"item*Trung","idrong":"","soluong":3}
// Search carries the three keys of a visit request.

#include <string>
#include <string_view>

namespace game {

class TangQua {
 public:
  TangQua(std::string_view friendName, int count, std::string_view item, std::string_view dragonId)
      : nameFriend(friendName), nameitem(item), idrong(dragonId), soluong(count) {}

  std::string nameFriend;  // the visited friend's display name
  std::string nameitem;    // "item*" + item name, or "rong*" + dragon kind
  std::string idrong;      // the given dragon's id; empty for items
  int soluong = 0;

  std::string ToJson() const;
};

struct Search {
  Search(std::string_view friendName, std::string_view account, std::string_view friendKey)
      : idFriend(friendName), id(account), idfr(friendKey) {}

  std::string idFriend;
  std::string id;
  std::string idfr;
};

}  // namespace game
