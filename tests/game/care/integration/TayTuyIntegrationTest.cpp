// The attribute reroll screen of the real game scene against the local game
// server's "TayTuy" class: the list, a reroll with a lock, its acceptance,
// the stats of a listed dragon, and a conversion the server refuses for an
// island dragon.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/care/Register.h"
#include "game/care/TayTuy.h"
#include "game/shell/AllMenu.h"
#include "tests/integration/game/LiveGame.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game {
namespace {

using engine::SceneObject;
using Json = nlohmann::json;

// Puts a dragon into the server's scenario, signs in, then runs one continuous session on it in
// which each step starts from the state the last one left. Button handlers find their row through
// the event system's selection, which Press sets. A button turning interactable, or a request
// appearing in the log, tells the test that an answer has been handled. The logged requests are
// then compared with what the screen shows.
class TayTuyIntegration : public testsupport::LiveGame {
 protected:
  TayTuyIntegration()
      : LiveGame({.account = "taytuy-player", .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(care::Register);
                  }}) {}

  // One island dragon of 6 stars: 5 base attributes on the server.
  void GiveAnIslandDragon() {
    // Posted before the sign-in, so that the dragon is already there when the screen asks for its
    // list. The id "tt-1" is also the name of the list row the test looks for.
    const Json merge = {{"merge", {{"islands", {{"owned", Json::array({{{"rong", Json::array({{
        {"id", "tt-1"}, {"nameobject", "RongLua"}, {"namerong", "Rồng Lửa"}, {"sao", "6"}, {"tienhoa", "1"},
        {"nameitem", "RongLua-Hiem"}}})}}})}}}}}};
    ASSERT_EQ(server->Post("/control/scenario", merge.dump()).status, 200);
  }
  // Selects the control first, because the handler has no parameter to tell it which row was
  // pressed. The screen member must already be set.
  void Press(SceneObject* control, void (TayTuy::*handler)()) {
    engine::EventSystem::current()->SetSelectedGameObject(control);
    (screen->*handler)();
  }
  // Gives the data of the requests with this name in log order. Comparing the whole vector
  // therefore also fails on a repeated request, not just on a wrong one.
  std::vector<Json> Requests(const std::string& name) {
    std::vector<Json> out;
    for (const Json& e : LogOf("request")) {
      if (e.value("name", "") == name) out.push_back(e["data"]);
    }
    return out;
  }

  TayTuy* screen = nullptr;
};

TEST_F(TayTuyIntegration, ListRerollWithALockAcceptStatsAndARefusedConversion) {
  GiveAnIslandDragon();
  SignInToTheGame();
  SceneObject* menu = AllMenu::ins->OpenMenu("MenuTayTuy");
  ASSERT_NE(menu, nullptr);
  screen = menu->GetComponent<TayTuy>();
  ASSERT_TRUE(Until([&] { return screen->contentRong->FindChild("tt-1") != nullptr; })) << "the list";
  SceneObject* row = screen->contentRong->FindChild("tt-1");
  EXPECT_EQ(std::string(row->Child(1)->GetComponent<engine::Text>()->text), "Hiếm");

  Press(row->FindChild("btnChon"), &TayTuy::ChonRong);
  ASSERT_TRUE(Until([&] { return static_cast<bool>(screen->btnTayTuy->interactable); })) << "the chosen dragon";
  EXPECT_EQ(screen->sochiso, 5);
  EXPECT_EQ(std::string(screen->txtGiaBuiRong->text), "0/12");
  // Kept as a copy, since the same text is read again after the reroll and after the acceptance.
  const std::string hpBefore = screen->thuoctinhgoc->FindChild("hp")->Child(4)->GetComponent<engine::Text>()->text;

  Press(screen->thuoctinhgoc->FindChild("hp")->Child(0), &TayTuy::Khoa);
  EXPECT_EQ(std::string(screen->txtGiaKc->text), "12");
  screen->TayTuyy();
  ASSERT_TRUE(Until([&] { return static_cast<bool>(screen->btnNhanThuocTinhMoi->interactable); })) << "the new set";
  EXPECT_EQ(Requests("TayTuy/TayTuy"), (std::vector<Json>{{{"id", "tt-1"}, {"khoa", "hp"}}}));
  // hp was locked, so the new set must carry the old value over.
  EXPECT_EQ(std::string(screen->thuoctinhmoi->FindChild("hp")->Child(3)->GetComponent<engine::Text>()->text),
            hpBefore);

  screen->NhanThuocTinhMoi();
  // The accept button was on before the call, so its going off keeps this wait from ending on the
  // earlier state.
  ASSERT_TRUE(Until([&] {
    return screen->btnTayTuy->interactable && !screen->btnNhanThuocTinhMoi->interactable;
  })) << "the accepted set";
  EXPECT_EQ(std::string(screen->thuoctinhgoc->FindChild("hp")->Child(4)->GetComponent<engine::Text>()->text),
            hpBefore);
  EXPECT_EQ(std::string(screen->thuoctinhmoi->FindChild("hp")->Child(3)->GetComponent<engine::Text>()->text), "");

  Press(row->FindChild("btnChiSo"), &TayTuy::XemCs);
  ASSERT_TRUE(Until([&] {
    SceneObject* stats = AllMenu::ins->Cached("MenuChiSoRong");
    return stats != nullptr && stats->activeSelf();
  })) << "the stats of the dragon";
  EXPECT_EQ(Requests("TayTuy/XemHoaBuiRong"), (std::vector<Json>{{{"id", "tt-1"}, {"dao", "true"}}}));

  // The id is set directly here, with no row selected for the conversion.
  screen->idrong = "tt-1";
  screen->HoaBuiRong();
  // The button alone would not show that a request had gone out, so the wait also needs exactly
  // one logged conversion.
  ASSERT_TRUE(Until([&] { return Requests("TayTuy/HoaBuiRong").size() == 1 && screen->btnHoabui->interactable; }))
      << "the refused conversion";
  EXPECT_NE(screen->contentRong->FindChild("tt-1"), nullptr);
}

}  // namespace
}  // namespace game
