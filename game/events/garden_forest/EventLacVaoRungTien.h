#pragma once
// The enchanted-forest event screen (menu "MenuEventLacVaoRungTien"): a grab
// game over a tree of gift boxes on a grid of five columns. A cart runs left
// and right; the lever sends the cart's column and the server answers which
// gift the spider grabbed (or none), the prize, the egg-chain progress and
// the beetle counter. Around it: the egg rope (99 gifts free the five-colour
// egg), a day counter with a running clock, a preview of each box's prize,
// the beetle buy pop-up, the quest list and the egg-opening panel's button.
//
// Template layout the code relies on:
//   imgcay/allO          the grid root: children 0-4 the column containers
//                        (named by column), child 5 the row-0 column-0 marker
//   cell copy            named by its row; child 0's child 0 the gift box,
//                        named by its column, with an Animator ("hopquamo")
//   imgqua/CanhCam       the beetle buy button; its child 0 the counter text
//   PanelToiDan          the dimming panel of a claim (a Button; child 0
//                        shown when the claim ends)
//   egg                  three levels deep: its parent's child 1, its
//                        grandparent and great-grandparent carry the frame
//                        images that go when the egg is freed

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/TaskList.h"
#include "game/net/RequestJson.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class EventLacVaoRungTien : public EventManager {
 public:
  EventLacVaoRungTien();
  static void Reflect(engine::Reflector<EventLacVaoRungTien>& r);

  static constexpr const char* kMenu = "MenuEventLacVaoRungTien";
  static constexpr float kCell = 79;          // row and column spacing of the grid
  static constexpr float kDropHeight = 580;   // a dropping gift starts this far above
  static constexpr float kDropTime = 0.4f;
  static constexpr float kDropGap = 0.1f;
  static constexpr int kEggGifts = 99;        // gifts that free the egg
  static constexpr float kRopePerGift = 4.7f;

  // ---- set on the template ----------------------------------------------------
  engine::Ref<engine::SceneObject> O1, O2, O22, O4;
  engine::Ref<engine::RectTransform> rectTransform;       // the spider's thread
  engine::Ref<engine::RectTransform> childRectTransform;  // the spider
  engine::Ref<engine::RectTransform> DayTrung;            // the egg rope
  engine::Ref<engine::RectTransform> Trung;               // the egg on the rope
  float sizeChangeSpeed = 10;
  float minHeight = 100;
  engine::Ref<engine::SceneObject> objbanhlan;            // the cart
  float leftLimit = -10, rightLimit = 10;
  bool movingRight = true;
  engine::SpritePtr spriteHopQua;
  engine::Ref<engine::SceneObject> allvitri;              // cart-position markers, one per column
  engine::Ref<engine::Image> imgqua;                      // the flying prize icon's template
  engine::Ref<engine::Text> txtngay, txtTime;
  engine::Ref<engine::SceneObject> khungqua;              // the prize preview frame
  engine::Ref<engine::SceneObject> objNhen;               // the spider point
  engine::Ref<engine::Animator> animTrungNguSac;          // the five-colour egg
  engine::Ref<engine::Animator> objCanGat;                // the lever
  engine::Ref<engine::SceneObject> duoicung;              // the bottom marker

  // ---- state ------------------------------------------------------------------
  bool isExpanding = false;
  RequestJson dataAiHienTai = RequestJson::Array();
  RequestJson dataNhan;
  std::uint8_t soQuaDaCau = 0;
  std::uint8_t days = 0;
  int hours = 0, minutes = 0, seconds = 0;
  bool dangkhoitaoqua = false;
  bool dangkeodai = false;
  bool duoccau = false;
  engine::Ref<engine::SceneObject> targetOCau;
  RequestJson datacau;
  std::int16_t id = 0;

  TaskList nhiemvu;
  BuyPopup muaitem;
  GoHome venha;

  void ABSAwake() override {}
  void DiemDanhOk(const RequestJson& json) override;

  void ParseData(const RequestJson& json);

  // ---- the grab game ------------------------------------------------------------
  void KhoiTaoOQua(bool delayy);
  bool CheckDuocCau(int i, int j) const;
  void CanGat();
  void StopExpanding() { isExpanding = false; }
  engine::SceneObject* FindClosestChild() const;
  void SetViTriNhen();
  void SetDayTrung(float newHeight);
  void SetCanhCamYeuCau(int canhcamco, int canhcamyeucau);
  // The grab step, once the spider has stopped.
  void Cau();

  // ---- the rest of the screen ---------------------------------------------------
  void LoadDayTrung();
  void XemTrung(bool b);
  void NhanTrung();
  void XemQua(bool b);
  void IncrementTime();
  void UpdateNgay();
  void OpenGiaoDienSucXac();
  void VeNha() { venha.Run(*this); }
  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  VELMORA_BUY_POPUP_METHODS(muaitem)

  // Look-ups (null when the template has no such object).
  engine::SceneObject* AllO() const;
  engine::SceneObject* Column(int j) const;
  // The cell copy of row i in column j, or null.
  engine::SceneObject* Cell(int i, int j) const;
  // The gift box of a cell copy.
  static engine::SceneObject* GiftOf(engine::SceneObject* cell);
  engine::SceneObject* Egg() const;
  engine::SceneObject* CanhCamText() const;

  // The kind of cell (i, j) ("" outside the grid or for a malformed cell)
  // and its mark ("" when none).
  std::string KindAt(int i, int j) const;
  std::string MarkAt(int i, int j) const;

 protected:
  void Update() override;

 private:
  engine::Routine BuildGrid(bool delayy);
  engine::Routine AfterGrab(engine::Ref<engine::SceneObject> icon, bool quaai);
  engine::Routine StartClock();
  void CauAnswer(const RequestJson& answer);
  void NhanTrungAnswer(const RequestJson& answer);
  // The prize record's picture by kind; null for an unknown kind.
  engine::SpritePtr PrizeSprite(const RequestJson& qua) const;
  // The frame images around the egg.
  std::vector<engine::Image*> EggFrame() const;
  // A grab answer has been applied to the thread and waits for the spider to stop.
  bool choCau_ = false;
  // The pending pull grabs a gift (false: a miss, or a cell that does not exist).
  bool trung_ = false;
};

}  // namespace game
