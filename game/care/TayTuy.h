#pragma once
// The attribute reroll and dragon dust screen (menu "MenuTayTuy", server
// class "TayTuy" on the request road). Two tabs over one dragon list:
//
// - reroll (menuTayTuy): the chosen dragon's base attributes; the player
//   locks some, rerolls the others into a new set for dust and diamonds,
//   accepts the new set, or blesses a new attribute that reached 4 stars;
// - dust (menuHoaBui): a bag dragon's attributes and the dust it yields;
//   converting it removes the dragon and adds the dust ("BuiRong").
//
// The server decides every outcome; the screen shows prices, sends the
// choices and redraws the attribute rows from each answer. Attribute rows
// are named by the attribute's server name and filled from records
// {"name", "sao", "cong"}; a record without a row is skipped.
//
// contentRong: child 0 is a fixed child of the template (the row template
// SlotRong, hidden); the dragon rows follow it, each a copy of SlotRong named
// by the dragon id: child 0 picture, 1 rarity, 2 stars, "khoa" the lock
// mark, "btnChon" (ChonRong) and "btnChiSo" (XemCs).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class TayTuy : public engine::Component {
 public:
  static void Reflect(engine::Reflector<TayTuy>& r);

  // Dust yield of a dragon: stars for no rarity, twice for "Hiem", three
  // times for any other rarity (the part of nameitem after the "-").
  static int GiaBuiRong(std::string_view nameitem, int sao);
  // The "khoa" value of a reroll: the names joined by "-", "null" for none.
  static std::string KhoaText(const std::vector<std::string>& names);

  // ---- template
  engine::Ref<engine::SceneObject> menuTayTuy, menuHoaBui;
  engine::Ref<engine::SceneObject> contentRong, SlotRong;
  // Reroll tab: child 0 the model holder, 1 the empty stand, 2 the effect.
  engine::Ref<engine::SceneObject> ORong;
  // Base rows: child 0 lock icon, 4 stars, 5 bonus. New rows: child 3
  // stars, 4 bonus, 5 the blessing control.
  engine::Ref<engine::SceneObject> thuoctinhgoc, thuoctinhmoi;
  engine::Ref<engine::Button> btnTayTuy, btnNhanThuocTinhMoi, btnHoabui;
  engine::Ref<engine::Text> txtGiaKc, txtGiaBuiRong;
  // The unlocked picture is named "khongkhoa": the lock tells the states apart by it.
  engine::SpritePtr spriteKhongkhoa, spriteKhoa;
  // Dust tab: child 0 the model holder, 1 the empty stand; rows: child 3
  // stars, 4 bonus.
  engine::Ref<engine::SceneObject> oRongHoaBui, ThuocTinhHoaBui;
  engine::Ref<engine::Text> txtGiaBan, txtSoBuiRong;

  // ---- state
  std::string idrong;
  int saorong = 0;
  int sochiso = 0;
  std::vector<std::string> listcsKhoa;

  // ---- handlers
  void ChonRong();
  void XemCs();
  void Khoa();
  void BtnTayTuy();
  void TayTuyy();
  void NhanThuocTinhMoi();
  void BtnTangSao();
  void TangSao(const std::string& namechiso);
  void OpenMenuTayTuy();
  void OpenMenuHoaBui();
  void CatRongTayTuy();
  void XacNhanHoaBui();
  void HoaBuiRong();
  void Exit();
  // giakc >= 0 writes the diamond price; giabuirong >= 1 writes the dust
  // text "owned/giabuirong". Other values leave their text unchanged.
  void LoadGia(int giakc, int giabuirong);
  void LoadBuiRong();

  // Answers (public for the tests that drive them directly).
  void ResultXemRong(const RequestJson& a);
  void ResultChonRongTayTuy(const RequestJson& a);
  void ResultXemHoaBui(const RequestJson& a);

 protected:
  void OnEnable() override;

 private:
  void ResultTayTuy(const RequestJson& a);
  void ResultNhan(const RequestJson& a);
  void ResultTangSao(const RequestJson& a);
  void ResultHoaBui(const RequestJson& a);

  engine::Routine HienChiSoMoi(RequestJson data, bool dongXacNhan);
  engine::Routine HienChiSoGoc(RequestJson data);

  void AddRow(const std::string& id, engine::SpritePtr sprite, const std::string& doHiem,
              const std::string& sao, bool khoa);
  void XoaRongDaCo();
  void ResetChiSo();
  void SetButtons(bool tayTuy, bool nhan);
  void ShowModel(engine::SceneObject* holder, const RequestJson& rong);
  // New rows: every one hidden, then those of data shown with stars, bonus
  // and the blessing control at "4".
  void FillChiSoMoi(const RequestJson& data);
  int GiaKc() const;
  // The owned dust count as text.
  static std::string SoBuiRong();

  engine::RoutineHandle hieuUng_;
};

}  // namespace game
