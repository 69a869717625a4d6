#pragma once
// Mooncakes given to a friend: the choice of cake or cake box with its
// quantity ("MenuChonBanh"), the friend list ("MenuTangBanh") and the gift
// ("TangBanh"), all in the event screen's sub-menu cache. A screen owns one
// as a member and forwards its gifting button to Open.
//
// "MenuChonBanh": "btnExit" anywhere in it; child 0 the frame holding one row
// per item, named after it. A row: child 2 "txtsoluong" (the stock), child 3
// "InputField" (the quantity, with the buttons "ImageTang" and "ImageGiam"),
// child 5 "btnChon" (choose).
// "MenuTangBanh": "btnExit" anywhere in it; child 0's child 0's child 2's
// child 0 the list box: its child 0 the row template, child 1 the list. A
// row: child 1 avatar, child 2 frame, child 3 the name, "btnMoi" (give).
//
//   MenuX() { banh.config.parent = [this] { return Panel(); }; }
//   void OpenMenuChonBanh() { banh.Open(*this); }

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class EventManager;

class CakeGift {
 public:
  struct Config {
    // Where both menus go in the screen's cache: under parent (the screen
    // when unset) at the sibling index index() (1 when unset).
    std::function<engine::SceneObject*()> parent;
    std::function<int()> index;
    // The items that can be given, asked for by "Getitem".
    std::vector<std::string> items = {"HopBanhTrungThuThuongHang", "BanhTrungThuThuongHang"};
    // The friend list as a plain GET "GetListFriend/id/" + account id
    // (listed on "status" "ok"; another status shows that text, a failed
    // transfer or an answer that is not JSON "Lỗi khi tải dữ liệu.")
    // instead of the request road's "Main" "GetListFriend".
    bool plainFriendList = false;
    // The gift succeeds on "status" "ok" (another status shows that text)
    // instead of "0".
    bool giftOkText = false;
  };

  Config config;
  // The chosen item and quantity.
  std::string ThiepChon = "BanhTrungThuThuongHang";
  int soluongchon = 0;

  // Asks the stock ("Getitem") and shows the choice.
  void Open(EventManager& screen);
  // The pressed quantity button: +1 or -1, within 0 and the row's stock.
  void Quantity(int step);
  // The pressed row is chosen: the friend list (asked once, then kept).
  void Choose(EventManager& screen);
  // The pressed friend row is given the chosen cakes.
  void Gift(EventManager& screen);

  // A friend's name as a row shows it: the first 8 characters and "..."
  // when longer (characters, not bytes).
  static std::string ShortName(const std::string& name);

 private:
  engine::SceneObject* Place(EventManager& screen, const char* menu);
  void FillChoice(EventManager& screen, const RequestJson& answer);
  void TakeChoice(engine::SceneObject* row);
  // A friend list that was asked for with the row chosen: the choice taken,
  // "MenuChonBanh" hidden and the friends listed.
  void Listed(EventManager& screen, engine::SceneObject* chosen, const RequestJson& answer);
  void FillFriends(EventManager& screen, const RequestJson& answer);

  // Full names of the listed friends by account.
  std::map<std::string, std::string> names_;
};

}  // namespace game
