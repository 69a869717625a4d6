#pragma once
// The dice board (sub-menu "GiaoDienXucSac" of the event screen that hosts
// it): the player throws dice, a token walks a ring of cells, every throw
// pays prizes the server picks, cell 10 deals a chance card (a bonus die or
// a step back) and completed laps fill a track of 19 milestones. From the
// board the player buys dice, exchanges shards and opens the blessing.
//
// The board's children by name: "txtSucXac" (dice count), "txtVongHienTai"
// (lap), "OQuay" (the cells in walk order), "xucxacanim" (rolling dice),
// "imgSucXac" (the last face), "random gd2" (the chance card; its animator's
// integer "trangthai"), "PanelNhanQua" (prize panel) and
// "ScrollViewallMocQua" (the lap track).
//
// Positions: 1 .. N-1 stand on cell p-1; 0 is the start cell, the last one
// (N-1), reached again after cell N-2. Requests go with the host's
// nameEvent (EventManager::ins).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/ShardExchange.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class GiaoDienSucXac : public engine::Component {
 public:
  GiaoDienSucXac();
  static void Reflect(engine::Reflector<GiaoDienSucXac>& r);

  // Laps that fill the track's rows.
  static constexpr std::array<int, 19> allmoc{1,  3,  6,  10, 15, 20,  30,  40,  50, 60,
                                              70, 80, 90, 100, 120, 140, 160, 180, 200};
  // The cell of the chance card and where its step back ends.
  static constexpr int kChanceCell = 10;
  static constexpr int kStepBackTo = 3;
  static constexpr float kRollTime = 1.05f;
  static constexpr float kStepTime = 0.3f;
  static constexpr float kCardTime = 7;
  static constexpr int kMaxPrizes = 15;

  // A throw may be sent: false from a successful throw until its walk (and
  // card) is over.
  bool duocquay = true;
  std::uint8_t odangdung = 0;
  // Faces 1 to 6 at 0 to 5; the lit and dark cell pictures of the three
  // kinds; prize frames by name; a passed milestone's picture.
  std::vector<engine::SpritePtr> spriteXucXac;
  engine::SpritePtr bongbongSang, bongbongToi, Odensang, Odentoi, Ovangsang, Ovangtoi;
  std::vector<engine::SpritePtr> alltuchat;
  engine::SpritePtr danhansprite;
  // The shard chosen in the exchange.
  std::string namemanhchon;

  // The host's loading answer: dice count, lap and position.
  void ParseData(const RequestJson& json);
  // A throw button (x its value, sent as "solanquay").
  void Quay(const std::string& x);
  void XacNhanQua() { reveal_.XacNhanQua(); }
  void OpenGiaoDienChucPhuc();
  void OpenMenuMuaQueThu();
  void OpenMenuDoiManh();
  void XemManhDoi() { doimanh_.Xem(*this, namemanhchon); }
  void DoiManh() { doimanh_.Doi(*this, namemanhchon); }
  void ExitDoiManh() {
    exchangeOpened_ = false;
    doimanh_.Exit(*this);
  }
  // Destroys the host's sub-menu "GiaoDienXucSac".
  void ExitMenu();

  void SetsucXac(const std::string& sucxac);
  void LoadMocQua(int vong);
  void SetImgSang(engine::Image* img);
  void SetImgToi(engine::Image* img);

 protected:
  void OnDestroy() override;

 private:
  engine::SceneObject* Part(const char* name) const;
  engine::SceneObject* Cells() const;
  // The cell of position p (the start cell for 0), or null.
  engine::Image* CellOf(int p) const;
  void SetLap(const std::string& vong);
  void ShowFace(int n);
  // The cell's picture replaced as `by` says for its name; then its own
  // size / 1.3.
  static void SwapCell(engine::Image* img, std::initializer_list<std::pair<const char*, engine::SpritePtr>> by);
  // One step forward from odangdung; true when it reached the start cell.
  bool StepForward();
  engine::Routine Walk(RequestJson answer);
  engine::Routine OpenMenuRandom(std::string kq, RequestJson json);
  void DelayHienQua(const RequestJson& allqua) { reveal_.DelayHienQua(allqua); }

  DrawReveal reveal_;
  BuyPopup shop_;
  ShardExchange doimanh_;
  // The exchange menu open on the host is this board's (closed with it).
  bool exchangeOpened_ = false;
};

}  // namespace game
