// The breeding screen: choosing the two parents, the offspring preview, the
// reveal of the newborn's stars on the manual clock and the blessing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BreedingFixture.h"
#include "game/care/ItemLai.h"
#include "game/shell/QuaBay.h"
#include "tests/CaseName.h"

namespace game::caretest {
namespace {

// Takes one breeding screen from the choice of parents to the newborn leaving it, with pushes and
// parsed answers in place of a server and a manual clock for the timed parts. Taps fill Chonlai
// and idronglai, a preview answer can enable the breed button, and a newborn push starts an
// effect, then the stars, then the action panel. Putting back, keeping and closing each undo part
// of that state. The tests of the reveal advance in small steps, because a wait can overshoot by
// up to one step.
constexpr const char* kTwoCandidates =
    R"(,{"id":"a1","nameobject":"RongLua","nameitem":"RongLua-Hiem","he":"Lua","gen":"A","sao":5,"tienhoa":1})"
    R"(,{"id":"b2","nameobject":"RongBang","nameitem":"RongBang-CucHiem","he":"Bang","gen":"","sao":7,"tienhoa":1})"
    R"(,{"id":"c3","nameobject":"RongLua","nameitem":"RongLua-","he":"Lua","gen":"B","sao":2,"tienhoa":1})";

class BreedingScreen : public BreedingTest {
 protected:
  // The screen has to be up before the push: candidates that arrive with no cached screen are
  // dropped. Despite the constant's name, three of them are pushed.
  BreedingScreen() {
    ShowScreen();
    PushCandidates(kTwoCandidates);
  }
  // A chosen candidate is hidden and not removed, so the indexes stay those of the pushed list: 0
  // is a1, 1 is b2, 2 is c3.
  ItemLai* Candidate(int i) const {
    return screen->MenuSlot->Child(i)->Child(0)->GetComponent<ItemLai>();
  }
  void Tap(int i) { Candidate(i)->ClickDeLai(); }
  // The parent model in place i, or null.
  SceneObject* Model(int i) const {
    SceneObject* holder = screen->ModelHolder(i);
    for (int c = 0; c < holder->ChildCount(); ++c) {
      // A model that was put back can remain among the children until its destruction completes;
      // returning it would make an emptied place look taken.
      if (!holder->Child(c)->isDestroying()) return holder->Child(c);
    }
    return nullptr;
  }
  // The newborn pushed and the 13 s effect started.
  void Bear(const std::string& sao) {
    Newborn n;
    n.sao = sao;
    Push("laithanhcong", AddItemJson(n));
  }
};

TEST_F(BreedingScreen, ShowingAsksForCandidatesAndThePushFillsTheList) {
  EXPECT_EQ(net.socket().EmitsOf("GetItemRong").size(), 1u);
  EXPECT_EQ(net.socket().EmitsOf("GetItemRong")[0].data, "\"false\"");
  EXPECT_EQ(NetworkManager::ins->lairong.Get(), screen.Get());
  EXPECT_EQ(screen->txtChiSo->text, "chiso");
  ASSERT_EQ(screen->MenuSlot->ChildCount(), 3);
  ItemLai* second = Candidate(1);
  EXPECT_EQ(second->idronglai, "b2");
  EXPECT_EQ(second->Gen, "");
  EXPECT_EQ(second->txtSao->text, "7");
  EXPECT_EQ(second->sceneObject()->Child(0)->Child(0)->GetComponent<engine::Text>()->text,
            "Cực Hiếm");
}

// The key joins he and gen of each parent, then both star counts, then both kinds. b2 has an empty
// gen, which leaves the bare dash in "Bang-".
TEST_F(BreedingScreen, TwoTapsFillBothPlacesAndMakeTheBreedingKey) {
  Tap(0);
  EXPECT_TRUE(screen->Chonlai[0]);
  EXPECT_FALSE(screen->Chonlai[1]);
  EXPECT_FALSE(screen->txtDuarong[0]->activeSelf());
  EXPECT_FALSE(Candidate(0)->sceneObject()->activeSelf());
  Tap(1);
  EXPECT_EQ(screen->KeyLai(), "Lua-A+Bang-+5+7+RongLua+RongBang");
  Tap(2);  // both taken: nothing
  EXPECT_TRUE(Candidate(2)->sceneObject()->activeSelf());
  EXPECT_EQ(screen->idronglai[1], "b2");

  // No preview has answered here, so the button is enabled by hand. Lairong then has to switch it
  // off itself, so that one press sends one request.
  screen->btnlai->interactable = true;
  screen->Lairong();
  EXPECT_FALSE(screen->btnlai->interactable);
  ASSERT_EQ(net.socket().EmitsOf("LaiRong").size(), 1u);
  EXPECT_EQ(net.socket().EmitsOf("LaiRong")[0].data, "\"a1-b2\"");
}

// A tap takes the lowest free place. b2 goes to place 0 and a1 to place 1; after place 0 is
// emptied, c3 goes there and a1 is not moved.
TEST_F(BreedingScreen, FirstTapAlwaysFillsMirroredPlaceZeroAgainAfterPutBack) {
  Tap(1);
  ASSERT_NE(Model(0), nullptr);
  EXPECT_LT(Model(0)->localScale().x, 0) << "place 0 is mirrored";
  Tap(0);
  ASSERT_NE(Model(1), nullptr);
  EXPECT_GT(Model(1)->localScale().x, 0);

  screen->Catrongxuong(0);
  h.Step();
  EXPECT_FALSE(screen->Chonlai[0]);
  EXPECT_EQ(Model(0), nullptr);
  EXPECT_TRUE(Candidate(1)->sceneObject()->activeSelf()) << "back in the list";
  EXPECT_TRUE(screen->txtDuarong[0]->activeSelf());

  Tap(2);
  EXPECT_EQ(screen->idronglai[0], "c3");
  EXPECT_EQ(screen->idronglai[1], "a1");
  ASSERT_NE(Model(0), nullptr);
  EXPECT_LT(Model(0)->localScale().x, 0);
}

// ---- the offspring preview -------------------------------------------------

struct PreviewCase {
  const char* name;
  const char* ronglai;  // JSON array
  int owned;            // bag count of the cost item; -1: not in the bag
  // The button's state before the answer matters because the answer can enable the button but does
  // not disable it.
  bool buttonBefore;
  std::vector<std::string> entries;  // "kind:rarity text" behind the fixed entry
  std::string count;
  bool buttonAfter;
};

class OffspringPreview : public BreedingScreen,
                         public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(OffspringPreview, ListsKindsOnceAndEnablesBreedingOnEnoughItems) {
  const PreviewCase& c = GetParam();
  if (c.owned >= 0) bag->AddItem("TinhThach", c.owned);
  screen->btnlai->interactable = c.buttonBefore;
  auto ans = RequestJson::Parse(std::string(R"({"status":"0","data":{"ronglai":)") + c.ronglai +
                                R"(,"canitem":{"gia":3,"nameitemcan":"TinhThach"}}})");
  ASSERT_TRUE(ans.ok());
  screen->KetQuaXemRongLai(*ans);

  std::vector<std::string> entries;
  // Child 0 is the fixed entry, so the listed kinds start at 1.
  for (int i = 1; i < screen->OcotheLaira->ChildCount(); ++i) {
    SceneObject* e = screen->OcotheLaira->Child(i);
    entries.push_back(e->name() + ":" +
                      e->Child(0)->Child(0)->GetComponent<engine::Text>()->text);
  }
  EXPECT_EQ(entries, c.entries);
  EXPECT_EQ(screen->SoItemCo()->text, c.count);
  EXPECT_TRUE(screen->imgitemGiaLai->sceneObject()->activeSelf());
  EXPECT_EQ(screen->btnlai->interactable, c.buttonAfter);
}

// The price is 3 in all rows, and the label shows the owned count before it. Owning 3 or 5 enables
// the button, 2 or 0 does not. A second RongLua is dropped even with another rarity, so the first
// one, Hiem, stays. A rarity without a display text, such as x, is shown as it came.
INSTANTIATE_TEST_SUITE_P(
    Table, OffspringPreview,
    ::testing::Values(
        PreviewCase{"null and empty skipped", R"(["null","","RongLua-Hiem"])", 3, false,
                    {"RongLua:Hiếm"}, "3/3", true},
        PreviewCase{"no dash gives an empty rarity", R"(["RongDat"])", 5, false, {"RongDat:"},
                    "5/3", true},
        PreviewCase{"a kind is listed once", R"(["RongLua-Hiem","RongLua-CucHiem","RongBang-x"])",
                    0, false, {"RongLua:Hiếm", "RongBang:x"}, "0/3", false},
        PreviewCase{"owned equal to the price enables", R"(["RongLua-Hiem"])", 3, false,
                    {"RongLua:Hiếm"}, "3/3", true},
        PreviewCase{"owned below the price leaves it disabled", R"(["RongLua-Hiem"])", 2, false,
                    {"RongLua:Hiếm"}, "2/3", false},
        PreviewCase{"a missing item shows zero", R"(["RongLua-Hiem"])", -1, false,
                    {"RongLua:Hiếm"}, "0/3", false},
        PreviewCase{"the preview never disables", R"(["RongLua-Hiem"])", -1, true,
                    {"RongLua:Hiếm"}, "0/3", true}),
    ::testsupport::CaseName{});

// Both answers must leave the screen as it was: the refusal has no data at all, while the empty
// list still carries a price that must not be shown.
TEST_F(BreedingScreen, RefusedOrEmptyPreviewLeavesListPriceAndButton) {
  auto refused = RequestJson::Parse(R"({"status":"1","message":"Không lai được"})");
  ASSERT_TRUE(refused.ok());
  screen->KetQuaXemRongLai(*refused);
  auto empty = RequestJson::Parse(
      R"({"status":"0","data":{"ronglai":[],"canitem":{"gia":3,"nameitemcan":"TinhThach"}}})");
  ASSERT_TRUE(empty.ok());
  screen->KetQuaXemRongLai(*empty);
  EXPECT_EQ(screen->OcotheLaira->ChildCount(), 1);
  EXPECT_FALSE(screen->imgitemGiaLai->sceneObject()->activeSelf());
  EXPECT_FALSE(screen->btnlai->interactable);
}

// ---- the reveal ------------------------------------------------------------

constexpr float kDt = 0.002f;  // 13 waits overshoot by at most 0.026 s in all

// The first star appears as the effect ends, and each wait is 0.04 s shorter than the one before,
// down to 0.06 s, which is used twice. Twelve waits put star 13 at 3.36 s, and the thirteenth
// opens the panel at 3.42 s. The checks fall at 3.40 and 3.46 s, which leaves room for the
// overshoot.
TEST_F(BreedingScreen, ThirteenStarsShowThePanel342SecondsAfterTheEffect) {
  Tap(0);
  Tap(1);
  Bear("13");
  EXPECT_TRUE(screen->hieuunglai->activeSelf());
  EXPECT_FALSE(screen->btnExit->activeSelf()) << "hidden from the push";
  EXPECT_TRUE(screen->btnlai->interactable) << "enabled during the effect";
  EXPECT_FALSE(screen->nutcatlai[0]->interactable);

  h.StepSeconds(12.99, kDt);
  EXPECT_EQ(StarsShown(), 0);
  h.StepSeconds(0.02, kDt);
  EXPECT_FALSE(screen->hieuunglai->activeSelf());
  EXPECT_EQ(StarsShown(), 1);
  h.StepSeconds(3.39, kDt);  // the last star at 3.36 (0.5 + 0.46 + ... + 0.1 + 0.06)
  EXPECT_EQ(StarsShown(), 13);
  EXPECT_FALSE(screen->btnExit->activeSelf()) << "hidden until the last star's wait ends";
  EXPECT_FALSE(screen->banRongCatRong->activeSelf());
  h.StepSeconds(0.06, kDt);  // the panel at 3.42
  EXPECT_TRUE(screen->banRongCatRong->activeSelf());
  EXPECT_TRUE(screen->btnExit->activeSelf());
  EXPECT_TRUE(screen->nutcatlai[0]->interactable);
  EXPECT_EQ(screen->imgitemGiaLai->sprite, Inventory::LoadSprite("HuyenTinh"));
}

// With no stars there are no waits, so the panel opens as soon as the 13 s effect is over.
TEST_F(BreedingScreen, ZeroStarsShowThePanelRightAfterTheEffect) {
  Bear("0");
  h.StepSeconds(12.99, kDt);
  EXPECT_FALSE(screen->banRongCatRong->activeSelf());
  h.StepSeconds(0.02, kDt);
  EXPECT_TRUE(screen->banRongCatRong->activeSelf());
  EXPECT_EQ(StarsShown(), 0);
}

// Left running, the first reveal would end its effect 7 s into the second one and have several
// stars up by 13.01 s. A count of one shows that it was stopped. The single star's wait of 0.5 s
// then opens the panel.
TEST_F(BreedingScreen, ASecondNewbornReplacesTheFirstReveal) {
  Bear("13");
  h.StepSeconds(6, kDt);
  Bear("1");
  h.StepSeconds(13.01, kDt);
  EXPECT_EQ(StarsShown(), 1) << "the first reveal no longer runs";
  h.StepSeconds(0.52, kDt);
  EXPECT_TRUE(screen->banRongCatRong->activeSelf());
}

TEST_F(BreedingScreen, BlessingShowsTheNextStarAfterItsEffectAndPutBackHidesIt) {
  Tap(0);
  Tap(1);
  bag->AddItem("HuyenTinh", 9);
  Bear("3");
  // Three stars mean three waits after the effect, 14.38 s in all, plus 0.05 s of slack.
  h.StepSeconds(13 + 0.5 + 0.46 + 0.42 + 0.05, kDt);
  ASSERT_TRUE(screen->banRongCatRong->activeSelf());
  screen->Chucphuc();
  EXPECT_EQ(net.socket().EmitsOf("chucphuc").size(), 1u);

  // The push raises the star count in the bag at once, while the screen's fourth star, Star(3),
  // appears between 5.5 s and 5.7 s later.
  Push("laithanhcong",
       R"({"chucphuc":{"truhuyentinh":5,"rong":"Rồng Lửa","chiso":[{"satthuong":{"cong":12}}]}})");
  EXPECT_EQ(bag->GetItem("HuyenTinh"), 4);
  EXPECT_EQ(BagStars("nb1"), "4");
  EXPECT_TRUE(screen->HieuUngChucPhuc->activeSelf());
  EXPECT_FALSE(screen->btnExit->activeSelf());
  h.StepSeconds(5.5, kDt);
  EXPECT_FALSE(Star(3)->activeSelf());
  h.StepSeconds(0.2, kDt);
  EXPECT_TRUE(Star(3)->activeSelf());
  EXPECT_EQ(screen->txtTenRong->text,
            "<color=#ff00ffff>Rồng Lửa</color><color=#ffff00ff>(4sao)</color>");
  EXPECT_FALSE(screen->btnChucPhuc->activeSelf());
  EXPECT_TRUE(screen->btnExit->activeSelf());
  // Here Saoronglai is the zero-based index of the last star, so 3 goes with four stars.
  EXPECT_EQ(screen->Saoronglai, 3);

  screen->Catrongxuong(0);
  EXPECT_EQ(StarsShown(), 0) << "stars 0 to Saoronglai, the blessed one included";
  EXPECT_FALSE(screen->btnlai->interactable);
  EXPECT_TRUE(screen->objectchualai->activeSelf());
}

// The clock is not moved here, so name, stats and price are filled by the push itself and do not
// wait for the reveal. TinhThach pays the breeding cost, 5 down to 3, while the label already
// compares the blessing price with the 7 HuyenTinh.
TEST_F(BreedingScreen, NewbornFillsNameStatsAndBlessPrice) {
  bag->AddItem("TinhThach", 5);
  bag->AddItem("HuyenTinh", 7);
  Bear("3");
  EXPECT_EQ(screen->idrongvualai, "nb1");
  EXPECT_EQ(screen->txtTenRong->text,
            "<color=#ff00ffff>Rồng Lửa</color><color=#ffff00ff>(3sao)</color>");
  EXPECT_EQ(screen->NhanRongLai()->GetComponent<engine::Text>()->text, "Hiếm");
  EXPECT_EQ(bag->GetItem("TinhThach"), 3);
  EXPECT_EQ(screen->SoItemCo()->text, "5/7") << "bless price first";
  SceneObject* gold = screen->contentChiSo->FindChild("phantramvang");
  EXPECT_TRUE(gold->activeSelf());
  EXPECT_EQ(gold->Child(0)->Child(0)->GetComponent<engine::Text>()->text, "+5%");
  EXPECT_EQ(screen->contentChiSo->FindChild("giamthoigian")
                ->Child(0)->Child(0)->GetComponent<engine::Text>()->text,
            "-3s");
  EXPECT_FALSE(screen->contentChiSo->FindChild("satthuong")->activeSelf());
}

// Two stars mean two waits, 0.96 s, before the panel opens. The flying copy is found by its QuaBay
// component under menus, outside NhanRongLai, so hiding that place does not hide the copy.
TEST_F(BreedingScreen, KeepingFliesACopyAwayAndClearsTheScreen) {
  Tap(0);
  Tap(1);
  Bear("2");
  h.StepSeconds(13 + 0.5 + 0.46 + 0.05, kDt);
  ASSERT_TRUE(screen->banRongCatRong->activeSelf());
  ASSERT_EQ(screen->NhanRongLai()->ChildCount(), 1) << "the newborn's model";

  screen->CatRong();
  engine::Ref<QuaBay> flight;
  for (int i = 0; i < menus->ChildCount(); ++i) {
    if (auto* q = menus->Child(i)->GetComponent<QuaBay>()) flight = q;
  }
  ASSERT_TRUE(flight) << "a flying copy under the menu manager";
  EXPECT_FLOAT_EQ(flight->sceneObject()->localScale().x, 70.61429f);
  EXPECT_FALSE(screen->Chonlai[0]);
  EXPECT_FALSE(screen->Chonlai[1]);
  EXPECT_EQ(StarsShown(), 0);
  EXPECT_FALSE(screen->banRongCatRong->activeSelf());
  EXPECT_FALSE(screen->NhanRongLai()->activeSelf());
  EXPECT_FALSE(screen->btnlai->interactable);
  EXPECT_TRUE(screen->objectchualai->activeSelf());
  EXPECT_TRUE(screen->btnChucPhuc->activeSelf());
  EXPECT_EQ(screen->SoItemCo()->text, "");
  EXPECT_NE(BagStars("nb1"), "(none)") << "the newborn stays in the bag";
}

TEST_F(BreedingScreen, ClosingHidesEmptiesTheListsAndPutsTheParentsBack) {
  Tap(0);
  Tap(1);
  // A price of 0 enables the button with no TinhThach in the bag, because owning 0 is enough.
  auto ans = RequestJson::Parse(
      R"({"status":"0","data":{"ronglai":["RongLua-Hiem"],"canitem":{"gia":0,"nameitemcan":"TinhThach"}}})");
  ASSERT_TRUE(ans.ok());
  screen->KetQuaXemRongLai(*ans);
  ASSERT_TRUE(screen->btnlai->interactable);

  // The hidden screen stays cached and can be shown again, so closing has to clear the places,
  // both lists and the button, or old choices would still be there on the next opening.
  screen->CloseMenu();
  h.Step();
  EXPECT_FALSE(screen->sceneObject()->activeSelf());
  EXPECT_FALSE(screen->Chonlai[0]);
  EXPECT_FALSE(screen->Chonlai[1]);
  EXPECT_EQ(screen->MenuSlot->ChildCount(), 0);
  EXPECT_EQ(screen->OcotheLaira->ChildCount(), 1) << "the fixed entry stays";
  EXPECT_FALSE(screen->btnlai->interactable);
  EXPECT_EQ(AllMenu::ins->Cached("MenuLaiRong"), screen->sceneObject()) << "hidden, still cached";
}

// The template's buttons reach the screen: the candidate item, the put-back
// buttons, breed, the three newborn actions and close.
TEST_F(BreedingScreen, TemplateButtonsCallTheirActions) {
  // A missing path fails the test and returns from the lambda alone; the clicks after it still
  // run.
  auto click = [&](const char* path) {
    SceneObject* o = screen->sceneObject()->Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<engine::Button>()->onClick.Invoke();
  };
  Candidate(0)->sceneObject()->GetComponent<engine::Button>()->onClick.Invoke();
  Candidate(1)->sceneObject()->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(screen->Chonlai[1]);
  // The button under ORong1 has to act on place 1 and leave place 0 taken.
  click("Panel/KhuVucLai/ORong1/btnCatLai");
  EXPECT_TRUE(screen->Chonlai[0]);
  EXPECT_FALSE(screen->Chonlai[1]);
  Candidate(1)->sceneObject()->GetComponent<engine::Button>()->onClick.Invoke();
  screen->btnlai->interactable = true;
  click("Panel/btnlai");
  EXPECT_EQ(net.socket().EmitsOf("LaiRong").size(), 1u);
  click("Panel/banRongCatRong/btnChucPhuc");
  EXPECT_EQ(net.socket().EmitsOf("chucphuc").size(), 1u);
  CaptureLog();
  click("Panel/banRongCatRong/btnBan");  // no newborn in the bag: nothing
  click("Panel/banRongCatRong/btnCat");
  EXPECT_FALSE(screen->Chonlai[0]);
  click("Panel/btnExit");
  EXPECT_FALSE(screen->sceneObject()->activeSelf());
  EXPECT_FALSE(Logged("LaiRong")) << "every binding found its method";
}

}  // namespace
}  // namespace game::caretest
