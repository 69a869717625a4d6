#pragma once
// The set-up of a tentacle battle (mode XucTu) on the battle stage, one for
// every screen that starts such a battle: the line-up request for map
// "BossXucTu", both towers shown, the tentacle unit in the red tower's place
// with the server's damage, the red tower's three bars and the battle
// background; when the tower falls the level-up panel shows and the unit
// slides off to the right. A screen gives its template folder, its
// background picture and the battle's result entry and way back; what it
// hides or destroys around the battle is its own.
//
//   TranXucTu tran{"GameData/LanSu/", Inventory::LoadSprite("BGBachTuoc"),
//                  &MenuRaKhoi::KetQua, [] { ... reopen the screen ... }};
//   tran.BatDau(*VienChinh::vienchinh, answer["NameBoss"].AsString(),
//               answer["dame"].AsFloat(), answer["hp"].AsFloat());

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/battle/VienChinh.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace game {

struct TranXucTu {
  // The map of every tentacle battle.
  static constexpr const char* kMap = "BossXucTu";
  // The slide of the unit when the red tower falls: this far to the right,
  // at kTocDo units a second (2.5 s).
  static constexpr float kTruot = 5, kTocDo = 2;

  // The folder of the unit templates, ending in "/".
  std::string thuMuc;
  // The battle background.
  engine::SpritePtr hinhNen;
  // The battle's result entry and way back (VienChinh::ketquaTran).
  std::function<VienChinhHooks::HanhDong(KetQuaTranDau kq, bool quayve)> KetQua;
  std::function<void()> QuayVe;

  // The battle stage, when there is one and the entry answer's "dame" (finite,
  // 0 or more) and "hp" (finite, above 0) make a fight; else null, logged
  // for screen.
  static VienChinh* SanSang(std::string_view screen, const RequestJson& answer);

  // The whole set-up on stage: the line-up request, the towers, the unit
  // nameBoss with damage dame, three bars of hp / 3, the background and the
  // result hooks.
  void BatDau(VienChinh& stage, const std::string& nameBoss, float dame, float hp) const;

  // The template thuMuc + nameBoss through the checked load; null when it
  // is refused or missing.
  std::shared_ptr<engine::Template> GetObjectLanSu(const std::string& nameBoss) const;
  // The unit nameBoss under the red team root at its position, its fighter
  // with damage dame, the red tower's picture hidden; null (logged, the
  // tower keeps its picture) without template or root.
  engine::SceneObject* TaoXucTu(VienChinh& stage, const std::string& nameBoss, float dame) const;
  // The red tower's bars: current bar 2, each bar's MaxHp and Hp from hp;
  // its fall runs the win slide.
  static void SetHpLanSu(VienChinh& stage, const std::array<float, 3>& hp);
  // The red tower fell: the level-up panel, and the second child of the red
  // team root (the unit) slides kTruot to the right.
  static void ThangXucTu(VienChinh& stage);
  // x = start + kTruot * min(1, elapsed * kTocDo / kTruot) each frame until the
  // target or the unit's end; ends on exactly start + kTruot.
  static engine::Routine TruotSang(engine::Ref<engine::SceneObject> unit);

  // The result panel of a reported tentacle battle on the stage's screen:
  // the win or loss picture and text, the settings button shown.
  static constexpr const char* kThang = "Bạn đã đánh bại Boss Xúc Tu";
  static constexpr const char* kThua = "Bạn đã bị đánh bại";
  static void HienKetQua(bool thang);
};

}  // namespace game
