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
#include "game/events/common/DraggableMap.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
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

  // ---- state ------------------------------------------------------------------
  engine::Ref<engine::Camera> cam;
  std::uint8_t current_garden = 0;
  int soO = 0;
  std::uint8_t luotfree = 0;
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

  // Look-ups (null when the template has no such object).
  engine::SceneObject* MapsRoot() const;
  engine::SceneObject* MapOf(int g) const;
  engine::SceneObject* WaterLayer(int g) const;
  engine::SceneObject* SoilLayer(int g) const;
  engine::SceneObject* Plot(int g, int n) const;

 protected:
  void Update() override { map.Step(); }

 private:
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
  // The garden whose picture bounds the camera.
  std::uint8_t mapShown_ = 0;
};

}  // namespace game
