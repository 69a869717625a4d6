#pragma once
// The Lunar New Year 2023 screen (menu "MenuEventTet2023", folder
// "GameData/EventTet2023/"), a member of the earlier screens' frame: it
// loads with "GetDataEvent" every time it is shown and offers the quests,
// the watering milestone track, the daily check-in, the shard exchange, the
// gold and silver dragon summon and the ranking pages with their gift track.
//
// Panels (children of the screen): 0 the main panel (child 2 → child 1 the
// holy-water counter, child 3 → child 1 the envelope counter), 3 the
// ranking, 5 the summon, 7 the check-in (its child 0), 8 the exchange.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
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
  void XemManhDoi() { doimanh.XemManhDoi(); }
  void DoiManh() { doimanh.DoiManh(); }
  void OpenMenuDoiManhRong(std::string namerong) { trieuhoi.OpenMenuDoiManhRong(namerong); }
  void TrieuHoiRong() { trieuhoi.TrieuHoiRong(); }
  void NhanQuaTichLuy() { tichluy.Claim(); }
  void NhanQuaPhao() { xephang.gifts().Claim(); }
  void DiemDanh() { diemdanh.DiemDanh(); }
  void NhanQuaDiemDanh() { diemdanh.NhanQuaDiemDanh(); }
  void OpenMenuTop() { xephang.OpenMenuTop(); }
  void sangtrangtop(int i) { xephang.sangtrangtop(i); }
  void ExitMenuTop() { xephang.ExitMenuTop(); }

 protected:
  void Awake() override { frame.Awake(); }
  void OnEnable() override { frame.OnEnable(); }
  void OnDisable() override { frame.OnDisable(); }

 private:
  bool Loaded(const RequestJson& answer);
  // The counters of the main panel: holy water (child 2) and envelopes (child 3).
  engine::SceneObject* Counter(int child) const;
  std::vector<engine::SpritePtr> TrackSprites() const;
};

}  // namespace game::earlier
