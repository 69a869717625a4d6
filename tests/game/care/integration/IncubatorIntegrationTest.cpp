// The incubator of the real game scene against the local game server: the
// opening answer over the request road fills the cages, a lock cover shows
// the server's unlock conditions, and a potion raises the incubator's bar.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/care/MenuApRong.h"
#include "game/care/Register.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;
using Json = nlohmann::json;

// Signs one account in, opens the incubator and takes the same screen object through the opening,
// the unlock conditions and an upgrade. The handlers it calls take no argument: the test first
// makes a cover or a potion the event system's selected object, and the handler acts on that.
// Answers arrive some frames later, so Until waits for a visible effect before anything is
// compared.
class IncubatorIntegration : public testsupport::LiveGame {
 protected:
  IncubatorIntegration()
      : LiveGame({.account = "incubator-player", .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(care::Register);
                  }}) {}

  // A missing object and an object without a Text both give "<no text>", so a wrong path fails as
  // a readable mismatch instead of a null dereference.
  static std::string TextOf(SceneObject* o) {
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? std::string(t->text) : "<no text>";
  }
};

TEST_F(IncubatorIntegration, OpeningUnlockConditionsAndAPotion) {
  SignInToTheGame();
  CrGame::ins->OpenGiaoDienLongAp();
  MenuApRong* screen = nullptr;
  ASSERT_TRUE(Until([&] {
    SceneObject* menu = AllMenu::ins->Cached("MenuLongAp");
    screen = menu && menu->activeSelf() ? menu->GetComponent<MenuApRong>() : nullptr;
    return screen != nullptr;
  })) << "the incubator opens";
  EXPECT_EQ(LogOf("request").back()["name"], "LongAp/GetData");
  h.Step();
  EXPECT_EQ(screen->Cage(1)->FindChild("khoa"), nullptr);
  SceneObject* cover = screen->Cage(2)->FindChild("khoa");
  ASSERT_NE(cover, nullptr) << "the server keeps cage 2 locked";
  EXPECT_TRUE(screen->btnNuoi->Child(0)->activeSelf());
  SceneObject* up = screen->Page("objNangCap");
  EXPECT_EQ(TextOf(MenuApRong::Under(up, "txtExp")), "0/100");

  // The selection must be set before the call. The "2" in the logged request shows that the cage
  // number came from the selected cover of cage 2.
  engine::EventSystem::current()->SetSelectedGameObject(cover);
  screen->XemYeuCauMoKhoaLongAp();
  ASSERT_TRUE(Until([&] { return screen->PanelDieuKienMoKhoa->activeSelf(); })) << "the conditions";
  EXPECT_EQ(LogOf("request").back()["data"], (Json{{"LongAp", "2"}}));
  EXPECT_EQ(TextOf(screen->PanelDieuKienMoKhoa->Child(0)->Child(0)->Child(2)), "1/3");

  Inventory::ins->AddItem("ThuocTienThuong", 2);
  engine::EventSystem::current()->SetSelectedGameObject(MenuApRong::Under(up, "ThuocTienThuong"));
  screen->ChonONangCap();
  screen->BtnNangCap();
  // Both waits are needed, in this order. The flag is also false before the answer arrives, so
  // waiting only for false could end at once and read the bar at its old 0/100.
  ASSERT_TRUE(Until([&] { return screen->dangnangcap; })) << "the upgrade answer";
  ASSERT_TRUE(Until([&] { return !screen->dangnangcap; })) << "the bar's animation";
  EXPECT_EQ(TextOf(MenuApRong::Under(up, "txtExp")), "40/100");
  EXPECT_EQ(Inventory::ins->GetItem("ThuocTienThuong"), 1);
}

}  // namespace
}  // namespace game
