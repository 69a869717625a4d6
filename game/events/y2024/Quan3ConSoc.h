#pragma once
// The three-squirrel shop of the Halloween 2024 event (menu "Quan3ConSoc"):
// tabs of goods, each tab sold for its own event currency; a selected good
// shows its description, a purchase asks for a confirmation, then the good
// flies to the gift box. Requests use the voyage's class
// (MenuRaKhoi::nameEvent), pictures its folder.
//
// Template: child 0 the shop panel (child 0 the currency picture,
// "txtDongXuCo" the currency count, "txtInfoItem" the description); allBtn
// holds one tab button per tab; child i of allListItem is tab i's list,
// whose child 0's child 0 is the content with the row template as child 0.
// A row: child 0 the good's picture (named after the good), child 2 the
// currency picture, child 3 the price.
//
//   Quan3ConSoc::OpenMenuQuan3ConSoc(1);   // from the Halloween screen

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
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class Quan3ConSoc : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Quan3ConSoc>& r);

  // Per tab: the currency item's name and how many the player owns (text).
  std::vector<std::string> itemYeuCau, SoitemYeuCau;
  std::uint8_t tabhientai = 0;
  // The selected good, "" when none.
  std::string nameItemChon;
  engine::Ref<engine::SceneObject> quan3ConSoc;
  engine::Ref<engine::Text> txtInfoItem;
  // The gift box (tagged "hopqua"), where bought goods fly.
  engine::Ref<engine::SceneObject> hopqua;
  // The squirrel's lines; the empty ones keep it quiet for a round.
  std::array<std::string, 4> Quan3ConSocChat = {"Luôn có hàng mới mỗi ngày. Nhớ ghé mua nhé!", "", "", ""};

  // Template values: the squirrel's speech text (its parent is the bubble),
  // the tab buttons, the goods lists, the tab pictures by tab and the
  // selection frame.
  engine::Ref<engine::Text> txt;
  engine::Ref<engine::SceneObject> allBtn, allListItem, khung;
  std::vector<engine::SpritePtr> spriteChuaChon, spriteDangChon;

  // Asks "OpenMenu3ConSoc" and opens the shop at tab.
  static void OpenMenuQuan3ConSoc(std::uint8_t tab);
  // The shop's picture name of the event folder, or the default picture.
  static engine::SpritePtr GetSprite(std::string_view name);

  // Shows tab v and drops the selection; a tab with no button is ignored.
  void OpenTab(int v);
  // The tab buttons: the tab is the pressed button's sibling index.
  void OpenTabb();
  // The goods pictures: "XemInfoItem" for the pressed good, selected on "0".
  void ChonItem();
  // The buy button: "XemXacNhan", a confirm dialog, then "MuaItem".
  void MuaItem();
  // The close button: the menu "Quan3ConSoc" is destroyed.
  void ExitMenu();

 protected:
  void Awake() override;

 private:
  // Fills the lists and tabs from the opening answer.
  void Load(const RequestJson& answer, int tab);
  void Bought(const RequestJson& answer, int tab, const std::string& name);
  engine::SceneObject* Bubble() const;
  // The squirrel's chat: 0.5 s after creation, then every 8 to 10 s.
  engine::Routine delaychat();
  void Say();
};

}  // namespace game
