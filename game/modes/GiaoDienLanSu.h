#pragma once
// The lion-dance boss screen (menu "GiaoDienLanSu"): the player's wins out of
// three, the tribe that won the last period, the space gate (open on
// Tuesdays and Fridays) and the countdown to the next winning tribe, three
// buffs bought with diamonds, the tribe damage ranking with its top
// contributors, and the fight against the boss on the stage in mode LanSu.
// Requests go to the server class "LanSu" ("status" "0" is success, a
// failure's "message" is shown as a quick notice).
//
// The tribe vocabulary (keys "Sam", "Cay", "Bang", "Lua", "Dat": names,
// bar colours, icons) and the tribe bars serve the rankings too.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/CheDoDau.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
class Template;
class Text;
}  // namespace engine

namespace game {

class GiaoDienLanSu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<GiaoDienLanSu>& r);

  engine::Ref<engine::Text> statusText;                // the gate label
  engine::Ref<engine::Text> TextXacDinhTocChienThang;  // the next winning tribe's countdown
  std::vector<engine::SpritePtr> iconToc;              // one icon per tribe, named by key
  engine::SpritePtr spriteChuaChon, spriteChon;        // tribe tab, not selected / selected

  // ---- tribes
  // The display suffix of a tribe key (" Sấm", " Cây", ...; " Sấm " for an
  // unknown key).
  static std::string GetStrToc(std::string_view toc);
  // The bar colour of a tribe key ("Sam"'s for an unknown key).
  static engine::Color GetColorFillDameBoss(std::string_view toc);
  // The icon of icons named toc; the first icon when none is (null when
  // there are none).
  static engine::SpritePtr GetIconToc(const std::vector<engine::SpritePtr>& icons, std::string_view toc);
  // A filled picture with a label that follows its end: fill <= 0 (or not a
  // number) draws 0.001; the label's anchored y is fill x height on a
  // vertical bar, else its anchored x is width x fill + 210.
  static void UpdateThanhTienDo(engine::Image* mainImage, engine::Text* followText, float fillAmount);
  // The tribe damage bars: the first five pairs of top (tribe key ->
  // damage), largest first; bar i of bars takes the tribe's icon at its
  // natural size, its child 0 the colour and the fill damage / largest,
  // its child 1 the damage as a number.
  static void VeThanhToc(const std::vector<engine::SceneObject*>& bars, const RequestJson& top,
                         const std::vector<engine::SpritePtr>& icons);

  // ---- countdowns (local time)
  // The gate label for the local time now.
  static std::string TextCongKhongGian(const engine::DateTime& now);
  // The time left until the next winning tribe is decided (00:00 of the next
  // Tuesday or Friday), as "{d}d :{h}h :{m}m :{s}s".
  static std::string TextTocChienThang(const engine::DateTime& now);
  void UpdateCountdownCongKhongGian();
  void UpdateCountdownToc();

  // ---- the screen
  void ParseData(const RequestJson& json);
  void Muabuff();
  void VaoMapLanSu();
  void TrangBi();
  void OpenBxhDanhGiaVongToc();
  void ChonBxhDanhVong();
  void VeNha();

  // ---- the fight
  // The boss from "GameData/LanSu/" + nameBoss under the red team root, with
  // the answer's attack and full armour piercing; the red tower's picture
  // hidden and its last bar's action set to the defeat effect. Null (logged)
  // when the template is missing or refused: the fight goes on against the
  // tower's bars, with the tower in sight.
  engine::SceneObject* TaoLanSu(const std::string& nameBoss, float dame);
  // The red tower's three bars, at bar 2.
  static void SetHpLanSu(const std::vector<float>& hp);
  static std::shared_ptr<engine::Template> GetObjectLanSu(const std::string& nameBoss);
  // The stage's result action: reports the result ("Thang"/"Thua"); then the
  // screen reopens (quayve) or the battle screen's result panel is filled.
  static std::function<void()> KetQua(KetQuaTranDau kq, bool quayve);

  // The seconds between two countdown refreshes.
  static constexpr float kNhipDemNguoc = 1;

 private:
  // Both countdowns now, then every kNhipDemNguoc seconds while the screen
  // exists.
  void BatDauDemNguoc();
  void DienNguoiCongHien(const RequestJson& arrayTop);
  engine::SceneObject* BangXepHang() const;
  // The defeat effect of the red tower's last bar: boss hidden, "LanSuNo"
  // above it for 5 s.
  static void LanSuThua(const engine::Ref<engine::SceneObject>& boss);

  // Where the main HUD was before the screen took it.
  engine::Ref<engine::SceneObject> hudParent_;
};

}  // namespace game
