/*
 * Forwards the island's buttons to CrGame operations, island functions or menus, and runs one
 * exchange of its own: the held information button. A press sets bb and sends a request, the
 * answer shows the text, and HoldNotice hides it once bb is false. Since the answer arrives later,
 * its conditions are tested again at that point.
 */
#include "game/island/Dao.h"

#include "engine/core/Routine.h"
#include "engine/text/Strings.h"
#include "game/island/IslandOps.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"

namespace game {

namespace {

// Shows the phoenix-island text while the button is held, then hides it.
engine::Routine HoldNotice(engine::Ref<Dao> self, std::string message) {
  // The test for a vanished Dao comes first, so bb is never read through an empty reference.
  co_await engine::WaitUntil([self] { return !self || !self->bb; });
  if (CrGame* game = CrGame::ins.Get()) {
    game->OffThongBaoNhanh(static_cast<short>(engine::text::Utf8Length(message)));
  }
}

// Without an AllMenu this is false, so the information request can still go out.
bool PhoenixScreenCached() {
  return AllMenu::ins && AllMenu::ins->Cached("GiaoDienChuyenHoaRong") != nullptr;
}

}  // namespace

void Dao::Reflect(engine::Reflector<Dao>& r) {
  r.Field("load", &Dao::load)
      .Field("bb", &Dao::bb)
      .Method("XemThanLong", &Dao::XemThanLong)
      .Method("XemThongTinThanLong", &Dao::XemThongTinThanLong)
      .Method("OpenMenu", &Dao::OpenMenu)
      .Method("MapVienChinh", &Dao::MapVienChinh)
      .Method("XemNangCapDao", &Dao::XemNangCapDao)
      .Method("XemInfoDao", &Dao::XemInfoDao)
      .Method("OpenDaoBay", &Dao::OpenDaoBay)
      .Method("XemThongTinDaoBay", &Dao::XemThongTinDaoBay);
}

void Dao::XemThanLong() { CrGame::Ops().Run("XemThanLong"); }

void Dao::XemThongTinThanLong(bool ok) { CrGame::Ops().Run("XemthongtinThanLong", ok ? 1 : 0); }

void Dao::OpenMenu(const std::string& s) {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->OpenMenu(s);
}

void Dao::MapVienChinh() { CrGame::Ops().Run("OpenMapPhoBan"); }

void Dao::XemNangCapDao() { island::XemNangCapDao(); }

void Dao::XemInfoDao(bool b) { island::InfoDao(b); }

void Dao::OpenDaoBay() {
  // Uses the same menu name that PhoenixScreenCached looks up; once that screen is cached, the
  // information button no longer asks for its text.
  if (AllMenu* menus = AllMenu::ins.Get()) menus->OpenCreateMenu("GiaoDienChuyenHoaRong", nullptr, true);
}

void Dao::XemThongTinDaoBay(bool b) {
  // Stored before any early return, so that a release always reaches a waiting HoldNotice, even
  // when no request would be sent now.
  bb = b;
  if (!b || PhoenixScreenCached() || !NetworkManager::ins) return;
  net::Send(
      "Dao", "ChuyenHoaPhuongHoang", "XemThongTinDaoBay",
      [self = engine::Ref<Dao>(this)](const RequestJson& ans) {
        Dao* dao = self.Get();
        CrGame* game = CrGame::ins.Get();
        // If the button was released before the answer came, bb is false and the text is dropped;
        // otherwise it would appear with no release left to hide it.
        if (dao == nullptr || game == nullptr || !dao->bb || PhoenixScreenCached()) return;
        const std::string message = ans["message"].AsString();
        game->OnThongBaoNhanh(message, 3, false);
        dao->StartRoutine(HoldNotice(self, message));
      });
}

}  // namespace game
