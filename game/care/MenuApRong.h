#pragma once
// The incubator screen (menu "MenuLongAp"): three cages that raise a young
// dragon (stage 1) into its grown form (stage 2, one star more), the list
// of young dragons of the bag, and the incubator's own level and
// breakthrough panel. Every request goes to the server class "LongAp"; the
// server decides prices, times, unlocks and results, the screen counts the
// remaining times down once a frame.
//
// Template layout besides the fields:
// - cage i (child i of allLongAp): child 0 holds the dragon model (named
//   by the dragon id once chosen); a child "khoa" is the lock cover (a
//   cage with one is skipped by every search for a free cage). The cage
//   is pressable (CatRong), its cover too (XemYeuCauMoKhoaLongAp).
// - btnNuoi: child 0 the "add" marker, child 1 the feed panel with the two
//   candy options "ThucAnKeoBonBon" and "ThucAnKeoSuaBoKobe"; an option's
//   child 0 is pressable (BtnNuoi) and its child 0 is the price text.
// - the screen's child 0 holds "ThucAnKeoBonBon" and "ThucAnKeoSuaBoKobe",
//   whose child 1 texts show the owned candies.
// - the list content is child 0/1/1/0/0 of the screen: its child 0 is the
//   row template, every further child a row named by the dragon id (child
//   0 the picture, pressable, named by the kind; 1 rarity; 2 stars; 3 the
//   stats button).
// - panelNangCap child 0 holds, found by name: the upgrade page
//   "objNangCap" ("txtlevel", "txtExp", "fill", "objThuocTinh" with
//   "txtGiamTime", "txtGiamKeo", "transformanim", and "itemall" with the
//   four potion rows), the breakthrough page "objDotPha"
//   ("txtleveldotpha", "txtdotpha", "objSao" with eight stars, "itemall"
//   with the dust and stone rows, "txtyeucaulevel"), "imgChiSoDotPha"
//   (texts "0".."7", the cover "imgden" and one more child) and the
//   animation "animLongAp".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuApRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuApRong>& r);

  static constexpr int kCages = 3;
  static constexpr float kScaleNon = 42;    // a young model
  static constexpr float kScaleLon = 30;    // a grown model
  static constexpr float kDoneSeconds = 3;  // the "done" effect stays this long
  static constexpr const char* kKeoBonBon = "ThucAnKeoBonBon";
  static constexpr const char* kKeoSuaBoKobe = "ThucAnKeoSuaBoKobe";
  static constexpr const char* kDangNuoi = "Đang nuôi...";
  static constexpr const char* kChuaChonThuoc = "Vui lòng chọn vật phẩm để nâng cấp!";
  static constexpr const char* kToiDa = "<color=red>Đã đạt tối đa!</color>";
  // Potions of the upgrade page, by row.
  static constexpr std::array<const char*, 4> kThuoc = {"ThuocTienThuong", "ThuocTienHiem",
                                                        "ThuocTienCucHiem", "ThuocTienEvent"};

  // ---- cages
  engine::Ref<engine::SceneObject> allLongAp;
  engine::Ref<engine::SceneObject> btnNuoi;
  engine::Ref<engine::SceneObject> objDangNuoi;     // raising marker i is child i
  engine::Ref<engine::SceneObject> AllbtnNhanRong;  // collect button i is child i
  std::vector<engine::Ref<engine::Text>> txttime, txtphantram;
  std::vector<engine::Ref<engine::Image>> fillphantram;
  engine::Ref<engine::SceneObject> animApXong;  // the "done" effect (template)
  engine::Ref<engine::Image> imgrongvuachon;    // list picture of the last choice
  engine::Ref<engine::SceneObject> PanelDieuKienMoKhoa;
  std::array<float, kCages> maxtimeap{};
  std::array<float, kCages> timeap{};
  std::array<std::string, kCages> idronglongap{};
  std::array<bool, kCages> dangap{};
  std::uint8_t LongApChon = 0;

  // ---- level and breakthrough
  engine::Ref<engine::SceneObject> panelNangCap;
  engine::Ref<engine::SceneObject> objChon;
  engine::SpritePtr spriteNgoiSaoSang;
  std::vector<std::string> levelLaMa{"0", "I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
  std::string itemChonNangCap;
  bool dangnangcap = false;

  // The whole "GetData" answer: cages, list, level texts; then shown.
  void ParseData(const RequestJson& data);
  // Candy counters from the bag ("0" for none).
  void LoadItemDangCo();
  // Rebuilds the list of young dragons from the dragon bag.
  void LoadDra();
  // A row picture: takes its dragon out of its cage, or asks to choose it
  // into the first free cage.
  void ChonRong();
  // A cage: takes its chosen (not incubating) dragon out.
  void CatRong();
  // A candy option: starts raising the chosen dragon; one request at a time.
  void BtnNuoi();
  // A collect button: collects the grown dragon; one request per button.
  void NhanRong();
  // A lock cover: asks for and shows the cage's unlock conditions.
  void XemYeuCauMoKhoaLongAp();
  void ClosePanelDieuKienMoKhoa();
  // The stats of the pressed row's dragon.
  void XemChiSoRong();
  void Exit();

  void OpenMenuNangCap();
  void CloseMenuNangCap();
  void BtnGdNangCap();
  void BtnGdDotPha();
  // Potion counters from the bag ("0" for none).
  void LoadItemNangCapDangCo();
  void ChonONangCap();
  void BtnNangCap();
  void BtnDotPha();
  // Lights the descriptions and stars of breakthrough levels below level.
  void LoadHienChiSoDotPha(int level);
  void LoadItemYeuCauDotPha(int yeucauBuiTien, int yeuCauDaDotPha, const std::string& levelyeucau);

  // ---- template places (null when the template lacks them)
  engine::SceneObject* Cage(int i) const;
  engine::SceneObject* Holder(int i) const;  // the model holder of cage i
  engine::SceneObject* Model(int i) const;   // the model shown in cage i
  engine::SceneObject* ListContent() const;
  engine::SceneObject* Page(std::string_view name) const;  // under panelNangCap child 0
  // The shallowest object of that name under root (root excluded).
  static engine::SceneObject* Under(engine::SceneObject* root, std::string_view name);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // True on status "0"; otherwise the answer's "message" as a quick notice.
  static bool AnswerOk(const RequestJson& ans);
  static void Write(engine::Text* t, std::string s);
  static bool Locked(engine::SceneObject* cage);
  bool Raising(int i) const;
  bool Collectable(int i) const;
  // The model of kind + stage digit in cage i at scale (s, s, 0).
  void PlaceModel(int i, const std::string& kind, char stage, float scale);
  // The add marker on the first unlocked cage that is neither raising nor
  // collectable and, with needFree, not incubating; false when none.
  bool MarkFirstFree(bool needFree);
  void MoveFeedControl(int i);
  void ResultChonRong(const RequestJson& ans, const engine::Ref<engine::Image>& pressed,
                      const std::string& id, const std::string& kind, int cage);
  void BecomeCollectable(int i);
  void WriteTime(int i);
  void PutEffect(engine::SceneObject* parent, engine::SceneObject* at);
  engine::SceneObject* BagDragon(std::string_view id) const;
  void WriteReduction(const std::string& t, const std::string& td, const std::string& k,
                      const std::string& kd);
  void ParseLevel(const RequestJson& answer);
  void ResultNangCap(const RequestJson& answer);
  void ResultDotPha(const RequestJson& answer);
  engine::Routine AnimExp(RequestJson answer);
  void PlayLevelAnim();

  std::array<std::string, kCages> kinds_{};  // the kind of the model shown in each cage
  bool feeding_ = false;                     // a "NuoiRong" is unanswered
  std::array<bool, kCages> collecting_{};    // a "NhanRong" of that button is unanswered
};

}  // namespace game
