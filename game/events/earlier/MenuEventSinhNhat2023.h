#pragma once
// The birthday 2023 event screen (menu "MenuEventSinhNhat2023", folder
// "GameData/EventSinhNhat2023/"), a member of the earlier screens' frame: it
// loads with "GetDataEvent" every time it is shown and acts by plain GETs.
// Unlike the other members it lays itself over the game scene: the HUD is
// hidden, the mission map (MissionMap on the plain road) is shown in the
// world and its button layer and the HUD gift button go onto the top layer.
// Around the map: the daily check-in, greeting cards for friends with their
// ranking and cards-received track, the wish well with its prize reveal and
// wish track, the rewards exchange, the gold and silver dragon summon and
// the limited-time events menu.
//
// Template: screen child 0 the map (child 0 the map picture with the node
// list and the reward flight), child 1 the wish panel (2/1 wish stars, 3/1
// wish orbs, 6 the track: 1/0 fill, 2 seven milestone pictures, 3 seven
// labels; 7 and 8 the one and ten wish cost rows: 1 cost, 2 item mark,
// 3 diamond mark), child 2 the prize panel. Button layer `giaodiennut1`:
// 1 the countdown, 4/0/0 stamina, 5 requirements, 7 the milestone reward,
// 8 the dragon chooser, 9 the bottles, 10/0 the card menu (rows
// "ThiepHong" and "ThiepVang": 2 owned, 3 count field, 5 choose), 11 the
// friend list (0/0/2/0: 0 the row template, 1 the rows), 12 the ranking,
// 13/1/0/0 the quest rows, 14 the summon, 15/0 the check-in.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "game/events/autumn_birthday/MissionMap.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/earlier/EventFrame.h"
#include "game/events/earlier/Widgets.h"
#include "game/net/RequestJson.h"

namespace engine {
class Camera;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game::earlier {

class MenuEventSinhNhat2023 : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuEventSinhNhat2023>& r);
  static constexpr const char* kMenu = "MenuEventSinhNhat2023";
  static FrameRecord Frame();

  MenuEventSinhNhat2023();

  // Set on the template.
  engine::Ref<engine::SceneObject> giaodiennut1, txttime;
  engine::AnimatorControllerPtr animquacam;
  std::vector<engine::SpritePtr> allitemEvent, alltuchat;
  engine::SpritePtr chuaduocnhan, duocnhan, danhan, sprite2;
  engine::SpritePtr Top1, Top2, Top3, Top;

  // Set when the screen is created.
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SpriteRenderer> imgMap;

  std::string ThiepChon = "ThiepHong";
  bool loadfriend = false;
  // A wish may be made: false from a successful wish until its prizes are confirmed.
  bool duocquay = true;

  EventFrame frame;
  MissionMap mission;
  CheckIn diemdanh;
  Ranking xephang;
  Exchange doimanh;
  Summon trieuhoi;
  DrawReveal reveal;

  // ---- buttons ----
  void VeNha();
  void ThemSoLuongDotPhao(int i) { frame.ThemSoLuongDotPhao(i); }
  void DiemDanh() { diemdanh.DiemDanh(); }
  void NhanQuaDiemDanh() { diemdanh.NhanQuaDiemDanh(); }
  void OpenMenuChonThiep();
  void ChonThiep();
  void TangThiep();
  void OpenMenuTop() { xephang.OpenMenuTop(); }
  void sangtrangtop(int i) { xephang.sangtrangtop(i); }
  void ExitMenuTop() { xephang.ExitMenuTop(); }
  void NhanQuaThiep() { xephang.gifts().Claim(); }
  void OpenMenuCauNguyen();
  void CloseCauNguyen();
  void UocNguyen(int solanquay);
  void XacNhanQua() { reveal.XacNhanQua(); }
  void OpenMenuDoiQua();
  VELMORA_EARLIER_EXCHANGE_METHODS(doimanh, trieuhoi)
  void OpenSkGioiHan();

  // The mission map's buttons.
  VELMORA_MISSION_BUTTONS(mission)

  // Draws the wish track from its 20 states and the wishes made.
  void LoadTichLuyUocNguyen(const RequestJson& json, int soluotdaquay);
  // The wish track's page base and fill for s wishes (fill 1 or more is a full bar).
  struct TrackPage {
    int base;
    float fill;
  };
  static TrackPage WishPage(int s);

  // The owned-count text of the card row "ThiepHong" or "ThiepVang".
  engine::SceneObject* CardCount(const std::string& row) const;
  engine::SceneObject* WishPanel() const;
  engine::SceneObject* ExchangeMenu() const;

 protected:
  void Awake() override;
  void OnEnable() override { frame.OnEnable(); }
  void OnDisable() override { frame.OnDisable(); }
  void Update() override { mission.map.Step(); }

 private:
  bool Loaded(const RequestJson& answer);
  void LayOver();
  void LoadFailed(bool transport);
  void SetCards(const RequestJson& answer);
  void SetWishStars(const RequestJson& value);
  void SetCosts(const RequestJson& answer);
  void FillFriends(const RequestJson& list);
  void ShowRequirements(const RequestJson& answer);
  void AddToCount(engine::SceneObject* text, const std::string& amount);
  void Flown(engine::SceneObject* holder);
  std::vector<engine::SpritePtr> TrackSprites() const;
  // A load laid the screen over the game scene (what going home puts back).
  bool laidOver_ = false;
  // The last wish answer (its cost rows are drawn again at every prize).
  RequestJson wish_;
};

}  // namespace game::earlier
