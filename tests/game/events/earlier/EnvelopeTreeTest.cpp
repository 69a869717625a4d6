// The earlier Lunar New Year screen from its real template: the envelope
// tree topped up by every load, the harvest of one envelope, the exchange
// paid with the bag's red, gold and green envelopes, the summon on the
// screen's own fields, and leaving (the screen is only hidden).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "game/events/earlier/MenuEventTet.h"
#include "game/net/NetworkManager.h"
#include "game/shell/QuaBay.h"
#include "tests/game/events/earlier/EarlierFixture.h"

namespace game::earliertest {
namespace {

// Plays the envelope screen against a bag filled by hand and a server answered by hand. Showing
// the menu sends a load whose answer tops up the tree and fills the prize list; harvests,
// exchanges and the summon then each send their own request and act on its answer. The bag is
// written directly, before a panel reads it, and the selected object tells the screen which prize
// is meant. Because leaving only hides the screen, its tree and prize list carry over from one
// showing to the next within a test.
void Hold(const std::string& item, int count) { Inventory::ins->ListItemThuong["item" + item].soluong = count; }

json Prizes(const std::vector<std::string>& keys) {
  // The prizes differ in their key alone, which is the name the list entries and the exchange
  // addresses carry.
  json list = json::array();
  for (const std::string& k : keys) list.push_back({{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", k}});
  return list;
}

json TreeAnswer(int baolixi, const std::vector<std::string>& prizes = {"QuaA", "QuaB"}) {
  // The envelope count travels as text. The two quests, 1 of 4 and 4 of 4, give one short and one
  // met count.
  return {{"baolixi", std::to_string(baolixi)},
          {"allNhiemvu", json::array({{{"dalam", "1"}, {"maxnhiemvu", "4"}}, {{"dalam", "4"}, {"maxnhiemvu", "4"}}})},
          {"ManhDoi", Prizes(prizes)}};
}

class EnvelopeTree : public EarlierScreen {
 protected:
  void SetUp() override {
    EarlierScreen::SetUp();
    // Fixes the random sequence after the surroundings are built, so hanging places and swing
    // delays repeat from run to run.
    engine::Random::InitState(1234);
  }
  // Shows the screen; with an answer, loads it.
  earlier::MenuEventTet* Show(const std::optional<json>& answer = TreeAnswer(2)) {
    menus().OpenMenu(earlier::MenuEventTet::kMenu);
    h.Step();
    SceneObject* menu = menus().Cached(earlier::MenuEventTet::kMenu);
    EXPECT_NE(menu, nullptr);
    tet = menu != nullptr ? menu->GetComponent<earlier::MenuEventTet>() : nullptr;
    // The extra null check lets a missing screen fail with the expectation above instead of a
    // confusing request error.
    if (answer && tet != nullptr) AnswerLoad(*answer);
    return tet;
  }
  void AnswerLoad(const json& answer) { AnswerGet("GetDataEventTet", answer); }
  SceneObject* Tet() { return tet->sceneObject(); }
  SceneObject* Main() { return ChildAt(Tet(), 0); }
  SceneObject* Tree() { return tet->CayLiXi.Get(); }
  // Child 0 of the tree is not an envelope, so envelope i is child i + 1.
  SceneObject* Envelope(int i) { return Tree()->Child(i + 1); }
  SceneObject* Cost() { return tet->YeuCauLiXi.Get(); }
  SceneObject* Content() { return tet->ContentManh.Get(); }
  std::vector<std::string> PrizeNames() {
    std::vector<std::string> out;
    // Child 0 of the list is skipped, so the names begin with the first prize.
    for (int i = 1; i < Content()->ChildCount(); ++i) out.push_back(Content()->Child(i)->name());
    return out;
  }
  void View(const json& cost) {
    // The call takes no argument: the prize comes from the selection, so it must be set first.
    // Child 1 is the first prize, hence the "QuaA" in the addresses.
    Select(Content()->Child(1));
    tet->XemManhDoi();
    AnswerGet("XemManhDoi", cost);
  }
  // Set by Show. The base class's own screen pointer stays null here, so its accessors for that
  // screen are not used in these tests.
  earlier::MenuEventTet* tet = nullptr;
};

// ---- load, leaving and showing again ---------------------------------------------------------------

TEST_F(EnvelopeTree, ALoadUnderTheOverlayShowsTheMainPanelWithTheGiftButtonAndTheQuestsAtTheTopLevel) {
  Show(std::nullopt);
  ASSERT_NE(tet, nullptr);
  EXPECT_TRUE(Overlay()) << "the wait overlay comes first";
  EXPECT_FALSE(Main()->activeSelf());
  // Opened by hand before the answer, so that the load is seen to close it.
  Cost()->SetActive(true);
  AnswerLoad(TreeAnswer(2));
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(Main()->activeSelf());
  EXPECT_FALSE(Cost()->activeSelf());
  EXPECT_EQ(gift->parent(), Main());
  EXPECT_EQ(hud->parent(), canvasS) << "this screen leaves the HUD where it is";
  EXPECT_EQ(TextOf(ChildAt(tet->Allnhiemvu.Get(), {0, 1})), "<color=#ff0000ff>1/4</color>");
  EXPECT_EQ(TextOf(ChildAt(tet->Allnhiemvu.Get(), {1, 1})), "<color=#00ff00ff>4/4</color>");
  EXPECT_EQ(PrizeNames(), (std::vector<std::string>{"QuaA", "QuaB"}));
}

TEST_F(EnvelopeTree, LeavingOnlyHidesTheScreenAndShowingItAgainLoadsTopsUpTheTreeAndKeepsThePrizes) {
  Show(TreeAnswer(2));
  ASSERT_EQ(tet->Envelopes(), 2);
  // Tracks one envelope across hiding and showing; if the tree were cleared and rebuilt, this
  // would turn false even with the right count.
  engine::Ref<SceneObject> kept(Envelope(0));
  tet->VeNha();
  h.Step();
  EXPECT_FALSE(Tet()->activeSelf());
  EXPECT_FALSE(Main()->activeSelf());
  EXPECT_EQ(gift->parent(), shared);
  EXPECT_NE(menus().Cached(earlier::MenuEventTet::kMenu), nullptr) << "never destroyed";
  // Leaving must not send a load of its own.
  EXPECT_FALSE(OpenGet("GetDataEventTet"));

  // The answer gives a total, not an addition: with 2 on the tree, 5 hangs 3 more. The different
  // prize shows whether the list is built again.
  Show(TreeAnswer(5, {"QuaC"}));
  EXPECT_EQ(tet->Envelopes(), 5) << "3 hung on the 2 there";
  EXPECT_TRUE(kept) << "the envelopes already there stay";
  EXPECT_EQ(PrizeNames(), (std::vector<std::string>{"QuaA", "QuaB"})) << "the list is built once";
  tet->VeNha();
  Show(TreeAnswer(0));
  EXPECT_EQ(tet->Envelopes(), 5) << "a smaller count removes none";
  // One load for each of the three showings, even though the last two reuse the cached screen.
  EXPECT_EQ(SentOf("GetDataEventTet"), 3);
}

TEST_F(EnvelopeTree, EnvelopesHangWithinReachOfTheTreeAndStartSwingingAtDifferentTimes) {
  Show(TreeAnswer(6));
  ASSERT_EQ(tet->Envelopes(), 6);
  const engine::Vec3 at = Tree()->position();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const engine::Vec3 p = Envelope(i)->position();
    EXPECT_TRUE(Envelope(i)->activeSelf());
    // Envelopes hang at most 2.5 to either side of the tree and at whole steps of up to 2 above or
    // below it. The small margins only absorb float rounding.
    EXPECT_LE(std::fabs(p.x - at.x), 2.5f + 1e-4f);
    const float dy = p.y - at.y;
    EXPECT_NEAR(dy, std::round(dy), 1e-3f);
    EXPECT_LE(std::fabs(dy), 2.0f + 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_FALSE(Envelope(i)->GetComponent<engine::Animator>()->enabled());
  }
  // No envelope swings yet after 0.05 s and every one does after 1.05 s, so each start delay lies
  // between the two.
  h.StepSeconds(0.05f);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Envelope(i)->GetComponent<engine::Animator>()->enabled());
  h.StepSeconds(1.0f);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Envelope(i)->GetComponent<engine::Animator>()->enabled());
}

TEST_F(EnvelopeTree, AFailedLoadHidesTheOverlayAndTheScreenWithItsNotice) {
  Show(std::nullopt);
  FailGet("GetDataEventTet");
  EXPECT_FALSE(Overlay());
  EXPECT_FALSE(Tet()->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi khi tải dữ liệu."});
  EXPECT_EQ(gift->parent(), shared);
}

TEST_F(EnvelopeTree, WithoutLoadLixiShowingSendsNothing) {
  Show(TreeAnswer(1));
  tet->VeNha();
  // Switched off while the screen is hidden, since the next showing is what reads it. The count of
  // 1 is the load from the first showing.
  tet->LoadLixi = false;
  Show(std::nullopt);
  EXPECT_FALSE(OpenGet("GetDataEventTet"));
  EXPECT_EQ(SentOf("GetDataEventTet"), 1);
}

// ---- harvest ---------------------------------------------------------------------------------------------

TEST_F(EnvelopeTree, AHarvestedEnvelopeFliesToTheGiftButton) {
  Show(TreeAnswer(1));
  SceneObject* e = Envelope(0);
  Tap(e);
  EXPECT_FALSE(Interactable(e));
  // The whole address is compared: it ends at the account, so the server is not told which
  // envelope was picked.
  EXPECT_EQ(UrlOf(*OpenGet("ThuHoachLiXi")), game().ServerName + "ThuHoachLiXi/taikhoan/acc-42") << "no envelope named";
  AnswerBody("ThuHoachLiXi", "thuhoachok");
  auto* fly = e->GetComponent<QuaBay>();
  EXPECT_TRUE(fly->enabled());
  // The flight ends at the gift button, which the load has moved onto this screen.
  EXPECT_EQ(fly->vitribay.Get(), gift);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(EnvelopeTree, TwoQuickPressesSendTwoHarvestsAndAFailureGivesBackOnlyItsOwnEnvelope) {
  for (const char* body : {"hetlixi", ""}) {
    SCOPED_TRACE(body);
    Show(TreeAnswer(2));
    SceneObject* a = Envelope(0);
    SceneObject* b = Envelope(1);
    Tap(a);
    Tap(b);
    // The button is disabled per envelope, so a press on one does not hold back the other.
    EXPECT_EQ(http().OpenCount(), 2);
    // a's request is the older one
    const auto first = OpenGet("ThuHoachLiXi");
    ASSERT_TRUE(first);
    // One branch refuses the harvest with a body, the other fails it in transport; both must end
    // in the same notice and give the envelope back.
    if (*body != '\0') {
      ASSERT_TRUE(http().Answer(*first, body, 200));
    } else {
      ASSERT_TRUE(http().Fail(*first));
    }
    h.Step();
    EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi thu hoạch"});
    EXPECT_TRUE(Interactable(a));
    EXPECT_FALSE(Interactable(b)) << "the other request still runs";
    EXPECT_FALSE(a->GetComponent<QuaBay>()->enabled());
    // With a's request closed, the one still open is b's, so this answer can reach no other
    // envelope.
    AnswerBody("ThuHoachLiXi", "thuhoachok");
    EXPECT_TRUE(b->GetComponent<QuaBay>()->enabled());
    tet->VeNha();
    // Gives b's flight time to finish before the next pass shows the screen again and picks its
    // two envelopes.
    h.StepSeconds(3);
  }
}

// ---- exchange --------------------------------------------------------------------------------------------

TEST_F(EnvelopeTree, TheThreeCostRowsAreAlwaysWrittenFromTheBagAndEnableTheExchangeOnlyWhenAllAreMet) {
  struct Case {
    const char* name;
    int red, gold;  // held (-1: not in the bag); green is never held
    json cost;
    std::vector<std::string> rows;
    bool enabled;
  };
  const std::string g = "<color=#00ff00ff>", r = "<color=#ff0000ff>", e = "</color>";
  const std::vector<Case> cases = {
      {"nothing needed, nothing held", -1, -1, {{"BaoLiXiDo", "0"}, {"BaoLiXiVang", "0"}, {"BaoLiXiXanh", "0"}},
       {g + "0/0" + e, g + "0/0" + e, g + "0/0" + e}, true},
      {"a count equal to the need", 3, 2, {{"BaoLiXiDo", "3"}, {"BaoLiXiVang", "2"}, {"BaoLiXiXanh", "0"}},
       {g + "3/3" + e, g + "2/2" + e, g + "0/0" + e}, true},
      {"one short, one missing", 2, -1, {{"BaoLiXiDo", "3"}, {"BaoLiXiVang", "1"}, {"BaoLiXiXanh", "0"}},
       {r + "2/3" + e, r + "0/1" + e, g + "0/0" + e}, false},
      {"a need the answer leaves out", 5, 5, {{"BaoLiXiDo", "1"}, {"BaoLiXiVang", "1"}},
       {g + "5/1" + e, g + "5/1" + e, r + "0/" + e}, false},
  };
  Show(TreeAnswer(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case held, since a -1 must mean an absent entry and not one left
    // over or set to 0.
    Inventory::ins->ListItemThuong.erase("itemBaoLiXiDo");
    Inventory::ins->ListItemThuong.erase("itemBaoLiXiVang");
    if (c.red >= 0) Hold("BaoLiXiDo", c.red);
    if (c.gold >= 0) Hold("BaoLiXiVang", c.gold);
    // Hidden again so that its being shown is due to this view and not to the case before.
    Cost()->SetActive(false);
    View(c.cost);
    EXPECT_TRUE(Cost()->activeSelf());
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(ChildAt(Cost(), k)->activeSelf());
      EXPECT_EQ(TextOf(ChildAt(Cost(), {k, 0})), c.rows[static_cast<std::size_t>(k)]) << k;
    }
    // The exchange button is child 3, right after the rows for red, gold and green.
    EXPECT_EQ(Interactable(ChildAt(Cost(), 3)), c.enabled);
  }
  EXPECT_EQ(http().Calls().back().request.url, game().ServerName + "XemManhDoi/taikhoan/acc-42/namemanh/QuaA");
}

TEST_F(EnvelopeTree, TheExchangeClosesThePopUpOnAWholeZeroAndShowsAnyOtherBody) {
  Show(TreeAnswer(0));
  // Needs of zero enable the exchange with an empty bag, so the case is about the answers alone.
  View({{"BaoLiXiDo", "0"}, {"BaoLiXiVang", "0"}, {"BaoLiXiXanh", "0"}});
  SceneObject* button = ChildAt(Cost(), 3);
  Tap(button);
  EXPECT_FALSE(Interactable(button));
  EXPECT_NE(UrlOf(*OpenGet("DoiManh")).find("/namemanh/QuaA"), std::string::npos);
  AnswerBody("DoiManh", "Không đủ bao lì xì");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ bao lì xì"});
  EXPECT_TRUE(Cost()->activeSelf());
  EXPECT_FALSE(Interactable(button));
  // The refusal leaves the button off, so it is turned on by hand; the failed request below gives
  // it back without help.
  earlier::SetInteractable(button, true);
  Tap(button);
  FailGet("DoiManh");
  EXPECT_TRUE(Interactable(button));
  Tap(button);
  AnswerBody("DoiManh", "0");
  EXPECT_FALSE(Cost()->activeSelf());
}

// ---- summon and dragon information ---------------------------------------------------------------------

TEST_F(EnvelopeTree, TheSummonRunsOnTheScreensOwnPanelPartsAndFlash) {
  // One of each of the five parts is exactly enough for one summon, so success uses them up and
  // their entries leave the bag.
  for (const char* p : {"DauRongBac", "CanhRongBac", "ChanRongBac", "ThanRongBac", "DuoiRongBac"}) Hold(p, 1);
  Show(TreeAnswer(0));
  tet->OpenMenuDoiManhRong("bac");
  EXPECT_TRUE(tet->menudoimanhrong->activeSelf());
  EXPECT_EQ(tet->AllmanhRong->name(), "bac");
  ASSERT_TRUE(Interactable(tet->btnTrieuHoi.Get()));
  Tap(tet->btnTrieuHoi.Get());
  EXPECT_NE(UrlOf(*OpenGet("TrieuHoiRongEventTet")).find("/namerong/bac"), std::string::npos);
  AnswerGet("TrieuHoiRongEventTet", {{"status", "0"}, {"namerong", "RongBac1"}});
  EXPECT_TRUE(tet->hieuungtrieuhoi->activeSelf());
  EXPECT_FALSE(Inventory::ins->ListItemThuong.contains("itemDauRongBac"));
  // After 0.55 s the flash is over and the dragon's copy is in the layer; by 0.65 s the panel has
  // closed too. The dragon must appear before the panel goes.
  h.StepSeconds(0.55f);
  EXPECT_FALSE(tet->hieuungtrieuhoi->activeSelf());
  // An instantiated copy carries "(Clone)" after the name of its source.
  EXPECT_NE(layer->FindChild(tet->imgRong->name() + "(Clone)"), nullptr);
  h.StepSeconds(0.1f);
  EXPECT_FALSE(tet->menudoimanhrong->activeSelf());
}

TEST_F(EnvelopeTree, TheDragonInformationAsksTheStatsOfTheDragonNamedByTheButtonsParent) {
  Show(TreeAnswer(0));
  NetworkManager::isSend = true;
  SceneObject* button = Main()->FindChild("Nut")->FindChild("RongLiXi")->Child(0);
  Tap(button);
  // The id is the name of the button's parent object, so renaming "RongLiXi" in the template would
  // change what is asked. The request carries a class and a method, and "dao" is the text "true",
  // not a boolean.
  EXPECT_EQ(Read(OpenRequest(), 0), R"({"class":"TayTuy","method":"XemHoaBuiRong","data":{"id":"RongLiXi","dao":"true"}})");
}

}  // namespace
}  // namespace game::earliertest
