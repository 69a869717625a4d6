// The phoenix transformation screen on its real template over a bag of real
// dragon entries: the ring layout, who is listed, the requirement colours,
// choosing into the ring slots, the recipe fades and the finish effects on
// the manual clock.

#include "game/care/GiaoDienChuyenHoaRong.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "game/net/GamIns.h"
#include "game/net/Operations.h"
#include "game/shell/QuaBay.h"
#include "tests/CaseName.h"
#include "tests/game/care/TuiRongFixture.h"

namespace game::caretest {
namespace {

using engine::SceneObject;

// Drives the real screen over a bag filled by the test. Dragons and materials are added before
// OpenScreen, because the list and the requirement text are read as the screen opens.
class PhoenixScreen : public TuiRongFixture<GiaoDienChuyenHoaRong> {
 protected:
  void SetUp() override {
    TuiRongFixture::SetUp();
    CaptureLog();
  }
  void OpenScreen() { Open("GiaoDienChuyenHoaRong"); }
  // n silver dragons "s0".. of 16 stars and beyond.
  void Silver(int n) {
    // Starting at 16 stars puts each of these dragons above the listing limit of 15, so all of
    // them are selectable.
    for (int i = 0; i < n; ++i) Dragon("s" + std::to_string(i), "RongBac", 16 + i);
  }

  SceneObject* Ring() { return screen->Ring(); }
  SceneObject* Slot(int k) { return Ring()->Child(k); }
  // A slot's child 0 is the dragon picture, child 1 the effect, and the effect's own child 1 the
  // ray.
  bool SlotPictureShown(int k) { return Slot(k)->Child(0)->activeSelf(); }
  SceneObject* Content() { return screen->contentRong.Get(); }
  // The alpha of this image is the mark of a choice: 100/255 when the row is chosen, 1 when it is
  // not.
  engine::Image* ChooseImage(const std::string& id) {
    SceneObject* row = Content()->FindChild(id);
    EXPECT_NE(row, nullptr) << id;
    return row ? row->FindChild("btnChon")->GetComponent<engine::Image>() : nullptr;
  }
  // ChonRong takes its row from the selection, so the button is selected first. A failed ASSERT
  // leaves only this helper, not the calling test.
  void Tap(const std::string& id) {
    SceneObject* row = Content()->FindChild(id);
    ASSERT_NE(row, nullptr) << id;
    Select(row->FindChild("btnChon"));
    screen->ChonRong();
  }
  bool ButtonEnabled() { return screen->NutDoiRong()->GetComponent<engine::Button>()->interactable; }
  // The ids the shown ring slots hold, in slot order.
  std::vector<std::string> Held() {
    // A filled slot carries the dragon's id as its object name. The name alone does not show that
    // it is occupied, so hidden slots and slots without a visible picture are left out.
    std::vector<std::string> out;
    for (int k = 0; k < Ring()->ChildCount(); ++k) {
      if (Slot(k)->activeSelf() && SlotPictureShown(k)) out.push_back(Slot(k)->name());
    }
    return out;
  }
};

// ---- the ring ----------------------------------------------------------------

TEST_F(PhoenixScreen, CreateCircleSpreadsTheSlotsClockwiseFromTheTopWithRaysToTheCentre) {
  // Slot k of 6 stands at 60° * k on a radius of 280, with sine for x and cosine for y. That puts
  // slot 0 at the top (0, 280) and slot 1 clockwise from it at about (242.5, 140).
  OpenScreen();
  screen->CreateCircle(6);
  for (int k = 0; k < Ring()->ChildCount(); ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    EXPECT_FALSE(SlotPictureShown(k));
    if (k >= 6) {
      EXPECT_FALSE(Slot(k)->activeSelf());
      continue;
    }
    EXPECT_TRUE(Slot(k)->activeSelf());
    const double theta = 2 * std::numbers::pi * k / 6;
    EXPECT_NEAR(Slot(k)->localPosition().x, 280 * std::sin(theta), 1e-3);
    EXPECT_NEAR(Slot(k)->localPosition().y, 280 * std::cos(theta), 1e-3);
    // The ray sits on its slot, so facing the centre turns it back by θ.
    const float z = Slot(k)->Child(1)->Child(1)->eulerAngles().z;
    const double expected = std::fmod(360.0 - 60.0 * k, 360.0);
    // Both sides are shifted by 0.001 before comparing. Slot 0 expects 0°, and a tiny negative
    // rounding error would otherwise wrap round to nearly 360° and fail.
    EXPECT_NEAR(std::fmod(z + 360.0 + 1e-3, 360.0), expected + 1e-3, 0.01);
  }
}

// The button's label is the recipe's index plus one: "1" here, and "2" once the next recipe is
// shown.
TEST_F(PhoenixScreen, OpensWithTheSilverRecipeAndTenSlots) {
  OpenScreen();
  EXPECT_EQ(screen->displayImage->sprite.get()->name(), "RongPhuongHoangBang1");
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(Slot(k)->activeSelf()) << k;
  EXPECT_EQ(TextOf(screen->NutDoiRong()->Child(0)), "1");
  EXPECT_FALSE(ButtonEnabled());
}

// ---- listing -----------------------------------------------------------------

TEST_F(PhoenixScreen, ListsAdultsOfTheRecipesPictureAbove15Stars) {
  // One entry for each reason to be left out: exactly 15 stars, the baby stage given by the last
  // argument, and another recipe's dragon. Only "bac16" passes all three conditions.
  Dragon("bac15", "RongBac", 15);
  Dragon("bac16", "RongBac", 16);
  Dragon("babyBac", "RongBac", 20, 1);
  Dragon("vang16", "RongVang", 16);
  OpenScreen();
  EXPECT_EQ(Rows(Content()), (std::vector<std::string>{"bac16"}));
  SceneObject* row = Content()->FindChild("bac16");
  EXPECT_EQ(TextOf(row->Child(1)), "Hiếm");
  EXPECT_EQ(TextOf(row->Child(2)), "16");
  EXPECT_EQ(row->Child(0)->GetComponent<engine::Image>()->sprite.get()->name(), "RongBac2");
}

TEST_F(PhoenixScreen, ABagOfOneChildListsNothing) {
  Dragon("bac16", "RongBac", 16);
  // Moves the bag's first child into a new grid and makes that grid the bag, so the screen finds a
  // bag with a single child.
  SceneObject* grid = SceneObject::Create("ContentRong");
  Bag().TuiRong->Child(0)->SetParent(grid, false);
  Bag().TuiRong = grid;
  OpenScreen();
  EXPECT_TRUE(Rows(Content()).empty());
}

// ---- requirement text --------------------------------------------------------

struct MauCase {
  // Owned amounts of the two materials and the colour expected for each; mauH belongs to huyenTinh
  // and mauT to tocLenh.
  const char* name;
  int huyenTinh, tocLenh;
  const char* mauH;
  const char* mauT;
};

class PhoenixColours : public PhoenixScreen, public ::testing::WithParamInterface<MauCase> {};

TEST_P(PhoenixColours, MaterialsAreLimeOnlyWhenEnough) {
  const MauCase& c = GetParam();
  Own("itemHuyenTinh", c.huyenTinh);
  Own("itemTocLenh", c.tocLenh);
  OpenScreen();
  EXPECT_EQ(screen->txtyeucau->text.value(),
            "Nguyên liệu cần:\n-<color=yellow>Rồng Bạc</color> trưởng thành <color=yellow>15 sao</color> "
            "trở lên.\n-<color=" + std::string(c.mauH) + ">" + GamIns::FormatCash(c.huyenTinh) +
                "</color>/100K <color=yellow>Huyền Tinh</color> + <color=" + c.mauT + ">" +
                GamIns::FormatCash(c.tocLenh) + "</color>/10 <color=yellow>cờ Tộc Lệnh</color>");
}

// The limits are 100000 and 10. One below either gives red, and the exact amount already counts as
// enough.
INSTANTIATE_TEST_SUITE_P(Table, PhoenixColours,
                         ::testing::Values(MauCase{"OneShortOfBoth", 99999, 9, "red", "red"},
                                           MauCase{"ExactlyEnough", 100000, 10, "lime", "lime"},
                                           MauCase{"NoneOwned", 0, 0, "red", "red"}),
                         ::testsupport::CaseName{});

// ---- choosing ----------------------------------------------------------------

TEST_F(PhoenixScreen, TenChosenFillTheRingAndAnEleventhOnlyEnablesTheButton) {
  // One dragon more than the ring's ten slots. Tapped in order, "s0" to "s9" land in slots 0 to 9,
  // which the steps below rely on.
  Silver(11);
  OpenScreen();
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(ButtonEnabled()) << i;
    Tap("s" + std::to_string(i));
  }
  EXPECT_TRUE(ButtonEnabled());
  EXPECT_EQ(Held().size(), 10u);
  EXPECT_EQ(Slot(0)->name(), "s0");
  EXPECT_EQ(Slot(0)->Child(0)->GetComponent<engine::Image>()->sprite.get()->name(), "RongBac1");
  EXPECT_NEAR(ChooseImage("s0")->color.a, 100.0f / 255.0f, 1e-6);

  // With the ring full the eleventh is not taken: the choice stays at ten and its row is not
  // dimmed.
  Tap("s10");
  EXPECT_EQ(screen->dataRongchon.size(), 10u);
  EXPECT_EQ(ChooseImage("s10")->color.a, 1.0f);
  EXPECT_TRUE(ButtonEnabled());

  // A second tap on a dimmed row gives the dragon back. Its picture leaves slot 3, the row is
  // bright again, and nine chosen are too few for the button.
  Tap("s3");  // dimmed: freed
  EXPECT_FALSE(SlotPictureShown(3));
  EXPECT_EQ(ChooseImage("s3")->color, engine::Color::white());
  EXPECT_EQ(screen->dataRongchon.size(), 9u);
  EXPECT_FALSE(ButtonEnabled());

  // The next choice fills the gap in slot 3, so slot order and order of choosing can differ from
  // here on.
  Tap("s10");  // takes the freed slot
  EXPECT_EQ(Slot(3)->name(), "s10");
  EXPECT_TRUE(SlotPictureShown(3));
  EXPECT_TRUE(ButtonEnabled());
}

TEST_F(PhoenixScreen, TheRequestListsTheChosenIdsInOrder) {
  Silver(3);
  OpenScreen();
  Tap("s2");
  Tap("s0");
  // Called directly, because with two of ten chosen the button would not be enabled for a press.
  screen->ChuyenHoaRong();
  EXPECT_FALSE(ButtonEnabled());
  // Parsed before comparing, so the order of the keys does not matter. Each id ends with "!",
  // including the last, and the ids follow the order of tapping, not that of the list.
  const nlohmann::json sent = nlohmann::json::parse(AnswerNext(R"({"status":"1","message":"Thiếu rồng"})"));
  EXPECT_EQ(sent["class"], "ChuyenHoaPhuongHoang");
  EXPECT_EQ(sent["method"], "ChuyenHoa");
  EXPECT_EQ(sent["data"], (nlohmann::json{{"allrong", "s2!s0!"}, {"rongchon", "RongBac2"}}));
  // Refused: the notice, the button back on, the choice kept.
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Thiếu rồng"}));
  EXPECT_TRUE(ButtonEnabled());
  EXPECT_EQ(Held(), (std::vector<std::string>{"s2", "s0"}));
  EXPECT_EQ(Rows(Content()).size(), 3u);
}

// Hiding and showing redraws the rows at full brightness but keeps dataRongchon. A tap frees a
// dragon only if its row is dimmed, so tapping the bright "s0" finds it already chosen, gives a
// notice and changes nothing.
TEST_F(PhoenixScreen, AfterHideAndShowTheRowsAreUndimmedAndTheChosenStayChosen) {
  Silver(3);
  OpenScreen();
  Tap("s0");
  Tap("s1");
  root->SetActive(false);
  h.Step();
  root->SetActive(true);
  h.Step();
  for (const char* id : {"s0", "s1", "s2"}) EXPECT_EQ(ChooseImage(id)->color.a, 1.0f) << id;
  EXPECT_EQ(screen->dataRongchon, (std::vector<std::string>{"s0", "s1"}));
  Tap("s0");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đã chọn rồng này rồi!"});
  EXPECT_EQ(screen->dataRongchon, (std::vector<std::string>{"s0", "s1"}));
  EXPECT_EQ(ChooseImage("s0")->color.a, 1.0f) << "nothing else changes";
}

// The two recipes need different dragons, so the old choice can't be carried over: the list turns
// from silver to "v0", and the ring shrinks from ten slots to six.
TEST_F(PhoenixScreen, ARecipeChangeFadesDropsTheChoiceAndIgnoresArrowsMeanwhile) {
  Silver(2);
  Dragon("v0", "RongVang", 18);
  OpenScreen();
  Tap("s0");
  screen->SwitchRight();
  EXPECT_TRUE(screen->isSwitching);
  h.StepSeconds(0.1, 0.02f);
  EXPECT_LT(screen->displayImage->color.a, 1.0f);
  screen->SwitchLeft();
  screen->SwitchRight();
  EXPECT_EQ(screen->currentIndex, 1) << "taps during the fade are ignored";
  // About 0.7 s after the arrow the fade is over; picture, list, ring and label must all belong to
  // the second recipe by then.
  h.StepSeconds(0.6, 0.02f);
  EXPECT_FALSE(screen->isSwitching);
  EXPECT_EQ(screen->displayImage->color.a, 1.0f);
  EXPECT_EQ(screen->displayImage->sprite.get()->name(), "RongPhuongHoangLua1");
  EXPECT_TRUE(screen->dataRongchon.empty());
  EXPECT_EQ(Rows(Content()), (std::vector<std::string>{"v0"}));
  EXPECT_TRUE(Slot(5)->activeSelf());
  EXPECT_FALSE(Slot(6)->activeSelf());
  EXPECT_EQ(TextOf(screen->NutDoiRong()->Child(0)), "2");
  screen->SwitchLeft();
  EXPECT_EQ(screen->currentIndex, 0);
}

TEST_F(PhoenixScreen, TheStatsControlAsksForItsRowsDragon) {
  Silver(1);
  OpenScreen();
  std::string asked;
  // Replaces the named operation with one that records the id, so the test sees which dragon was
  // asked for without opening its stats.
  auto faked = CrGame::Ops().Replace("ChiSoRong", Operations::WithText([&](std::string_view id) { asked = id; }));
  Select(Content()->FindChild("s0")->FindChild("btnChiSo"));
  screen->XemCs();
  EXPECT_EQ(asked, "s0");
}

// ---- the finish --------------------------------------------------------------

TEST_F(PhoenixScreen, ASuccessRemovesTheDragonsAndPlaysTheFinishOnTheClock) {
  Silver(10);
  // An eligible dragon that is not chosen; it must remain in the bag and the list when the ten
  // used ones go.
  Dragon("s-other", "RongBac", 17);
  SceneObject* gift = SceneObject::Create("btnQuaOnline");
  // The flight at the end is aimed at the object with this tag, so it has to exist before the
  // finish plays.
  gift->SetTag("hopqua");
  OpenScreen();
  for (int i = 0; i < 10; ++i) Tap("s" + std::to_string(i));
  screen->ChuyenHoaRong();
  AnswerNext(R"({"status":"0","message":"Nhận được Phượng Hoàng Băng"})");
  // Lets the removal of the used dragons complete before the bag and the list are read.
  h.Step();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(BagEntry("s" + std::to_string(i)), nullptr) << i;
  EXPECT_NE(BagEntry("s-other"), nullptr);
  EXPECT_EQ(Rows(Content()), (std::vector<std::string>{"s-other"}));
  EXPECT_TRUE(screen->dataRongchon.empty());
  EXPECT_FALSE(ButtonEnabled());
  SceneObject* effect = Slot(0)->Child(1);
  SceneObject* ray = effect->Child(1);
  SceneObject* finish = root->Find("Panel/animXong1");
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_FALSE(SlotPictureShown(0));

  h.StepSeconds(0.9, 0.02f);
  EXPECT_FALSE(ray->activeSelf());
  EXPECT_FALSE(finish->activeSelf());
  h.StepSeconds(0.2, 0.02f);  // 1.1 s
  EXPECT_TRUE(ray->activeSelf());
  EXPECT_FALSE(finish->activeSelf());
  h.StepSeconds(0.2, 0.02f);  // 1.3 s
  EXPECT_TRUE(finish->activeSelf());
  h.StepSeconds(1.1, 0.02f);  // 2.4 s
  EXPECT_TRUE(ray->activeSelf());
  h.StepSeconds(0.2, 0.02f);  // 2.6 s
  EXPECT_FALSE(ray->activeSelf());
  EXPECT_FALSE(effect->activeSelf());
  h.StepSeconds(1.5, 0.02f);  // 4.1 s
  EXPECT_TRUE(finish->activeSelf());
  // The reply's message came at the start but is held back until the finish object has gone.
  EXPECT_TRUE(Notices().empty());
  const int before = layer->ChildCount();
  h.StepSeconds(0.2, 0.02f);  // 4.3 s
  EXPECT_FALSE(finish->activeSelf());
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Nhận được Phượng Hoàng Băng"}));
  QuaBay* flight = nullptr;
  for (int i = 0; i < layer->ChildCount() && !flight; ++i) {
    if (auto* f = layer->Child(i)->GetComponent<QuaBay>()) flight = f;
  }
  // Fatal, because the lines below use the pointer. The flight is looked for on the layer by its
  // QuaBay component.
  ASSERT_NE(flight, nullptr) << "a copy of the phoenix flies (" << before << " children before)";
  ASSERT_TRUE(flight->vitribay);
  EXPECT_EQ(flight->vitribay->tag(), "hopqua");
}

}  // namespace
}  // namespace game::caretest
