#pragma once
// The Christmas 2023 journey screen (menu "MenuEventNoel2023", server class
// "EventNoel2023"): the player travels over a map of stations one at a time
// and in laps. While it is shown it takes over the main camera, the top
// layer and the island view: its button layer `giaodiennut1` goes to the
// top layer, the screen itself under the battle stage ("vienchinh"), and the
// HUD and the island on show are hidden until VeNha gives them back.
//
// Template layout (children the code addresses by index or name):
//   child 0            the map root; the camera is centred on it
//     child 1          the map picture `imgMap` (its rendered bounds are the
//                      drag edges, taken at creation)
//       child 0        the station group: station i is child i, an image
//                      whose name is its label; its child 0 the "done"
//                      marker, optionally a child "hopqua"
//     child 2          the flying-gift picture template
//   giaodiennut1       "Info" (0 the information text, 1 the lap-reward
//                      button), "itemXuThamHiem" (1 the explorer coins),
//                      "YeuCau" (0 the title, 2 the task list whose last
//                      child is the journey-time text), "txtDay",
//                      "menuchonqua", "MenuTangToc", child 12 the dragon
//                      choice
//
// The tasks, the journey countdown, the station gift box and the energy
// bottles, the ranking and the tree use the fields kept here for them.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/DraggableMap.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/EventRanking.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/TaskList.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class MenuEventNoel2023 : public EventManager {
 public:
  MenuEventNoel2023();
  static void Reflect(engine::Reflector<MenuEventNoel2023>& r);

  // The server class of the screen's own mechanics.
  static constexpr const char* kLop = "EventNoel2023";
  // The grey of a station that is not open yet: (109, 105, 105) of 255.
  static constexpr engine::Color kChuaDuocLam{0.42745098f, 0.4117647f, 0.4117647f, 1};

  // The map drag: dragOrigin, the camera `cam`, the edges MapMinX, MapMaxX,
  // mapMiny, MapMaxY and the flag `drag`.
  DraggableMap map;
  // The map picture (child 1 of the map root).
  engine::Ref<engine::SpriteRenderer> imgMap;

  // ---- set on the template ----------------------------------------------------

  engine::Ref<engine::SceneObject> giaodiennut1;
  // The journey label; child 2 is the complete button.
  engine::Ref<engine::Text> txttime;
  // Kept at the button layer's world position once a frame.
  engine::Ref<engine::SceneObject> BtnKeo;
  // The two energy-bottle pictures ("BinhNangLuongCap1", "BinhNangLuongCap2").
  engine::SpritePtr BinhNangLuongCap1, BinhNangLuongCap2;

  // ---- state --------------------------------------------------------------------

  // Seconds left of the running journey and whether its countdown runs.
  float timeSec = 0;
  bool dem = false;
  // The station whose gift box was viewed last.
  std::uint8_t vitrichon = 0;
  // The bottle menu: chosen, shown and owned bottles, minutes of reduction
  // and the server's cap.
  std::int16_t BinhNangLuongCap1Chon = 0, BinhNangLuongCap2Chon = 0, SoBinhSuDung = 0;
  std::int32_t soBinhNangLuongCap1 = 0, soBinhNangLuongCap2 = 0;
  bool hoanthanh = true;
  float giamthoigian = 0, maxgiam = 0;
  // The ranking of card-giving points ("MenuTop" under the button layer)
  // with its pages: bxh.trang, trangg, top, topcuoi and sangtrang.
  EventRanking bxh;

  // The shared task list and going home, with this screen's steps.
  TaskList nhiemvu;
  GoHome venha;

  // ---- opening ---------------------------------------------------------------------

  // Fills the screen from the whole opening answer.
  void ParseData(const RequestJson& json);
  // The look of station i from list[i]; entries beyond the stations are ignored.
  void LoadMocNv(const RequestJson& list);
  // The task panel of the current station from its task list: row i takes
  // the task's key as its name and its progress as its text.
  void LoadNhiemVu(const RequestJson& mocnhiemvu);
  // The information text of lap luotquavong with tongsolancheckin check-ins.
  static std::string InfoText(int luotquavong, const std::string& tongsolancheckin);

  // ---- the map -----------------------------------------------------------------------

  // Bound to the map's press (true) and release (false).
  void Drag(bool b) { map.drag = b; }
  engine::Vec3 Clampcamera(engine::Vec3 targetPosition) const { return map.Clampcamera(targetPosition); }

  // ---- buttons -------------------------------------------------------------------------

  // The lap reward: the map starts again at station 0.
  void QuaVong();
  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  // The shell menu "MenuSuKienGioiHan" on the top layer.
  void OpenSkGioiHan();
  // The golden ("vang") or silver ("bac") dragon summon under the button
  // layer, just before its last child.
  void OpenMenuDoiManhRong(const std::string& namerong) override;
  void VeNha() { venha.Run(*this); }
  // The ranking ("XemBXH") and its next page.
  void XemBXH();
  void sangtrangtop(int i);
  // The pearl stage, the tree and the treasure seal, under the button layer.
  void OpenGiaoDienNgocTrai();
  void OpenGiaoDienCayThong();
  void GetGiaoDienPhongAn();

  // ---- tasks, dragons and the journey -----------------------------------------------------

  // The do button of a task row.
  void ThucHienNV();
  // The dragon choice: a holder moves between the bag list and the slots;
  // its stats; the chosen dragons handed over.
  void ChonRong();
  void XemChiSoRong();
  void XacNhanRong();
  // Start and complete the journey; the label of the running countdown.
  void BatDauNhiemVu();
  void HoanThanh();
  void DisplayTime();
  // A station's gift box (the pressed station) and accepting that station.
  void MoQua();
  void NhanNv();

  // ---- energy bottles --------------------------------------------------------------------

  void OpenMenuTangToc();
  void DoiBinhNangLuong();
  void TangSoLuongBinhNangLuong(int i);
  void SuDungBinhNangLuong();

  // The task list (child 2 of "YeuCau"), the dragon-choice menu (child 12
  // of the button layer), its slot area and bag list; null when missing.
  engine::SceneObject* TaskRows() const;
  engine::SceneObject* DragonMenu() const;
  engine::SceneObject* DragonSlots() const;
  engine::SceneObject* DragonBagList() const;

  engine::SceneObject* GetGiaoDienNut1() const override { return giaodiennut1.Get(); }

  // The camera, the gift button and the map edges.
  void ABSAwake() override;
  // The check-in works here, but its answer refreshes nothing.
  void DiemDanhOk(const RequestJson&) override {}

  // The parts of the template; null when missing.
  engine::SceneObject* MapRoot() const;
  engine::SceneObject* Stations() const;
  engine::SceneObject* Layer(const char* name) const;

 protected:
  // Each time the screen shows, the showing steps run at its next frame,
  // once the menu cache has placed it: it takes over the view.
  void OnEnable() override { showing_ = true; }
  void Update() override;

 private:
  void Show();
  // The screen's world place and scale when the map edges were taken; the
  // edges move with the screen.
  void MoveEdges();
  engine::Vec3 edgesAt_, edgesScale_{1, 1, 1};
  bool showing_ = false;
  void LapAnswer(const RequestJson& answer);
  // The sub-screen opener: method's answer handed on "0" to the sub-menu
  // menu's Screen::ParseData.
  template <class Screen>
  void OpenSubScreen(const char* method, const char* menu);
  // The title of the task panel for station k.
  void SetTitle(int k);
  void SetInfo(const RequestJson& from);
  void SetJourneyTime(const std::string& time);
  void TaskAnswer(engine::Ref<engine::SceneObject> row, const RequestJson& answer);
  void OpenDragonChoice(const std::string& key, const RequestJson& answer);
  void HandedOver(const std::string& allrong, const RequestJson& answer);
  void Started(const RequestJson& answer);
  engine::Routine Completion(RequestJson answer);
  void GiftBox(const RequestJson& answer);
  void Accepted(const RequestJson& answer);
  void BottleMenu(const RequestJson& answer);
  void BottlesUsed(const RequestJson& answer);
  // The fill bar and the reduction text from SoBinhSuDung and giamthoigian.
  void DrawReduction();
  engine::SceneObject* Bottles() const { return Layer("MenuTangToc"); }
  // The pressed start button and the pressed station.
  engine::Ref<engine::SceneObject> batdau_, quachon_;
};

}  // namespace game
