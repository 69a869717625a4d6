#pragma once
// Dao: the component on every island root ("BGDao" + n under CrGame.AllDao,
// "DaoFriend" + n on a visit). `load` marks that the server's island record
// has been applied to this object; the island push applies it once. Its
// methods are the island's own buttons (level badge, information, phoenix
// island, dungeon map, divine dragons), bound in the island templates.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class Dao : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Dao>& r);

  // The island record has been applied to this object.
  bool load = false;
  // The phoenix-island information button is held.
  bool bb = false;

  void XemThanLong();
  void XemThongTinThanLong(bool ok);
  void OpenMenu(const std::string& s);
  void MapVienChinh();
  void XemNangCapDao();
  void XemInfoDao(bool b);
  void OpenDaoBay();
  // Press (true) and release of the phoenix-island information button: on
  // press asks the server for the text, shown while the button is held.
  void XemThongTinDaoBay(bool b);
};

}  // namespace game
