// The card bar of the battle screen: paging, summons and paid revivals,
// deaths and the end check, the quick deploy.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "tests/CaseName.h"
#include "tests/game/battle/HudFixture.h"

namespace game::hudtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- paging --------------------------------------------------------------

struct PagingCase {
  const char* name;
  int cards;
  std::vector<int> presses;               // Sang arguments, in order
  // Holds one entry for each press: the test indexes it with the press number, so a shorter list
  // would be read past its end.
  std::vector<std::vector<int>> shown;    // the cards on show after each press
};

class Paging : public HudFixture, public ::testing::WithParamInterface<PagingCase> {};

// The first page is checked before any press, with ASSERT, because the presses mean nothing if the
// bar starts elsewhere. Each later check depends on the presses before it, so the order inside a
// case matters.
TEST_P(Paging, ShowsOnePageAtATime) {
  const PagingCase& c = GetParam();
  AddCards(c.cards);
  // A page holds nine cards. With fewer the page ends at the last card, and with none Range(0, 0)
  // is the empty list.
  ASSERT_EQ(Shown(), Range(0, std::min(c.cards, 9)));
  for (std::size_t i = 0; i < c.presses.size(); ++i) {
    hud->Sang(c.presses[i]);
    EXPECT_EQ(Shown(), c.shown[i]) << "after press " << i << " (" << c.presses[i] << ")";
  }
}

// Each row also presses past an end, where the page must stay as it is. Nine and eighteen are the
// exact multiples: a page count of cards / 9 + 1 would give them an empty extra page, while twelve
// cards leave a short page of three.
INSTANTIATE_TEST_SUITE_P(
    Table, Paging,
    ::testing::Values(
        PagingCase{"Twelve cards", 12, {1, 1, -1, -1},
                   {Range(9, 12), Range(9, 12), Range(0, 9),
                    Range(0, 9)}},
        PagingCase{"Nine cards have no second page", 9, {1, -1},
                   {Range(0, 9), Range(0, 9)}},
        PagingCase{"Eighteen cards make two full pages", 18, {1, 1, -1},
                   {Range(9, 18), Range(9, 18), Range(0, 9)}},
        PagingCase{"No cards", 0, {1, -1}, {{}, {}}}),
    ::testsupport::CaseName{});

// 12 / 9 is 1.33, which rounds up to 2 pages. trang counts from 1, so one press forward from the
// first page gives 2.
TEST_F(HudFixture, PagingCountsPagesRoundedUp) {
  AddCards(12);
  hud->Sang(1);
  EXPECT_EQ(hud->maxtrang, 2);
  EXPECT_EQ(hud->trang, 2);
}

// ---- summons and revivals ------------------------------------------------

TEST_F(HudFixture, FirstSummonSendsTheIdAndLocksTheCard) {
  AddCards(2);
  ItemRongVienChinh& card = Card(1);
  // The mark and the cost panel are switched on by hand, so that finding them off after the press
  // proves the summon hid them. No cost is set, and SoDoihinh still rises below: a visible panel
  // alone does not make the summon a revival.
  card.DaulauChet->SetActive(true);
  card.PanelChiPhi()->SetActive(true);
  card.button()->onClick.Invoke();  // the template's binding
  EXPECT_THAT(Sent("trieuhoirong"), ElementsAre(Q("r1")));
  EXPECT_FALSE(card.button()->interactable.value());
  EXPECT_FALSE(card.PanelChiPhi()->activeSelf());
  EXPECT_FALSE(card.DaulauChet->activeSelf());
  EXPECT_TRUE(card.DaulauChet->Child(0)->activeSelf()) << "the death mark is ready for the next death";
  EXPECT_EQ(hud->SoDoihinh, 1);
  EXPECT_EQ(card.sceneObject()->name(), "rongdanh" "r1");
}

// 11 crystals against a cost of 12 are refused and exactly 12 are accepted, so the comparison
// includes equality. Both attempts use one card, which works because a refusal leaves the button
// unlocked.
TEST_F(HudFixture, RevivalPaysOnlyWithEnoughCrystals) {
  AddCards(1);
  ItemRongVienChinh& card = Card(0);
  SetCost(card, "12");
  SetCrystals(11);
  card.TrieuHoi();
  EXPECT_THAT(Sent("trieuhoirong"), IsEmpty());
  EXPECT_THAT(Notices(), ElementsAre("Không đủ Huyền Tinh "));
  EXPECT_TRUE(card.button()->interactable.value()) << "the card stays as it was";
  h.StepSeconds(0.9, 0.05f);
  EXPECT_THAT(Notices(), ElementsAre("Không đủ Huyền Tinh "));
  // This brings the total to 2 s after the refusal, enough for both the 1 s on show and the
  // closing animation.
  h.StepSeconds(1.1, 0.05f);
  EXPECT_THAT(Notices(), IsEmpty()) << "the notice shows for 1 s and pops out";

  SetCrystals(12);
  card.TrieuHoi();
  EXPECT_THAT(Sent("trieuhoirong"), ElementsAre(Q("r0")));
  EXPECT_EQ(hud->SoDoihinh, 0) << "a revival is not a first summon";
}

TEST_F(HudFixture, RevivalWithoutCrystalsInTheBagIsRefused) {
  AddCards(1);
  // The entry is erased, not set to 0: SetCrystals goes through operator[], which would create it
  // again. A bag that lacks the item must be refused just like one with too few.
  Inventory::ins->ListItemThuong.erase("itemHuyenTinh");
  SetCost(Card(0), "2");
  Card(0).TrieuHoi();
  EXPECT_THAT(Sent("trieuhoirong"), IsEmpty());
  EXPECT_THAT(Notices(), ElementsAre("Không đủ Huyền Tinh "));
}

// Reading the leading digits of "12a" would give 12, and with 0 crystals the summon would be
// refused. The message being sent therefore shows that the whole text has to parse, and the summon
// counts in SoDoihinh like a first one.
TEST_F(HudFixture, CostThatIsNotAWholeNumberIsAFreeSummon) {
  AddCards(1);
  SetCost(Card(0), "12a");
  SetCrystals(0);
  Card(0).TrieuHoi();
  EXPECT_THAT(Sent("trieuhoirong"), ElementsAre(Q("r0")));
  EXPECT_EQ(hud->SoDoihinh, 1);
  EXPECT_TRUE(Logged("is not a whole number"));
}

// ---- deaths --------------------------------------------------------------

struct CostCase {
  const char* name;
  int sao;
  const char* cost;
};

class RevivalCost : public HudFixture, public ::testing::WithParamInterface<CostCase> {};

// The cost is written at the moment of death. The summon before it locks the button, so an
// unlocked button afterwards is the work of RongChet, and the mode is one that offers revivals,
// without which no panel would show.
TEST_P(RevivalCost, IsStarsTimesTwoAndAHalfRoundedToEven) {
  stage().chedodau = CheDoDau::VienChinh;
  hud->AddItemRongDanh("RongLua", "a", GetParam().sao, 1, 0);
  Card(0).TrieuHoi();
  hud->RongChet("a");
  EXPECT_EQ(Card(0).txtChiPhi()->text.value(), GetParam().cost);
  EXPECT_TRUE(Card(0).PanelChiPhi()->activeSelf());
  EXPECT_TRUE(Card(0).button()->interactable.value());
  EXPECT_TRUE(Card(0).DaulauChet->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, RevivalCost,
                         ::testing::Values(CostCase{"One star", 1, "2"}, CostCase{"Three stars", 3, "8"},
                                           CostCase{"Five stars", 5, "12"},
                                           CostCase{"Seven stars", 7, "18"}),
                         ::testsupport::CaseName{});

struct ModeCase {
  const char* name;
  CheDoDau mode;
  // Expected for the cost panel and the button alike: a card without a revival keeps the lock its
  // summon put on it.
  bool revival;
};

class RevivalMode : public HudFixture, public ::testing::WithParamInterface<ModeCase> {};

// The death mark and the "rongdie" message do not depend on the mode; just the offer to come back
// does.
TEST_P(RevivalMode, OffersARevivalOnlyAgainstTheComputer) {
  stage().chedodau = GetParam().mode;
  AddCards(1, 5);
  Card(0).TrieuHoi();
  hud->RongChet("r0");
  EXPECT_EQ(Card(0).PanelChiPhi()->activeSelf(), GetParam().revival);
  EXPECT_EQ(Card(0).button()->interactable.value(), GetParam().revival);
  EXPECT_TRUE(Card(0).DaulauChet->activeSelf());
  EXPECT_THAT(Sent("rongdie"), ElementsAre(Q("r0")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RevivalMode,
    ::testing::Values(ModeCase{"VienChinh", CheDoDau::VienChinh, true},
                      ModeCase{"Halloween", CheDoDau::Halloween, true},
                      ModeCase{"BossTG", CheDoDau::BossTG, true},
                      ModeCase{"SoloKhongTuoc", CheDoDau::SoloKhongTuoc, true},
                      ModeCase{"LanSu", CheDoDau::LanSu, true}, ModeCase{"XucTu", CheDoDau::XucTu, true},
                      ModeCase{"LoiDai", CheDoDau::LoiDai, false},
                      ModeCase{"ThuThach", CheDoDau::ThuThach, false},
                      ModeCase{"Online", CheDoDau::Online, false},
                      ModeCase{"solo", CheDoDau::solo, false}),
    ::testsupport::CaseName{});

TEST_F(HudFixture, DeathWithoutACardSendsNothing) {
  AddCards(1);
  // The bar holds just "r0", so this id matches no card. Such a death still starts the end check,
  // as EndCheck shows.
  hud->RongChet("khac");
  EXPECT_THAT(Sent("rongdie"), IsEmpty());
  EXPECT_FALSE(Card(0).DaulauChet->activeSelf());
}

TEST_F(HudFixture, DeathMarkOfAShownCardHidesAfterOneAndAHalfSeconds) {
  stage().chedodau = CheDoDau::VienChinh;
  // Ten cards put card 9 alone on the second page, so one death happens on a shown card and one on
  // a hidden card.
  AddCards(10);
  Card(0).TrieuHoi();
  Card(9).TrieuHoi();
  hud->RongChet("r0");
  hud->RongChet("r9");
  // The timer hides this child, not DaulauChet itself, which is why a summon has to switch the
  // child on again.
  engine::SceneObject* shownMark = Card(0).DaulauChet->Child(0);
  engine::SceneObject* hiddenMark = Card(9).DaulauChet->Child(0);
  EXPECT_FALSE(hiddenMark->activeSelf()) << "a card on another page loses its mark at once";
  h.StepSeconds(1.4, 0.05f);
  EXPECT_TRUE(shownMark->activeSelf());
  h.StepSeconds(0.2, 0.05f);
  EXPECT_FALSE(shownMark->activeSelf());
}

struct EndCase {
  const char* name;
  bool fighting;
  bool redUnitLeft;
  // Whether the id that dies belongs to a card of the bar.
  bool card;
  bool won;
};

class EndCheck : public HudFixture, public ::testing::WithParamInterface<EndCase> {};

// 4.9 s and then 5.1 s enclose the delay. The final size is compared with exactly 1, so a victory
// sent twice fails too.
TEST_P(EndCheck, WinsFiveSecondsAfterABlueDeathWhenOnlyTowersAreLeft) {
  const EndCase& c = GetParam();
  stage().chedodau = CheDoDau::VienChinh;
  stage().nameMapvao = "map1";
  stage().dangdau = c.fighting;
  // An extra child of TeamDo is enough to count as a red unit; what the scene already has there
  // does not hold back the win.
  if (c.redUnitLeft) engine::SceneObject::Create("do1", stage().TeamDo.Get());
  AddCards(1);
  hud->RongChet(c.card ? "r0" : "khong-the");
  h.StepSeconds(4.9, 0.05f);
  EXPECT_THAT(Sent("WinVienChinh"), IsEmpty());
  h.StepSeconds(0.2, 0.05f);
  EXPECT_EQ(Sent("WinVienChinh").size(), c.won ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndCheck,
    ::testing::Values(EndCase{"Only towers", true, false, true, true},
                      EndCase{"Only towers, death without a card", true, false, false, true},
                      EndCase{"A red unit left", true, true, true, false},
                      EndCase{"Battle already over", false, false, true, false}),
    ::testsupport::CaseName{});

// ---- quick deploy --------------------------------------------------------

TEST_F(HudFixture, QuickDeployWalksTheCardsInOrderAndJumpsPages) {
  AddCards(12);
  // Held back: the walk passes this card over and returns to it after the last one. Card 2 is
  // locked instead, and is never sent.
  Card(1).hoisinh = false;
  Card(2).button()->interactable = false;
  // The first step runs inside this call, so "r0" is sent before any time passes.
  hud->ThaNhanh(true);
  EXPECT_THAT(Sent("trieuhoirong"), ElementsAre(Q("r0")));
  // One step every 0.1 s.
  std::vector<std::string> want = {Q("r0")};
  // The list jumps from r0 to r3 because of cards 1 and 2. r9 lies on the second page, so that
  // step also has to turn the page.
  for (const char* id : {"r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"}) {
    h.Step(0.1f);
    want.push_back(Q(id));
    ASSERT_EQ(Sent("trieuhoirong"), want);
  }
  EXPECT_EQ(Shown(), Range(9, 12)) << "the deploy turned to the page of card 9";
  EXPECT_EQ(hud->trang, 2);
  // Card 11 is still to come; the flag rises with the step that sends it, and that opens the way
  // for the held-back card.
  EXPECT_FALSE(hud->thahetrong);
  h.Step(0.1f);
  EXPECT_EQ(Sent("trieuhoirong").back(), Q("r11"));
  EXPECT_TRUE(hud->thahetrong);
  h.Step(0.1f);
  EXPECT_EQ(Sent("trieuhoirong").back(), Q("r1")) << "after the last card the held-back one goes";
  EXPECT_EQ(Shown(), Range(0, 9));
  EXPECT_EQ(hud->trang, 1);
  const auto sent = Sent("trieuhoirong").size();
  // Five more steps' worth of time: the summoned cards are locked by now, like card 2, so nothing
  // is left to send.
  h.StepSeconds(0.5, 0.05f);
  EXPECT_EQ(Sent("trieuhoirong").size(), sent) << "card 2 stays locked";
}

// Two steps are sent first, one at once and one after 0.1 s, so that the repetition is known to be
// running when it is stopped.
TEST_F(HudFixture, QuickDeployStopsWhenSwitchedOffOrHidden) {
  AddCards(12);
  hud->ThaNhanh(true);
  h.Step(0.1f);
  ASSERT_EQ(Sent("trieuhoirong").size(), 2u);
  hud->ThaNhanh(false);
  h.StepSeconds(1, 0.05f);
  EXPECT_EQ(Sent("trieuhoirong").size(), 2u);
  // The timer itself must be gone, not just idle.
  EXPECT_FALSE(hud->IsInvoking());

  hud->ThaNhanh(true);
  ASSERT_EQ(Sent("trieuhoirong").size(), 3u);
  // Hiding the screen clears the toggle as well as the timer.
  hud->sceneObject()->SetActive(false);
  EXPECT_FALSE(hud->thanhanh);
  h.StepSeconds(1, 0.05f);
  EXPECT_EQ(Sent("trieuhoirong").size(), 3u);
}

TEST_F(HudFixture, QuickDeployStepHidesTheSettingsButtonForTwoSeconds) {
  AddCards(3);
  engine::SceneObject* btn = hud->btnSetting->sceneObject();
  btn->SetActive(true);
  hud->ThaNhanh();  // one step: the toggle is off
  EXPECT_FALSE(btn->activeSelf());
  h.StepSeconds(1.9, 0.05f);
  EXPECT_FALSE(btn->activeSelf());
  h.StepSeconds(0.2, 0.05f);
  EXPECT_TRUE(btn->activeSelf());
  // 2.1 s have passed, room for about twenty steps at 0.1 s each, so a count of 1 rules out a
  // running repetition.
  EXPECT_EQ(Sent("trieuhoirong").size(), 1u) << "one step, no repetition";
}

}  // namespace
}  // namespace game::hudtest

namespace game::hudtest {
namespace {

TEST_F(HudFixture, CardsCarryTheDragonsStarsAndAreDestroyedTogether) {
  hud->AddItemRongDanh("RongDat", "x-1", 7, 2, 0);
  ItemRongVienChinh& card = Card(0);
  EXPECT_EQ(card.txtSao()->text.value(), "7");
  EXPECT_EQ(card.idRong, "x-1");
  EXPECT_TRUE(card.hoisinh);
  EXPECT_NE(card.sceneObject()->Child(1)->GetComponent<engine::Image>()->sprite, nullptr);
  // The Ref turns false once its object is destroyed, so it can be tested after the card is gone;
  // the reference `card` must not be used then.
  engine::Ref<engine::SceneObject> ref(card.sceneObject());
  hud->DestroyAllItemRong();
  // The bar drops the cards at once, while the objects themselves last until the next frame, hence
  // the Step below.
  EXPECT_TRUE(hud->Cards().empty()) << "cards being destroyed are not in the bar";
  h.Step();
  EXPECT_FALSE(ref);
}

// Exactly one of the two is on at a time: switching the overlay on deactivates the screen's
// object, and switching it off activates it again.
TEST_F(HudFixture, DarkOverlayReplacesTheScreen) {
  hud->SetPanelToi(true);
  EXPECT_TRUE(hud->GetPanelToi());
  EXPECT_FALSE(hud->sceneObject()->activeSelf());
  hud->SetPanelToi(false);
  EXPECT_FALSE(hud->GetPanelToi());
  EXPECT_TRUE(hud->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace game::hudtest
