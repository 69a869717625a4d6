#pragma once
// The rankings beside the boss modes.
//
// BXHDanhVong (menu "MenuTopDanhVong"): the players with the most fame
// ("DanhVong"), six to a page, paged forward only; the server's countdown;
// the countdowns to the weekly fame reward (Saturdays at 21:00) and to the
// next season refresh, both on the device's local clock; a player's profile
// from a row; and two views on the lion-dance tribes: the level ranking of a
// chosen tribe and the tribe damage ranking with last season's champion.
//
// BXHLevel (menu "BxhLevel"): the tribe level ranking by itself, ten to a
// page, paged both ways.
//
// Fame answers ("Main"/"GetBXHDanhVong") count as failed only when they carry
// a "status" other than "0"; the "LanSu" answers succeed on "status" "0".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class BXHDanhVong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BXHDanhVong>& r);

  int trang = 1;   // rank of the first row of the fame page (1, 7, 13, ...)
  int trangg = 1;  // page counter of the fame ranking
  float top = 0;      // fame of the last page's sixth entry
  float topcuoi = 0;  // the reference fame that allows a next page
  engine::SpritePtr Top1, Top2, Top3, Top;  // medals: ranks 1, 2, 3 and above
  bool sangtrang = false;                  // the last page had a sixth entry
  engine::Ref<engine::Text> txttime;       // the server's countdown
  bool timerIsRunning = false;
  float timedemnguoc = 0;  // seconds left on the server's countdown
  engine::SpritePtr spriteChuaChon, spriteChon;  // tribe tab, not selected / selected
  engine::Ref<engine::Text> txtlammoimua;           // the next season refresh
  engine::Ref<engine::Text> txtphatthuongdanhvong;  // the weekly fame reward
  int tranglevel = 1;  // page of the tribe level ranking
  engine::SpritePtr Top1level, Top2level, Top3level, Top0level;
  std::string tocchon = "Sam";  // the chosen tribe key
  std::vector<engine::SpritePtr> iconToc;  // tribe icons named by key

  static constexpr const char* kMenu = "MenuTopDanhVong";
  static constexpr int kHangMoiTrang = 6;

  // ---- fame pages
  void OpenMenuTop();
  void sangtrangtop(int i);
  void exitMenuTop();
  void XemThongTin();

  // ---- countdowns (local time)
  // The weekly fame reward: the next Saturday at 21:00:00 local time from
  // `from` (a week on when that moment has passed).
  static std::int64_t GetNextSaturday9PMDanhvong(const engine::DateTime& from);
  // "{d} ngày, {h} giờ, {m} phút, {s} giây" until that moment, or
  // "00:00:00:00" when none is left.
  static std::string TextPhatThuongDanhVong(const engine::DateTime& now);
  // The server's countdown as "h:m:s" + "s" (no leading zeros).
  static std::string TextDemNguoc(float t);
  void UpdateCountdownDanhVong();

  // ---- tribe views
  void SwichBxh();
  void XemBXH();
  void sangtrangtoplevel(int i);
  void OpenBxhBoss();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ParseTop(const RequestJson& answer);
  void ParseLevel(const RequestJson& answer);
  void ParseBoss(const RequestJson& answer);
  // Shows the tribe view `name` ("MenuTopLevel" or "MenuTopBoss") under
  // child 1 and hides the other one; the view shown, or null.
  engine::SceneObject* HienView(std::string_view name);
};

class BXHLevel : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BXHLevel>& r);

  int trang = 1;
  engine::SpritePtr Top1, Top2, Top3, Top;
  std::string tocchon = "Sam";

  static constexpr const char* kMenu = "BxhLevel";

  void SwichBxh();
  void XemBXH();
  void sangtrangtop(int i);
  void Exit();
};

}  // namespace game
