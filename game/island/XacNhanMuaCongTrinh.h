#pragma once
// XacNhanMuaCongTrinh: the purchase and upgrade record that the building,
// island and hatchery payments emit. Its text is compact JSON in the
// declared order, which the server reads as it stands:
//   {"name":"NhaApTrung","cap":3,"idcongtrinh":0,"tienmua":"vang"}

#include <string>
#include <string_view>

namespace game {

class XacNhanMuaCongTrinh {
 public:
  XacNhanMuaCongTrinh(std::string_view Name, int capnang, int id, std::string_view tien)
      : name(Name), cap(capnang), idcongtrinh(id), tienmua(tien) {}

  std::string name;
  int cap = 0;
  int idcongtrinh = 0;
  std::string tienmua;

  std::string ToJson() const;
};

}  // namespace game
