// The building views of the selected plot: the upgrade view's prices and
// level gate, the purchase view and its payment, the information view, and
// building pictures that replace the current one only when they arrive
// whole.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/CongTrinh.h"
#include "game/island/CongTrinhViews.h"
#include "game/shell/Ui.h"
#include "tests/CaseName.h"
#include "tests/game/island/dao/IslandBagFixture.h"

namespace game::islandtest {
namespace {

// Starts each test with plot 1 selected as a level 3 NhaRong and a player of level 5. The request
// texts and the level gate below rest on these numbers. Tests that need an empty plot overwrite
// the plot's fields first.
class BuildingViews : public IslandBagFixture {
 protected:
  void SetUp() override {
    IslandBagFixture::SetUp();
    // The player's level is read from this text, not from a number, so the gate tests depend on
    // the "5" set here.
    level = SceneObject::Create("txtLevel")->AddComponent<engine::Text>();
    level->text = "5";
    game().txtLevel = level;
    plot = Plot(1)->GetComponent<CongTrinh>();
    plot->nameCongtrinh = "NhaRong";
    plot->levelCongtrinh = 3;
    game().VungCongTrinh = Plot(1);
  }
  // Answers every open picture download with `body` (or a failure).
  void AnswerPictures(const std::string& body, long status = 200, bool fail = false) {
    // Runs until no picture request is open. Answering or failing a request closes it, which is
    // what ends the loop. The step afterwards lets the waiting routines take up the results.
    while (auto id = http().FindOpen("image/name/")) {
      if (fail) {
        http().Fail(*id);
      } else {
        http().Answer(*id, body, status);
      }
    }
    h.Step();
  }
  static std::string Png() {
    const engine::PackageBytes png = shelltest::PngHeader(40, 30);
    return {png.begin(), png.end()};
  }
  // Only the required level varies; the rest of the answer is fixed so that the table can compare
  // exact texts. The "|" in the figures is the server's separator, which the view turns into a
  // line break.
  std::string UpgradeAnswer(const std::string& levelnang) {
    return R"({"status":"0","data":{"levelhientai":"3","leveltieptheo":"4","chiso1":"Vàng|10/giờ",
              "chiso2":"Vàng|12/giờ","tilethanhcongvang":"60","tilethanhcongkimcuong":"100","levelnang":")" +
           levelnang + R"(","giavang":"5000","giakimcuong":"20"}})";
  }
  // Gives null while the dialog does not exist, so a test can assert on it before reading its
  // fields.
  Ui* Dialog() {
    SceneObject* d = menus->Cached("MenuNangCapItem");
    return d != nullptr ? d->GetComponent<Ui>() : nullptr;
  }

  engine::Text* level = nullptr;
  CongTrinh* plot = nullptr;
};

// `levelnang` is the level the server asks for and `gold` the text expected in the gold field: the
// price when the player may pay, otherwise the required level in red.
struct GateCase {
  const char* name;
  const char* levelnang;
  bool payable;
  const char* gold;
};

class UpgradeGate : public BuildingViews, public ::testing::WithParamInterface<GateCase> {};

// The player is level 5. A requirement of 5 is met and shows "5000"; 6 is not, so both pay buttons
// are locked and the gold field reads "Cấp 6". The gate therefore counts an equal level as enough.
// The rates and figures show in both cases.
TEST_P(UpgradeGate, PlayerLevelDecidesWhetherThePricesShow) {
  island::OpenmenuUpcongtrinh();
  // Sent() also remembers the request's id, which Reply() needs, so it has to run before the
  // answer. The id inside the data is 0 here although the selected plot has index 1.
  EXPECT_EQ(
      Sent(),
      R"({"class":"Main","method":"xemnangcapcongtrinh","data":{"name":"NhaRong","cap":"3","id":"0"}})");
  Reply(UpgradeAnswer(GetParam().levelnang));
  Ui* ui = Dialog();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->btnNangCap[0]->interactable, GetParam().payable);
  EXPECT_EQ(ui->btnNangCap[1]->interactable, GetParam().payable);
  EXPECT_EQ(ui->txtGia[0]->text, GetParam().gold);
  EXPECT_EQ(ui->txtTileThanhCong[0]->text, "60%");
  EXPECT_EQ(ui->txtTileThanhCong[1]->text, "100%");
  EXPECT_EQ(ui->txtChiSo[1]->text, "Vàng\n12/giờ");
  EXPECT_EQ(ui->txtlevel[1]->text, "4");
  // The dialog is shared with other upgrades, so the island part must be hidden for a building.
  EXPECT_FALSE(ui->nangcapDao->activeSelf());
  // Pictures are requested for the present level and the next one, 3 and 4, so that both can be
  // shown side by side.
  EXPECT_TRUE(http().FindOpen("image/name/NhaRong/cap/3"));
  EXPECT_TRUE(http().FindOpen("image/name/NhaRong/cap/4"));
}

INSTANTIATE_TEST_SUITE_P(Table, UpgradeGate,
                         ::testing::Values(GateCase{"same_level", "5", true, "5000"},
                                           GateCase{"one_below", "6", false,
                                                    "<color=#ff0000ff>Cấp 6</color>"}),
                         ::testsupport::CaseName{});

// The failing rows break one condition at a time. "not_found" carries a valid picture with status
// 404, so the status alone must refuse it; "not_a_picture" has status 200, so the content must.
// With `fail` set, the body and status are not used.
struct PictureCase {
  const char* name;
  bool png;
  long status;
  bool fail;
  bool replaced;
};

class BuildingPicture : public BuildingViews, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BuildingPicture, OnlyAWholePictureReplacesTheCurrentOne) {
  auto* img = SceneObject::Create("pic")->AddComponent<engine::Image>();
  // The image needs a sprite to lose: with none at the start, a failed download that cleared it
  // would go unnoticed.
  img->sprite = Inventory::LoadSprite("Default");
  const engine::SpritePtr before = img->sprite;
  game().StartRoutine(island::LoadSpriteWeb(img, "NhaRong", 2));
  ASSERT_TRUE(http().FindOpen("image/name/NhaRong/cap/2"));
  AnswerPictures(GetParam().png ? Png() : std::string("<html>busy</html>"), GetParam().status,
                 GetParam().fail);
  // The sprites are compared by identity, so keeping the current one means the very same object
  // and not an equal copy.
  EXPECT_EQ(img->sprite != before, GetParam().replaced);
  // The pivot is checked only after a replacement, since it belongs to the downloaded sprite.
  if (GetParam().replaced) EXPECT_FLOAT_EQ(img->sprite->pivot().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BuildingPicture,
                         ::testing::Values(PictureCase{"picture", true, 200, false, true},
                                           PictureCase{"not_a_picture", false, 200, false, false},
                                           PictureCase{"not_found", true, 404, false, false},
                                           PictureCase{"no_connection", true, 0, true, false}),
                         ::testsupport::CaseName{});

// Walks through a purchase: choosing the kind names the plot and asks for the offer, the answer
// fills the view, and the buy button sends the payment. The plot starts empty at level 0, which is
// why the requests carry cap 0.
TEST_F(BuildingViews, ChoosingAKindNamesThePlotAtOnceAndTheOfferPaysInGold) {
  plot->nameCongtrinh = CongTrinh::kDatTrong;
  plot->levelCongtrinh = 0;
  CrGame::Ops().Run("ChonCongTrinhNang", "NhaRong");
  EXPECT_EQ(plot->nameCongtrinh, "NhaRong") << "before any answer";
  EXPECT_EQ(
      Sent(),
      R"({"class":"Main","method":"xemcongtrinh","data":{"name":"NhaRong","cap":"0","id":"1"}})");
  // The offer is one string cut at commas: the yield, the required level, the price and the
  // display name. The last three land in txtCapMua, txtGia and txtTen, so a comma inside a part
  // would shift those after it.
  Reply(R"({"status":"0","data":"10 vàng mỗi giờ,Cấp 3,2000,Nhà Rồng"})");
  SceneObject* view = menus->Cached("menuMuaCongtrinh");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->activeSelf());
  auto text = [view](const char* path) {
    return view->Find(path)->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(text("Panel/txtTen"), "Nhà Rồng Level:1 Level: 0");
  EXPECT_EQ(text("Panel/txtCapMua"), "Cấp 3");
  EXPECT_EQ(text("Panel/btnMua/txtGia"), "2000");
  EXPECT_TRUE(http().FindOpen("image/name/NhaRong/cap/0"));

  view->Find("Panel/btnMua")->GetComponent<engine::Button>()->onClick.Invoke();
  // The payment goes over the push channel, not as a request, and one click must send it once. Its
  // cap and idcongtrinh are numbers, where the offer request sent them as strings.
  const auto sent = socket().EmitsOf("nangcapcongtrinh");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, R"({"name":"NhaRong","cap":0,"idcongtrinh":1,"tienmua":"vang"})") << "an object";
  // Kept for the success push, which brings no building name; the plot is named from here when the
  // upgrade is confirmed.
  EXPECT_EQ(game().nameCongtrinh, "NhaRong");
  EXPECT_EQ(game().txtLoad->text, "Đang yêu cầu đến máy chủ...");
}

// The selected plot stands on island 0 while the player has moved to island 1. Paying now must not
// reach the server, and the dialog closes instead of staying open for a plot that is out of view.
TEST_F(BuildingViews, PayingForAPlotOfAnotherIslandClosesTheDialogAndSendsNothing) {
  menus->GetCreateMenu("MenuNangCapItem", nullptr, true, 1);
  game().DangODao = 1;
  game().XnMuaCongTrinh("vang");
  h.Step();
  EXPECT_TRUE(socket().EmitsOf("nangcapcongtrinh").empty());
  EXPECT_EQ(menus->Cached("MenuNangCapItem"), nullptr);
}

// A status other than "0" brings its message as a notice and no view. The second half repeats the
// request with a good answer, which shows that the refusal did not block later ones.
TEST_F(BuildingViews, RefusedOfferShowsTheMessageAndOpensNothing) {
  island::InfoCongTrinh("NhaRong", 3);
  EXPECT_EQ(
      Sent(),
      R"({"class":"Main","method":"infocongtrinh","data":{"name":"NhaRong","cap":"3","id":"0"}})");
  Reply(R"({"status":"1","message":"Lỗi"})");
  EXPECT_EQ(menus->Cached("MenuInfoCongtrinh"), nullptr);
  EXPECT_TRUE(NoticeShown("Lỗi"));

  island::XeminfoCongtrinh();
  // The text is not needed; the call is made for the request id that Reply() answers.
  Sent();
  // The name arrives with quotation marks inside the string, and the view must show it without
  // them.
  Reply(R"({"status":"0","data":{"ten":"\"Nhà Rồng\"","infosanxuat":"10 vàng"}})");
  SceneObject* view = menus->Cached("MenuInfoCongtrinh");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Find("Panel/txtTen")->GetComponent<engine::Text>()->text, "Nhà Rồng");
}

}  // namespace
}  // namespace game::islandtest
