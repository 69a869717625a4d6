#pragma once
// A small game scene for the walk-through overlay: the main camera with
// CrGame (island 0 on show), NetworkManager on the fake push channel, the
// bag (the real bag window, 4 dragon slots, `dragons` starting dragons "r1",
// "r2", "r3"), its cancel zone and the disabled camera zoom; the HUD with the
// bag button and the gift box; island 0 "BGDao0" with the food boat
// "ThuyenThucAn", the breeding house "Lai", the building plots
// "ObjectCongtrinh" (plot 1 empty) and "btnCapDao"; the food bag with one
// food; the menu cache holding the real breeding screen, building shop and
// daily-gift menu, hidden; the island-upgrade panel; the top layer
// "CanvasTrenCung". The overlay comes from the real template through the
// accepted-name push ("doiten").

#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeNet.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/care/LaiRong.h"
#include "game/care/Register.h"
#include "game/island/CongTrinh.h"
#include "game/island/ThucAn.h"
#include "game/island/ZoomCamera.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Ui.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Guide.h"
#include "game/social/HopQua.h"
#include "tests/game/shell/GameObjects.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::socialtest {

using engine::SceneObject;

class GuideScene : public shelltest::ShellTest {
 protected:
  explicit GuideScene(int dragons = 3) : ShellTest(shelltest::AssetsRoot()) {
    engine::Random::InitState(58);
    h.Register(care::Register);
    const shelltest::GameObjects scene = shelltest::MakeGameObjects();
    camera = scene.camera;
    game = scene.game;
    bag = scene.bag;
    menus = scene.menus;
    zoom = camera->AddComponent<ZoomCamera>();
    zoom->SetEnabled(false);
    top = SceneObject::Create("CanvasTrenCung");
    SceneObject::Create("LopCuoi", top);
    h.Step();
    net.socket().SetOpen(true);

    BuildHud();
    BuildBag(dragons);
    BuildIsland();
    BuildMenus();
    net.socket().ClearEmits();
  }

  // ---- driving

  // Delivers a pushed event at the next frame.
  void Push(const std::string& ev, const std::string& json) {
    net.socket().Push(ev, json);
    h.Step();
  }
  // The accepted name: the overlay opens and starts at the next frame.
  void OpenGuide() {
    Push("Thongbao", R"({"doiten":"Rồng Nhỏ"})");
    h.Step();
    SceneObject* overlay = AllMenu::ins->Cached("MenuHuongDan");
    guide = overlay != nullptr ? overlay->GetComponent<Guide>() : nullptr;
    ASSERT_TRUE(guide) << "the overlay opens";
  }
  // A tap on a control: its button's actions, else its pointer-click list.
  static void Tap(SceneObject* o) {
    ASSERT_NE(o, nullptr);
    if (auto* b = o->GetComponent<engine::Button>()) {
      b->onClick.Invoke();
      return;
    }
    auto* t = o->GetComponent<engine::EventTrigger>();
    ASSERT_NE(t, nullptr) << o->name() << " has nothing to tap";
    engine::PointerEventData e;
    t->OnPointerClick(e);
  }
  // A drag of a bag dragon entry: begin, `moves` pointer moves, end.
  static void DragEntry(SceneObject* entry, int moves) {
    ASSERT_NE(entry, nullptr);
    auto* t = entry->GetComponent<engine::EventTrigger>();
    ASSERT_NE(t, nullptr);
    engine::PointerEventData e;
    t->OnBeginDrag(e);
    for (int i = 0; i < moves; ++i) t->OnDrag(e);
    t->OnEndDrag(e);
  }
  SceneObject* Overlay() const { return guide ? guide->sceneObject() : nullptr; }
  SceneObject* Panel(int k) const { return Overlay()->Child(k); }
  SceneObject* PanelControl(int k) const { return Panel(k)->FindChild("btnTiep"); }
  SceneObject* Target(int k) const { return guide->AllbtnChon->Child(k); }
  std::string Hint() const { return guide->txtHuongDan ? std::string(guide->txtHuongDan->text) : std::string("<none>"); }
  // The entry in dragon-bag slot k, or null.
  SceneObject* SlotDragon(int k) const {
    SceneObject* slot = bag->TuiRong->Child(k);
    return slot != nullptr && slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
  }
  void AddDragon(const std::string& id) {
    bag->AddItemRong(id, "RongLua-Hiem", 3, 1, 0, 100, 1, 0, "x", "RongLua", false, EventJson(), false);
  }
  size_t Emits(const std::string& ev) const { return net.socket().EmitsOf(ev).size(); }

  engine::testing::FakeNet net = engine::testing::InstallFakeNet(h.runtime());
  SceneObject* camera = nullptr;
  CrGame* game = nullptr;
  Inventory* bag = nullptr;
  ZoomCamera* zoom = nullptr;
  SceneObject* menus = nullptr;
  SceneObject* top = nullptr;
  SceneObject* hud = nullptr;
  HopQua* box = nullptr;
  SceneObject* dao = nullptr;
  SceneObject* boat = nullptr;
  SceneObject* lai = nullptr;
  SceneObject* plots = nullptr;
  SceneObject* capDao = nullptr;
  SceneObject* menuThucAn = nullptr;
  ThucAn* food = nullptr;
  SceneObject* upgradePanel = nullptr;
  engine::Ref<LaiRong> breeding;
  SceneObject* shop = nullptr;
  SceneObject* dailyGift = nullptr;
  engine::Ref<Guide> guide;

 private:
  static engine::Button* WithButton(SceneObject* o) { return o->AddComponent<engine::Button>(); }

  void BuildHud() {
    hud = SceneObject::Create("Giaodien");
    game->giaodien = hud;
    SceneObject* row = SceneObject::Create("ChucNang", hud);
    WithButton(SceneObject::Create("btnTuiDo", row))->onClick.AddListener([this] { bag->menuTuiDo->SetActive(true); });
    SceneObject* button = SceneObject::Create("btnQuaOnline", row);
    WithButton(button);
    box = button->AddComponent<HopQua>();
    box->menuNhanQua = SceneObject::Create("menuNhanQua", button);
    box->Slot = SceneObject::Create("Slot", box->menuNhanQua.Get());
    SceneObject::Create("Nen", box->Slot.Get());
  }

  void BuildBag(int dragons) {
    SceneObject* window = AllMenu::ins->GetCreateMenu("menuTuiDo", menus, false, 0);
    ASSERT_NE(window, nullptr);
    bag->menuTuiDo = window;
    bag->tuido = window->Find("tuido");
    bag->tuirong = window->Find("tuirong");
    bag->TuiRong = window->Find("tuirong/ContentRong");
    bag->Otuithuong = window->Find("tuido/ContentTui");
    bag->ItemRong = window->Find("Mau/ItemRong");
    bag->OSlot = window->Find("Mau/OSlot");
    bag->HuyThaoTac = window->Find("Panel/HuyThaoTac");
    bag->LoadSlotRong(4);
    for (int i = 0; i < dragons; ++i) AddDragon("r" + std::to_string(i + 1));
  }

  void BuildIsland() {
    game->AllDao = SceneObject::Create("AllDao");
    dao = SceneObject::Create("BGDao0", game->AllDao.Get());
    game->DangODao = 0;
    game->leveldao = {1};
    boat = SceneObject::Create("ThuyenThucAn", dao);
    WithButton(boat)->onClick.AddListener([this] { menuThucAn->SetActive(true); });
    lai = SceneObject::Create("Lai", dao);
    WithButton(lai)->onClick.AddListener([] { AllMenu::ins->OpenMenu("MenuLaiRong"); });
    plots = SceneObject::Create("ObjectCongtrinh", dao);
    for (int i = 0; i < 2; ++i) {
      SceneObject* plot = SceneObject::Create("CongTrinh" + std::to_string(i), plots);
      engine::Ref<CongTrinh> ct = plot->AddComponent<CongTrinh>();
      ct->idCongtrinh = i;
      ct->nameCongtrinh = "MoVang";
      plot->AddComponent<engine::EventTrigger>()->AddListener(
          engine::EventTriggerType::PointerClick, [ct](engine::PointerEventData&) {
            if (ct) ct->XemCongTrinh();
          });
    }
    capDao = SceneObject::Create("btnCapDao", dao);
    WithButton(capDao)->onClick.AddListener([this] { upgradePanel->SetActive(true); });

    SceneObject* foodBag = SceneObject::Create("tuithucAn", hud);
    game->tuithucAn = foodBag;
    SceneObject* foodObj = SceneObject::Create("ThucAn0", SceneObject::Create("Hang", foodBag));
    food = foodObj->AddComponent<ThucAn>();
    food->DauV = SceneObject::Create("DauV", foodObj);
    food->DauV->SetActive(false);

    SceneObject* dialog = SceneObject::Create("MenuNangCapItem", menus);
    auto* ui = dialog->AddComponent<Ui>();
    game->UI = ui;
    upgradePanel = SceneObject::Create("nangcapDao", dialog);
    SceneObject::Create("BtnnangcapbangVangDao", upgradePanel);
    WithButton(SceneObject::Create("BtnnangcapbangKimCuongDao", upgradePanel));
    upgradePanel->SetActive(false);
    ui->nangcapDao = upgradePanel;
  }

  void BuildMenus() {
    menuThucAn = SceneObject::Create("menuThucAn", menus);
    menuThucAn->SetActive(false);
    SceneObject* screen = AllMenu::ins->GetCreateMenu("MenuLaiRong", nullptr, false, 1);
    ASSERT_NE(screen, nullptr);
    breeding = screen->GetComponent<LaiRong>();
    shop = AllMenu::ins->GetCreateMenu("menuShopCongTrinh", nullptr, false, 1);
    ASSERT_NE(shop, nullptr);
    dailyGift = AllMenu::ins->GetCreateMenu("menuQuaHangNgay", nullptr, false, 1);
    ASSERT_NE(dailyGift, nullptr);
  }
};

}  // namespace game::socialtest
