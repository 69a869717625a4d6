// The battle screen's strip of incoming red kinds, the team-skill buttons,
// the replay speed, the settings pause and what the other buttons send.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/battle/MenuThongKeTranDau.h"
#include "game/battle/PVEManager.h"
#include "game/net/EventJson.h"
#include "game/shell/AllMenu.h"
#include "game/shell/ThongBaoChon.h"
#include "game/social/Shop.h"
#include "tests/game/battle/HudFixture.h"

namespace game::hudtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- the kind-count strip ------------------------------------------------

EventJson Json(std::string_view text) {
  // EXPECT is used because ASSERT needs a function returning void. The text passed in has to be
  // valid JSON, as the value is taken out either way.
  auto parsed = EventJson::Parse(text);
  EXPECT_TRUE(parsed.ok());
  return std::move(parsed).value();
}

class Strip : public HudFixture {
 protected:
  // The base set-up comes first because it finds `hud`. The reset then gives each test empty
  // slots, and the position check guards the tests below: from x = 38 on, an addition empties the
  // strip instead of counting.
  void SetUp() override {
    HudFixture::SetUp();
    hud->ResetAllHienRONG();
    ASSERT_LT(hud->HienRongX(), 38) << "the strip starts where additions count";
  }
  // The class has the same name as the fixture's method and hides it, so calls to that method need
  // the HudFixture:: prefix.
  std::string Slot(int i) { return HudFixture::Strip().at(static_cast<std::size_t>(i)); }
};

// With slot 0 free and B in slot 1, a search that stopped at the first free slot would open a
// second B there. The kind's own slot has to be looked for first, giving X2 in slot 1.
TEST_F(Strip, KindKeepsItsOwnSlotAfterAnEarlierSlotIsFreed) {
  hud->AddHienRong("A", 1);
  hud->AddHienRong("B", 1);
  hud->AddHienRong("A", -1);
  hud->AddHienRong("B", 1);
  // A freed slot is named "obj", reads X0 and is hidden, which the trailing "-" stands for.
  EXPECT_EQ(Slot(0), "obj:X0-");
  EXPECT_EQ(Slot(1), "B:X2");
  hud->AddHienRong("C", 1);
  EXPECT_EQ(Slot(0), "C:X1") << "a new kind takes the first free slot";
}

// A red unit that passes the strip counts its kind down once; the kind is
// read at that moment (a fighter set up at wake learns it only later).
TEST_F(Strip, APassingUnitCountsTheKindItHasWhenItPasses) {
  // Two units are counted in, so that one removal leaves X1 and a second removal by mistake would
  // free the slot.
  hud->AddHienRong("A", 1);
  hud->AddHienRong("A", 1);
  std::string kind;  // not known yet when the count is installed
  engine::SceneObject* unit = engine::SceneObject::Create("quai1");
  unit->SetPosition({hud->HienRongX() + 5, 0, 0});
  // The function is handed over, not the text, which is still empty here. It captures `kind` by
  // reference, so the variable has to live as long as `count` is called.
  auto count = PVEManager::DemRongDen(unit, [&kind] { return kind; });
  kind = "A";
  count();
  EXPECT_EQ(Slot(0), "A:X2") << "still right of the strip";
  // Standing exactly at the strip's x already counts as passing. The second call below must do
  // nothing, since the count remembers that it has been made.
  unit->SetPosition({hud->HienRongX(), 0, 0});
  count();
  count();
  EXPECT_EQ(Slot(0), "A:X1") << "once, under the kind it has now";
}

// The whole strip is compared, so a removal that took a free slot or lowered another kind's count
// would show.
TEST_F(Strip, RemovalWithoutASlotChangesNothing) {
  hud->AddHienRong("A", 1);
  const auto before = HudFixture::Strip();
  hud->AddHienRong("B", -1);
  EXPECT_EQ(HudFixture::Strip(), before);
}

TEST_F(Strip, CountReachingZeroFreesTheSlot) {
  hud->AddHienRong("A", 1);
  hud->AddHienRong("A", 1);
  hud->AddHienRong("A", -1);
  EXPECT_EQ(Slot(0), "A:X1");
  hud->AddHienRong("A", -1);
  EXPECT_EQ(Slot(0), "obj:X0-");
}

// Slots 0 to n - 1 get K0 to K(n-1). A kind that already has a slot still counts up on a full
// strip, while a new one overwrites the last slot and its count is lost.
TEST_F(Strip, NewKindOnAFullStripTakesOverTheLastSlot) {
  const int n = hud->HienRongObj->ChildCount();
  // With a single slot the first and the last would be the same and the two checks below would
  // contradict each other.
  ASSERT_GE(n, 2);
  for (int i = 0; i < n; ++i) hud->AddHienRong("K" + std::to_string(i), 1);
  hud->AddHienRong("K0", 1);
  hud->AddHienRong("Moi", 1);
  EXPECT_EQ(Slot(n - 1), "Moi:X1");
  EXPECT_EQ(Slot(0), "K0:X2");
}

TEST_F(Strip, AdditionWhileTheStripLiesFarRightEmptiesIt) {
  hud->AddHienRong("A", 1);
  // The camera follows the battle to the right; the strip goes with it.
  engine::SceneObject* cam = engine::Camera::main()->sceneObject();
  const engine::Vec3 c = cam->position();
  // Moves the camera by the distance the strip lacks to 38: a strip at 10 would need 28 more. The
  // ASSERT below confirms that the strip moved by the same amount.
  cam->SetPosition({c.x + 38 - hud->HienRongX(), c.y, c.z});
  ASSERT_NEAR(hud->HienRongX(), 38, 1e-3);
  // B is not entered either: the addition clears A and leaves each slot empty.
  hud->AddHienRong("B", 1);
  for (const std::string& s : HudFixture::Strip()) EXPECT_EQ(s, "obj:X0-");
  hud->AddHienRong("B", -1);  // a removal there is counted as usual
  for (const std::string& s : HudFixture::Strip()) EXPECT_EQ(s, "obj:X0-");
}

TEST_F(Strip, ShowingTheScreenEmptiesTheStrip) {
  hud->AddHienRong("A", 1);
  hud->sceneObject()->SetActive(false);
  // Hiding comes first because the strip is emptied when the screen becomes active, and activating
  // an active object changes nothing.
  hud->sceneObject()->SetActive(true);
  EXPECT_EQ(Slot(0), "obj:X0-");
}

// ---- team skills ---------------------------------------------------------

TEST_F(HudFixture, SkillButtonsAreNamedAndSendTheirNameAndIndex) {
  hud->LoadSkill(Json(R"([{"nameskill":"SamNo","level":"2"},{"nameskill":"DatBom","level":"5"}])"));
  // Child 0 of the panel is the rage purchase button; the skill buttons sit in the row at child 1.
  engine::SceneObject* row = hud->OSkill->Child(1);
  ASSERT_TRUE(hud->OSkill->activeSelf());
  engine::SceneObject* btn = row->Child(1);
  EXPECT_EQ(btn->name(), "DatBom");
  EXPECT_TRUE(btn->activeSelf());
  EXPECT_EQ(btn->Child(0)->GetComponent<engine::Text>()->text.value(), "5");
  EXPECT_EQ(btn->Child(1)->GetComponent<engine::Image>()->sprite, btn->GetComponent<engine::Image>()->sprite);
  EXPECT_EQ(row->Child(0)->name(), "SamNo");

  ASSERT_NE(events(), nullptr);
  // Invoke runs the handlers without selecting anything, so the button is selected first, as a
  // real press would do.
  events()->SetSelectedGameObject(btn);
  btn->GetComponent<engine::Button>()->onClick.Invoke();
  // The name, a plus sign and the position counted from 0: DatBom is the second skill, hence 1.
  EXPECT_THAT(Sent("useskill"), ElementsAre(Q("DatBom+1")));
}

TEST_F(HudFixture, EmptySkillListHidesThePanel) {
  hud->LoadSkill(Json("[]"));
  EXPECT_FALSE(hud->OSkill->activeSelf());
}

// The skipped entry keeps its place: DatBom stays on button 1 and does not move up to 0, so the
// index sent on a press still matches the list. Button 0 keeps a name, and the entries beyond the
// last button are logged and dropped.
TEST_F(HudFixture, MalformedSkillEntryIsSkipped) {
  hud->LoadSkill(Json(R"([{"level":"2"},{"nameskill":"DatBom","level":"1"},{"nameskill":"X"},{"nameskill":"Y"}])"));
  engine::SceneObject* row = hud->OSkill->Child(1);
  EXPECT_EQ(row->Child(1)->name(), "DatBom");
  EXPECT_NE(row->Child(0)->name(), "");
  EXPECT_TRUE(Logged("without a name"));
  EXPECT_TRUE(Logged("more than the skill buttons"));
}

TEST_F(HudFixture, ConfirmedRagePurchaseSendsMuaNoKhi) {
  hud->OSkill->Child(0)->GetComponent<engine::Button>()->onClick.Invoke();
  engine::SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text.value(), "Mua thêm nộ khí với 2 kim cương?");
  // Opening the dialog sends nothing; the purchase goes out when it is confirmed.
  EXPECT_THAT(Sent("MuaNoKhi"), IsEmpty());
  confirm->btnChon->onClick.Invoke();
  ASSERT_EQ(Sent("MuaNoKhi").size(), 1u);
  // The payload is truly empty. An empty JSON string would arrive as two quote characters.
  EXPECT_EQ(Sent("MuaNoKhi")[0], "") << "without data";
}

TEST_F(HudFixture, SummonMasterSendsSuphuOnce) {
  // Unlocked by hand, so that the lock found after the press is known to come from the press.
  hud->btnTrieuHoiSuPhu->interactable = true;
  hud->btnTrieuHoiSuPhu->onClick.Invoke();
  EXPECT_THAT(Sent("trieuhoirong"), ElementsAre(Q("suphu")));
  EXPECT_FALSE(hud->btnTrieuHoiSuPhu->interactable.value());
}

// ---- speed and settings --------------------------------------------------

TEST_F(HudFixture, SpeedButtonCyclesAndStopsTheScreensRoutines) {
  // The fixture starts the speed at 1, so three presses go through 2 and 3 and back to 1. At each
  // of them a timer of 0.5 s is pending on the screen; the press must cancel it, and waiting a
  // full second proves it does not fire late.
  engine::Text* txt = hud->btnTangToc->sceneObject()->Child(0)->GetComponent<engine::Text>();
  for (const char* want : {"X2", "X3", "X1"}) {
    int fired = 0;
    hud->Invoke(0.5f, [&fired] { ++fired; });
    hud->btnTangToc->onClick.Invoke();
    EXPECT_EQ(txt->text.value(), want);
    h.StepSeconds(1, 0.05f);
    EXPECT_EQ(fired, 0) << "at " << want;
  }
  EXPECT_EQ(ReplayData::speedReplay, 1);
}

// The pause comes 1 s after opening. Closing at 0.5 s must cancel it, and the further second goes
// past the moment it was due.
TEST_F(HudFixture, SettingsClosedWithinASecondNeverPause) {
  hud->btnSetting->onClick.Invoke();
  EXPECT_TRUE(hud->menuSetting->activeSelf());
  h.StepSeconds(0.5, 0.05f);
  hud->OpenSetting(false);
  h.StepSeconds(1, 0.05f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(hud->menuSetting->activeSelf());
}

TEST_F(HudFixture, SettingsLeftOpenPauseTheBattleUntilClosed) {
  hud->OpenSetting(true);
  h.StepSeconds(1.1, 0.05f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  // Pushes still arrive and run while paused: a set-up adds its card.
  net.socket().Push("VienChinh",
                    R"({"doihinh":[{"id":"p1","nameobject":"RongLua","sao":2,"tienhoa":1}],"skill":[],"time":1})");
  // Frames still run at time scale 0 although game time stands still, which is what lets the
  // pushed message be handled.
  h.StepFrames(2);
  ASSERT_EQ(hud->Cards().size(), 1u);
  EXPECT_EQ(Card(0).idRong, "p1");
  hud->menuSetting->Child(0)->GetComponent<engine::Button>()->onClick.Invoke();  // "Tiếp tục"
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(hud->menuSetting->activeSelf());
}

// ---- statistics ----------------------------------------------------------

TEST_F(HudFixture, StatisticsWithoutBlueDataShowANotice) {
  // Only the red side has an entry, and that is not enough to open the screen. The menu is not
  // even created, as the empty cache shows.
  ThongKeDame::Data["TeamDo"]["Quai"]["d1"] = {};
  hud->ThongKe();
  EXPECT_THAT(Notices(), ElementsAre("Không có thống kê!"));
  EXPECT_EQ(menus().Cached("MenuThongKeTranDau"), nullptr);
}

TEST_F(HudFixture, StatisticsScreenOpensUnderTheTopLayerBeforeTheLoadingOverlay) {
  // An entry with default values is enough: its presence on the blue side decides, not the damage
  // in it.
  ThongKeDame::Data["TeamXanh"]["RongLua"]["b1"] = {};
  hud->ThongKe();
  engine::SceneObject* menu = menus().Cached("MenuThongKeTranDau");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(menu->parent(), game().trencung.Get());
  // Compared just when the overlay exists under the same parent; the menu must then come directly
  // before it.
  if (engine::SceneObject* loading = game().menulogin.Get(); loading && loading->parent() == menu->parent()) {
    EXPECT_EQ(menu->GetSiblingIndex() + 1, loading->GetSiblingIndex());
  }
}

}  // namespace
}  // namespace game::hudtest

namespace game::hudtest {
namespace {

// ---- the shop and leaving ------------------------------------------------

TEST_F(HudFixture, CrystalButtonOpensTheShopOnHuyenTinh) {
  // The button is a sibling of the crystal text, so it is looked up through their common parent.
  engine::SceneObject* btn = hud->txtHuyenTinh->sceneObject()->parent()->FindChild("btnMuaHuyenTinh");
  ASSERT_NE(btn, nullptr);
  btn->GetComponent<engine::Button>()->onClick.Invoke();
  engine::SceneObject* shop = menus().Cached("MenuShop");
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_FALSE(shop->Child(0)->activeSelf()) << "the shop's pages are hidden";
  ASSERT_NE(shop->GetComponent<Shop>(), nullptr);
  EXPECT_EQ(shop->GetComponent<Shop>()->nameVatPham, "HuyenTinh");
}

TEST_F(HudFixture, LeavingFromTheSettingsClearsTheBattleAndReturnsToTheMap) {
  // A plain object registered under this name serves as the map screen. It starts hidden, so
  // finding it active at the end shows that leaving opened it.
  engine::SceneObject* map = engine::SceneObject::Create("menuPhoban", menus().sceneObject());
  map->SetActive(false);
  menus().menu["menuPhoban"] = map;
  stage().GetDoiHinh("map1", CheDoDau::VienChinh);
  stage().dangdau = true;
  engine::SceneObject* unit = engine::SceneObject::Create("do1", stage().TeamDo.Get());
  engine::Ref<engine::SceneObject> ref(unit);
  // The battle is left while paused, so leaving has to put the time scale back to 1 as well;
  // otherwise the map would open with time standing still.
  hud->OpenSetting(true);
  h.StepSeconds(1.1, 0.05f);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
  hud->menuSetting->FindChild("btnThoatTran")->GetComponent<engine::Button>()->onClick.Invoke();
  h.Step();
  EXPECT_FALSE(ref) << "the battlefield is cleared";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(stage().enabled());
  EXPECT_TRUE(map->activeSelf());
  // The battle was still running and its red side was cleared, yet leaving must not be reported as
  // a victory.
  EXPECT_THAT(Sent("WinVienChinh"), IsEmpty());
}

}  // namespace
}  // namespace game::hudtest
