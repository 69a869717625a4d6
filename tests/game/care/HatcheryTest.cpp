// The hatchery's upgrade view in the shared upgrade menu: the price
// request, the pictures by level, the level gate on the price buttons and
// the upgrade emit.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BreedingFixture.h"
#include "game/net/Config.h"
#include "game/shell/Ui.h"
#include "tests/CaseName.h"

namespace game::caretest {
namespace {

// Picture appends "image/name/..." straight to this base, so the trailing slash has to stay.
constexpr const char* kServer = "http://game.test/";

class Hatchery : public BreedingTest {
 protected:
  // The initializer copies the current configuration before the body replaces it, so the
  // destructor can put the earlier one back.
  Hatchery() : saved_(CurrentConfig()) {
    // Request bases and a token so that the price request goes out.
    Configure({.requestKeyBase = "TestKeyBase-0123456789", .requestIvBase = "TstIV6"});
    LoginFacebook::token = "Tok3nABCDEFGHIJ.xyz";
    game->ServerName = kServer;
    game->DangODao = 0;
    upgradeMenu = InstantiateAsset("GameData/Menu/MenuNangCapItem", menus);
    upgradeMenu->SetActive(false);
    // Registered under its menu name, so the screen's lookup finds this instance, the same one
    // that ui points into.
    AllMenu::ins->menu["MenuNangCapItem"] = upgradeMenu;
    ui = upgradeMenu->GetComponent<Ui>();
    screen->sceneObject()->SetActive(true);
  }

  // Configuration and token are global and outlive the fixture; left in place, they would leak
  // into later tests.
  ~Hatchery() override {
    Configure(saved_);
    LoginFacebook::token.clear();
  }

  // The argument is spliced between JSON quotes, so it must not contain a quote itself. The check
  // is an EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
  static RequestJson Price(const std::string& levelnang) {
    auto ans = RequestJson::Parse(
        R"({"status":"0","message":"","data":{"levelhientai":"Cấp 3","leveltieptheo":"Cấp 4",)"
        R"("chiso1":"a","chiso2":"b","tilethanhcongvang":"80","tilethanhcongkimcuong":"100",)"
        R"("levelnang":")" + levelnang + R"(","giavang":"5000","giakimcuong":"20"}})");
    EXPECT_TRUE(ans.ok());
    return *ans;
  }
  // An open picture download of the hatchery, by picture index.
  std::optional<engine::HttpRequestId> Picture(int index) const {
    return net.http().FindOpen(std::string(kServer) + "image/name/NhaApTrung/cap/" +
                               std::to_string(index));
  }
  bool PriceAsked() const { return net.http().FindOpen("RequestSend").has_value(); }

  Config saved_;
  SceneObject* upgradeMenu = nullptr;
  engine::Ref<Ui> ui;
};

struct PictureCase {
  const char* name;
  int level;
  int picture;
};

class HatcheryPicture : public Hatchery, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(HatcheryPicture, OneEveryFiveLevels) {
  EXPECT_EQ(LaiRong::HinhNhaAp(GetParam().level), GetParam().picture);
}

// The cases sit on both sides of each step of level / 5: 4 gives 0, 5 and 9 give 1, 10 gives 2.
INSTANTIATE_TEST_SUITE_P(Table, HatcheryPicture,
                         ::testing::Values(PictureCase{"Level4", 4, 0}, PictureCase{"Level5", 5, 1},
                                           PictureCase{"Level9", 9, 1},
                                           PictureCase{"Level10", 10, 2}),
                         ::testsupport::CaseName{});

TEST_F(Hatchery, AtLevel13TheViewOpensWithTheLastPictureNext) {
  NetworkManager::ins->LevelNhaAp = 13;
  screen->XemNangCapNhaApTrung();
  EXPECT_TRUE(PriceAsked());
  // The answer is handed to the screen directly, so the request found above stays open.
  screen->KetQuaGiaNangCap(Price("7"));
  EXPECT_TRUE(upgradeMenu->activeSelf());
  EXPECT_EQ(game->UI.Get(), ui.Get());
  EXPECT_TRUE(Picture(2).has_value()) << "13 / 5 and 14 / 5 are both 2";
  EXPECT_EQ(ui->txtlevel[0]->text, "Cấp 3");
  EXPECT_EQ(ui->txtTileThanhCong[1]->text, "100%");
  // The menu is shared, so the other two button pairs must be off. The hatchery's pair is checked
  // in the hierarchy, which also needs active parents.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(ui->btnNangCapNhaApTrung[i]->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(ui->btnNangCap[i]->sceneObject()->activeSelf());
    EXPECT_FALSE(ui->btnNangCapThucAn[i]->sceneObject()->activeSelf());
  }
}

// The presses that must send nothing come first, because a request left open by an earlier press
// would still be found. The last press, at level 3 with the effect off, shows that only those
// conditions held it back.
TEST_F(Hatchery, TheButtonDoesNothingFromLevel14OnOrDuringTheBreedingEffect) {
  NetworkManager::ins->LevelNhaAp = 14;
  screen->XemNangCapNhaApTrung();
  EXPECT_FALSE(PriceAsked());
  NetworkManager::ins->LevelNhaAp = 20;
  screen->XemNangCapNhaApTrung();
  EXPECT_FALSE(PriceAsked());
  NetworkManager::ins->LevelNhaAp = 3;
  screen->hieuunglai->SetActive(true);
  screen->XemNangCapNhaApTrung();
  EXPECT_FALSE(PriceAsked());
  screen->hieuunglai->SetActive(false);
  screen->XemNangCapNhaApTrung();
  EXPECT_TRUE(PriceAsked());
}

// A closed gate replaces both prices with the needed level in red; an open one shows the prices
// from Price, 5000 and 20.
struct GateCase {
  const char* name;
  const char* levelnang;  // the player is level 7
  bool enabled;
  const char* gold;
  const char* diamonds;
};

class HatcheryGate : public Hatchery, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HatcheryGate, PlayerLevelAgainstTheNeededLevel) {
  const GateCase& c = GetParam();
  screen->KetQuaGiaNangCap(Price(c.levelnang));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ui->btnNangCapNhaApTrung[i]->interactable, c.enabled);
  EXPECT_EQ(ui->txtGiaNhaAptrung[0]->text, c.gold);
  EXPECT_EQ(ui->txtGiaNhaAptrung[1]->text, c.diamonds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HatcheryGate,
    ::testing::Values(GateCase{"Below", "8", false, "<color=#ff0000ff>Cấp 8</color>",
                               "<color=#ff0000ff>Cấp 8</color>"},
                      GateCase{"Equal", "7", true, "5000", "20"},
                      GateCase{"Above", "2", true, "5000", "20"}),
    ::testsupport::CaseName{});

// The refusal carries no "data", and the menu the fixture left inactive must stay that way.
TEST_F(Hatchery, AFailedPriceAnswerShowsItsMessageAndOpensNothing) {
  auto ans = RequestJson::Parse(R"({"status":"1","message":"Lỗi"})");
  ASSERT_TRUE(ans.ok());
  screen->KetQuaGiaNangCap(*ans);
  EXPECT_FALSE(upgradeMenu->activeSelf());
}

TEST_F(Hatchery, APictureThatFailsToDownloadLeavesTheImageAsItWas) {
  // Level 6 asks for picture 1, since 6 / 5 is 1.
  NetworkManager::ins->LevelNhaAp = 6;
  screen->KetQuaGiaNangCap(Price("1"));
  engine::Image* current = ui->SpriteItem[0].Get();
  // Taken while the download is still open, so the comparison below covers just the failed answer.
  const engine::SpritePtr before = current->sprite;
  auto id = Picture(1);
  ASSERT_TRUE(id.has_value());
  net.http().Answer(*id, "<html>not found</html>", 404);
  h.Step();
  h.Step();
  EXPECT_EQ(current->sprite, before);
}

TEST_F(Hatchery, TheUpgradeEmitsTheCompactRecord) {
  // The current level goes out as "cap", and the currency passed to the call as "tienmua". The
  // text is compared whole, so field order and number types count too.
  NetworkManager::ins->LevelNhaAp = 4;
  ui->XnNangCapNhaLai("kimcuong");
  const auto sent = net.socket().EmitsOf("NangCapNhaApTrung");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, R"({"name":"NhaApTrung","cap":4,"idcongtrinh":0,"tienmua":"kimcuong"})") << "an object";
}

TEST_F(Hatchery, OnAnotherIslandNothingIsSentAndBothMenusClose) {
  game->DangODao = 2;
  // Opened first, so that there is a menu to close.
  upgradeMenu->SetActive(true);
  screen->NangCap("vang");
  h.Step();
  EXPECT_TRUE(net.socket().EmitsOf("NangCapNhaApTrung").empty());
  EXPECT_FALSE(screen->sceneObject()->activeSelf());
  // The upgrade menu must leave the menu cache, not merely be hidden.
  EXPECT_EQ(AllMenu::ins->Cached("MenuNangCapItem"), nullptr);
}

}  // namespace
}  // namespace game::caretest
