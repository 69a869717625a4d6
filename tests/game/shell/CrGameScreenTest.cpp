// The game screen's controller: the day and night look by the device's
// hour, the level banner's delayed hide, the experience bar, the mystic
// mountain countdown and the bag button.

#include <gtest/gtest.h>

#include <ostream>

#include "ShellFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/CaseName.h"

namespace game::shelltest {
namespace {

using engine::SceneObject;

// One row of the table: the device's hour and what the controller must show after its first frame.
// `alpha` is the tint's opacity, and `fireflies` is whether the object "DomDom" is on.
struct HourCase {
  const char* name;
  int hour, minute;
  float alpha;
  const char* background;  // "" : unchanged
  const char* ngayDem;
  bool fireflies;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of `HourCase`.
// Minutes are not padded: six o'clock prints as 6:0.
void PrintTo(const HourCase& c, std::ostream* os) {
  *os << c.hour << ":" << c.minute;
}

class DayAndNight : public ShellTest, public testing::WithParamInterface<HourCase> {
 protected:
  DayAndNight() : ShellTest(AssetsRoot()) {}
};

// Every object starts in a state the controller has to change or deliberately leave, so a
// controller that did nothing fails each row.
TEST_P(DayAndNight, FollowTheHourAtStartUp) {
  const HourCase& c = GetParam();
  // The device's clock, at UTC+7 like the harness's.
  h.clock().Set(engine::DateTime::ToUnixMillis(2024, 9, 17, c.hour, c.minute, 0, 7 * 60));
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  // Created inactive under the camera, so a night row passes only if the controller switches it
  // on.
  SceneObject* fireflies = SceneObject::Create("DomDom", camera);
  fireflies->SetActive(false);
  auto* game = camera->AddComponent<CrGame>();
  auto* tint = SceneObject::Create("ngaydem")->AddComponent<engine::Image>();
  // Half-transparent black matches no row. Even the rows with alpha 0 need a real write, because
  // the colour must turn white as well.
  tint->color = {0, 0, 0, 0.5f};
  auto* bg = SceneObject::Create("Bg")->AddComponent<engine::Image>();
  bg->sprite = engine::Sprites::Load("GameData/Sprite/Default");
  // The references are set before the first step, so the start-up work of that frame finds them.
  game->ngaydem = tint;
  game->Bg = bg;
  h.Step();

  EXPECT_EQ(tint->color, engine::Color(1, 1, 1, c.alpha));
  // An empty `background` makes `*c.background` the terminating zero, which is false, so the
  // sprite loaded above must still be there.
  EXPECT_EQ(bg->sprite->name(), *c.background ? c.background : "Default");
  EXPECT_EQ(game->NgayDem, c.ngayDem);
  EXPECT_EQ(fireflies->activeSelf(), c.fireflies);
}

// 15:59 with 16:00 and 17:59 with 18:00 pin those two changes to the minute. 4:59 and 5:30 only
// lie on either side of the morning change. Midnight shows that the night range wraps past hour 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DayAndNight,
    testing::Values(HourCase{"At0459", 4, 59, 1, "BanDemBG", "Dem", true},
                    HourCase{"At0530", 5, 30, 0.3745098f, "BanNgayBG", "Ngay", false},
                    HourCase{"At0600", 6, 0, 0, "", "Ngay", false},
                    HourCase{"At1559", 15, 59, 0, "", "Ngay", false},
                    HourCase{"At1600", 16, 0, 0.3745098f, "BanNgayBG", "Ngay", false},
                    HourCase{"At1759", 17, 59, 0.3745098f, "BanNgayBG", "Ngay", false},
                    HourCase{"At1800", 18, 0, 1, "BanDemBG", "Dem", true},
                    HourCase{"Midnight", 0, 0, 1, "BanDemBG", "Dem", true}),
    ::testsupport::CaseName{});

// A controller with a hidden level banner and its text, beside a menu cache. The references are in
// place before the first step, and each test starts after that frame.
class CrGameScreenTest : public ShellTest {
 protected:
  CrGameScreenTest() {
    menus = SceneObject::Create("Canvasmenu")->AddComponent<AllMenu>();
    game = SceneObject::Create("Main Camera")->AddComponent<CrGame>();
    banner = SceneObject::Create("PanelThangCap");
    banner->SetActive(false);
    game->PanelThangCap = banner;
    game->txtThangCap = MakeText("txtThangCap", banner);
    h.Step();
  }

  AllMenu* menus = nullptr;
  CrGame* game = nullptr;
  SceneObject* banner = nullptr;
};

// The hide routine is given the text it was started for and hides the banner only if that text is
// still shown. The first starts at 0 s and has checked by 4.1 s, when it finds the newer text. The
// second starts at 2 s and hides the banner by 6.1 s.
TEST_F(CrGameScreenTest, ANewerBannerTextKeepsTheBannerUp) {
  game->SetPanelThangCap(true);
  game->txtThangCap->text = "Lên cấp 10";
  game->StartRoutine(game->offlencap("Lên cấp 10"));
  h.StepSeconds(2);
  game->txtThangCap->text = "Chiến thắng";
  game->StartRoutine(game->offlencap("Chiến thắng"));
  h.StepSeconds(2.1);
  EXPECT_TRUE(banner->activeSelf()) << "the first check found the newer text";
  h.StepSeconds(2);
  EXPECT_FALSE(banner->activeSelf());
}

// The call takes only an action and a delay, so destroying the object that stands for the caller
// must not cancel it. With a delay of 1 s, nothing has run at 0.9 s, it has run at 1.1 s, and the
// count is still 1 at 3.1 s.
TEST_F(CrGameScreenTest, ADelayedActionOutlivesItsCallerAndFollowsGameTime) {
  int ran = 0;
  SceneObject* caller = SceneObject::Create("Caller");
  game::CrGame::StartDelay2([&ran] { ++ran; }, 1.0f);
  engine::Destroy(caller);
  h.StepSeconds(0.9);
  EXPECT_EQ(ran, 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(ran, 1);
  h.StepSeconds(2);
  EXPECT_EQ(ran, 1) << "runs once";
}

TEST_F(CrGameScreenTest, HidingTheBannerSparesItsEffect) {
  game->SetPanelThangCap(true);
  SceneObject* effect = SceneObject::Create("EffLenCap", banner);
  // The effect sits at the banner's origin, so moving the banner moves it to (2, 3, 0). That
  // position must survive the change of parent.
  banner->SetPosition({2, 3, 0});
  game->SetPanelThangCap(false);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(effect->parent(), menus->sceneObject());
  EXPECT_EQ(effect->position(), engine::Vec3(2, 3, 0));
  EXPECT_TRUE(effect->activeInHierarchy());
}

TEST_F(CrGameScreenTest, TheExperienceBarOfTheDragonPanel) {
  CaptureLog();
  // With no panel open the call logs the panel's name and returns. Its 5 of 10 would fill half the
  // bar, so it cannot be mistaken for the later 30 / 120 = 0.25.
  game->LoadExpRong(5, 10);
  EXPECT_TRUE(Logged("PanelInfoRong")) << "the panel must be open first";
  SceneObject* panel = menus->OpenMenu("PanelInfoRong");
  ASSERT_NE(panel, nullptr);
  game->LoadExpRong(30, 120);
  EXPECT_FLOAT_EQ(panel->Find("ThanhExp/Fill")->GetComponent<engine::Image>()->fillAmount, 0.25f);
}

TEST_F(CrGameScreenTest, TheMountainCountdownStopsAtZero) {
  game->timeNuiThanBi = 0.5f;
  h.StepSeconds(0.6);
  EXPECT_LE(game->timeNuiThanBi, 0);
  EXPECT_GT(game->timeNuiThanBi, -0.05f) << "it may end slightly below 0, then stays";
  // Compared exactly afterwards: once the value is at or below 0, no further frame time may be
  // subtracted.
  const float stopped = game->timeNuiThanBi;
  h.StepSeconds(1);
  EXPECT_EQ(game->timeNuiThanBi, stopped);
}

// Both buttons are named "btnTuiDo" and differ only in their ancestors. `OpenMenuTuiDo` takes no
// argument, so the selection in the event system must be set before each call.
TEST_F(CrGameScreenTest, TheBagButtonOpensTheBagOnlyFromTheTopBar) {
  auto* events = SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  SceneObject* bag = SceneObject::Create("menuTuiDo", menus->sceneObject());
  bag->SetActive(false);
  SceneObject* bar = SceneObject::Create("Giaodien");
  SceneObject* button = SceneObject::Create("btnTuiDo", SceneObject::Create("ChucNang", bar));
  SceneObject* panel = SceneObject::Create("PanelKhac");
  SceneObject* close = SceneObject::Create("btnTuiDo", SceneObject::Create("Hang", panel));
  h.Step();

  events->SetSelectedGameObject(button);
  game->OpenMenuTuiDo();
  EXPECT_TRUE(bag->activeSelf());

  // A `Ref` turns false when its object is destroyed, where a raw pointer would dangle. Only the
  // button's direct parent "Hang" goes; "PanelKhac" stays, without children.
  engine::Ref<SceneObject> holder = close->parent();
  events->SetSelectedGameObject(close);
  game->OpenMenuTuiDo();
  h.Step();
  EXPECT_FALSE(holder) << "elsewhere it closes the panel holding the button";
  EXPECT_EQ(panel->ChildCount(), 0);
}

}  // namespace
}  // namespace game::shelltest
