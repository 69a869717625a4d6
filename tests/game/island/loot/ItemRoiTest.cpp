// Loot on an island: gold coins collected with one tap, and event items
// picked up by holding them while the server agrees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "game/island/IslandOps.h"
#include "game/island/ItemRoi.h"
#include "game/island/PalvenorManager.h"
#include "game/shell/QuaBay.h"
#include "tests/CaseName.h"
#include "tests/game/island/loot/LootFixture.h"

namespace game::islandtest {
namespace {

// ---- gold ------------------------------------------------------------------

class Gold : public LootFixture {
 protected:
  // Coins through the island code's own placement, as the island data does.
  std::vector<engine::Ref<SceneObject>> Drop(SceneObject* dao, const std::string& points) {
    auto list = EventJson::Parse(points);
    EXPECT_TRUE(list.ok());
    island::PlaceGold(dao, *list);
    // One frame lets the new coins start up before a test reads whether their flight is enabled.
    h.Step();
    std::vector<engine::Ref<SceneObject>> out;
    SceneObject* box = dao->FindChild("itemroi");
    // Returns whatever lies in the itemroi box, in placement order, so out[i] belongs to the i-th
    // point as long as the box was empty before.
    for (int i = 0; i < box->ChildCount(); ++i) out.emplace_back(box->Child(i));
    return out;
  }
  static QuaBay* Flight(const engine::Ref<SceneObject>& coin) {
    return coin->GetComponent<QuaBay>();
  }
};

TEST_F(Gold, OneTapFliesEveryCoinOfTheIslandOnShowAndTellsTheServerOnce) {
  // The second island is made straight from its template and not by switching, so island 0 stays
  // the one on show.
  SceneObject* other =
      engine::Instantiate(*engine::Resources::Load<engine::Template>("GameData/Dao/BGDao1"), all);
  other->SetName("BGDao1");
  auto here = Drop(dao0, R"([{"x":2,"y":-1},{"x":-3,"y":0.5}])");
  auto there = Drop(other, R"([{"x":1,"y":1}])");
  ASSERT_EQ(here.size(), 2u);
  ASSERT_EQ(there.size(), 1u);
  EXPECT_FLOAT_EQ(here[1]->position().x, -3);
  for (const auto& coin : here)
    EXPECT_FALSE(Flight(coin)->enabled()) << "coins lie still until tapped";

  here[0]->GetComponent<itemroi>()->ButtonDown();
  // Coins fly to the parent of the gold text, not to the text object itself.
  SceneObject* counter = game().txtVang->sceneObject()->parent();
  for (const auto& coin : here) {
    EXPECT_TRUE(Flight(coin)->enabled());
    EXPECT_EQ(Flight(coin)->vitribay.Get(), counter);
  }
  EXPECT_FALSE(Flight(there[0])->enabled()) << "coins of another island stay";
  // One message for two coins, and its data is empty: the server is not told which coins or how
  // many were tapped.
  const auto sent = socket().EmitsOf("nhatvang");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, "");
}

TEST_F(Gold, WithoutAGoldCounterTheTappedCoinGoesAndNothingIsSent) {
  auto coins = Drop(dao0, R"([{"x":2,"y":-1},{"x":-3,"y":0.5}])");
  // Cleared after the coins are placed and before the tap, so the tap is what meets the missing
  // counter.
  game().txtVang = nullptr;
  coins[0]->GetComponent<itemroi>()->ButtonDown();
  h.Step();
  EXPECT_FALSE(coins[0]);
  // Without a counter the tap affects the tapped coin alone; the rest of the island's coins stay
  // where they are.
  EXPECT_TRUE(coins[1]);
  EXPECT_TRUE(socket().EmitsOf("nhatvang").empty());
}

TEST_F(Gold, ACoinDropsTheAnimatorOnceItsDropIsOver) {
  auto coins = Drop(dao0, R"([{"x":0,"y":0}])");
  // Checked 0.1 s before and 0.1 s after kRest, so a change to the constant moves the test with
  // it.
  h.StepSeconds(itemroi::kRest - 0.1);
  EXPECT_NE(coins[0]->GetComponent<engine::Animator>(), nullptr);
  h.StepSeconds(0.2);
  EXPECT_EQ(coins[0]->GetComponent<engine::Animator>(), nullptr);
}

// ---- event items ---------------------------------------------------------------

class PickUp : public LootFixture {
 protected:
  void SetUp() override {
    LootFixture::SetUp();
    RequestJson d;
    d["nameitem"] = "LongDenSuKien";
    d["namekey"] = "k7";
    d["x"] = "1";
    d["y"] = "2";
    // The item has two identifiers: the requests send namekey "k7" as "nameitem" and the item's
    // own name as "nameitemm".
    item = PalvenorManager::InsItemDao(d, 0);
    ASSERT_TRUE(item);
    h.Step();
  }
  // The selection is set before the handler runs, because the handler itself is passed nothing but
  // a name.
  void Press() {
    Select(item.Get());
    CrGame::Ops().Run("PointerDownNhatItemRoi", item->name());
  }
  void Release() {
    Select(item.Get());
    CrGame::Ops().Run("PointerUpNhatItemRoi", item->name());
  }
  // Null until the first press has created the menu, so Fill() may be called only after a Press().
  SceneObject* Ring() { return menus->Cached("menuNhatItem"); }
  float Fill() {
    return Ring()->Child(0)->FindChild("fill")->GetComponent<engine::Image>()->fillAmount;
  }

  engine::Ref<SceneObject> item;
};

TEST_F(PickUp, AReleaseBelowATenthSendsNothingAndStopsOnlyThePickUp) {
  int others = 0;
  // An unrelated delayed call on the same host. A release that cancelled every routine there would
  // lose it, and others would stay 0.
  game().Invoke(0.5f, [&others] { ++others; });
  Press();
  ASSERT_NE(Ring(), nullptr);
  EXPECT_TRUE(Ring()->activeSelf());
  EXPECT_FLOAT_EQ(Ring()->Child(0)->position().x, item->position().x);
  h.StepFrames(3);
  EXPECT_LT(Fill(), 0.1f);
  Release();
  const float stopped = island::NhatItemProcess();
  EXPECT_FALSE(Ring()->activeSelf());
  // Long enough for both the 0.3 s ask and the 0.5 s call to have come due.
  h.StepSeconds(1);
  EXPECT_FALSE(Asked()) << "the 0.3 s ask was cancelled too";
  EXPECT_FLOAT_EQ(island::NhatItemProcess(), stopped) << "the ring no longer fills";
  EXPECT_EQ(others, 1) << "another routine of the host still ran";
}

struct HoldCase {
  const char* name;
  bool visiting;
  const char* data;  // of the "nhat" request
};

class HoldPickUp : public PickUp, public ::testing::WithParamInterface<HoldCase> {};

// The hold must pass 0.3 s before the server is asked: nothing at 0.25 s, a request by 0.35 s.
// Releasing after a tenth is filled then sends "tha", unlike the early release above, which sends
// nothing.
TEST_P(HoldPickUp, AsksAfterAHoldAndLetsGoOnEveryLaterRelease) {
  if (GetParam().visiting) Visit(3);
  Press();
  h.StepSeconds(0.25);
  EXPECT_FALSE(Asked());
  h.StepSeconds(0.1);
  EXPECT_EQ(
      Served(R"({"status":"2"})"),
      std::string(R"({"class":"Palvenor","method":"NhatItemRoi","data":)") + GetParam().data + "}");
  EXPECT_GE(Fill(), 0.1f);
  Release();
  // The let-go request carries neither dao nor chudao, so it reads the same at home and on a
  // visit.
  EXPECT_EQ(
      Served(R"({"status":"0"})"),
      R"({"class":"Palvenor","method":"NhatItemRoi","data":{"nameitem":"k7","trangthai":"tha","nameitemm":"LongDenSuKien"}})");
  EXPECT_FALSE(Ring()->activeSelf());
  EXPECT_TRUE(item) << "only the server removes the item";
}

// On a visit dao is the number given to Visit, and chudao names the friend in place of "this".
INSTANTIATE_TEST_SUITE_P(
    Table, HoldPickUp,
    ::testing::Values(
        HoldCase{
            "AtHome", false,
            R"({"nameitem":"k7","dao":"0","chudao":"this","trangthai":"nhat","nameitemm":"LongDenSuKien"})"},
        HoldCase{
            "VisitingAFriend", true,
            R"({"nameitem":"k7","dao":"3","chudao":"friend","trangthai":"nhat","nameitemm":"LongDenSuKien"})"}),
    ::testsupport::CaseName{});

struct AnswerCase {
  const char* name;
  const char* answer;
  bool itemStays;
  // True for the agreed case alone: there the ring goes on filling and disappears when it is full,
  // while a refusal hides it at once.
  bool ringAtOnce;  // the ring still shows right after the answer
  std::vector<std::string> notices;
};

class PickUpAnswer : public PickUp, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PickUpAnswer, EndsThePickUpAsTheServerSays) {
  const AnswerCase& c = GetParam();
  int others = 0;
  // Due at 2 s, well after the answer at 0.35 s, so it is still waiting when the pick-up ends and
  // would be lost if the ending stopped more than its own routine.
  game().Invoke(2.0f, [&others] { ++others; });
  Press();
  h.StepSeconds(0.35);
  Served(c.answer);
  EXPECT_EQ(Ring()->activeSelf(), c.ringAtOnce);
  EXPECT_EQ(Notices(), c.notices);
  // Long enough for an agreed ring to fill up and for the 2 s call to run.
  h.StepSeconds(4);
  EXPECT_EQ(static_cast<bool>(item), c.itemStays);
  EXPECT_FALSE(Ring()->activeSelf()) << "the ring goes in every case";
  EXPECT_EQ(others, 1);
}

// Status 1 leaves the item lying, while status 3 removes it because someone else has it. After
// status 0 the item stays too, since agreement alone does not take it off the island.
INSTANTIATE_TEST_SUITE_P(
    Table, PickUpAnswer,
    ::testing::Values(
        AnswerCase{"AgreedFillsToTheEnd", R"({"status":"0"})", true, true, {}},
        AnswerCase{"Refused", R"({"status":"1","message":"Túi đầy"})", true, false, {"Túi đầy"}},
        AnswerCase{"TakenByAnother",
                   R"({"status":"3","message":"Vật phẩm đã được nhặt"})",
                   false,
                   false,
                   {"Vật phẩm đã được nhặt"}}),
    ::testsupport::CaseName{});

TEST_F(PickUp, LateAnswersAboutAnEarlierPressLeaveTheNewHoldAlone) {
  RequestJson d;
  d["nameitem"] = "LongDenSuKien";
  d["namekey"] = "k8";
  d["x"] = "4";
  d["y"] = "2";
  engine::Ref<SceneObject> second = PalvenorManager::InsItemDao(d, 0);
  ASSERT_TRUE(second);
  Press();
  h.StepSeconds(0.35);
  // The id is kept now, because further requests open before this one is answered and a search by
  // name could then find another.
  auto first = http().FindOpen("RequestSend23");
  ASSERT_TRUE(first);
  Release();  // past a tenth: "tha" goes too
  Select(second.Get());
  CrGame::Ops().Run("PointerDownNhatItemRoi", second->name());
  h.StepSeconds(0.35);
  // The three are the first item's "nhat", its "tha" and the second item's "nhat".
  EXPECT_EQ(http().OpenCount(), 3u);

  // Answered late and on purpose after the second hold began. The item named by that request must
  // go, but the ring and the notices belong to the new hold and must not react.
  Answer(*first, 0, R"({"status":"3","message":"Vật phẩm đã được nhặt"})");
  h.Step();
  EXPECT_FALSE(item) << "the server said the first item is gone";
  EXPECT_TRUE(second);
  EXPECT_TRUE(Ring()->activeSelf()) << "the hold on the second item goes on";
  EXPECT_TRUE(Notices().empty());
  Served(R"({"status":"0"})");  // the first item's "tha"
  EXPECT_TRUE(Ring()->activeSelf()) << "an earlier let-go does not end the new hold";
  // A visible ring could still have stalled, so the progress is compared over 0.1 s to show that
  // it keeps rising.
  const float now = island::NhatItemProcess();
  h.StepSeconds(0.1);
  EXPECT_GT(island::NhatItemProcess(), now);
}

TEST_F(PickUp, AnAgreedPickUpFillsTheRingToTheFull) {
  Press();
  h.StepSeconds(0.35);
  Served(R"({"status":"0"})");
  h.StepSeconds(4);
  // The progress counts from 0 to 100 and the image's fill from 0 to 1; both must end exactly at
  // their top value and not run past it.
  EXPECT_FLOAT_EQ(island::NhatItemProcess(), 100);
  EXPECT_FLOAT_EQ(Fill(), 1);
}

}  // namespace
}  // namespace game::islandtest
