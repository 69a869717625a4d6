// The shop "MenuShop" on the real game scene: price answers with one and
// two prices and without one, the quantity, buying, the advertisement goods,
// the avatar page and the battle.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/social/Shop.h"
#include "tests/CaseName.h"
#include "tests/game/social/ShopTestSupport.h"

namespace game::socialtest {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A good with one price: the amount is a numeric string and "tienmua" names the currency, which is
// also the name of its picture.
const json kHuyenTinh = {{"gia", "150"}, {"tienmua", "KimCuong"}, {"name", "Huyền Tinh"}, {"thongtin", "Năng lượng"}};
// A good with two prices: "tienmua" is an array of amount and currency pairs instead of a string.
// Its order decides which price fills the first label and which the second.
const json kAvatar = {{"tienmua", json::array({{{"gia", "500"}, {"name", "Vang"}}, {{"gia", "20"}, {"name", "KimCuong"}}})},
                      {"name", "Avatar Lửa"},
                      {"thongtin", "Ảnh đại diện"}};

class ShopTest : public AdScene {
 protected:
  void SetUp() override {
    // The pictures are registered before the scene starts, so the sprite names in the answers
    // resolve whenever the shop looks them up.
    AddSprites();
    AdScene::SetUp();
    menu = AllMenu::ins->GetCreateMenu("MenuShop", nullptr, true, 1);
    ASSERT_NE(menu, nullptr);
    h.Step();
    // Opening the scene and the shop may emit events of its own. Clearing them lets Sent() list
    // just what the test caused.
    net.socket().ClearEmits();
  }
  void TearDown() override {
    // Some tests switch the battle on. The flag is put back while the scene still stands, before
    // the base fixture takes it down.
    if (VienChinh::vienchinh) VienChinh::vienchinh->dangdau = false;
    AdScene::TearDown();
  }
  Shop& shop() { return *menu->GetComponent<Shop>(); }
  // Asks the price of `name` and answers it with `answer`.
  void Price(const std::string& name, const json& answer) {
    // The panel is filled by the answer, not by the call, so the request has to be open before
    // AnswerRequest looks for it by its method name.
    shop().LoadInfoitem(name);
    AnswerRequest("XemShop", answer);
  }
  // Reads the state in the hierarchy, so a panel under a hidden parent counts as not shown.
  bool PanelShown() { return shop().MenuMua->activeInHierarchy(); }
  static std::string Of(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
  std::string Field() { return shop().txtSoLuong->text(); }
  // Setting the text alone does not finish an edit. The quantity is read and clamped in
  // EndEditInput, so both calls are needed.
  void Type(const std::string& s) {
    shop().txtSoLuong->SetText(s);
    shop().EndEditInput();
  }

  SceneObject* menu = nullptr;

 private:
  // Pictures of the goods and currencies that the answers name.
  static void AddSprites() {
    engine::PackageBuilder b;
    for (const char* picture : {"HuyenTinh", "KimCuong", "Vang"}) {
      ASSERT_TRUE(b.AddBytes(std::string("GameData/Sprite/") + picture + ".png", shelltest::PngHeader(40, 30)));
    }
    auto pkg = engine::Package::OpenBytes(b.Build().value());
    ASSERT_TRUE(pkg) << pkg.error();
    engine::Resources::AddPackage(std::move(pkg).value(), "shopsprites");
  }
};

// ---- price answers -------------------------------------------------------------

TEST_F(ShopTest, TheBuyPanelStandsFirstOnTheTopLayerAndGoesWithTheShop) {
  // The panel hangs on the top layer and not under the shop, so destroying the menu does not
  // remove it as a child. The reference shows whether the shop took it along.
  engine::Ref<SceneObject> panel = shop().MenuMua;
  EXPECT_EQ(panel->parent(), CrGame::ins->trencung.Get());
  EXPECT_EQ(panel->GetSiblingIndex(), 0);
  EXPECT_EQ(shop().admob.Get(), &admob());
  AllMenu::ins->DestroyMenu("MenuShop");
  h.Step();
  EXPECT_FALSE(panel);
}

TEST_F(ShopTest, OnePriceFillsThePanelAndHidesTheSecondPrice) {
  Price("HuyenTinh", kHuyenTinh);
  ASSERT_TRUE(PanelShown());
  Shop& s = shop();
  EXPECT_EQ(s.imgVatPham->sprite.get()->name(), "HuyenTinh");
  EXPECT_EQ(Of(s.TxtNameVatPham), "Huyền Tinh");
  EXPECT_EQ(Of(s.txtGia), "150");
  // The text "150" is also kept as a number, from which the totals are worked out.
  EXPECT_EQ(s.gia, 150);
  EXPECT_EQ(s.imgTien->sprite.get()->name(), "KimCuong");
  // The second price belongs to goods with two currencies; its label and its picture must both go,
  // or values from an earlier good could stay on screen.
  EXPECT_FALSE(s.txtGia2->sceneObject()->activeSelf());
  EXPECT_FALSE(s.ImgTien2->sceneObject()->activeSelf());
  EXPECT_EQ(s.MenuMua->Child(0)->Child(0)->Child(2)->GetComponent<engine::Text>()->text, "Năng lượng");
  EXPECT_EQ(Field(), "1");
}

TEST_F(ShopTest, TwoPricesLoadTheAvatarPictureAndKeepTheSecondPrice) {
  // In the item name, the part before the star selects the avatar road and the part after it names
  // the picture to fetch.
  Price("avatar*AvatarLua", kAvatar);
  ASSERT_TRUE(PanelShown());
  Shop& s = shop();
  EXPECT_TRUE(OpenPicture("avt", "AvatarLua")) << "the picture comes from the avatar folder";
  EXPECT_EQ(Of(s.txtGia), "500");
  EXPECT_EQ(s.imgTien->sprite.get()->name(), "Vang");
  EXPECT_EQ(Of(s.txtGia2), "20");
  EXPECT_EQ(s.ImgTien2->sprite.get()->name(), "KimCuong");
  EXPECT_TRUE(s.txtGia2->sceneObject()->activeSelf());
  EXPECT_TRUE(s.ImgTien2->sceneObject()->activeSelf());
  // With two prices the kept number is the second one, 20, while the first label still shows 500.
  EXPECT_EQ(s.gia, 20);
}

struct NoPriceCase {
  const char* name;
  // The value nullptr in the table becomes a JSON null, which no answer in the table uses
  // otherwise, so it can stand for a failed request.
  json answer;      // null: the road fails
  std::vector<std::string> notices;
};

class ShopNoPrice : public ShopTest, public ::testing::WithParamInterface<NoPriceCase> {};

TEST_P(ShopNoPrice, OpensNothingAndShowsTheMessageWhenThereIsOne) {
  const NoPriceCase& c = GetParam();
  shop().LoadInfoitem("HuyenTinh");
  if (c.answer.is_null()) {
    ASSERT_TRUE(net.http().Fail(*OpenRequest("XemShop")));
    h.Step();
  } else {
    AnswerRequest("XemShop", c.answer);
  }
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Notices(), c.notices);
}

// An array with one entry is neither a single price nor a pair, and "mot tram" does not read as a
// number; both open nothing and stay silent. A notice appears for a refusal that carries a message
// and for a failed request.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShopNoPrice,
    ::testing::Values(NoPriceCase{"Empty", json::object(), {}},
                      NoPriceCase{"Refused", {{"status", "1"}, {"message", "Vật phẩm không bán"}}, {"Vật phẩm không bán"}},
                      NoPriceCase{"OneEntryOfTwoPrices", {{"tienmua", json::array({{{"gia", "5"}, {"name", "Vang"}}})}}, {}},
                      NoPriceCase{"PriceNotANumber", {{"gia", "mot tram"}, {"tienmua", "Vang"}}, {}},
                      NoPriceCase{"RoadFailure", nullptr, {"Không thể kết nối tới máy chủ"}}),
    ::testsupport::CaseName{});

// ---- quantity ------------------------------------------------------------------

struct TypedCase {
  const char* name;
  std::string typed;
  int soluong;
};

class ShopTyped : public ShopTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ShopTyped, ClampsTheQuantityAndShowsTheTotal) {
  const TypedCase& c = GetParam();
  Price("HuyenTinh", kHuyenTinh);
  // Two steps take the quantity from 1 to 3. In the empty case this tells a kept quantity (3) from
  // one that was reset (1).
  shop().TangSoLuong(1);
  shop().TangSoLuong(1);  // 3
  Type(c.typed);
  EXPECT_EQ(shop().soluong, c.soluong);
  // The total follows the clamped quantity, not the typed one: 12 gives 1800, and 12000 is cut to
  // 9999 and gives 1499850.
  EXPECT_EQ(Of(shop().txtGia), std::to_string(150 * c.soluong));
  // For empty input the quantity is kept, but nothing is demanded of what the field shows.
  if (!c.typed.empty()) EXPECT_EQ(Field(), std::to_string(c.soluong));
}

// The allowed range is 1 to 9999. The value of twenty nines does not fit a 64-bit integer, yet it
// must end at the upper limit and not wrap round or count as unreadable.
INSTANTIATE_TEST_SUITE_P(Typed, ShopTyped,
                         ::testing::Values(TypedCase{"Zero", "0", 1}, TypedCase{"TooMany", "12000", 9999},
                                           TypedCase{"Empty", "", 3}, TypedCase{"Twelve", "12", 12},
                                           TypedCase{"Negative", "-4", 1},
                                           TypedCase{"BeyondAnyInteger", "99999999999999999999", 9999}),
                         ::testsupport::CaseName{});

TEST_F(ShopTest, ATotalBeyondThirtyTwoBitsIsShownWhole) {
  Price("HuyenTinh", {{"gia", "900000000000"}, {"tienmua", "Vang"}, {"name", "x"}, {"thongtin", ""}});
  // 900000000000 times 9999 is 8999100000000000. The unit price alone is already beyond 32 bits,
  // so price and total both need a wider type.
  Type("9999");
  EXPECT_EQ(Of(shop().txtGia), "8999100000000000");
  shop().TangSoLuong(1);
  EXPECT_EQ(shop().soluong, 9999) << "the buttons stop where typing does";
  EXPECT_EQ(Of(shop().txtGia), "8999100000000000");
}

TEST_F(ShopTest, TheStepButtonsCountUpAndDownButNotBelowOne) {
  Price("HuyenTinh", kHuyenTinh);
  // At the lower limit a step down is ignored, so the quantity never reaches zero.
  shop().TangSoLuong(-1);
  EXPECT_EQ(shop().soluong, 1);
  shop().TangSoLuong(1);
  EXPECT_EQ(shop().soluong, 2);
  EXPECT_EQ(Field(), "2");
  EXPECT_EQ(Of(shop().txtGia), "300");
  shop().TangSoLuong(-1);
  EXPECT_EQ(Field(), "1");
  EXPECT_EQ(Of(shop().txtGia), "150");
}

TEST_F(ShopTest, TheStepButtonsDoNothingForATwoPriceGood) {
  Price("avatar*AvatarLua", kAvatar);
  // A two-price good is sold singly: the step changes neither the quantity nor the first price.
  shop().TangSoLuong(1);
  EXPECT_EQ(shop().soluong, 1);
  EXPECT_EQ(Field(), "1");
  EXPECT_EQ(Of(shop().txtGia), "500");
}

TEST_F(ShopTest, ANewPriceStartsAgainAtOne) {
  Price("HuyenTinh", kHuyenTinh);
  // Leaves 40 behind, so that the next price answer has something to reset even though the good is
  // the same.
  Type("40");
  Price("HuyenTinh", kHuyenTinh);
  EXPECT_EQ(shop().soluong, 1);
  EXPECT_EQ(Field(), "1");
}

// ---- buying --------------------------------------------------------------------

TEST_F(ShopTest, BuyingSendsTheNameAndTheQuantity) {
  Price("HuyenTinh", kHuyenTinh);
  Click(shop().MenuMua.Get(), "Panel/btnCong");
  Click(shop().MenuMua.Get(), "Panel/btnCong");
  Click(shop().MenuMua.Get(), "Panel/btnMua");
  // The field is emptied without ending the edit, so ClickMua must itself cope with an empty text.
  shop().txtSoLuong->SetText("");
  shop().ClickMua();
  // The payload is a JSON string, hence the inner quotes, and has a plus after the name and after
  // the quantity. Two presses of btnCong make 3.
  EXPECT_THAT(Sent("MuaVatPham"), ElementsAre("\"HuyenTinh+3+\"", "\"HuyenTinh+1+\""));
  EXPECT_EQ(Field(), "1") << "an empty field buys one";
}

// ---- advertisement goods ---------------------------------------------------------

TEST_F(ShopTest, ARefusedAdvertisementCheckShowsTheMessageAndLoadsNothing) {
  Click(menu, "Trang/Tabs/TabQuangCao");
  Click(menu, "Trang/TrangQuangCao/GoiQuaQuangCao1/btnXemQc");
  const auto id = OpenRequest("CheckXemQc");
  ASSERT_TRUE(id);
  // The check names the entry whose button was pressed, which is the name of its object on the
  // page.
  EXPECT_NE(server().Read(*id, 0).find(R"("data":{"namequaxem":"GoiQuaQuangCao1"})"), std::string::npos);
  AnswerRequest("CheckXemQc", {{"status", "1"}, {"message", "Hết lượt xem"}});
  EXPECT_THAT(Notices(), ElementsAre("Hết lượt xem"));
  // The advertisement waits for the server's consent: after a refusal none is created and no
  // question is asked.
  EXPECT_EQ(ads.count(), 0u);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(ShopTest, AnAcceptedCheckLoadsAnAdvertisementAndTheWatchReportsTheEntry) {
  Click(menu, "Trang/Tabs/TabQuangCao");
  Click(menu, "Trang/TrangQuangCao/GoiQuaQuangCao2/btnXemQc");
  // The order matters from here: consent starts the loading and opens the question, the confirm
  // button shows the loaded advertisement, and the earned reward is what reports the entry.
  AnswerRequest("CheckXemQc", {{"status", "0"}});
  ASSERT_EQ(ads.count(), 1u);
  EXPECT_EQ(ads.ad().loads, 1);
  EXPECT_EQ(DialogText(), "Bạn có muốn xem quảng cáo để nhận gói quà này?");
  // Loading is finished before the confirm press, since an advertisement has to be loaded to be
  // shown.
  ads.FinishLoading();
  h.Step();
  Click(Dialog(), "btnChon");
  EXPECT_EQ(ads.ad().shows, 1);
  ads.EarnReward();
  h.Step();
  EXPECT_THAT(Sent("XemQuangCaoXong"), ElementsAre("\"GoiQuaQuangCao2\""));
}

// ---- pages ---------------------------------------------------------------------

TEST_F(ShopTest, TheAvatarPageNamesItsPicturesAndAsksForThem) {
  SceneObject* entry = shop().AllShop[Shop::kTrangAvatar]->Child(0);
  // The picture object carries the full item name with its prefix, because that name is sent when
  // it is pressed. For an entry named X, the request asks for "avatar*X".
  EXPECT_EQ(entry->Child(0)->name(), "avatar*" + entry->name());
  EXPECT_TRUE(OpenPicture("avt", entry->name()));
  Click(menu, "Trang/Tabs/TabAvatar");
  Click(menu, "Trang/TrangAvatar/" + entry->name() + "/avatar*" + entry->name());
  const auto id = OpenRequest("XemShop");
  ASSERT_TRUE(id);
  EXPECT_NE(server().Read(*id, 0).find("\"nameitem\":\"avatar*" + entry->name() + "\""), std::string::npos);
}

TEST_F(ShopTest, TheHudButtonOpensTheShop) {
  // Closing hides the menu and keeps it, so the pointer taken in SetUp is still valid and must be
  // the object shown again.
  AllMenu::ins->CloseMenu("MenuShop");
  ui.Click("CanvasGame/Giaodien/ChucNang/btnShop");
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(menu->Child(0)->activeSelf());
}

TEST_F(ShopTest, ThePagesShowOutsideABattleOnly) {
  EXPECT_TRUE(menu->Child(0)->activeSelf());
  ASSERT_TRUE(VienChinh::vienchinh);
  AllMenu::ins->CloseMenu("MenuShop");
  // The pages are hidden by hand, so the check below proves that opening during a battle does not
  // bring them back.
  menu->Child(0)->SetActive(false);
  VienChinh::vienchinh->dangdau = true;
  AllMenu::ins->OpenMenu("MenuShop");
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(menu->Child(0)->activeSelf());
  Price("HuyenTinh", kHuyenTinh);
  EXPECT_TRUE(PanelShown()) << "the battle's own purchase still opens the panel";
}

// ---- the purchase confirmation ------------------------------------------------

struct BoughtCase {
  const char* name;
  // The value reads as name, count and kind, joined by plus signs: "ThitRong+3+item" is three
  // pieces of ThitRong.
  const char* value;  // of the "Info" key "muavatphamthanhcong"
  const char* item;   // the bag entry looked at
  int inBag;
  int flights;        // flying copies of the buy panel's picture
  bool toGiftBox;
};

class ShopBought : public ShopTest, public ::testing::WithParamInterface<BoughtCase> {
 protected:
  int Flights() {
    int n = 0;
    SceneObject* top = CrGame::ins->trencung.Get();
    for (int i = 0; i < top->ChildCount(); ++i) n += top->Child(i)->GetComponent<QuaBay>() != nullptr;
    return n;
  }
};

TEST_P(ShopBought, FillsTheBagSendsThePictureFlyingAndClosesThePanel) {
  const BoughtCase& c = GetParam();
  // Opens the panel first, since the confirmation has to close it and the flying copy is made from
  // its picture.
  Price("ThitRong", kHuyenTinh);
  net.socket().Push("Info", json{{"muavatphamthanhcong", c.value}}.dump());
  h.Step();
  EXPECT_EQ(Inventory::ins->GetItem(c.item), c.inBag);
  EXPECT_EQ(Flights(), c.flights);
  EXPECT_FALSE(PanelShown());
  if (c.toGiftBox) {
    SceneObject* top = CrGame::ins->trencung.Get();
    // A new child is added at the end, so the last one on the layer is the flight just started.
    auto* flight = top->Child(top->ChildCount() - 1)->GetComponent<QuaBay>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->vitribay.Get(), SceneObject::FindWithTag("hopqua"));
  }
}

// An item goes into the bag with one flight. An avatar adds nothing to the ThitRong looked at and
// starts no flight. "funcItem" flies to the object tagged "hopqua" and leaves the bag count at 0.
INSTANTIATE_TEST_SUITE_P(
    Confirmations, ShopBought,
    ::testing::Values(BoughtCase{"Item", "ThitRong+3+item", "ThitRong", 3, 1, false},
                      BoughtCase{"Avatar", "AvatarLua+1+avt", "ThitRong", 0, 0, false},
                      BoughtCase{"GiftBoxGoods", "funcItem+1+item", "funcItem", 0, 1, true}),
    ::testsupport::CaseName{});

struct UnreadCase {
  const char* name;
  const char* value;
};

class ShopUnread : public ShopTest, public ::testing::WithParamInterface<UnreadCase> {};

// Each value lacks something needed: a count, a count in digits, or a name. The panel stays open
// and the bag stays at 0, so a half-read confirmation has no partial effect.
TEST_P(ShopUnread, AConfirmationThatDoesNotReadChangesNothing) {
  Price("ThitRong", kHuyenTinh);
  net.socket().Push("Info", json{{"muavatphamthanhcong", GetParam().value}}.dump());
  h.Step();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Inventory::ins->GetItem("ThitRong"), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, ShopUnread,
                         ::testing::Values(UnreadCase{"NoCount", "ThitRong"}, UnreadCase{"CountNotANumber", "ThitRong+ba+item"},
                                           UnreadCase{"NoName", "+3+item"}),
                         ::testsupport::CaseName{});

TEST_F(ShopTest, ABattlePurchaseClosesTheShopAndBringsThePagesBack) {
  ASSERT_TRUE(VienChinh::vienchinh);
  AllMenu::ins->CloseMenu("MenuShop");
  // Hidden before the battle purchase, so that finding the pages active at the end shows the
  // confirmation restored them.
  menu->Child(0)->SetActive(false);
  VienChinh::vienchinh->dangdau = true;
  AllMenu::ins->OpenMenu("MenuShop");
  Price("HuyenTinh", kHuyenTinh);
  net.socket().Push("Info", R"({"muavatphamthanhcong":"HuyenTinh+2+item"})");
  h.Step();
  EXPECT_EQ(Inventory::ins->GetItem("HuyenTinh"), 2);
  // In a battle the whole shop closes, not just the buy panel.
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(menu->Child(0)->activeSelf()) << "for the next opening";
}

}  // namespace
}  // namespace game::socialtest
