// The walk-through's 38 steps, in the order they run. Each step is started by
// the one control the step before made available (a panel's control, a tap
// target, a lifted control, a bag dragon's drag) or by a push.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/care/LaiRong.h"
#include "game/island/MenuCongTrinh.h"
#include "game/island/ThucAn.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/shell/ThongBaoChon.h"
#include "game/shell/Ui.h"
#include "game/social/Guide.h"
#include "game/social/GuideScene.h"
#include "game/social/HopQua.h"

namespace game {

using engine::SceneObject;
using guide::FindDeep;
using guide::Hud;
using guide::Island0;

namespace {

// Waits of the script, in seconds.
constexpr float kLiftDragon = 2;
// CloseThucAn keeps the arrow hidden for this long and then opens panel 4.
constexpr float kAfterFood = 5;
constexpr float kShowGiftTarget = 0.5f;
constexpr float kLiftCandidate = 1;
constexpr float kAfterBreed = 15;
constexpr float kAfterBlessing = 7;
constexpr float kShowBuyTarget = 0.8f;
constexpr float kLiftSwapDragon = 8;
constexpr float kLiftUpgrade = 1;
constexpr float kLiftLastDragon = 1;

constexpr const char* kTextQua = "Click để nhận món quà làm quen của Velmora nha";
constexpr const char* kTextThaRong = "Hãy kéo chú những rồng này ra đảo";
constexpr const char* kTextDoiAn = "Đợi rồng ăn lên cấp";
constexpr const char* kTextChonLai =
    "Click chọn rồng để lai. Bố mẹ càng nhiều sao thì khả năng lai ra con nhiều sao càng lớn";
constexpr const char* kTextChucPhuc = "Chúc phúc giúp tăng sao rồng vừa lai";
constexpr const char* kTextDoiRong =
    "Nếu trên đảo đã chật thì khi kéo rồng ra sẽ hiện lên bảng đổi rồng. Rồng vừa đổi sẽ mang "
    "thời gian tiêu hóa của rồng cất";
constexpr const char* kTextThaThem = "Được thả thêm rồng sau khi nâng cấp đảo";
constexpr const char* kHoiDoiRong = "Bạn muốn hoán đổi 2 con rồng này ?";

void OpenBag(bool on) {
  if (Inventory* bag = shell::Bag(); bag != nullptr && bag->menuTuiDo) bag->menuTuiDo->SetActive(on);
}

void HideCancelZone() {
  if (Inventory* bag = shell::Bag(); bag != nullptr && bag->HuyThaoTac) bag->HuyThaoTac->SetActive(false);
}

// Looked up afresh at each use, so taps and timers that fire much later hold no stale pointer;
// null while the menu is not cached or carries no LaiRong.
LaiRong* BreedingScreen() {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("MenuLaiRong") : nullptr;
  return menu != nullptr ? menu->GetComponent<LaiRong>() : nullptr;
}

// The cell stays in the list while its child 0, the candidate itself, is lifted. Steps 18 and 19
// therefore use the cell as the place to draw the candidate, and step 23 as the parent to return
// it to.
SceneObject* CandidateCell(int k) {
  LaiRong* screen = BreedingScreen();
  SceneObject* list = screen != nullptr ? screen->MenuSlot.Get() : nullptr;
  return engine::ChildAt(list, k);
}

// The building shop's list; its child 0 is the first entry.
SceneObject* ShopList() {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("menuShopCongTrinh") : nullptr;
  auto* shop = menu != nullptr ? menu->GetComponent<MenuCongTrinh>() : nullptr;
  return shop != nullptr ? shop->contentShopct.Get() : nullptr;
}

// CrGame holds the dialog under a more general type, so the cast yields null when another kind of
// object is there.
SceneObject* IslandUpgradePanel() {
  CrGame* game = CrGame::ins.Get();
  auto* dialog = game != nullptr ? dynamic_cast<Ui*>(game->UI.Get()) : nullptr;
  return dialog != nullptr ? dialog->nangcapDao.Get() : nullptr;
}

// x where `where` is drawn, whichever canvases the two are under.
void MoveTo(SceneObject* x, const SceneObject* where) {
  if (x != nullptr && where != nullptr) engine::MoveToScreenPlaceOf(*x, *where);
}

}  // namespace

void Guide::CloseMenu() {
  Ran(1);
  ShowPanel(0, false);
  ShowPanel(1, true);
  ShowText(kTextQua);
  Arrow("1");
}

void Guide::Nhanqua() {
  Ran(2);
  HideHint();
  ShowPanel(1, false);
  ShowPanel(2, true);
  Arrow("2");
}

// Target 0 is laid over the HUD's bag button and takes the tap in its place; the real button is
// never pressed, which is why motuido opens the bag itself.
void Guide::CloseMenu2() {
  Ran(3);
  ShowPanel(2, false);
  ShowTarget(0, true);
  MoveTo(Target(0), FindDeep(Hud(), "btnTuiDo"));
  Hook(Target(0), Step(&Guide::motuido));
  Arrow("3");
}

void Guide::motuido() {
  Ran(4);
  ShowTarget(0, false);
  // Target 0 is hooked again in steps 28 and 35. With this hook left on, those later taps would
  // run step 4 again as well.
  Unhook(Target(0));
  OpenBag(true);
  ShowTarget(1, true);
  Arrow("4");
}

void Guide::MoTuiRong() {
  Ran(5);
  ShowTarget(1, false);
  if (Inventory* bag = shell::Bag()) bag->Sangtui("tuirong");
  ShowText(kTextThaRong);
  Arrow("5");
  After(kLiftDragon, [this] {
    if (LiftBagDragon(0, &Guide::ThaRong1, nullptr) != nullptr) {
      // Records that slot 0 is empty because its dragon was lifted. ThaRongTiep needs the count to
      // tell a slot it has emptied from one that never held a dragon.
      rongDaNhac_ = 1;
    } else {
      ThaXongRong();  // the bag has no dragon to put out
    }
  });
}

// Runs on every pointer move of the dragged dragon, so it must bear repetition. An empty slot
// `next` means two things, told apart by rongDaNhac_. In step 6 next is 1: with a count of 1, slot
// 1 was never lifted from, so the bag is exhausted and step 8 follows; with a count of 2, dragon 1
// is already out and the move is ignored.
void Guide::ThaRongTiep(int n, int next, void (Guide::*onDrag)()) {
  HideCancelZone();
  if (buoc_ >= 8) return;  // the starting dragons are all out
  Ran(n);
  if (rongDaNhac_ <= next && BagDragon(next) == nullptr) {
    // The dragon being dragged is the last one the bag had.
    ThaXongRong();
    return;
  }
  if (BagDragon(next) == nullptr) return;  // already lifted
  HideHint();
  Arrow(std::to_string(n));
  // Until the first wait ends the slot is still full, so each pointer move queues one more of
  // these waits.
  After(kLiftDragon, [this, next, onDrag] {
    // The first wait to end takes the dragon out of its slot; later ones
    // find the slot empty.
    if (buoc_ >= 8 || BagDragon(next) == nullptr) return;
    LiftBagDragon(next, onDrag, nullptr);
    // Set only after the lift, so moves of the previous dragon that come later see count > next
    // and do not take the emptied slot for the end of the bag.
    rongDaNhac_ = next + 1;
  });
}

void Guide::ThaRong1() { ThaRongTiep(6, 1, &Guide::ThaRong2); }

// The dragon in slot 2 is the last starting one, so its drag leads straight to step 8 and not to
// another lift.
void Guide::ThaRong2() { ThaRongTiep(7, 2, &Guide::ThaXongRong); }

// Reached from an empty bag in step 5, from a bag that runs out in step 6 or 7, or from dragging
// the third dragon.
void Guide::ThaXongRong() {
  HideCancelZone();
  if (buoc_ >= 8) return;  // every further pointer move of the last drag
  Ran(8);
  ShowTarget(2, true);
  // Hook adds an action each time it is called; the check on step 8 above keeps a long drag from
  // stacking many DongTuiDo actions on the target.
  Hook(Target(2), Step(&Guide::DongTuiDo));
  Arrow("8");
}

void Guide::DongTuiDo() {
  Ran(9);
  ShowPanel(3, true);
  ShowTarget(2, false);
  OpenBag(false);
  Unhook(Target(2));
  Arrow("9");
}

// The boat is searched for on the island here but under the overlay in step 11, because lifting it
// changes its parent.
void Guide::CloseGuideThucAn() {
  Ran(10);
  ShowPanel(3, false);
  SceneObject* boat = CrGame::FindObject(Island0(), "ThuyenThucAn");
  if (boat == nullptr) {
    debug::LogWarning("Guide: no food boat \"ThuyenThucAn\" on the first island");
  } else {
    Hook(boat, Step(&Guide::OpenMenuThucAn));
    LiftFirst(boat);
  }
  Arrow("10");
}

void Guide::OpenMenuThucAn() {
  Ran(11);
  if (SceneObject* boat = CrGame::FindObject(sceneObject(), "ThuyenThucAn")) {
    Unhook(boat);
    PutBack(boat, Island0(), -1);
  }
  ShowTarget(3, true);
  Arrow("11");
}

namespace {
// The first food is child 0 of the first row, which is itself child 0 of the food bag; null when
// any link of that chain is absent.
ThucAn* FirstFood() {
  CrGame* game = CrGame::ins.Get();
  SceneObject* bag = game != nullptr ? game->tuithucAn.Get() : nullptr;
  SceneObject* row = engine::ChildAt(bag, 0);
  SceneObject* food = engine::ChildAt(row, 0);
  return food != nullptr ? food->GetComponent<ThucAn>() : nullptr;
}
}  // namespace

// Only marks the first food as chosen; it is used up one step later, in CloseThucAn.
void Guide::UseThucAn() {
  Ran(12);
  if (ThucAn* food = FirstFood(); food != nullptr && food->DauV) food->DauV->SetActive(true);
  ShowTarget(3, false);
  ShowTarget(4, true);
  Arrow("12");
}

void Guide::CloseThucAn() {
  Ran(13);
  if (ThucAn* food = FirstFood()) food->Use();
  ShowTarget(4, false);
  if (AllMenu* menus = AllMenu::ins.Get()) {
    if (SceneObject* m = CrGame::FindObject(menus->sceneObject(), "menuThucAn")) m->SetActive(false);
  }
  ArrowPicture(false);
  ShowText(kTextDoiAn);
  After(kAfterFood, [this] {
    ArrowPicture(true);
    ShowPanel(4, true);
    Arrow("13");
  });
}

// No hook is added to the gift button. Its own action runs on the tap, and the walk-through moves
// on only when the "qualevel" push arrives.
void Guide::CloseHd3() {
  Ran(14);
  ShowPanel(4, false);
  LiftFirst(FindDeep(Hud(), "btnQuaOnline"));
  Arrow("14");
}

void Guide::OpenMenuNhanQua() {
  Ran(15);
  if (SceneObject* box = CrGame::FindObject(sceneObject(), "btnQuaOnline")) PutBack(box);
  Arrow("15");
  After(kShowGiftTarget, [this] { ShowTarget(5, true); });
}

void Guide::NhanQua() {
  Ran(16);
  if (HopQua* box = guide::GiftBox()) {
    // Cleared before the claim is sent, so the new value is in place whenever an answer comes.
    box->hienlientiep = false;
    box->NhanQua();
    ShowTarget(5, false);
    // Closes the menu without waiting for the server's answer to the claim, and destroys the prize
    // slots after the first child.
    box->CloseMenu();
  } else {
    ShowTarget(5, false);
  }
  ShowPanel(5, true);
  Arrow("16");
}

// As with the gift button, the lifted object gets no hook; step 18 waits for the "itemlai" push.
void Guide::CloseHDlai() {
  Ran(17);
  ShowPanel(5, false);
  LiftFirst(CrGame::FindObject(Island0(), "Lai"));
  Arrow("17");
}

void Guide::OpenMenuLai() {
  Ran(18);
  if (SceneObject* house = CrGame::FindObject(sceneObject(), "Lai")) PutBack(house, Island0(), -1);
  SceneObject* cell = CandidateCell(0);
  SceneObject* first = engine::ChildAt(cell, 0);
  MoveTo(first, cell);
  ShowText(kTextChonLai);
  Arrow("18");
  // Kept in a Ref because the candidate leaves its cell when lifted: the timer below and Catrong
  // could not find it through CandidateCell any more, and it may be destroyed during the wait.
  ungVien1_ = first;
  if (first == nullptr) {
    debug::LogWarning("Guide: the breeding screen has no first candidate");
    return;
  }
  After(kLiftCandidate, [this] {
    if (SceneObject* c = ungVien1_.Get()) {
      LiftLast(c);
      Hook(c, Step(&Guide::ChonLai1));
    }
  });
}

void Guide::ChonLai1() {
  Ran(19);
  ShowText(kTextChucPhuc);
  SceneObject* cell = CandidateCell(1);
  SceneObject* second = engine::ChildAt(cell, 0);
  ungVien2_ = second;
  if (second != nullptr) {
    LiftLast(second);
    Hook(second, Step(&Guide::NutLai));
    // Done after the lift, since the new parent may draw it elsewhere; this sets it back over its
    // cell.
    MoveTo(second, cell);
  } else {
    debug::LogWarning("Guide: the breeding screen has no second candidate");
  }
  Arrow("19");
}

// The tap on target 6 only starts the breeding. No step is hooked to it, because step 21 must wait
// for the "additem" push.
void Guide::NutLai() {
  Ran(20);
  Hook(Target(6), [] {
    if (LaiRong* screen = BreedingScreen()) screen->Lairong();
  });
  ShowTarget(6, true);
  Arrow("20");
}

// One push event serves three steps, told apart by which key is present and not null. The key is
// tested before PushStepDue, so a push that lacks a key logs nothing about that key's step.
void Guide::laixong(const PushEvent& e) {
  auto present = [&e](std::string_view key) { return e.data.Has(key) && !e.data[key].IsNull(); };
  if (present("additem") && PushStepDue(21, "additem")) {
    Ran(21);
    ArrowPicture(false);
    ShowTarget(6, false);
    // Step 21 counts as run at once, but target 7, which sends the blessing, appears only after
    // the wait; the arrow stays hidden until then.
    After(kAfterBreed, [this] {
      ArrowPicture(true);
      ShowTarget(7, true);
      Hook(Target(7), [] {
        if (LaiRong* screen = BreedingScreen()) screen->Chucphuc();
      });
    });
  }
  if (present("chucphuc") && PushStepDue(22, "chucphuc")) {
    Ran(22);
    ArrowPicture(false);
    ShowTarget(7, false);
    After(kAfterBlessing, [this] {
      ArrowPicture(true);
      ShowTarget(8, true);
      Hook(Target(8), Step(&Guide::Catrong));
      Arrow("21");
    });
  }
  if (present("nangcapdaothanhcong") && PushStepDue(35, "nangcapdaothanhcong")) NangCapDaoXong();
}

void Guide::Catrong() {
  Ran(23);
  if (LaiRong* screen = BreedingScreen()) screen->CatRong();
  ShowTarget(8, false);
  ShowTarget(9, true);
  // Both candidates have been under the overlay since steps 18 and 19. They go back into their own
  // cells before step 24 hides the breeding menu.
  PutBack(ungVien1_.Get(), CandidateCell(0), -1);
  PutBack(ungVien2_.Get(), CandidateCell(1), -1);
  Arrow("22");
}

void Guide::CloseMenulai() {
  Ran(24);
  if (AllMenu* menus = AllMenu::ins.Get()) {
    if (SceneObject* m = menus->Cached("MenuLaiRong")) m->SetActive(false);
  }
  ShowPanel(6, true);
  ShowTarget(9, false);
  Arrow("23");
}

void Guide::CloseHdCongtrinh() {
  Ran(25);
  ShowPanel(6, false);
  SceneObject* plots = CrGame::FindObject(Island0(), "ObjectCongtrinh");
  SceneObject* plot = engine::ChildAt(plots, 1);
  if (plot == nullptr) {
    debug::LogWarning("Guide: the first island has no second building plot");
  } else {
    // Lifting it as first makes the plot child 0 of the overlay, and OpenCongtrinh finds it by
    // that position alone. Lifting anything else as first in between would break step 26.
    LiftFirst(plot);
    Hook(plot, Step(&Guide::OpenCongtrinh));
  }
  Arrow("24");
}

void Guide::OpenCongtrinh() {
  Ran(26);
  SceneObject* plot = engine::ChildAt(sceneObject(), 0);
  if (plot != nullptr) {
    Unhook(plot);
    // Restored to place 1 because the plots are picked by index; any other place would change
    // which plot ChildAt(plots, 1) returns.
    PutBack(plot, CrGame::FindObject(Island0(), "ObjectCongtrinh"), 1);
  }
  SceneObject* list = ShopList();
  SceneObject* entry = engine::ChildAt(list, 0);
  if (entry == nullptr) {
    debug::LogWarning("Guide: the building shop has no first entry");
  } else {
    // The plot has left the overlay by now, so the shop entry becomes the new child 0, which is
    // where step 27 looks for it.
    LiftFirst(entry);
    HookButton(entry->GetComponent<engine::Button>(), Step(&Guide::OpenNangCapCongtrinh));
  }
  Arrow("25");
}

void Guide::OpenNangCapCongtrinh() {
  Ran(27);
  if (SceneObject* entry = engine::ChildAt(sceneObject(), 0)) {
    UnhookButton(entry->GetComponent<engine::Button>());
    PutBack(entry, ShopList(), 0);
  }
  ShowPanel(6, false);
  // The tap only asks to buy; step 28 waits for the push that confirms it.
  Hook(Target(10), [] {
    if (CrGame* game = CrGame::ins.Get()) game->XnMuaCongTrinh("vang");
  });
  Arrow("26");
  After(kShowBuyTarget, [this] { ShowTarget(10, true); });
}

// Target 0 still lies over the HUD's bag button, where step 3 moved it, so it needs only a new
// hook.
void Guide::NangCapCtXong() {
  Ran(28);
  ShowTarget(0, true);
  Hook(Target(0), Step(&Guide::Vaotuidotiep));
  ShowTarget(10, false);
  Arrow("27");
}

void Guide::Vaotuidotiep() {
  Ran(29);
  ShowTarget(0, false);
  OpenBag(true);
  ShowText(kTextDoiRong);
  Arrow("5");
  After(kLiftSwapDragon, [this] {
    // Keeps the lifted dragon for ThaRongDoi, since its slot is empty from now on; null when the
    // bag has none, and step 31 then asks nothing.
    rongDoi_ = LiftBagDragon(0, &Guide::KeoRongDoi, &Guide::ThaRongDoi);
  });
}

// Runs on each pointer move of the drag. Ran keeps the highest step, so a move after step 31 does
// not turn the progress back.
void Guide::KeoRongDoi() {
  Ran(30);
  Arrow("28");
}

void Guide::ThaRongDoi() {
  Ran(31);
  SceneObject* dragon = rongDoi_.Get();
  if (dragon == nullptr || AllMenu::ins == nullptr) return;
  // Built now and captured by value, so the answer does not depend on the dragon still existing. A
  // dragon named "57" gives "0-57".
  const std::string swap = "0-" + dragon->name();
  ThongBaoChon* confirm = shell::Confirm("Guide", kHoiDoiRong, [swap] {
    if (Inventory* bag = shell::Bag()) bag->DoiRong(swap);
  });
  if (confirm == nullptr) return;
  engine::Button* ok = confirm->btnChon.Get();
  // The shared dialog can outlive this overlay, so the listener holds Refs and does nothing once
  // the overlay is gone.
  engine::Ref<Guide> self(this);
  engine::Ref<SceneObject> okObject(ok->sceneObject());
  // The dialog is shared: its button goes back into it (the dialog's own
  // listener closes it), never destroyed on its own.
  ok->onClick.AddListener([self, okObject] {
    if (Guide* g = self.Get()) {
      g->PutBack(okObject.Get());
      g->DoiRongXong();
    }
  });
  LiftLast(ok->sceneObject());
  if (SceneObject* picture = engine::ChildAt(dragon, 1)) picture->SetActive(false);
  MoveTo(dragon, shell::Bag() != nullptr ? engine::ChildAt(shell::Bag()->TuiRong.Get(), 0) : nullptr);
  Arrow("29");
}

// Follows the tap on the confirm button, not a server push, so it may run before the swap is
// answered.
void Guide::DoiRongXong() {
  Ran(32);
  ShowTarget(2, true);
  Hook(Target(2), Step(&Guide::DongTuiDenangDao));
  Arrow("30");
}

void Guide::DongTuiDenangDao() {
  Ran(33);
  OpenBag(false);
  ShowTarget(2, false);
  if (SceneObject* upgrade = CrGame::FindObject(Island0(), "btnCapDao")) {
    Hook(upgrade, Step(&Guide::XemNangCapDao));
    LiftLast(upgrade);
  } else {
    debug::LogWarning("Guide: no island-upgrade button \"btnCapDao\" on the first island");
  }
  Arrow("31");
}

void Guide::XemNangCapDao() {
  Ran(34);
  if (SceneObject* upgrade = CrGame::FindObject(sceneObject(), "btnCapDao")) {
    CrGame* game = CrGame::ins.Get();
    SceneObject* all = game != nullptr ? game->AllDao.Get() : nullptr;
    PutBack(upgrade, engine::ChildAt(all, game->DangODao), -1);
    // A button still under the overlay was not returned by the call above, so it goes to the first
    // island instead.
    if (upgrade->parent() == sceneObject()) PutBack(upgrade, Island0(), -1);
    Unhook(upgrade);
  }
  Arrow("32");
  After(kLiftUpgrade, [this] {
    SceneObject* panel = IslandUpgradePanel();
    if (SceneObject* diamond = engine::ChildAt(panel, 1)) LiftLast(diamond);
  });
}

void Guide::NangCapDaoXong() {
  Ran(35);
  if (SceneObject* diamond = CrGame::FindObject(sceneObject(), "BtnnangcapbangKimCuongDao")) {
    PutBack(diamond, IslandUpgradePanel(), -1);
  }
  ShowTarget(2, false);
  if (SceneObject* t = Target(2)) {
    if (auto* b = t->GetComponent<engine::Button>()) {
      // Step 33 hides target 2 but leaves its DongTuiDenangDao action on. Clearing the button
      // removes that action, and UnhookButton then drops the overlay's own record of it.
      b->onClick.RemoveAllListeners();
      UnhookButton(b);
    }
  }
  ShowTarget(0, true);
  // Target 0 still carries the hook from step 28, so one tap runs Vaotuidotiep as well. That one
  // hides the target and opens the bag, which MoTuiDoTiep does not do itself; removing the old
  // hook would leave the bag shut.
  Hook(Target(0), Step(&Guide::MoTuiDoTiep));
  Arrow("33");
}

void Guide::MoTuiDoTiep() {
  Ran(36);
  ShowTarget(2, false);
  // Cancels what the same tap started through Vaotuidotiep: its typed hint and its eight-second
  // wait, which would lift a dragon with the swap hooks. It must come before ShowText and After,
  // or it would stop the new routines too.
  StopAllRoutines();
  ShowText(kTextThaThem);
  Arrow("5");
  After(kLiftLastDragon, [this] { LiftBagDragon(0, &Guide::ThaXong, nullptr); });
}

// The drag hook of the last dragon, so it runs on each pointer move. Clearing the button before
// hooking leaves exactly one Xong action however long the drag lasts.
void Guide::ThaXong() {
  Ran(37);
  ShowTarget(2, true);
  if (SceneObject* t = Target(2)) {
    if (auto* b = t->GetComponent<engine::Button>()) {
      b->onClick.RemoveAllListeners();
      UnhookButton(b);
    }
  }
  Hook(Target(2), Step(&Guide::Xong));
  Arrow("34");
}

}  // namespace game
