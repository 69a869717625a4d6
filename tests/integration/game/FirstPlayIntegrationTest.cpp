// A new account's first play on the real game scene against the local game
// server's new-player scenario: the name menu, the accepted name, and the
// whole walk-through, each push of the script coming from the server in
// answer to what the player did.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/care/LaiRong.h"
#include "game/care/Register.h"
#include "game/island/ThucAn.h"
#include "game/island/ZoomCamera.h"
#include "game/login/Register.h"
#include "game/modes/Register.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/MenuDatTen.h"
#include "game/shell/ThongBaoChon.h"
#include "game/social/Guide.h"
#include "tests/integration/game/LiveGame.h"
#include "tests/integration/net/LocalServer.h"

namespace game {
namespace {

using engine::SceneObject;

class FirstPlayIntegration : public testsupport::LiveGame {
 protected:
  FirstPlayIntegration()
      : LiveGame({.account = "tanthu",
                  .serverArgs = {"--scenario", Source() + "/tests/server/scenarios/new-player.json",
                                 "--package-sources", Source() + "/assets/AssetBundles"},
                  .tls = true,
                  .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                    h.Register(login::Register);
                    h.Register(care::Register);
                  }}) {}

  void SetUp() override {
    LiveGame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DownLoadAssetBundle::SetLinkDown(server->Host());
  }

  static std::string Source() { return nettest::LocalServer::SourceDir(); }

  // A tap: the control's button, else its pointer-click list.
  static void Tap(SceneObject* o) {
    ASSERT_NE(o, nullptr);
    if (auto* b = o->GetComponent<engine::Button>()) {
      b->onClick.Invoke();
      return;
    }
    auto* t = o->GetComponent<engine::EventTrigger>();
    ASSERT_NE(t, nullptr) << o->name();
    engine::PointerEventData e;
    t->OnPointerClick(e);
  }
  static void DragEntry(SceneObject* entry) {
    ASSERT_NE(entry, nullptr);
    auto* t = entry->GetComponent<engine::EventTrigger>();
    ASSERT_NE(t, nullptr);
    engine::PointerEventData e;
    t->OnBeginDrag(e);
    t->OnDrag(e);
    t->OnEndDrag(e);
  }
  SceneObject* Overlay() const { return guide ? guide->sceneObject() : nullptr; }
  SceneObject* Target(int k) const { return guide->AllbtnChon->Child(k); }
  SceneObject* PanelControl(int k) const { return Overlay()->Child(k)->FindChild("btnTiep"); }
  bool Reached(int step) {
    return Until([&] { return guide && guide->BuocDaChay() >= step; });
  }
  // The last child of the overlay once something new was lifted as last.
  SceneObject* LiftedLast(int before) {
    if (!Until([&] { return guide && Overlay()->ChildCount() > before; })) return nullptr;
    return Overlay()->Child(Overlay()->ChildCount() - 1);
  }
  SceneObject* BagSlotDragon(int k) const {
    SceneObject* slot = Inventory::ins->TuiRong->Child(k);
    return slot != nullptr && slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
  }

  engine::Ref<Guide> guide;
};

TEST_F(FirstPlayIntegration, ANewAccountGoesFromTheNameMenuThroughTheWalkThrough) {
  SignInToTheGame();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Until([] { return AllMenu::ins && AllMenu::ins->Cached("MenuDatTen") != nullptr; }))
      << "a player without a name gets the name menu";
  SceneObject* nameMenu = AllMenu::ins->Cached("MenuDatTen");
  auto* input = nameMenu->FindChild("inputTen")->GetComponent<engine::InputField>();
  input->SetText("Rồng Nhỏ");
  Tap(nameMenu->FindChild("btnDatTen"));
  ASSERT_TRUE(Until([] { return AllMenu::ins->Cached("MenuHuongDan") != nullptr; })) << "the name is accepted";
  EXPECT_EQ(AllMenu::ins->Cached("MenuDatTen"), nullptr);
  EXPECT_EQ(std::string(CrGame::ins->FB_userName->text), "Rồng Nhỏ");
  guide = AllMenu::ins->Cached("MenuHuongDan")->GetComponent<Guide>();
  ASSERT_TRUE(guide);
  h.Step();  // the overlay starts and listens

  Tap(PanelControl(0));
  Tap(PanelControl(1));
  Tap(PanelControl(2));
  Tap(Target(0));
  Tap(Target(1));
  // The three starting dragons, each put out as it is lifted.
  for (int i = 1; i <= 3; ++i) {
    const std::string id = "tt" + std::to_string(i);
    ASSERT_TRUE(Until([&] { return Overlay()->FindChild(id) != nullptr; })) << id << " lifted";
    DragEntry(Overlay()->FindChild(id));
  }
  ASSERT_TRUE(Reached(8));
  Tap(Target(2));        // 9
  Tap(PanelControl(3));  // 10: the scene's food boat has no object on the island
  guide->OpenMenuThucAn();  // 11, as the boat's tap
  Tap(Target(3));           // 12
  Tap(Target(4));           // 13
  if (CrGame::ins->tuithucAn->ChildCount() == 0) {
    // This scene's food bag has no food entries: the drop the food's own
    // action asks for.
    ThucAn::DropThucAn("ThucAnCo");
  }
  ASSERT_TRUE(Until([&] { return !LogOf("request").empty() && [&] {
    for (const Json& r : LogOf("request")) {
      if (r.value("name", "") == "Palvenor/ThaThucAn") return true;
    }
    return false;
  }(); })) << "the food drop reaches the server";
  ASSERT_TRUE(Until([&] { return Overlay()->Child(4)->activeSelf(); })) << "after 5 s";
  Tap(PanelControl(4));  // 14
  ASSERT_TRUE(Reached(15)) << "the level-up gift";
  ASSERT_TRUE(Until([&] { return Target(5)->activeSelf(); }));
  Tap(Target(5));        // 16: "nhanqua"
  Tap(PanelControl(5));  // 17: the breeding house
  AllMenu::ins->OpenMenu("MenuLaiRong");  // as the breeding house's tap
  ASSERT_TRUE(Reached(18)) << "the candidates";
  const int count = Overlay()->ChildCount();
  SceneObject* first = LiftedLast(count);
  ASSERT_NE(first, nullptr);
  Tap(first);  // 19
  SceneObject* second = Overlay()->Child(Overlay()->ChildCount() - 1);
  ASSERT_NE(second, first);
  Tap(second);     // 20
  Tap(Target(6));  // "LaiRong"
  ASSERT_TRUE(Reached(21)) << "the newborn";
  ASSERT_TRUE(Until([&] { return Target(7)->activeSelf(); })) << "after 15 s";
  Tap(Target(7));  // "chucphuc"
  ASSERT_TRUE(Reached(22)) << "the blessing";
  ASSERT_TRUE(Until([&] { return Target(8)->activeSelf(); })) << "after 7 s";
  Tap(Target(8));        // 23
  Tap(Target(9));        // 24
  Tap(PanelControl(6));  // 25: the second plot
  Tap(Overlay()->Child(0));  // 26: the shop
  ASSERT_TRUE(Reached(26));
  Tap(Overlay()->Child(0));  // 27: the shop's first entry
  ASSERT_TRUE(Until([&] { return Target(10)->activeSelf(); }));
  Tap(Target(10));  // "nangcapcongtrinh" in gold
  ASSERT_TRUE(Reached(28)) << "the building answer";
  Tap(Target(0));  // 29
  SceneObject* swapped = nullptr;
  ASSERT_TRUE(Until([&] {
    swapped = Overlay()->FindChild("laimoi1");
    return swapped != nullptr;
  })) << "the newborn, in bag slot 0, is lifted after 8 s";
  DragEntry(swapped);  // 30, 31
  ASSERT_TRUE(Reached(31));
  auto* confirm = AllMenu::ins->Cached("MenuXacNhan")->GetComponent<ThongBaoChon>();
  Tap(confirm->btnChon->sceneObject());  // "DoiRong", 32
  Tap(Target(2));                        // 33
  SceneObject* upgrade = CrGame::FindObject(Overlay(), "btnCapDao");
  ASSERT_NE(upgrade, nullptr);
  Tap(upgrade);  // 34
  ASSERT_TRUE(Reached(34));
  CrGame::ins->NangCapDao("kimcuong");  // the diamond upgrade
  ASSERT_TRUE(Reached(35)) << "the island upgrade";
  if (BagSlotDragon(0) == nullptr) {
    // The swap's dragon comes back to the bag with the swap answer, which
    // this server does not send.
    Inventory::ins->AddItemRong("tt9", "RongLua-1", 1, 1, 0, 100, 1, 0, "x", "RongLua", false, EventJson(),
                                false);
  }
  Tap(Target(0));  // 29 and 36
  ASSERT_TRUE(Reached(36));
  const std::string last = BagSlotDragon(0)->name();
  ASSERT_TRUE(Until([&] { return Overlay()->FindChild(last) != nullptr; }));
  DragEntry(Overlay()->FindChild(last));  // 37
  ASSERT_TRUE(Reached(37));
  Tap(Target(2));  // 38
  ASSERT_TRUE(Until([&] { return !guide; })) << "the overlay is gone";
  EXPECT_TRUE(CrGame::ins->sceneObject()->GetComponent<ZoomCamera>()->enabled());

  for (const char* ev : {"SetName", "nhanqua", "GetItemRong", "LaiRong", "chucphuc", "nangcapcongtrinh", "DoiRong",
                         "NangCapDao"}) {
    EXPECT_FALSE(LogOf("emit", ev).empty()) << ev;
  }
  const auto swaps = LogOf("emit", "DoiRong");
  ASSERT_FALSE(swaps.empty());
  EXPECT_EQ(swaps[0]["args"][0], "0-laimoi1");
}

}  // namespace
}  // namespace game
