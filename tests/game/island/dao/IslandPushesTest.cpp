// The island pushes: "Info" handles only the first present key of its
// order, each branch on a small scene; a "quadao" answer applies to the
// island asked for; "Event" removes a picked-up item and relays event news.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/events/autumn_birthday/MenuEventTrungThu2024.h"
#include "game/island/CongTrinh.h"
#include "game/island/Dao.h"
#include "game/island/InfoDao.h"
#include "game/island/IslandOps.h"
#include "game/island/ItemCongTrinh.h"
#include "game/island/NuiLua.h"
#include "game/shell/Ui.h"
#include "tests/CaseName.h"
#include "tests/game/island/dao/IslandFixture.h"

namespace game::islandtest {
namespace {

using IslandPushes = IslandFixture;

// The building-info menu the plot hold handler makes: its child 0 shows the text.
SceneObject* MakeInfoCt(AllMenu& menus) {
  // Entering the object in the menu cache is what lets the push handler find it; a scene object of
  // that name alone would not be in the cache.
  SceneObject* m = SceneObject::Create("infoct", menus.sceneObject());
  SceneObject::Create("txt", m)->AddComponent<engine::Text>();
  menus.menu["infoct"] = m;
  return m;
}

// The push carries two keys that could both be handled, with an island ask already waiting. Only
// the text may change: the island stays unloaded, its loading panel stays up, and the ask is not
// used up.
TEST_F(IslandPushes, BuildingInfoWinsOverEveryLaterKey) {
  SceneObject* m = MakeInfoCt(*menus);
  game().QuaDao(1);
  // In the raw string, \\n reaches the handler as a backslash followed by n, and the handler turns
  // it into a real line break.
  Info(R"({"quadao":"thanhcong","infoct":"Nhà rồng\\nCấp 2","datadao":{"leveldao":"2"}})");
  EXPECT_EQ(m->Child(0)->GetComponent<engine::Text>()->text, "Nhà rồng\nCấp 2");
  EXPECT_FALSE(island::FindDao(1)->GetComponent<Dao>()->load) << "the island answer was not handled";
  EXPECT_TRUE(game().panelLoadDao->activeSelf());
  EXPECT_EQ(island::AskedDaos().size(), 1u) << "the ask still waits for its own answer";
}

// An island answer does not say which island it is for, so answers are matched to asks in the
// order they were made. The player asks for 1, moves on to 2, and the first answer must still fill
// island 1.
TEST_F(IslandPushes, IslandAnswerAppliesToTheIslandAskedFor) {
  auto* mountain = SceneObject::Create("NuiLua")->AddComponent<NuiLua>();
  // Set by hand before the push, so that the answer's gem kind has a mountain to go to.
  NuiLua::Instance = mountain;
  // The argument is a step, not an island number: from 0, two calls with 1 lead to island 2, and
  // -1 later leads back to 1.
  game().QuaDao(1);
  game().QuaDao(1);  // now on 2 before island 1 answered
  ASSERT_EQ(game().DangODao, 2);
  // The record describes one building, so plot 0 is filled and plot 1 shows what happens past the
  // end of the list.
  Info(R"({"quadao":"thanhcong","datadao":{"leveldao":"2","congtrinh":[{"name":"NhaRong","cap":3}],
           "rong":[{"id":"r1","nameobject":"RongLua"}],"timeNuiThanBi":12.5,"namengoc":"ngocdo",
           "trangtri":[],"vangroi":[]}})");
  EXPECT_TRUE(island::FindDao(1)->GetComponent<Dao>()->load);
  EXPECT_FALSE(island::FindDao(2)->GetComponent<Dao>()->load);
  EXPECT_EQ(game().leveldao[1], 2);
  EXPECT_EQ(game().leveldao[2], 0);
  // Food, like the dragons below, is handed on with island 1, the island asked for, and not with
  // 2, where the player stands.
  EXPECT_EQ(handed["DungThucAn"], std::vector<std::string>{"1"});
  auto* built = island::FindDao(1)->FindChild("ObjectCongtrinh")->Child(0)->GetComponent<CongTrinh>();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->nameCongtrinh, "NhaRong");
  EXPECT_EQ(built->levelCongtrinh, 3);
  auto* empty = island::FindDao(1)->FindChild("ObjectCongtrinh")->Child(1)->GetComponent<CongTrinh>();
  EXPECT_EQ(empty->nameCongtrinh, CongTrinh::kDatTrong) << "plots past the record stay empty";
  EXPECT_EQ(handed["ParsePalvenor"], std::vector<std::string>{R"({"dao":1,"rong":{"id":"r1","nameobject":"RongLua"}})"});
  // The gem kind comes as text and must be turned into the matching enum value.
  EXPECT_EQ(mountain->MauNgoc, _mauNgoc::ngocdo);
  EXPECT_FLOAT_EQ(game().timeNuiThanBi, 12.5f);
  EXPECT_EQ(island::FindDao(1)->FindChild("ObjectTrangTri")->ChildCount(), 0);
  EXPECT_EQ(island::FindDao(1)->FindChild("itemroi")->ChildCount(), 0);
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
  EXPECT_FALSE(game().menuload->activeSelf());

  // The next answer is island 2's; back on 1, its record is not applied again.
  handed.clear();
  // The ask for island 1 was used up by the first answer, so this one goes to the next in line,
  // island 2.
  Info(R"({"quadao":"thanhcong","datadao":{"leveldao":"1"}})");
  EXPECT_EQ(game().leveldao[2], 1);
  game().QuaDao(-1);
  // Level 0 differs from the stored 2 on purpose: if the record were applied a second time, the
  // level would drop.
  Info(R"({"quadao":"thanhcong","datadao":{"leveldao":"0"},"daobay":"true"})");
  EXPECT_EQ(game().leveldao[1], 2) << "applied once per island object";
}

// Asks for island 1, goes back to 0 and clears the islands out of view before the answer comes.
// The answer then has no island to fill, and must not fall through to island 0 where the player
// stands.
TEST_F(IslandPushes, AnswerForAnIslandCleanedUpMeanwhileChangesNothing) {
  game().QuaDao(1);
  game().QuaDao(-1);
  game().DonDepDao();
  // Lets the removal of island 1 take effect before the answer arrives.
  h.Step();
  Info(R"({"quadao":"thanhcong","datadao":{"leveldao":"2"}})");
  // Level 2 was in the answer; neither the island asked for nor the current one may take it.
  EXPECT_EQ(game().leveldao[1], 0);
  EXPECT_EQ(game().leveldao[0], 0);
  EXPECT_TRUE(handed["DungThucAn"].empty());
}

// When quadao is an object instead of "thanhcong", the island is for sale and the panel opens. The
// test goes through an offer without prices, one with prices, and the purchase itself.
TEST_F(IslandPushes, PurchaseOfferFillsThePanelAndBuyingClosesIt) {
  game().QuaDao(1);
  SceneObject* panel = game().MenuMoDao.Get();
  Info(R"({"quadao":{"levelyeucau":"Cấp 20","namedao":"Đảo Lửa"}})");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
  EXPECT_EQ(TextAt(panel, "Panel/NoiDung/txtNameDao"), "Đảo Lửa");
  EXPECT_EQ(TextAt(panel, "Panel/NoiDung/txtLevel"), "Cấp 20");
  EXPECT_FALSE(panel->Find("Panel/NoiDung/GiaMoDao")->activeSelf()) << "no prices without giamodaokc";
  // While the panel is open, the travel buttons are moved under the menu canvas; they start under
  // Giaodien and must return there when the panel closes.
  EXPECT_EQ(CrGame::FindObject(menus->sceneObject(), "BtnSangDao")->parent(), menus->sceneObject());

  // A new ask is made for the second offer. It also moves the target on by one, which is why the
  // purchase below names island 2.
  game().QuaDao(1);
  Info(R"({"quadao":{"levelyeucau":"30","namedao":"Đảo Băng","giamodaohuanchuong":"5","giamodaovang":"1M","giamodaokc":"300"}})");
  EXPECT_TRUE(panel->Find("Panel/NoiDung/GiaMoDao")->activeSelf());
  EXPECT_EQ(TextAt(panel, "Panel/NoiDung/GiaMoDao/HuanChuong/HuanChuong"), "5");
  EXPECT_EQ(TextAt(panel, "Panel/NoiDung/GiaMoDao/Vang/txtGia"), "1M");
  EXPECT_EQ(TextAt(panel, "Panel/NoiDung/GiaMoDao/KimCuong/txtGia"), "300");

  game().MuaDao("vang");
  auto id = OpenRequest();
  EXPECT_EQ(Read(id, 0), R"({"class":"Main","method":"MuaDao","data":{"dao":"2","tienmua":"vang"}})");
  Answer(id, 0, R"({"status":"ok"})");
  // The purchase answer is taken up in this frame, and the panel closes with it, not at the click.
  h.Step();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(CrGame::FindObject(game().giaodien.Get(), "BtnSangDao")->parent(), game().giaodien.Get());
}

// Food upgrades use the same dialog as building upgrades. The food buttons must be shown and the
// building and island parts hidden, or the player could press a button of the wrong kind.
TEST_F(IslandPushes, FoodUpgradeViewFillsTheSharedDialog) {
  game().txtLevel = SceneObject::Create("txtLevel")->AddComponent<engine::Text>();
  // Placed between the two required levels, 10 for gold and 15 for diamonds, so one button opens
  // and the other stays locked.
  game().txtLevel->text = "12";
  Info(R"({"xemnangcapthucan":{"name":"ThitRong","namethucan1":"Cấp 1","namethucan2":"Cấp 2",
           "chiso1":"+5\\n+1","chiso2":"+9","capdonangbangvang":"10","capdonangcapbangkimcuong":"15",
           "gianangcapvang":"20K","giannangcapbangkimcuong":"50"}})");
  SceneObject* dialog = menus->Cached("MenuNangCapItem");
  ASSERT_NE(dialog, nullptr);
  auto* ui = dialog->GetComponent<Ui>();
  EXPECT_EQ(game().UI.Get(), ui);
  EXPECT_EQ(ui->txtlevel[1]->text, "Cấp 2");
  EXPECT_EQ(ui->txtChiSo[0]->text, "+5\n+1");
  EXPECT_EQ(ui->txtGiaNangThucAn[0]->text, "20K");
  // The fields that show a success rate for buildings hold the required level here.
  EXPECT_EQ(ui->txtTileThanhCong[1]->text, "15");
  EXPECT_TRUE(ui->btnNangCapThucAn[0]->interactable) << "level 12 reaches 10";
  EXPECT_FALSE(ui->btnNangCapThucAn[1]->interactable) << "level 12 is below 15";
  EXPECT_TRUE(ui->btnNangCapThucAn[0]->sceneObject()->activeInHierarchy());
  EXPECT_FALSE(ui->btnNangCap[0]->sceneObject()->activeSelf());
  EXPECT_FALSE(ui->nangcapDao->activeSelf());
}

// The same push is sent twice, before and after the panel is opened. The first must not create the
// panel, so figures that arrive late do not bring up a screen the player has closed.
TEST_F(IslandPushes, IslandFiguresGoToTheOpenInformationPanel) {
  Info(R"({"chisodao":{"namedao":"Đảo 1","sorong":"4/8","sotrangtri":"3","socongtrinh":"2"}})");
  EXPECT_EQ(menus->Cached("MenulInfoDao"), nullptr) << "not open: nothing is made";
  auto* info = menus->OpenMenu("MenulInfoDao")->GetComponent<game::InfoDao>();
  Info(R"({"chisodao":{"namedao":"Đảo 1","sorong":"4/8","sotrangtri":"3","socongtrinh":"2"}})");
  EXPECT_EQ(info->txtNameDao->text, "Đảo 1");
  EXPECT_EQ(info->txtRong->text, "4/8");
  EXPECT_EQ(info->txtTrangtri->text, "3");
  EXPECT_EQ(info->TxtCongtrinh->text, "2");
}

// The value is a building name and a plot index joined by "+": "NhaRong+1" means plot 1. A good
// value sends the dragged bag entry home and hands the placement on to the building effect.
TEST_F(IslandPushes, PlacedBuildingGoesToItsPlotAndABadIndexIsRefused) {
  // The dragged bag entry of the building, away from its slot.
  SceneObject* slot = SceneObject::Create("slot");
  // The entry hangs under another parent, as it does during a drag; `parnett` holds the slot it
  // has to return to.
  SceneObject* entry = SceneObject::Create("itemNhaRong", SceneObject::Create("dragLayer"));
  entry->AddComponent<ItemCongTrinh>()->parnett = slot;
  Info(R"({"congtrinh":"NhaRong+1"})");
  EXPECT_EQ(entry->parent(), slot) << "the bag entry went back to its slot";
  EXPECT_EQ(handed["CreateHieuUngCongtrinh"], std::vector<std::string>{R"({"dao":0,"vitri":1,"name":"NhaRong"})"});
  handed.clear();
  CaptureLog();
  // Three ways for the index to be unusable: out of range, not a number, and absent. None may be
  // handed on, since the receiver would look up a plot with it.
  Info(R"({"congtrinh":"NhaRong+9"})");
  Info(R"({"congtrinh":"NhaRong+x"})");
  Info(R"({"congtrinh":"NhaRong"})");
  EXPECT_TRUE(handed["CreateHieuUngCongtrinh"].empty());
  EXPECT_TRUE(Logged("Info"));
}

// `op` is the operation that should receive the value and `handed` the JSON text recorded for it
// by the fixture.
struct HandOnCase {
  const char* name;
  const char* push;
  const char* op;
  const char* handed;
};

class IslandPushesHandOn : public IslandFixture, public ::testing::WithParamInterface<HandOnCase> {};

TEST_P(IslandPushesHandOn, TheValueGoesToItsOwner) {
  const HandOnCase& c = GetParam();
  Info(c.push);
  EXPECT_EQ(handed[c.op], std::vector<std::string>{c.handed});
  // Sums the calls over all recorded operations. The check above sees one operation, so without
  // the sum a push that also ran a second branch would pass.
  std::size_t total = 0;
  for (const auto& [op, calls] : handed) total += calls.size();
  EXPECT_EQ(total, 1u) << "one branch per push";
}

// The first two rows add a key that comes later in the handling order, chisodao and congtrinh,
// which must be ignored. The third shows that an array is passed on whole, with the text "null"
// left as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, IslandPushesHandOn,
    ::testing::Values(
        HandOnCase{"DailyGift", R"({"nhanquatanghangngay":{"namequa":"Vang","soluong":"5"},"chisodao":{}})",
                   "nhanquatanghangngay", R"({"namequa":"Vang","soluong":"5"})"},
        HandOnCase{"ShopPurchase", R"({"muavatphamthanhcong":"ThitRong+3+item","congtrinh":"A+0"})",
                   "muavatphamthanhcong", R"("ThitRong+3+item")"},
        HandOnCase{"DragonWheel", R"({"rongquayra":["null",{"id":"7"}]})", "rongquayra",
                   R"(["null",{"id":"7"}])"}),
    ::testsupport::CaseName{});

// Three pushes name the same lantern, and only the last fits the scene: the first has an empty
// daominh, the second an island that does not exist here, the third island 0 with both in order.
TEST_F(IslandPushes, PickedUpItemGoesFromItsIslandOnly) {
  SceneObject* items = island::FindDao(0)->FindChild("ObjItemEvent");
  // Held as a Ref so that the test can still ask about the lantern after it has been destroyed.
  engine::Ref<SceneObject> lantern(SceneObject::Create("LongDen", items));
  auto* button = lantern->AddComponent<engine::Button>();
  Event(R"({"itemdao":"LongDen","daominh":"","dao":0,"message":"Bạn bè đã nhặt"})");
  EXPECT_TRUE(button->enabled()) << "a friend's island that is not visited";
  Event(R"({"itemdao":"LongDen","daominh":"daominh","dao":3,"message":""})");
  EXPECT_TRUE(button->enabled()) << "an island not in the scene";
  Event(R"({"itemdao":"LongDen","daominh":"daominh","dao":0,"message":""})");
  // The button goes off at once, before the object does, so the lantern cannot be tapped while it
  // shrinks.
  EXPECT_FALSE(button->enabled());
  // At 0.1 s the lantern is still there and at 0.3 s in total it is gone, which places the end of
  // the shrinking between the two.
  h.StepSeconds(0.1, 0.02);
  EXPECT_TRUE(lantern) << "it shrinks first";
  h.StepSeconds(0.2, 0.02);
  EXPECT_FALSE(lantern);
}

// The log serves as the witness. The same push runs without and with the screen; slot 3 does not
// exist on a bare screen, so the complaint about it proves that the news arrived.
TEST_F(IslandPushes, EventNewsGoesToTheOpenEventScreenOnly) {
  CaptureLog();
  // A bare screen has no lantern slots: the pushed slot shows it was handed over.
  Event(R"({"emitevent":{"message":"Xong","phantuhai":3}})");
  EXPECT_FALSE(Logged("names no slot")) << "no event screen open: nothing to hand it to";
  EXPECT_FALSE(Logged("not available"));
  SceneObject::Create("MenuEventTrungThu2024")->AddComponent<MenuEventTrungThu2024>();
  // The screen is checked through its static `inss` after a frame, because that is what the
  // handler needs to reach it.
  h.Step();
  ASSERT_TRUE(MenuEventTrungThu2024::inss);
  Event(R"({"emitevent":{"message":"Xong","phantuhai":3}})");
  EXPECT_TRUE(Logged("MenuEventTrungThu2024: a pushed \"phantuhai\" names no slot (3); skipped"));
}

}  // namespace
}  // namespace game::islandtest
