// The breeding pushes: which keys of "itemlairong" and "laithanhcong" run
// together, the newborn and the blessing in the bag, layouts that are
// refused whole, the battle monsters and the island keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BreedingFixture.h"
#include "tests/CaseName.h"

namespace game::caretest {
namespace {

// Sends hand-written JSON pushes through the fixture and compares the bag, the breeding screen,
// the battle stage or the island with what they held before. The tests set up their own bag and
// screen first, then push, and step the manual clock where a removal or a timed effect has to
// finish. The parameterized suites vary the newborn's JSON or the bag count and keep the rest of
// the steps the same.
constexpr const char* kCandidate =
    R"(,{"id":"a1","nameobject":"RongLua","nameitem":"RongLua-Hiem","he":"Lua","gen":"A","sao":5,"tienhoa":1})";

// ---- dispatch ----------------------------------------------------------------

using BreedingDispatch = BreedingTest;

// The payload carries both a sale and a complete newborn, and the sale wins: nb1 never arrives,
// and the 5 TinhThach stay because the newborn's cost is not taken either. A parent is chosen
// beforehand so that Chonlai[0] going back to false shows the screen being reset.
TEST_F(BreedingDispatch, SaleIsHandledAloneAndEmptiesTheShownScreen) {
  bag->AddItemRong("sold", "RongLua-Hiem", 4, 1, 0, 1, 1, 0, "x", "RongLua", false, EventJson(),
                   false);
  bag->AddItem("TinhThach", 5);
  ShowScreen();
  PushCandidates(kCandidate);
  screen->MenuSlot->Child(0)->Child(0)->SendMessage("ClickDeLai");
  ASSERT_TRUE(screen->Chonlai[0]);

  Newborn n;
  // substr(1) drops the opening brace of the newborn's object, so its keys continue the object
  // begun with "banrong" and both arrive in one push.
  Push("laithanhcong", R"({"banrong":"sold",)" + AddItemJson(n).substr(1));
  h.Step();
  EXPECT_EQ(BagDragon("sold"), nullptr);
  EXPECT_EQ(BagDragon("nb1"), nullptr) << "the newborn key is not handled";
  EXPECT_EQ(bag->GetItem("TinhThach"), 5);
  EXPECT_FALSE(screen->Chonlai[0]) << "the shown screen puts its parents back";
}

// An unknown id must leave the chosen parent in place too, so the screen reset depends on a dragon
// really being sold.
TEST_F(BreedingDispatch, ASoldIdNotInTheBagChangesNothing) {
  bag->AddItemRong("kept", "RongLua-Hiem", 4, 1, 0, 1, 1, 0, "x", "RongLua", false, EventJson(),
                   false);
  ShowScreen();
  PushCandidates(kCandidate);
  screen->MenuSlot->Child(0)->Child(0)->SendMessage("ClickDeLai");
  Push("laithanhcong", R"({"banrong":"other"})");
  h.Step();
  EXPECT_NE(BagDragon("kept"), nullptr);
  EXPECT_TRUE(screen->Chonlai[0]);
}

TEST_F(BreedingDispatch, BlessingAndBagSlotAreBothHandled) {
  bag->AddItem("HuyenTinh", 6);
  const int slots = bag->TuiRong->ChildCount();
  Push("laithanhcong",
       R"({"addslottui":"tuirong","chucphuc":{"truhuyentinh":2,"rong":"R","chiso":[]}})");
  EXPECT_EQ(bag->GetItem("HuyenTinh"), 4);
  EXPECT_EQ(bag->TuiRong->ChildCount(), slots + 1);
}

TEST_F(BreedingDispatch, CandidatesComeBeforeTheLineUp) {
  ShowScreen();
  // Starting at -1 separates a hook that never ran from one that ran while the list was still
  // empty.
  int candidatesSeen = -1;
  care::hooksDoiHinh().rongchinhchien = [&](const PushEvent&) {
    candidatesSeen = screen->MenuSlot->ChildCount();
  };
  // The line-up key is written first in the JSON, yet its hook must already see one candidate, so
  // the order comes from the handler and not from the payload. kCandidate starts with a comma
  // because it follows element zero, here "x".
  Push("itemlairong", std::string(R"({"rongchinhchien":[],"itemlai":{"ItemrongLai":["x")") +
                          kCandidate + "]}}");
  EXPECT_EQ(candidatesSeen, 1);
}

TEST_F(BreedingDispatch, OnlyElementZeroSetsTheTextAndAddsNoCandidate) {
  ShowScreen();
  Push("itemlairong", R"({"itemlai":{"ItemrongLai":["Lai 3 lần"]}})");
  EXPECT_EQ(screen->txtChiSo->text, "Lai 3 lần");
  EXPECT_EQ(screen->MenuSlot->ChildCount(), 0);
}

TEST_F(BreedingDispatch, CandidatesWithoutACachedScreenAreDroppedWithAWarning) {
  CaptureLog();
  AllMenu::ins->menu.erase("MenuLaiRong");
  Push("itemlairong", std::string(R"({"itemlai":{"ItemrongLai":["x")") + kCandidate + "]}}");
  EXPECT_EQ(screen->MenuSlot->ChildCount(), 0);
  EXPECT_TRUE(Logged("candidates dropped"));
}

// ---- the newborn in the bag --------------------------------------------------

struct GoldenCase {
  const char* name;
  const char* extra;
  bool golden;
};

class NewbornInBag : public BreedingTest, public ::testing::WithParamInterface<GoldenCase> {};

// The bag does not depend on the screen: TinhThach still drops from 5 to 3. The blessing that
// follows carries no dragon id, yet nb1 goes from 3 to 4 stars, so the id from the newborn push
// has to be remembered even with no screen cached.
TEST_P(NewbornInBag, WithoutAScreenTheNewbornEntersTheBagAndTheCostLeaves) {
  CaptureLog();
  AllMenu::ins->menu.erase("MenuLaiRong");
  bag->AddItem("TinhThach", 5);
  Newborn n;
  n.extra = GetParam().extra;
  Push("laithanhcong", AddItemJson(n));
  SceneObject* entry = BagDragon("nb1");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(BagStars("nb1"), "3");
  EXPECT_EQ(entry->FindChild("hoangkim")->activeSelf(), GetParam().golden);
  EXPECT_EQ(bag->GetItem("TinhThach"), 3);
  EXPECT_TRUE(Logged("no breeding screen"));
  EXPECT_FALSE(screen->hieuunglai->activeSelf()) << "the screen's steps are skipped";

  bag->AddItem("HuyenTinh", 5);
  Push("laithanhcong", R"({"chucphuc":{"truhuyentinh":5,"rong":"R","chiso":[]}})");
  EXPECT_EQ(bag->GetItem("HuyenTinh"), 0);
  EXPECT_EQ(BagStars("nb1"), "4");
}

// The presence of the key decides, not its value: 0 and an empty text both give a golden dragon.
INSTANTIATE_TEST_SUITE_P(Table, NewbornInBag,
                         ::testing::Values(GoldenCase{"plain", "", false},
                                           GoldenCase{"golden", R"(,"hoangkim":0)", true},
                                           GoldenCase{"golden text", R"(,"hoangkim":"")", true}),
                         ::testsupport::CaseName{});

struct BrokenCase {
  const char* name;
  Newborn newborn;
};

class BrokenNewborn : public BreedingTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenNewborn, ABrokenLayoutAppliesNothing) {
  CaptureLog();
  ShowScreen();
  PushCandidates("");
  bag->AddItem("TinhThach", 5);
  Push("laithanhcong", AddItemJson(GetParam().newborn));
  EXPECT_EQ(BagDragon("nb1"), nullptr);
  // Catches a numeric id being turned into the text "9" and stored under it.
  EXPECT_EQ(BagDragon("9"), nullptr);
  EXPECT_EQ(bag->GetItem("TinhThach"), 5);
  EXPECT_FALSE(screen->hieuunglai->activeSelf());
  EXPECT_TRUE(Logged("\"additem\" not applied"));
}

// The field texts go into the JSON unquoted, so the escaped quotes make the stars a string and the
// bare 9 makes the id a number. 300 is a valid integer but exceeds 255, the largest byte.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenNewborn,
    ::testing::Values(BrokenCase{"stars as a string", {.sao = "\"3\""}},
                      BrokenCase{"stars past a byte", {.sao = "300"}},
                      BrokenCase{"id as a number", {.id = "9"}},
                      BrokenCase{"gem without a name", {.ngoc = R"({"a":{}})"}}),
    ::testsupport::CaseName{});

struct BlessCase {
  const char* name;
  int huyenTinh;
  bool shown;
};

class BlessButton : public BreedingTest, public ::testing::WithParamInterface<BlessCase> {};

// The limit is inclusive: 5 in the bag shows the button, 4 hides it. The label is filled either
// way, as "5/5" or "5/4", with the price in front.
TEST_P(BlessButton, ShownWithAtLeastTheBlessPriceInTheBag) {
  ShowScreen();
  PushCandidates("");
  bag->AddItem("HuyenTinh", GetParam().huyenTinh);
  Push("laithanhcong", AddItemJson(Newborn{}));
  EXPECT_EQ(screen->btnChucPhuc->activeSelf(), GetParam().shown);
  EXPECT_EQ(screen->SoItemCo()->text, "5/" + std::to_string(GetParam().huyenTinh));
}

INSTANTIATE_TEST_SUITE_P(Table, BlessButton,
                         ::testing::Values(BlessCase{"exactly the price", 5, true},
                                           BlessCase{"one short", 4, false}),
                         ::testsupport::CaseName{});

// ---- monsters ----------------------------------------------------------------

class BattleMonsters : public BreedingTest {
 protected:
  static std::string Kind(const char* name, int soluong, const char* more = "") {
    return std::string(R"({"name":")") + name + R"(","soluong":)" + std::to_string(soluong) +
           R"(,"dame":10,"hp":100,"speed":"1.5","hutmau":150,"netranh":4,"tilechimang":30)" +
           more + "}";
  }
  // The first child of team is there before any monster and is not counted; Unit skips it with the
  // same offset of 1.
  int Monsters() const { return team->ChildCount() - 1; }
  battletest::FighterTest* Unit(int i) const {
    return team->Child(i + 1)->FindChild("SkillDra")->GetComponent<battletest::FighterTest>();
  }
};

// The checks fall just around the spawn times: none at 1.95 s, one at 2.05, two at 3.05, three at
// 4.05, and still three at 6.95.
TEST_F(BattleMonsters, OneASecondFromTwoSecondsBesideTheRedTower) {
  Push("itemlairong", "{\"quai\":[" + Kind("QuaiTest", 3) + "]}");
  h.StepSeconds(1.95);
  EXPECT_EQ(Monsters(), 0);
  for (int n = 1; n <= 3; ++n) {
    h.StepSeconds(0.1);
    EXPECT_EQ(Monsters(), n) << "at " << (1 + n) << " s";
    h.StepSeconds(0.9);
  }
  h.StepSeconds(2);
  EXPECT_EQ(Monsters(), 3);
  for (int i = 0; i < 3; ++i) {
    const engine::Vec3 p = team->Child(i + 1)->localPosition();
    EXPECT_FLOAT_EQ(p.x, 403);
    EXPECT_GE(p.y + 1, -200);
    EXPECT_LE(p.y + 1, -51);
    EXPECT_TRUE(team->Child(i + 1)->activeSelf());
  }
}

// Both kinds share one queue, so 3.1 s covers the spawns at 2 s and 3 s. The spider keeps 10 and
// 100 as sent, the other gets seven times as much, 70 and 700. The stats checked in the loop are
// not multiplied for either.
TEST_F(BattleMonsters, StatsRawForTheSpiderAndTimesTheLevelForOthers) {
  Push("itemlairong", "{\"quai\":[" + Kind("TinhTinhLuaDo", 1) + "," + Kind("QuaiTest", 1) + "]}");
  h.StepSeconds(3.1);
  ASSERT_EQ(Monsters(), 2);
  battletest::FighterTest* spider = Unit(0);
  EXPECT_EQ(spider->dame, 10);
  EXPECT_EQ(spider->hp, 100);
  EXPECT_EQ(spider->Maxhp, 100);
  battletest::FighterTest* other = Unit(1);
  EXPECT_EQ(other->dame, 70);
  EXPECT_EQ(other->hp, 700);
  EXPECT_EQ(other->Maxhp, 700);
  const float spiderY = team->Child(1)->localPosition().y + 1;
  EXPECT_GE(spiderY, -198);
  EXPECT_LE(spiderY, -49) << "2 up";
  for (auto* u : {spider, other}) {
    EXPECT_EQ(u->speed, 1.5f);
    EXPECT_EQ(u->maxspeed, 1.5f) << "the speed a sheep spell gives back";
    EXPECT_EQ(u->huthp, 100) << "hutmau 150 is capped";
    EXPECT_EQ(u->netranh, 4);
    EXPECT_EQ(u->chimang, 30);
  }
}

// 4 s is well past the 2 s at which a first monster would appear, so an empty stage cannot be a
// spawn still waiting.
TEST_F(BattleMonsters, ZeroCountSpawnsNothingAndNoStageEndsWithAWarning) {
  Push("itemlairong", "{\"quai\":[" + Kind("QuaiTest", 0) + "]}");
  h.StepSeconds(4);
  EXPECT_EQ(Monsters(), 0);

  CaptureLog();
  VienChinh::vienchinh = nullptr;
  Push("itemlairong", "{\"quai\":[" + Kind("QuaiTest", 2) + "]}");
  h.StepSeconds(4);
  EXPECT_EQ(Monsters(), 0);
  EXPECT_TRUE(Logged("no battle stage"));
}

// ---- island keys -------------------------------------------------------------

using IslandKeys = BreedingTest;

// The coordinates arrive as text and are parsed to 1.5 and -2. The placed object loses its Button
// and EventTrigger, while its Image stays on it and is merely disabled.
TEST_F(IslandKeys, DecorationPlacedFromNumericStringsAndTheBagLowered) {
  bag->AddItem("CayThong", 2);
  Push("laithanhcong", R"({"dotrangtri":["CayThong","1.5","-2"]})");
  ASSERT_EQ(decorations->ChildCount(), 1);
  SceneObject* d = decorations->Child(0);
  EXPECT_FLOAT_EQ(d->position().x, 1.5f);
  EXPECT_FLOAT_EQ(d->position().y, -2.0f);
  EXPECT_FLOAT_EQ(d->localScale().x, 0.52f);
  EXPECT_FLOAT_EQ(d->localScale().y, 0.5100001f);
  EXPECT_FALSE(d->Child(0)->activeSelf());
  EXPECT_TRUE(d->Child(1)->activeSelf());
  h.Step();
  EXPECT_EQ(d->GetComponent("Button"), nullptr);
  EXPECT_EQ(d->GetComponent("EventTrigger"), nullptr);
  EXPECT_FALSE(d->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(bag->GetItem("CayThong"), 1);
}

// The middle field between the plus signs is the child index and the last one the item name, so
// index 1 removes d1. Index 5 matches no child, yet the count still rises from 1 to 2.
TEST_F(IslandKeys, StoringRemovesTheIndexedDecorationAndAlwaysReturnsTheItem) {
  SceneObject::Create("d0", decorations);
  SceneObject::Create("d1", decorations);
  Push("laithanhcong", R"({"cattrangtri":"x+1+CayThong"})");
  h.Step();
  ASSERT_EQ(decorations->ChildCount(), 1);
  EXPECT_EQ(decorations->Child(0)->name(), "d0");
  EXPECT_EQ(bag->GetItem("CayThong"), 1);

  Push("laithanhcong", R"({"cattrangtri":"x+5+CayThong"})");
  h.Step();
  EXPECT_EQ(decorations->ChildCount(), 1) << "an index the island does not hold";
  EXPECT_EQ(bag->GetItem("CayThong"), 2);
}

// The slot count must not move when another island key is handled; the second push shows that the
// same key works when it comes alone.
TEST_F(IslandKeys, OnlyTheFirstIslandKeyIsHandled) {
  const int slots = bag->TuiRong->ChildCount();
  SceneObject::Create("d0", decorations);
  Push("laithanhcong", R"({"cattrangtri":"x+0+CayThong","addslottui":"tuirong"})");
  EXPECT_EQ(bag->TuiRong->ChildCount(), slots);
  Push("laithanhcong", R"({"addslottui":"tuirong"})");
  EXPECT_EQ(bag->TuiRong->ChildCount(), slots + 1);
}

// The level changes with the push itself, the picture between 1.4 s and 1.6 s later. Asserting
// that Dao4 loaded keeps the final comparison from passing on two null sprites.
TEST_F(IslandKeys, UpgradeRaisesTheLevelAndShowsItsPictureLater) {
  Push("laithanhcong", R"({"nangcapdaothanhcong":true})");
  EXPECT_EQ(game->leveldao[1], 4);
  h.StepSeconds(1.4);
  const engine::SpritePtr dao4 = Inventory::LoadSprite("Dao4");
  ASSERT_TRUE(dao4);
  EXPECT_NE(upgrade->sprite, dao4);
  h.StepSeconds(0.2);
  EXPECT_EQ(upgrade->sprite, dao4);
}

}  // namespace
}  // namespace game::caretest
