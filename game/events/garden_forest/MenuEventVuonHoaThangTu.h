#pragma once
// The April flower-garden event screen (menu "MenuEventVuonHoaThangTu"): two
// garden maps, each a field of plots planted one after another. A tap on a
// planted plot harvests it (exp into the garden's level bar, an item prize,
// or a beetle caught on the second garden), a tap on an empty plot asks for
// the planting offer; lanterns on second-garden plots are lit one by one.
// The map is dragged inside the current garden's picture. Every count comes
// from the server; the screen is filled from the whole "GetData" answer.
//
// Template layout (children by place, as the code addresses them):
//   child 0 / child 0             the maps root; its child g is garden g's map
//                                 (a sprite renderer), whose child 0 is the
//                                 water layer and child 1 the soil layer
//   soil layer child n            plot n: soil picture (Image "datvang" for
//                                 golden soil) with a button; child 0 the
//                                 flower picture; second-garden plots have
//                                 a child "imglongden" (the lantern)
//   water layer child n           water tile n: its Image is enabled once
//                                 plot n is planted
//   giaodiennut1                  0 level block (2 level text, 4 exp bar,
//                                 5 exp text), 1 counters (1 shovels, 4
//                                 lanterns), 2 planting offer, 4 day-exp text
//                                 5 fertiliser pop-up (3 owned amount
//                                 "txtphanbonDangCo", 5 chosen amount, 7
//                                 bonus bar, 8 bonus text)
//   MenuOHoa                      the snow-tile board panel: 0 holder of the
//                                 gift button, 1 the board (row r's child c
//                                 is tile c; a tile's child 0 its button), 2
//                                 / 0 stage text, 3 / 1 seedling count, 5
//                                 stage-prize marker, 6 / 0 stage-prize
//                                 button (0 cover, 1 picture), 8 info text,
//                                 9 prize panel (1 picture, 2 amount)
// Objects laid on a plot at run time are named "duocthuhoach" (a ready
// harvest), "bocanhcam" (a beetle) and "truexp" (the exp a beetle takes).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/DraggableMap.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/EventRanking.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/TaskList.h"
#include "game/net/RequestJson.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class MenuEventVuonHoaThangTu : public EventManager {
 public:
  MenuEventVuonHoaThangTu();
  static void Reflect(engine::Reflector<MenuEventVuonHoaThangTu>& r);

  // The menu name in the shell's cache.
  static constexpr const char* kMenu = "MenuEventVuonHoaThangTu";
  // Plots up to this index brighten their follower when laid out.
  static constexpr int kLastBrightener = 40;
  // The fertiliser bonus the plus button stops at (percent).
  static constexpr int kMaxBonus = 300;

  // Beetle and lantern state of a second-garden plot.
  struct BoCanhCam {
    std::string namebo;   // the beetle's picture
    bool bocanhcam = false;  // a beetle sits on the plot
    std::string time;     // text shown on the beetle
    bool longden = false; // the plot's lantern is lit
    std::string truexp;   // exp the beetle takes away; empty when absent
  };
  // One plot to lay out.
  struct InfoCayTrong {
    int vitri = 0;            // plot index in its garden
    std::string namehoa;      // "HoaTrang", "HoaVang" or "HoaChum"
    std::string exp;          // "-1" nothing ready, "0" a prize when namequa, else exp ready
    std::string namequa;      // prize item name, may be empty
    std::uint8_t vuonhoa = 0; // garden index
    std::optional<BoCanhCam> bocanhcam;  // none for the first garden
  };

  // ---- set on the template ----------------------------------------------------
  std::vector<engine::Ref<engine::SceneObject>> allonuoc, allodat, Xoaynuoc;
  engine::Ref<engine::SceneObject> giaodiennut1;
  engine::Ref<engine::SceneObject> ngoisaoexp, dauchamthan;
  engine::SpritePtr imghoatrang, imghoavang, imghoachum;
  engine::AnimatorControllerPtr animHoaTrang, animHoaVang, animHoaChum;
  engine::AnimatorControllerPtr animLongDen;
  engine::SpritePtr spriteLongDenToi;
  // The snow-tile board panel of the screen (it lives on the top layer while
  // the screen is open).
  engine::Ref<engine::SceneObject> MenuOHoa;
  // Stage-prize pictures of the event items "sophanbon" and "soxeng".
  engine::SpritePtr spritephanbon, spriteXeng;

  // ---- state ------------------------------------------------------------------
  engine::Ref<engine::Camera> cam;
  std::uint8_t current_garden = 0;
  int soO = 0;
  // Free tile openings left; the paid-opening confirm accepted once in this
  // screen's life; the stage-prize panel may still pop up in this stage.
  std::uint8_t luotfree = 0;
  bool boquaxacnhan = false;
  bool nhanqua = true;
  // The fertiliser pop-up: bonus exp percent and fertiliser chosen.
  float kinhnghiemphanbon = 0;
  int sophanbonchon = 0;
  // The ranking (its page sent is bxh.trangg), the quest list and the
  // shovel shop (its amount is muaxeng.soluongMuaQueThu).
  EventRanking bxh;
  TaskList nhiemvu;
  BuyPopup muaxeng;
  // The current garden's map picture and its edges; the drag step.
  DraggableMap map;
  GoHome venha;

  void ABSAwake() override;
  void DiemDanhOk(const RequestJson& dataupdate) override;
  engine::SceneObject* GetGiaoDienNut1() const override { return giaodiennut1.Get(); }

  void ParseData(const RequestJson& json);
  // Garden g's map picture becomes the camera's bounds.
  void SetMap(std::uint8_t g);
  void Trong(const InfoCayTrong& info);

  // Buttons.
  void XemTrongCay();
  void TrongCay();
  void ThapLongDen();
  void QuaMap2();
  void VeNha();
  void Drag(bool b) { map.drag = b; }
  engine::Vec3 Clampcamera(engine::Vec3 target) const { return map.Clampcamera(target); }
  void ChonMam();
  void Test();
  void SetXeng(const std::string& s);
  void SetLongDen(const std::string& s);

  // The snow-tile board: tile states by row ("chuamo" covered, "damo" opened).
  void LoadOHoa(const RequestJson& rows);
  void OpenMenuOHoa();
  void ThoatOhoa();
  void MoOHoa();
  void QuaMan();
  void TatPanelQua();
  // Fertiliser.
  void OpenMenuBonPhan();
  void TangSoLuongPhanBon(int i);
  void SuDungPhanBon();
  // The daily duel against the peacock.
  void XemKhongTuoc();
  void DanhKhongTuoc();
  // Ranking, diary, quests, lantern crafting.
  void XemBXH();
  void OpenMenuNhatKi();
  void OpenMenuNhiemvu();
  void OpenMenuCheTao();
  // The shovel shop.
  void OpenMenuMuaXeng();
  void XemGiaMuaQueThu() { muaxeng.XemGia(*this); }
  void CongThemSoLuongMua(int i) { muaxeng.Step(*this, i); }
  void onEndEdit(const std::string& s) { muaxeng.EndEdit(*this, s); }
  void MuaQueThu() { muaxeng.Buy(*this); }
  void ExitMenuQueThu() { muaxeng.Exit(*this); }

  // The garden's buy pop-ups (shovels, crafting materials): the cached
  // "MenuMuaItemCheTao" of the garden screen, no price note, no click
  // sounds, the event's picture, the given title and requests.
  static void GardenShop(BuyPopup::Config& c, const char* title, const char* priceMethod, const char* buyMethod);

  // Look-ups (null when the template has no such object).
  engine::SceneObject* MapsRoot() const;
  engine::SceneObject* MapOf(int g) const;
  engine::SceneObject* WaterLayer(int g) const;
  engine::SceneObject* SoilLayer(int g) const;
  engine::SceneObject* Plot(int g, int n) const;

 protected:
  void Update() override { map.Step(); }

 private:
  // Leaves the screen for home, whichever garden shows.
  void RoiManHinh();
  void HarvestAnswer(engine::Ref<engine::SceneObject> plot, const RequestJson& answer);
  void OfferAnswer(const RequestJson& answer);
  void PlantAnswer(std::uint8_t g, const RequestJson& answer);
  void LanternAnswer(engine::Ref<engine::SceneObject> lantern, const RequestJson& answer);
  // The exp-loss label of a plot: its text set, made first when missing.
  void LayTrueExp(engine::SceneObject* plot, const std::string& truexp);
  // A lantern picture that can be lit again.
  void MakeLightable(engine::SceneObject* lantern);
  // The level block's level text, exp text and bar.
  void SetLevel(const std::string& level, const std::string& exp, const std::string& max, float fill);
  void ShowGarden(std::uint8_t g);
  engine::SceneObject* Offer() const;
  engine::Routine Reveal();
  // Board parts (null when the template lacks them).
  engine::SceneObject* Board() const;
  engine::SceneObject* PrizeButton() const;
  engine::SceneObject* PrizePanel() const;
  engine::SceneObject* Fertiliser() const;
  // Step 10 of the load: the board and its stage prize.
  void LoadBoard(const RequestJson& json);
  void SendTile(engine::Ref<engine::SceneObject> button);
  void TileAnswer(engine::Ref<engine::SceneObject> button, const RequestJson& answer);
  void ShowBonus();
  EventRankingConfig RankingConfig();
  void ConfigureSideFeatures();
  // The sub-menu `menu` made hidden above the screen, its Panel filled from answer.
  template <class Panel>
  void FillSubMenu(const char* menu, const RequestJson& answer);
  // The sibling index just above the screen.
  int AboveScreen() const;
  // The garden whose picture bounds the camera.
  std::uint8_t mapShown_ = 0;
};

}  // namespace game
