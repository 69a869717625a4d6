#pragma once
// LaiRong: the breeding screen (menu "MenuLaiRong", cached and only hidden
// when closed). The "itemlairong" push fills its candidate list; two taps
// fill the two parent places (place 0 mirrored) and ask the server for the
// offspring of the pair ("Main"/"xemRonglai"); the breed button emits
// "LaiRong" with the two ids. The "laithanhcong" push then calls Lai: the
// 13 s effect, the stars one by one, and the three newborn actions (sell,
// keep, bless) on banRongCatRong.
//
// Template layout besides the fields: `KhuVucLai` holds the three places
// (parent 0, parent 1, the newborn). A parent place's model holder is child
// 0 of its child 1; the newborn place's label holder (child 0 of its child
// 0) carries the rarity Text and receives the newborn's model as its child.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/RequestJson.h"

namespace game {

class ItemLai;

class LaiRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<LaiRong>& r);

  // Seconds of the breeding effect before the stars appear.
  static constexpr float kHieuUng = 13.0f;

  engine::Ref<engine::SceneObject> Slot;            // cell template of the candidate list
  engine::Ref<engine::SceneObject> MenuSlot;        // the candidate list; child 0 of a cell is its item
  engine::Ref<engine::SceneObject> ItemRongLai;     // candidate item template (ItemLai)
  engine::Ref<engine::SceneObject> OcotheLaira;     // possible offspring; child 0 is fixed
  engine::Ref<engine::SceneObject> ItemCoTheLaiRa;  // possible-offspring entry template
  std::vector<engine::Ref<engine::SceneObject>> txtDuarong;  // hints of the empty parent places
  engine::Ref<engine::SceneObject> hieuunglai;      // the breeding effect
  engine::Ref<engine::SceneObject> objectchualai;   // the newborn place while nothing is bred
  engine::Ref<engine::SceneObject> banRongCatRong;  // newborn actions: sell, keep, bless
  engine::Ref<engine::SceneObject> btnExit;
  engine::Ref<engine::Button> btnlai;               // the breed button
  engine::Ref<engine::SceneObject> SaoRong;         // star i is child i
  engine::Ref<engine::Text> txtTenRong;
  std::vector<engine::Ref<engine::Button>> nutcatlai;  // put-back buttons of the parent places
  engine::Ref<engine::Image> imgitemGiaLai;         // cost picture; child 0 holds the count text
  engine::Ref<engine::Text> txtChiSo;               // written by the candidate push
  engine::Ref<engine::SceneObject> HieuUngChucPhuc;
  engine::Ref<engine::SceneObject> btnChucPhuc;
  engine::Ref<engine::SceneObject> contentChiSo;    // stat rows named by stat key
  engine::Ref<engine::SceneObject> KhuVucLai;       // the three places

  // ---- state
  std::array<bool, 2> Chonlai{};
  std::vector<engine::Ref<engine::SceneObject>> Rongchon;
  std::vector<std::string> HeRongLai, GenRong, idronglai, SaoRongBoMe, Nameobjectronglai;
  std::uint8_t Saoronglai = 0;
  std::string idrongvualai;
  engine::Ref<engine::Text> txtSoitemCo;

  LaiRong();

  // Asks the server again for the candidates.
  void OpenMenu();
  // One candidate at the end of the list.
  void LoadItem(const std::string& name, int sao, const std::string& HeRong,
                const std::string& gen, const std::string& id, const std::string& nameObject,
                int tienhoa, const std::string& Hiem);
  // Position (0, 0, 0) and scale (x, y), z kept.
  static void ScaleObject(engine::SceneObject* g, float x, float y);
  static std::string DoHiemCuaRong(const std::string& s);
  // The first free parent place takes the candidate; the second asks for
  // the offspring preview.
  void ChonRong(ItemLai& item);
  // The breeding key of the two chosen parents.
  std::string KeyLai() const;
  void XemRonglai(const std::string& herong);
  // The preview answer.
  void KetQuaXemRongLai(const RequestJson& ans);
  void CreateItem(const std::string& rong, const std::string& hiem);
  void Lairong();
  void Lai();
  engine::Routine offhieuung();
  void HienChiSo(const std::string& namecs, const std::string& chiso);
  void Chucphuc();
  void CatRong();
  void XemRongBan();
  void Catrongxuong(int i);
  void CloseMenu();
  // The incubator button: opens the incubator and closes this screen;
  // nothing while the breeding effect shows.
  void OpenMenuLongAp();
  // ---- the hatchery ("NhaApTrung"): its view in the shared upgrade menu
  // "MenuNangCapItem", just above this screen, and its upgrade.
  // Highest hatchery level whose upgrade can be viewed.
  static constexpr int kCapNhaApToiDa = 13;
  // The hatchery picture of level cap: one every five levels.
  static int HinhNhaAp(int cap) { return cap / 5; }
  // The hatchery button: the view of the current level, unless the level
  // is past kCapNhaApToiDa or the breeding effect shows.
  void XemNangCapNhaApTrung();
  // Asks the price of upgrading level cap ("Main"/"xemGiaNangCapNhaApTrung").
  void XemGiaNangCapLai(int cap);
  // The price answer: fills and shows the upgrade menu.
  void KetQuaGiaNangCap(const RequestJson& ans);
  // Downloads hatchery picture cap onto img; img keeps its picture when the
  // download fails or does not decode.
  static engine::Routine LoadSpriteWeb(engine::Ref<engine::Image> img, int cap);
  // Sends the upgrade paid with s ("vang" or "kimcuong"); the result is the
  // building push "upcongtrinhthanhcong" / "nhaaptrung".
  void NangCap(const std::string& s);

  // ---- places of the template
  engine::SceneObject* ModelHolder(int i) const;  // parent place i
  engine::SceneObject* NhanRongLai() const;       // the newborn's label holder
  engine::Text* SoItemCo();                       // txtSoitemCo, taken when first needed
  void SetNutCatLai(bool interactable);
  void SetBanRongButtons(bool interactable);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void XoaCoTheLaiRa();   // offspring entries from index 1 on
  void AnSao(int count);  // hides stars 0..count-1
  void AnGia();           // hides the cost picture and empties its count

  engine::RoutineHandle reveal_;
};

}  // namespace game
