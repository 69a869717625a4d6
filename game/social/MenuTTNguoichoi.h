#pragma once
// MenuTTNguoichoi: the player profile, the menu "GiaoDienThongTin". An
// opener sets `ID` and shows the menu; every show asks for that player's
// info. Another player's profile offers the friend request and the
// apprentice request and keeps the note read-only; one's own profile saves
// the note and changes the avatar and the frame. Both list the player's
// shared battle moments, newest first, and start their replays.
//
// Layout (below the menu's child 0 / child 0): child 0 the info page (its
// child 1 the button groups, 0 for another player and 1 for one's own;
// child 2 the seven info texts; child 3 the note group, child 1 the note
// field); child 1 the change panel (child 0 / 1 the pick's text, child
// 1 / 0 / 0 the list content whose child 0 is the item template). The
// moments panel's child 0 / 0 / 0 is the moment list.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/battle/dataHienPlayer.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class Scrollbar;
class SceneObject;
}  // namespace engine

namespace game {

class MenuTTNguoichoi : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuTTNguoichoi>& r);

  static constexpr int kGhiChuToiDa = 70;

  // The battle engine's replay start (ReplayData::StartReplay).
  using ReplayStart = std::function<void(const std::string& idtrandau, const std::string& linkdata,
                                         const dataHienPlayer& data)>;
  static ReplayStart& StartReplayFn();

  std::string ID;  // account id of the player shown
  engine::Ref<engine::Scrollbar> barkhungavt, baravt;
  bool loadthem = true;
  int loadtrang = 1;
  engine::Ref<engine::SceneObject> txtsudung;           // marks the picture in use
  engine::Ref<engine::SceneObject> giaoDienKhoanhKhac;  // the moments panel
  engine::Ref<engine::Image> imgavt;                    // the avatar; child 0 the frame
  std::string avtchon;                                  // picture picked in the change panel
  std::string tenhienthi;                               // display name of the player shown
  engine::SpritePtr imgWin, imgLose;
  engine::Ref<engine::SceneObject> objtrandau, objkinang;  // moment item and skill icon

  void SaveGhiChu();
  void KetBan();
  void BaiSu();
  void Exit();
  void LoadAvt(std::string loai);
  void ChonAvt();
  void XacNhan();
  void Huy();
  void CuonKhungAvt();
  void GetAllKhoanhKhac();
  void StartReplay();
  void ReplayOk(const std::string& idtrandau, const std::string& linkdata,
                const dataHienPlayer& data);
  engine::SpritePtr GetSpriteThangThua(std::string_view thangthua) const;
  void XemLaiTranDau() {}
  void LikeTranDau() {}
  // The way back from a replay.
  static void QuayVe();

 protected:
  void OnEnable() override;

 private:
  bool LaChinhMinh() const;
  engine::SceneObject* Page(int i) const;
  engine::SceneObject* InfoPart(int i) const;
  engine::Image* FrameImage() const;
  engine::SceneObject* ListContent() const;
  engine::SceneObject* MomentList() const;
  void ShowInfo(const RequestJson& info);
  engine::Routine HienThongTin(RequestJson info);
  engine::Routine HienChon(engine::Ref<engine::SceneObject> pressed, std::string loai,
                           std::string info);
  engine::Routine NativeFrameLater();
  void ListAvt(const std::string& loai, const RequestJson& data);
  void ListKhoanhKhac(const RequestJson& alltrandau);
  void BuildMoment(const RequestJson& entry);
  void PlaceMarker(engine::SceneObject* on);
};

}  // namespace game
