#pragma once
// The sea-monster war of 2023 (menu "EventDaiChienThuyQuai"): the ghost
// octopus is worn down tentacle by tentacle, the head last. The screen shows
// the four equipment counts, the current tentacle's HP (bar and percentage),
// the mode locks, the squirrel-count milestone track and a hold-to-see bonus
// hint; its release button sends out squirrels (SocConDiChuyen) that walk a
// route of waypoint groups and hit the tentacle, and squirrels that end at
// the pick-up point come back armoured.
//
// Template: MauBachTuoc's child 1 is the tentacle label, child 2 the
// percentage; each of GAllItem's four rows (squirrel, armour, helmet,
// weapon) has its count text at child 1; GiaoDienCheDoDanh's child 0 holds
// the mode buttons "de", "thuong", "kho", "acmong", each with its lock at
// child 0. objtrencung moves onto the shell's top layer while the screen is
// open.
//
// Tentacle battles: a mode button asks the line-up panel
// GiaoDienDoiHinhCHienDau (child 0 the inner panel with "txtCheDo" (text at
// child 0), "txtDaDanh", "txtBonus" and "ObjDoiHinhDaSanSang", whose child 0
// holds one slot per line-up position named by its key; a slot's children 0
// and 1 are images, child 2 its ready mark; the panel itself holds
// "itemHuyHieuSocCon" and "VeChoiNhanh", count text at child 1). The fight
// asks the price first, then enters the battle stage in mode XucTu; the
// sweep settles an attack at once. The battle's result goes through KetQua,
// and its way back reopens this screen.
//
// Side menus: the buy pop-up (items named by the buy button's parent; the
// four equipment rows under "Item"), the task list, the shard exchange and
// the mystery card chest.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleTypes.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/TaskList.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class EventDaiChienThuyQuai : public EventManager {
 public:
  EventDaiChienThuyQuai();

  // The open screen; reads null once it is gone.
  static inline engine::Ref<EventDaiChienThuyQuai> ins;
  // The chosen difficulty ("de", "thuong", "kho", "acmong") and the server
  // method of the last tentacle-battle entry; they outlive the screen.
  static inline std::string CheDoDanh;
  static inline std::string methodd;
  // The screen's nameEvent at the last entry, for the result report.
  static inline std::string nameEventDanh;

  // ---- set on the template --------------------------------------------------

  engine::Ref<engine::SceneObject> SocConThuong, SocCon;
  engine::Ref<engine::SceneObject> point0, pontnhatren;
  engine::Ref<engine::SceneObject> MauBachTuoc;
  engine::Ref<engine::Image> fillHp;
  engine::Ref<engine::SceneObject> BachTuoc;
  engine::Ref<engine::SpriteRenderer> materialXucTu;
  engine::Ref<engine::SceneObject> btnTieuDietXucTu;
  engine::Ref<engine::SceneObject> GAllItem;
  engine::Ref<engine::SceneObject> ScrollViewallMocQua;
  engine::SpritePtr sprite1, sprite2, chuaduocnhan, duocnhan, danhan;
  engine::Ref<engine::SceneObject> GiaoDienCheDoDanh, GiaoDienDoiHinhCHienDau;
  engine::Ref<engine::SceneObject> objtrencung;

  // ---- state -------------------------------------------------------------------

  float HpBachTuoc = 0;
  float MaxHpBachTuoc = 0;
  int XucTuHienTai = 0;
  RequestJson ArrHHp;
  bool duoctha = true;
  bool isDamagedActive = false;
  engine::MaterialPtr material;
  bool enablepanelbonus = false;
  // The buy pop-up keeps the item, its counter and the quantity.
  BuyPopup muaitem;
  TaskList nhiemvu;

  MilestoneTrack track;
  GoHome venha;

  // ---- opening and what it shows ---------------------------------------------------

  void ParseData(const RequestJson& json);
  // The four equipment counts from the answer's "data"; a count that is no
  // whole number leaves its row as it was (logged).
  void SetTextItem(const RequestJson& json);
  // The HP bar and percentage from HpBachTuoc / MaxHpBachTuoc.
  void HienHp();
  // "0%" for a full HP of 0 or less; else hp / max × 100 to one decimal
  // (halves to even) with no trailing zero, and "%".
  static std::string PhanTram(float hp, float maxHp);
  // Unlocks the modes "thuong", "kho", "acmong" that read true.
  void SetGgCheDo(const RequestJson& allchedo);
  void LoadMocQuaGD1(const RequestJson& allmocqua, const RequestJson& diemmocqua, int banhtrungthu);

  // ---- buttons ------------------------------------------------------------------------

  void NhanQuaTichLuyGd1() { track.NhanQuaTichLuyGd1(); }
  // Hold-to-see: the pressed control's child 0 shows the answer's "str".
  void XemBonus(bool enable);
  void TrangBi();
  // The pressed control shows the picture at path at its native size.
  void ChangeSprite(const std::string& path);
  void VeNha() { venha.Run(*this); }

  // ---- squirrels and hits ---------------------------------------------------------------

  // The release button: "ThaSocCon"; on "0" three plain squirrels go out.
  void ThaSoc();
  // An armoured squirrel at the pick-up point.
  void ThaSocGiap();
  // One hit on the current tentacle.
  void DanhBachTuoc(float dame);
  // The tentacle's damage look for 0.2 s.
  engine::Routine DamageRoutine();

  // ---- tentacle battles ------------------------------------------------------------------

  // The pressed mode button: CheDoDanh takes its name; unless it is locked
  // the line-up panel is asked and drawn.
  void GetDoiHinh();
  static std::string GetTxtCheDo(const std::string& s);
  // The fight and sweep buttons: the price check, a confirm when the server
  // names a price, then the entry or the sweep.
  void XemGiaDanhXucTu();
  void XemCanQuet();
  void CanQuet();
  // Enters a tentacle battle with method "DanhXucTu" or (final blow)
  // "DanhXucTuKetLieu"; the answer moves the player onto the battle stage
  // and frees the screen.
  void VaoMapDanhXucTu(const std::string& method);
  // The result entry of a battle started here; it runs after the screen is
  // gone. quayve: the player left the battle, the screen opens again.
  static std::function<void()> KetQua(KetQuaTranDau kq, bool quayve);
  // "Hôm nay bạn đã đánh <color=lime>n/max</color> lượt".
  static std::string TxtDaDanh(const RequestJson& answer);

  // ---- side menus ------------------------------------------------------------------------

  // The buy pop-up's title of an item; empty for an unknown item.
  static std::string txtTv(const std::string& s);
  VELMORA_BUY_POPUP_METHODS(muaitem)
  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  // The mystery card chest of the pressed control's parent.
  void OpenGiaoDienRuong();

  static void Reflect(engine::Reflector<EventDaiChienThuyQuai>& r);

  void ABSAwake() override;
  void DiemDanhOk(const RequestJson& dataupdate) override { SetTextItem(dataupdate); }

 private:
  void Released(const RequestJson& answer);
  engine::Routine ThaSocRoutine();
  // A shown copy of squirrel under the screen at the world position of at.
  engine::SceneObject* Spawn(engine::SceneObject* squirrel, engine::SceneObject* at);
  void ShowFinalBlow();
  bool HeadStage() const;
  void DrawDoiHinh(const RequestJson& answer, const std::string& mode);
  // The price check (with data when given): on an empty message go runs at
  // once, else after OK.
  void XemGia(const RequestJson* data, std::function<void(EventDaiChienThuyQuai&)> go);
  void VaoTran(const RequestJson& answer);
  engine::SceneObject* DoiHinhPart(const char* name) const;
  void SetCount(const char* row, const std::string& text) const;
};

}  // namespace game
