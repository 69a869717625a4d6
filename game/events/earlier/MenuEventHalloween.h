#pragma once
// The earlier Halloween screen (menu "MenuEventHalloween"), a member of the
// earlier screens' frame: it loads with "GetDataEvent" every time it is
// shown (the answer read without a status test) and, beside the load, asks
// the boss ranking's short list once per screen object.
//
// The player rolls a die ("TungXucXac") to walk a marker round a loop of 22
// cells, a bonus cell adding its own points; fights five stages for up to
// three stars each and, once every stage has a star and the countdown ran
// out, the boss ("LoadMap" on the plain road, then "DoiHinhDanh" with the map
// on the push channel and the battle stage in the mode Halloween). Around
// it: the task lines, the star milestones, the exchange for bingo points,
// a gem and snowflakes, the gold and silver dragon summon, the line-up menu
// and the boss ranking ("GetTop/top/<cursor>", no account in the path).
//
// Panels (children of the screen): 0 the board page (0/0 the cells: 0 the
// start, 1..22 the loop, 23.. the bonus cells with their points at child 1;
// 0/1 the rolling die, 0/2 the face, 0/3 the marker, 0/4/2 the bingo points,
// 0/4/3 the point pop-up with its text at child 0, 0/11/1 the notice),
// 1 the summon, 3 the exchange (3/0/3 the description, 3/1 the pop-up:
// rows 0-2, the button 3), 4 the map (4/0/0..4 the stages named by their
// maps: star images 0-2, title 3; 4/0/5 the boss button with its lock at
// child 1; 4/2/0/0 the star total, 4/2/1/0 the star bar, 4/2/2 the
// milestones), 5 the boss panel (5/5/0 "timetop", 5/10/1 the buffs, 5/6 the
// short list's row template, 5/7 the short list, 5/9 the ranking panel with
// its rows under 5/9/0/4/1: row 0 the pioneer, rows 1-6 the ranks).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/earlier/EventFrame.h"
#include "game/events/earlier/Widgets.h"

namespace game::earlier {

class MenuEventHalloween : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuEventHalloween>& r);
  static constexpr const char* kMenu = "MenuEventHalloween";
  static constexpr const char* kBossMap = "BossHalloween";
  static constexpr int kLoop = 22;    // cells of the loop, 1..22
  static constexpr int kStages = 5;
  static constexpr int kTopRows = 6;  // rank rows of a ranking page
  static constexpr int kShortList = 10;
  // The roll's timing: the rolling die, each step, the bonus cell, the button back.
  static constexpr float kRolling = 1.05f;
  static constexpr float kStep = 0.2f;
  static constexpr float kBonus = 0.2f;
  static constexpr float kButtonBack = 0.3f;
  static constexpr float kPointPopup = 0.7f;

  static FrameRecord Frame();

  MenuEventHalloween();

  // Set on the template.
  engine::Ref<engine::SceneObject> Allnhiemvu, ContentManh, ObjectManh, btnquay, txttimedemnguoc;
  std::vector<engine::SpritePtr> spriteXucXac, spriteItemEvent;
  engine::SpritePtr SaoSang, SaoToi, sprite1, sprite2;
  engine::SpritePtr sprirehopquachuanhan, sprirehopquaduocnhan, sprirehopquadanhan;
  engine::SpritePtr Top1, Top2, Top3, Top;

  // The board: the next cell the marker steps onto (1..22).
  int quayden = 1;
  // The boss countdown.
  float timedemnguoc = 0;
  bool timerIsRunning = false;
  // The ranking: rank of the first row, page number, the short list still
  // to fetch, the next page's cursor and the key it is compared with.
  int trang = 1;
  int trangg = 1;
  bool gettop = true;
  long long top = 0;
  long long topcuoi = 0;
  // Short-list requests sent by this screen object (for the log and tests).
  int shortListsSent() const { return shortListsSent_; }

  EventFrame frame;
  Exchange doimanh;
  Summon trieuhoi;
  Track tichluy;

  // ---- button handlers ----
  void Quay();
  void ChonMap();
  void LoadMap();
  void VaoBoss();
  void ThamChien();
  void TrangBi();
  void NhanQuaTichLuy() { tichluy.Claim(); }
  VELMORA_EARLIER_EXCHANGE_METHODS(doimanh, trieuhoi)
  void OpenMenuTop();
  void sangtrangtop(int i);
  void exitMenuTop();
  void VeNha() { frame.VeNha(); }

  // ---- internal steps ----
  void LoadSoSao(const RequestJson& boss);
  void QuayXucXac(int xucxac, const RequestJson& answer);
  void CongDiem(const std::string& diem);
  void DisplayTime(float timeToDisplay);
  void GetTop();
  // "h:m:s" of the countdown: seconds + 1, whole numbers without leading zeros.
  static std::string TimeText(float timeToDisplay);

 protected:
  void Awake() override { frame.Awake(); }
  void OnEnable() override;
  void OnDisable() override { frame.OnDisable(); }
  void Update() override;

 private:
  bool Loaded(const RequestJson& answer);
  engine::SceneObject* Board() const;
  engine::SceneObject* Cell(int i) const;
  engine::SceneObject* BossButton() const;
  engine::SceneObject* FightButton() const;
  void PlaceMarker(int cell);
  engine::Routine Roll(int face, std::string bonus);
  void ShowTop(const RequestJson& answer);
  void FillShortList(const RequestJson& alltop);
  std::vector<engine::SpritePtr> TrackSprites() const;
  // The integer of the bingo-points text (0 when it holds none).
  std::string Bingo() const;
  int shortListsSent_ = 0;
};

}  // namespace game::earlier
