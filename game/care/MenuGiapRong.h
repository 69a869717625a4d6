#pragma once
// The dragon-armour screen (menu "MenuGiapRong"): three dragon kinds
// (tabs "MatXanh", "Sapphire", "MaTroi") can wear an armour piece, which
// turns them into an armoured kind (plain kind + "+" + family); page 1
// forges pieces from materials and upgrades a plain piece ("GiapDo-") into
// its reinforced form ("GiapDo-CuongHoa"); page 2 puts pieces on and takes
// them off. The server ("GiapRong" on the request road) decides every
// outcome; the screen builds its lists from the bag.
//
// Layout under the screen's child 0: child 0 the header picture (the
// second picture of giaoDien, named "gd2", tells page 2); "btngd1",
// "btngd2" and the tab buttons "btnMatXanh", "btnMatXanhSapphire",
// "btnMaTroi"; "giaodienRen" (page 1: "objRong" with three showcase spots
// named by the plain piece, each drawing a model in its child 1,
// "ScrollView" the forge list, "imggiap" the chosen piece with its upgrade
// button as child 0); "giaodien2" (page 2: "ScrollView" the dragon list,
// "ScrollViewGiap" the armour list, "khungrong" whose child 0 holds the
// chosen dragon's model, "khunggiap" whose child 0 is the worn piece,
// "imgthaogiap" the remove control); "vatpham" (the owned counts of the
// four forge materials).
//
// A list's content is the first child of its scroll object's first child;
// the content's child 0 is the row template. Armour rows are named by the
// piece (child 0 its picture); dragon rows by the dragon id (child 1 the
// picture, named by the kind; child 3 the stars).
//
// A successful wear, removal, forge or upgrade changes the bag (dragon kind
// and picture, item counts) as soon as the answer arrives; the screen's own
// part (lists, icons, model) follows 1.7 s later with `hieuungren` shown,
// and is dropped when the screen is gone by then. Rows or bag dragons an
// answer names but the screen or bag lacks are skipped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuGiapRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuGiapRong>& r);

  static constexpr float kDelay = 1.7f;         // the effect before the screen follows
  static constexpr float kShowcaseDelay = 0.2f;  // the first showcase after creation
  static constexpr const char* kChuaChonRong = "Bạn chưa chọn rồng!";
  // The armour pieces, in the order the lists show them.
  static const std::vector<std::string>& AllGiap();
  // The forge materials, in the order of the "vatpham" panel.
  static const std::vector<std::string>& VatPham();

  // Page 1 and page 2 headers; the page-2 picture is named "gd2".
  std::vector<engine::SpritePtr> giaoDien;
  std::string nameTab = "MatXanh";
  // The chosen dragon's picture in its row (named by the kind); null: none.
  engine::Ref<engine::SceneObject> RongChon;
  // Pop-ups moved under the top layer at creation.
  engine::Ref<engine::SceneObject> GdRenGiap, GdThongtinren, GdNangCapGiap, hieuungren;
  // The item-information notice on show (the length of its text).
  std::int16_t length = 0;

  // ---- kinds
  // The plain kind of a tab ("MatXanh" -> "RongLuaMatXanh"); "" for another.
  static std::string KindOfTab(std::string_view tab);
  // The eight kinds listed on page 2 for a tab (empty for another tab).
  static std::vector<std::string> KindsOfTab(std::string_view tab);
  // A bag dragon of kind `kind` whose bag picture is named `picture` is
  // listed among `kinds`: the kind is one of them and the picture is the
  // stage-2 picture of the kind without "GiapThin".
  static bool DuocLietKe(std::string_view kind, std::string_view picture,
                         const std::vector<std::string>& kinds);

  // ---- have/need of a recipe entry
  struct CoCan {
    std::string text;
    bool thieu = false;  // a shortage (red)
  };
  // A gem ("ngoc" in the name) is counted from the bag's gem list, any
  // other item from the bag's item counts; missing counts as a red "0/need".
  static CoCan DemCoCan(std::string_view name, const RequestJson& soluong);

  // ---- frame
  void Close();
  void LoadGd1();
  void LoadGd2();
  void OpenTab(const std::string& tab);
  void LoadRongStart();
  void SetRongGd(const std::vector<std::string>& namerong);
  void LoadVatPhamYc();
  // One row per piece of each armour kind held, at most kMaxRowsPerKind.
  static constexpr int kMaxRowsPerKind = 1000;
  void LoadItemGiap();
  void LoadItemRong();
  // ---- wear page
  void ChonRong();
  void ChonGiap();
  void ThaoGiap();
  void CatRong();
  void ClearRongCHon();
  void XemCs();
  void XemInfoGiap(bool enab);
  // ---- forge page
  void InfoRenGiap(const std::string& s);
  void RenGiap();
  void XnRen(const std::string& namegiap);
  void ChonGiapgd1();
  void XemNangCapGiap(const std::string& namegiap);
  void NangCapGiap(const std::string& namegiap);

  // Parts of the layout (null when the template lacks them).
  engine::SceneObject* Part(std::string_view path) const;
  engine::SceneObject* ListRen() const;   // the forge page's armour list
  engine::SceneObject* ListGiap() const;  // the wear page's armour list
  engine::SceneObject* ListRong() const;  // the wear page's dragon list
  bool OnPage2() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The answer for this screen when the server agreed; a refusal shows its
  // message. `done` runs with the screen, or null when it is gone.
  std::function<void(const RequestJson&)> WhenOk(std::function<void(MenuGiapRong*, const RequestJson&)> done);
  // One row for the piece at the end of each armour list.
  void AddRowGiap(const std::string& name);
  // Up to n rows of that piece removed from each armour list.
  void RemoveRowGiap(const std::string& name, int n);
  void DrawModel(engine::SceneObject* into, const std::string& kind);
  // The wear or removal answer's screen part, after the effect.
  void SauMacThao(const std::string& kind, const std::string& giap, bool mac);
  // Shows the effect and runs step once after kDelay, on this screen.
  void SauHieuUng(std::function<void(MenuGiapRong&)> step);
  void LightTab(std::string_view tab, bool lit);
  void DestroyPopups();
};

}  // namespace game
