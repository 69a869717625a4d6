#pragma once
// The Lunar New Year 2023 screen (menu "MenuEventTet2023", folder
// "GameData/EventTet2023/"), a member of the earlier screens' frame: it
// loads with "GetDataEvent" every time it is shown and offers the quests,
// the watering milestone track, the daily check-in, the shard exchange, the
// gold and silver dragon summon and the ranking pages with their gift track.
//
// At its centre an apricot tree that the player waters: with holy water
// ("SieuThanhThuy") at once, without it after the server named the price
// and the player confirmed it. The tree grows through three pictures by the
// event's watering count. The player also sets off fireworks for friends.
//
// Panels (children of the screen): 0 the main panel (child 0 the tree area:
// its child 1 the tree picture with its button, child 2 the decoration;
// child 1 → 0 → 0 the watering count, child 2 → child 1 the holy-water
// counter, child 3 → child 1 the envelope counter, child 5 the watering
// can, child 7 → child 0 the fireworks score), 1 the fireworks choice
// (child 0 → children 1 and 2 the stepper rows "Phao1Diem" and
// "Phao10Diem"), 2 the friend list (child 0 → child 0 the rows' parent,
// its child 0 the hidden row template), 3 the ranking, 4 the watering price
// confirmation (child 2 the price text, child 5 the skip toggle), 5 the
// summon, 7 the check-in (its child 0), 8 the exchange.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Controls.h"
#include "game/events/earlier/EventFrame.h"
#include "game/events/earlier/Widgets.h"

namespace game::earlier {

class MenuEventTet2023 : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuEventTet2023>& r);
  static constexpr const char* kMenu = "MenuEventTet2023";

  // The frame's record of this screen (the widgets' records are set in the constructor).
  static FrameRecord Frame();

  MenuEventTet2023();

  // Set on the template.
  engine::Ref<engine::SceneObject> Allnhiemvu, contentQua, ContentManh, ObjectManh;
  std::vector<engine::SpritePtr> spriteItemEvent;
  engine::SpritePtr chuaduocnhan, duocnhan, danhan, sprite1, sprite2;
  engine::SpritePtr Top1, Top2, Top3, Top;
  engine::SpritePtr CayMaiNho, CayMaiVua, CayMaiLon;

  // The player ticked the confirmation's skip toggle with a paid watering:
  // later waterings skip the price until the screen object goes.
  bool hienthilai = false;
  // The fireworks chosen: the row's name (sent as "namephao"); the count is
  // the frame's soluongchon.
  std::string PhaoChon = "Phao1Diem";
  // How long the watering can blocks the tree picture's button.
  static constexpr float kWateringCan = 2.3f;

  EventFrame frame;
  Exchange doimanh;
  Summon trieuhoi;
  Track tichluy;
  CheckIn diemdanh;
  Ranking xephang;

  // ---- button handlers ----
  void VeNha() { frame.VeNha(); }
  void ThemSoLuongDotPhao(int i) { frame.ThemSoLuongDotPhao(i); }
  void DestroyMenu(std::string namemenu) { frame.DestroyMenu(namemenu); }
  void OpenMenuDoiQua() { doimanh.OpenMenuDoiQua(); }
  VELMORA_EARLIER_EXCHANGE_METHODS(doimanh, trieuhoi)
  void NhanQuaTichLuy() { tichluy.Claim(); }
  void NhanQuaPhao() { xephang.gifts().Claim(); }
  void DiemDanh() { diemdanh.DiemDanh(); }
  void NhanQuaDiemDanh() { diemdanh.NhanQuaDiemDanh(); }
  void OpenMenuTop() { xephang.OpenMenuTop(); }
  void sangtrangtop(int i) { xephang.sangtrangtop(i); }
  void ExitMenuTop() { xephang.ExitMenuTop(); }
  void XemTuoiCayMai();
  void TuoiNuoc();
  void OpenMenuChonPhao();
  void ChonPhao();
  void TangPhao();

  // Draws counters, tree and watering track from answer."event".
  void LoadMocQua(const RequestJson& answer);

 protected:
  void Awake() override { frame.Awake(); }
  void OnEnable() override { frame.OnEnable(); }
  void OnDisable() override { frame.OnDisable(); }

 private:
  bool Loaded(const RequestJson& answer);
  // The counters of the main panel: holy water (child 2) and envelopes (child 3).
  engine::SceneObject* Counter(int child) const;
  std::vector<engine::SpritePtr> TrackSprites() const;
  // The owned counts of the fireworks rows from the answer's "phaohoanho"
  // and "phaohoalon" (each only when given).
  void SetFireworks(const RequestJson& a);
  engine::SceneObject* Confirmation() const;
  engine::Toggle* SkipToggle() const;
  void WateringCan();
  // The friend list of the gift road, filled once per screen object.
  void FillFriends(const RequestJson& list);
  bool friendsLoaded_ = false;
};

}  // namespace game::earlier
