#pragma once
// DragonController: an older, complete island dragon. Besides the walking,
// fences, swimming and landing of LangThangCu it eats (walks to food in
// reach of the container "DungThucAn" when hungry and eats what it
// touches), can be dragged and dropped (falling to its shadow from a
// height), and answers a tap with the dragon ring menu and a 0.3 s hold
// with the information panel. Its shadow is its second child, renamed
// "bong" + the dragon's name at start.
//
// Bindings in template data: ButtonDown(true/false) on pointer down and up,
// Drag and EndDrag on drag start and end; invoke runs 0.3 s after a press.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/island/LangThangCu.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

class CrGame;
class NetworkManager;
class ThuyenThucAn;

class DragonController : public LangThangCu {
 public:
  static void Reflect(engine::Reflector<DragonController>& r);

  bool drag = false;
  bool doi = false;  // hungry
  engine::Ref<engine::SceneObject> thongbaodoi;  // hunger mark
  std::uint8_t Levelrong = 0, sao = 0, tienhoa = 0;
  std::string tenrong;
  int Exp = 0, maxExp = 50;
  engine::Ref<engine::Text> txtnamerong;
  engine::Vec3 Scalename;
  float scaleName = 0;
  engine::Ref<engine::SceneObject> dungthucan;
  bool xem = false, openinfo = false;
  // From the object tagged "MainCamera". Whether a friend's island is on
  // show comes from PalvenorManager::QuaNha (the social library's hook).
  engine::Ref<CrGame> crgame;
  engine::Ref<NetworkManager> net;
  engine::Ref<ThuyenThucAn> thuyen;
  engine::Ref<engine::Camera> Camera;

  void ButtonDown(bool a);
  void invoke();
  void Drag();
  void EndDrag();
  void ThuongAn(int exp, int exprong);
  void LoadExpRong(int exp, int max, int level, std::uint8_t tienhoa);
  void scale(float x) override;

  // The digestion time as the panel writes it: hours:minutes:seconds, no
  // leading zeros.
  static std::string FormatTieuHoa(float seconds);
  // The panel's title for a level and evolution stage; "" keeps the old one.
  static std::string DanhHieu(int level, int tienhoa);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  engine::SceneObject* ChoCapBen() const override;
  bool VaoNuocDuoc() const override { return !boi && !drag; }
  void VaChamRieng(engine::Collider2D* other) override;

 private:
  void TimThucAn();
  void KeoTheo();
  bool DangQuaNha() const;
};

}  // namespace game
