// The breeding screen of the real game scene against the local game server:
// shown, it gets the server's candidates; two taps ask for the offspring
// preview on the request road; the breed button brings the newborn into the
// bag with its stars revealed, and the blessing adds its star.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/NetServices.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/care/ItemLai.h"
#include "game/care/LaiRong.h"
#include "game/care/Register.h"
#include "game/care/VongQuayRong.h"
#include "game/care/QuayRong.h"
#include "game/shell/Ui.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/SettingsStore.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/GameTypes.h"
#include "tests/integration/game/LiveGame.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::SceneObject;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// Runs three flows against the live server: breeding a pair and blessing the newborn, upgrading
// the hatchery, and spinning the egg wheel. Each test signs in, stocks what it will spend, opens
// its menu through AllMenu and calls the screen's own methods in the order a player would. Answers
// come back later, so a test waits for a change in the screen, the bag or the shared level before
// going on. It then compares the logged requests and emits with the exact data expected, and the
// bag with what should be left.
class BreedingIntegration : public testsupport::LiveGame {
 protected:
  BreedingIntegration() : LiveGame({.account = kAccount, .registerTypes = [](engine::testing::Harness& h) {
                                      h.Register(care::Register);
                                    }}) {}

  // The tests use these singletons without further checks, so they are confirmed here, right after
  // the base sign-in that must come first.
  void SignInToTheGame() {
    LiveGame::SignInToTheGame();
    ASSERT_TRUE(AllMenu::ins && Inventory::ins && Inventory::ins->TuiRong);
  }

  // Gives the star text shown on the bag entry, not a number, so callers compare with "8" or "9".
  // The two fallback texts tell a missing dragon from one without a star label, and neither can
  // match a star count.
  static std::string BagStars(const std::string& id) {
    SceneObject* grid = Inventory::ins->TuiRong.Get();
    for (int i = 0; i + 1 < grid->ChildCount(); ++i) {
      SceneObject* slot = grid->Child(i);
      if (slot->ChildCount() == 0 || slot->Child(0)->name() != id) continue;
      auto* d = slot->Child(0)->GetComponent<ItemDragon>();
      return d != nullptr && d->txtSao ? d->txtSao->text : "(no stars)";
    }
    return "(not in the bag)";
  }

  // Being static, it can be passed to the base constructor before this object's own members exist.
  static constexpr const char* kAccount = "breeding-player";
};

TEST_F(BreedingIntegration, CandidatesPreviewNewbornAndBlessing) {
  SignInToTheGame();
  Inventory& bag = *Inventory::ins;
  // The slots must exist before breeding, as the newborn is looked for in this grid.
  bag.LoadSlotRong(4);
  bag.AddItem("TinhThach", 6);
  bag.AddItem("HuyenTinh", 10);

  SceneObject* menu = AllMenu::ins->OpenMenu("MenuLaiRong");
  ASSERT_NE(menu, nullptr);
  LaiRong& screen = *menu->GetComponent<LaiRong>();
  ASSERT_TRUE(Until([&] { return screen.MenuSlot->ChildCount() == 3; })) << "the candidates";
  EXPECT_EQ(NetworkManager::ins->lairong.Get(), &screen);
  EXPECT_EQ(screen.txtChiSo->text, "Huyền Tinh: 10");
  // The argument is the string "false", not a JSON boolean, and the comparison would fail on the
  // other type.
  EXPECT_EQ(LogOf("emit", "GetItemRong")[0]["args"], Json::array({"false"}));

  for (int i : {0, 1}) screen.MenuSlot->Child(i)->Child(0)->GetComponent<ItemLai>()->ClickDeLai();
  ASSERT_TRUE(Until([&] { return screen.btnlai->interactable; })) << "the preview";
  // The two possible offspring are children 1 and 2, so three children in all means two kinds.
  ASSERT_EQ(screen.OcotheLaira->ChildCount(), 3);
  EXPECT_EQ(screen.OcotheLaira->Child(1)->name(), "RongLua");
  EXPECT_EQ(screen.OcotheLaira->Child(2)->name(), "RongDat");
  // Held against needed: 6 TinhThach in the bag and 2 for this breeding, which is why 4 are left
  // after it.
  EXPECT_EQ(screen.SoItemCo()->text, "6/2");
  const auto previews = LogOf("request");
  // Two taps must lead to one preview request in total, since a preview needs both parents.
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0]["name"], "Main/xemRonglai");
  EXPECT_EQ(previews[0]["data"], (Json{{"herong", "Lua-A+Dat-+5+7+RongLua+RongDat"}}));

  screen.Lairong();
  ASSERT_TRUE(Until([&] { return BagStars("laimoi1") == "8"; })) << "the newborn";
  EXPECT_EQ(bag.GetItem("TinhThach"), 4);
  // The parents' ids travel as one string joined by "-", in the order they were tapped.
  EXPECT_EQ(LogOf("emit", "LaiRong")[0]["args"], Json::array({"laiA-laiB"}));
  // The newborn reaching the bag and the reveal on screen are separate events, so each has its own
  // wait.
  ASSERT_TRUE(Until([&] { return screen.banRongCatRong->activeSelf(); })) << "the reveal";
  EXPECT_TRUE(screen.btnChucPhuc->activeSelf());

  screen.Chucphuc();
  ASSERT_TRUE(Until([&] { return BagStars("laimoi1") == "9"; })) << "the blessing";
  EXPECT_EQ(bag.GetItem("HuyenTinh"), 5);
  ASSERT_TRUE(Until([&] { return !screen.btnChucPhuc->activeSelf(); })) << "its effect";
  // Stars count from 0 here, so child 8 is the ninth star, the one the blessing added to the
  // eight.
  EXPECT_TRUE(screen.SaoRong->Child(8)->activeSelf());
  EXPECT_EQ(screen.txtTenRong->text,
            "<color=#ff00ffff>Rồng Lua</color><color=#ffff00ff>(9sao)</color>");
}

TEST_F(BreedingIntegration, HatcheryPriceAndUpgrade) {
  SignInToTheGame();
  CrGame::ins->DangODao = 0;
  // Starts from a known level: the price request must carry cap "0", and the wait after the
  // upgrade looks for 1.
  NetworkManager::ins->LevelNhaAp = 0;
  // Collects the caps of the hatchery pictures in log order, leaving out other pictures, so
  // entries can be compared by position.
  auto hatcheryPictures = [&] {
    std::vector<std::string> caps;
    for (const Json& e : LogOf("picture")) {
      if (e.value("name", "") == "NhaApTrung") caps.push_back(e.value("cap", ""));
    }
    return caps;
  };
  // Taken before the menu opens, so pictures loaded during sign-in do not count as the two the
  // price window asks for.
  const std::size_t before = hatcheryPictures().size();
  SceneObject* menu = AllMenu::ins->OpenMenu("MenuLaiRong");
  ASSERT_NE(menu, nullptr);
  menu->GetComponent<LaiRong>()->XemNangCapNhaApTrung();
  Ui* ui = nullptr;
  // The window must be cached, active and already filled in. Until the level text reads "Cấp 1"
  // the wait goes on, so a window still awaiting its price is not accepted.
  ASSERT_TRUE(Until([&] {
    SceneObject* m = AllMenu::ins->Cached("MenuNangCapItem");
    ui = m != nullptr && m->activeSelf() ? m->GetComponent<Ui>() : nullptr;
    return ui != nullptr && ui->txtlevel[1]->text == "Cấp 1";
  })) << "the price";
  const auto asked = LogOf("request");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back()["name"], "Main/xemGiaNangCapNhaApTrung");
  // This request sends its numbers as strings, while the upgrade emit checked below sends them as
  // integers.
  EXPECT_EQ(asked.back()["data"], (Json{{"name", ""}, {"cap", "0"}, {"idcongtrinh", "0"}}));
  ASSERT_TRUE(Until([&] { return hatcheryPictures().size() >= before + 2; })) << "both pictures";
  EXPECT_EQ(hatcheryPictures()[before], "0");
  EXPECT_EQ(hatcheryPictures()[before + 1], "0") << "level 1 is still picture 0";

  ui->XnNangCapNhaLai("vang");
  // The emit names the level being left, cap 0, while the local level moves on to 1.
  ASSERT_TRUE(Until([&] { return NetworkManager::ins->LevelNhaAp == 1; })) << "the upgrade";
  EXPECT_EQ(LogOf("emit", "NangCapNhaApTrung")[0]["args"],
            Json::array({Json{{"name", "NhaApTrung"}, {"cap", 0}, {"idcongtrinh", 0}, {"tienmua", "vang"}}}));
}

TEST_F(BreedingIntegration, EggWheelListSpinAndResult) {
  SignInToTheGame();
  Inventory& bag = *Inventory::ins;
  bag.LoadSlotRong(4);
  bag.AddItem("TrungRong", 2);
  SceneObject* menu = AllMenu::ins->OpenMenu("MenuQuayRong");
  ASSERT_NE(menu, nullptr);
  VongQuayRong& wheel = *menu->GetComponent<VongQuayRong>();
  wheel.XemTrungRong("TrungRong");
  ASSERT_TRUE(Until([&] { return wheel.btnQuay->interactable; })) << "the list";
  EXPECT_EQ(wheel.Content(0)->ChildCount(), 3);
  EXPECT_EQ(LogOf("request").back()["data"], (Json{{"nametrung", "TrungRong"}}));

  wheel.BatDauQuay();
  ASSERT_TRUE(Until([&] { return wheel.soquay == 3; })) << "the result";
  EXPECT_EQ(LogOf("emit", "QuayRong")[0]["args"], Json::array({"TrungRong"}));
  EXPECT_EQ(bag.GetItem("TrungRong"), 1);
  // The winning item must be the very object in reel 0's own content, not just one of the same
  // name.
  EXPECT_EQ(wheel.Reel(0)->RongQuayDuoc.Get(), wheel.Content(0)->FindChild("Oitem0RongLua"));
  EXPECT_FALSE(wheel.Reel(2)->RongQuayDuoc) << "reel 2 won nothing";
  // The reel that won nothing stops by itself once its minimum spin is over.
  ASSERT_TRUE(Until([&] { return !wheel.Reel(2)->enabled(); })) << "the empty reel stops";
  // The count was 3 when the result came and drops by one as the empty reel stops.
  EXPECT_EQ(wheel.soquay, 2);
}

}  // namespace
}  // namespace game
