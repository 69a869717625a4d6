// Friend island visits on the real game scene: the visit answer, the
// friend's other islands, going home, the duel button and a refused visit.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/island/CongTrinh.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "tests/CaseName.h"
#include "tests/game/social/FriendTestSupport.h"

namespace game::socialtest {
namespace {

using engine::SceneObject;
using Emitted = engine::testing::FakeSocket::Emitted;

// Looks a part up by its object name, so a test depends on the names inside the island and not on
// their order.
SceneObject* Part(SceneObject* dao, const char* name) { return CrGame::FindObject(dao, name); }

// Adds lookups and canned answers to the friend scene. The lookups search the scene again on each
// call and keep no pointers, because a second visit or going home destroys the extra islands and
// would leave a stored pointer dangling.
class FriendVisit : public FriendScene {
 protected:
  // Islands are named by their index in the answer, "DaoFriend0" for the first. A later one exists
  // once the arrows have reached it, so check the result for null before using it for n above 0.
  SceneObject* Island(int n) { return CrGame::FindObject(fr().DaoFriend.Get(), "DaoFriend" + std::to_string(n)); }
  // Children of part `name` of island n after the frame's destructions.
  int Count(int n, const char* name) {
    // A missing part counts as 0, the same as an empty one; an expected 0 therefore does not prove
    // that the part exists.
    SceneObject* p = Part(Island(n), name);
    return p != nullptr ? p->ChildCount() : 0;
  }
  bool HasChild(int n, const char* part, const std::string& child) {
    return CrGame::FindObject(Part(Island(n), part), child) != nullptr;
  }
  // Nothing is checked for null here: island n must be built and must have a plot k.
  CongTrinh* Plot(int n, int k) { return Part(Island(n), "CongtrinhFriend")->Child(k)->GetComponent<CongTrinh>(); }

  // Friend "A": three islands; a building on island 0, two dragons, an
  // event item and a decoration there; island 1 a dragon and a decoration;
  // island 2 the mystic mountain and the clan token.
  json ThreeIslands() { return VisitData(ThreeIslandRecords()); }
  // Returned as a list so that a test can change the records before wrapping them, as the arrow
  // test does when it drops the last one.
  List ThreeIslandRecords() {
    List islands;
    islands.push_back(IslandRecord({Building("MoVang", 3), Building("NhaGo", 1)},
                             {Dragon("a-r1"), Dragon("a-r2")}, {Decoration("CayThong", "2", "4")},
                             {EventItem("a-ev1")}));
    // The x text carries its own quotation marks inside the string and both numbers use a decimal
    // comma; on this later island they must read as 1.5 and 2.5.
    islands.push_back(IslandRecord({}, {Dragon("a-r3")}, {Decoration("CayThong", "\"1,5\"", "2,5")}));
    json third = IslandRecord({}, {}, {Decoration("TocLenh", "0", "0")});
    // The first two records have no mountain time, so the search has to go past them to index 2.
    third["timeNuiThanBi"] = 100;
    third["namengoc"] = "ngocdo";
    islands.push_back(third);
    // A fourth record with a competing time and gem. If the last match won instead of the first,
    // the visit would show 40 and "ngoctim" rather than 100 and "ngocdo".
    json later = IslandRecord({}, {}, {});
    later["timeNuiThanBi"] = 40;
    later["namengoc"] = "ngoctim";
    islands.push_back(later);
    return islands;
  }
};

// ---- the visit answer --------------------------------------------------------

TEST_F(FriendVisit, TheAnswerHidesTheOwnViewAndShowsTheFriendsFirstIslandAndTopBar) {
  CrGame& g = *CrGame::ins;
  Visit("A", ThreeIslands());
  EXPECT_TRUE(fr().QuaNha);
  ASSERT_TRUE(fr().DataDao);
  // All four records are kept for the arrows, although just the first island is on show at this
  // point.
  EXPECT_EQ(fr().DataDao->Count(), 4);
  EXPECT_TRUE(fr().DaoFriend->activeSelf());
  EXPECT_TRUE(Island(0)->activeInHierarchy());
  EXPECT_FALSE(g.txtVang->sceneObject()->activeSelf());
  EXPECT_TRUE(fr().GiaoDienFriend->activeInHierarchy());
  EXPECT_FALSE(fr().GiaoDienMinh->activeSelf());
  EXPECT_FALSE(g.panelLoadDao->activeSelf());
  EXPECT_EQ(fr().txtTienVang->text, "12.5K");
  EXPECT_EQ(fr().txtNameFriend->text, "Ban Than");
  EXPECT_EQ(fr().txtlevel->text, "17");
  // exp 30 of maxexp 120 fills a quarter of the bar. Both arrive as text, so they have to be
  // converted before the division.
  EXPECT_FLOAT_EQ(fr().ThanhExp->fillAmount, 0.25f);
  // The avatar's object is renamed to the friend's account, the "taikhoan" of the answer.
  EXPECT_EQ(fr().imgAvatarFriend->sceneObject()->name(), "acc-fr");
  // The frame picture is "Avatar" plus the clan "Lua", and the island picture below is "Dao" plus
  // the level "2"; the fixture's package supplies both.
  EXPECT_EQ(fr().KhungAvatar->sprite->name(), "AvatarLua");
  EXPECT_EQ(Part(Island(0), "btnCapDaoFriend")->GetComponent<engine::Image>()->sprite->name(), "Dao2");
  const engine::Vec3 cam = g.sceneObject()->position();
  EXPECT_FLOAT_EQ(cam.y, Island(0)->position().y);
  EXPECT_FLOAT_EQ(cam.z, -10);
  // The ngaydem object moves under the island on show; going home has to hang it back under the
  // home island.
  EXPECT_EQ(g.ngaydem->sceneObject()->parent(), Island(0));
  EXPECT_EQ(Plot(0, 0)->nameCongtrinh, "MoVang");
  EXPECT_EQ(Plot(0, 0)->levelCongtrinh, 3);
  // The 3 is the container's fixed points, which are there without any dragon; the 2 is the
  // dragons of record 0.
  EXPECT_EQ(Count(0, "RongFriendDao"), 3 + 2);
  EXPECT_TRUE(HasChild(0, "ObjItemEvent", "a-ev1"));
  EXPECT_EQ(Count(0, "TrangTriFriend"), 1);
}

TEST_F(FriendVisit, ASecondVisitLeavesNothingOfTheFirstFriend) {
  Visit("A", ThreeIslands());
  // Two steps build islands 1 and 2, so the second visit has extra islands to remove and not just
  // island 0 to refill.
  CrGame::ins->QuaDao(1);
  CrGame::ins->QuaDao(1);
  h.Step();
  ASSERT_NE(Island(2), nullptr);

  List islands;
  // One building where A had two: plot 1 gets nothing from B and must be emptied, or it would go
  // on showing A's "NhaGo".
  islands.push_back(IslandRecord({Building("NhaGo", 2)}, {Dragon("b-r1")}, {}, {EventItem("b-ev1")}));
  Visit("B", VisitData(islands, "Bang", "acc-b"));
  h.Step();

  EXPECT_EQ(fr().DaoFriend->ChildCount(), 1) << "the extra islands of A are gone";
  EXPECT_EQ(Count(0, "RongFriendDao"), 3 + 1);
  EXPECT_FALSE(HasChild(0, "RongFriendDao", "a-r1"));
  EXPECT_TRUE(HasChild(0, "RongFriendDao", "b-r1"));
  EXPECT_EQ(Count(0, "TrangTriFriend"), 0);
  EXPECT_FALSE(HasChild(0, "ObjItemEvent", "a-ev1"));
  EXPECT_TRUE(HasChild(0, "ObjItemEvent", "b-ev1")) << "B's items are not thrown out with A's";
  EXPECT_EQ(Plot(0, 0)->nameCongtrinh, "NhaGo");
  // Plots without a building in the new answer return to "DatTrong" at level 0.
  for (int k = 1; k < 4; ++k) {
    EXPECT_EQ(Plot(0, k)->nameCongtrinh, "DatTrong") << "plot " << k;
    EXPECT_EQ(Plot(0, k)->levelCongtrinh, 0) << "plot " << k;
  }
  SceneObject* dragons = Part(Island(0), "RongFriendDao");
  // The fixed points must survive the clearing and stay children 0 to 2, with dragons after them.
  // Clearing the container from child 0 would remove them.
  const char* fixed[] = {"DiemTrai", "DiemDuoi", "DiemPhai"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dragons->Child(i)->name(), fixed[i]);
}

// ---- islands of a visit ------------------------------------------------------

TEST_F(FriendVisit, TheArrowsStopAtBothEndsAndBuildEachIslandOnce) {
  List islands = ThreeIslandRecords();
  // Without the fourth record the last index is 2, which makes the upper end quick to reach.
  islands.pop_back();
  Visit("A", VisitData(islands));
  CrGame& g = *CrGame::ins;
  g.QuaDao(-1);
  EXPECT_EQ(fr().DangODaoFriend, 0);
  g.QuaDao(1);
  EXPECT_EQ(fr().DangODaoFriend, 1);
  EXPECT_FALSE(Island(0)->activeSelf());
  ASSERT_NE(Island(1), nullptr);
  EXPECT_TRUE(Island(1)->activeSelf());
  // Friend islands share one position, so the previous one has to be hidden when the next is
  // shown.
  EXPECT_EQ(Island(1)->position(), Island(0)->position());
  EXPECT_FLOAT_EQ(g.sceneObject()->position().y, Island(1)->position().y);
  EXPECT_EQ(Count(1, "RongFriendDao"), 3 + 1);
  // From island 1 the first step reaches 2 and the second is ignored; wrapping around would give 0
  // here.
  g.QuaDao(1);
  g.QuaDao(1);
  EXPECT_EQ(fr().DangODaoFriend, 2);
  // Coming back to an island that is already built must show it again without filling it a second
  // time.
  g.QuaDao(-1);
  h.Step();
  EXPECT_EQ(fr().DangODaoFriend, 1);
  EXPECT_EQ(Count(1, "RongFriendDao"), 3 + 1) << "no second copy of its dragons";
  EXPECT_EQ(Count(1, "TrangTriFriend"), 1) << "no second copy of its decorations";
  g.QuaDao(-1);
  EXPECT_EQ(Count(0, "RongFriendDao"), 3 + 2);
  EXPECT_EQ(fr().DaoFriend->ChildCount(), 3);
}

TEST_F(FriendVisit, TheClanTokenOfALaterIslandPlaysTheFriendsClan) {
  Visit("A", ThreeIslands());
  CrGame::ins->QuaDao(1);
  CrGame::ins->QuaDao(1);
  h.Step();
  // Child 0 is the bag look and child 1 the island look. The template starts with the island look
  // hidden, at z 3 and with a Button on the root, so the checks below fail if the token is merely
  // copied.
  SceneObject* token = Part(Island(2), "TrangTriFriend")->Child(0);
  auto* anim = token->Child(1)->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  // The animator is chosen by the friend's clan: "TocLenh" plus "Lua". The package also holds one
  // for "Bang", so a wrong clan would load a different one.
  EXPECT_EQ(anim->runtimeAnimatorController(), Inventory::LoadAnimator("TocLenhLua"));
  EXPECT_TRUE(token->Child(1)->activeSelf());
  EXPECT_FALSE(token->Child(0)->activeSelf());
  EXPECT_FLOAT_EQ(token->Child(1)->localPosition().z, 0);
  EXPECT_EQ(token->GetComponent("Button"), nullptr) << "a friend's decoration cannot be pressed";
}

TEST_F(FriendVisit, ADecorationIsLoweredByItsIslandsHeightAndReadsACommaOnlyAfterTheFirst) {
  Visit("A", ThreeIslands());
  // Reading the offset from the scene keeps the test valid if the islands are moved. Island 1 has
  // the same position, so the value serves for both.
  const float lower = std::fabs(Island(0)->position().y);
  ASSERT_GT(lower, 0) << "the friend islands sit below the home islands";
  const engine::Vec3 first = Part(Island(0), "TrangTriFriend")->Child(0)->position();
  EXPECT_FLOAT_EQ(first.x, 2);
  EXPECT_FLOAT_EQ(first.y, 4 - lower);
  CrGame::ins->QuaDao(1);
  const engine::Vec3 second = Part(Island(1), "TrangTriFriend")->Child(0)->position();
  EXPECT_FLOAT_EQ(second.x, 1.5f);
  EXPECT_FLOAT_EQ(second.y, 2.5f - lower);

  // The same comma on the first island reads as 0.
  List islands;
  // Here the whole text is rejected rather than cut at the comma: x becomes 0, not 1, and y is 0
  // minus the island's offset.
  islands.push_back(IslandRecord({}, {}, {Decoration("CayThong", "1,5", "1,5")}));
  Visit("B", VisitData(islands));
  h.Step();
  const engine::Vec3 again = Part(Island(0), "TrangTriFriend")->Child(0)->position();
  EXPECT_FLOAT_EQ(again.x, 0);
  EXPECT_FLOAT_EQ(again.y, -lower);
}

TEST_F(FriendVisit, TheMountainTimeComesFromTheFirstIslandThatHasItAndCountsDown) {
  Visit("A", ThreeIslands());
  // The tolerance absorbs the frame that delivers the answer, during which the countdown may
  // already run.
  EXPECT_NEAR(fr().timeNuiThanBi, 100, 0.1);
  EXPECT_EQ(fr().MauNgocNuiThanBi, "ngocdo");
  h.StepSeconds(2);
  EXPECT_NEAR(fr().timeNuiThanBi, 98, 0.1);
}

TEST_F(FriendVisit, AMissingDecorationTemplateIsSkipped) {
  List islands;
  // The unknown name comes first, so the count of 1 shows that the loop goes on to the next
  // decoration instead of stopping.
  islands.push_back(IslandRecord({}, {Dragon("a-r1")},
                           {Decoration("KhongCo", "0", "0"), Decoration("CayThong", "1", "1")}));
  Visit("A", VisitData(islands));
  EXPECT_EQ(Count(0, "TrangTriFriend"), 1);
  EXPECT_EQ(Count(0, "RongFriendDao"), 3 + 1);
  EXPECT_TRUE(Logged("KhongCo"));
}

// ---- broken answers ----------------------------------------------------------

struct BrokenAnswer {
  const char* name;
  const char* data;
};

class FriendVisitBroken : public FriendVisit, public ::testing::WithParamInterface<BrokenAnswer> {};

TEST_P(FriendVisitBroken, LeavesThePlayerAtHomeWithANote) {
  fr().nameFriend = "A";
  fr().QuaNhaFriend();
  // The status still reports success, so the refusal path is not taken and the shape of the data
  // alone has to stop the visit.
  AnswerRequest("GetFriend", {{"status", "0"}, {"data", json::parse(GetParam().data)}});
  EXPECT_FALSE(fr().QuaNha);
  EXPECT_FALSE(fr().DataDao);
  EXPECT_FALSE(fr().DaoFriend->activeSelf());
  EXPECT_TRUE(fr().GiaoDienMinh->activeSelf());
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
  // The server must not hear of a visit that never began, so the data has to be checked before the
  // event is sent.
  EXPECT_TRUE(net.socket().EmitsOf("quanhafriend").empty());
  EXPECT_TRUE(Logged("without islands"));
}

INSTANTIATE_TEST_SUITE_P(Table, FriendVisitBroken,
                         ::testing::Values(BrokenAnswer{"NoIslands", R"({"coban": {}})"},
                                           BrokenAnswer{"EmptyIslands", R"({"dao": []})"},
                                           BrokenAnswer{"IslandsNotAList", R"({"dao": {"0": {}}})"},
                                           BrokenAnswer{"DataNotAnObject", R"("dao")"}),
                         ::testsupport::CaseName{});

TEST_F(FriendVisit, OddIslandRecordsAreBuiltAsFarAsTheyGo) {
  // Five buildings, one with a level of 900, plus a text among the dragons, a number as decoration
  // and a text in place of the item list. Bad entries must be passed over without losing the good
  // ones beside them.
  json odd = IslandRecord({Building("MoVang", 900), Building("A", 1), Building("B", 1), Building("C", 1),
                           Building("D", 1)},
                          {json("not a dragon"), Dragon("a-r1")}, {json(7)});
  odd["itemEvent"] = "none";
  Visit("A", VisitData({odd, json("not an island")}));
  EXPECT_TRUE(fr().QuaNha);
  // The level is capped, not wrapped: 900 cut to a byte would give 132.
  EXPECT_EQ(Plot(0, 0)->levelCongtrinh, 255);
  // Buildings fill the plots in order, so "C" takes plot 3 and the fifth, "D", must not overwrite
  // it.
  EXPECT_EQ(Plot(0, 3)->nameCongtrinh, "C");
  EXPECT_TRUE(HasChild(0, "RongFriendDao", "a-r1"));
  // The second record is not an object, yet it counts as an island: the arrow reaches it and an
  // island is shown.
  CrGame::ins->QuaDao(1);
  EXPECT_EQ(fr().DangODaoFriend, 1);
  EXPECT_TRUE(Island(1)->activeSelf());
}

// ---- going home --------------------------------------------------------------

TEST_F(FriendVisit, GoingHomeShowsTheOwnIslandAndForgetsTheNameOnlyWhenAsked) {
  Visit("A", ThreeIslands());
  // Leaving from island 1 gives GoHome an extra island to destroy and leaves the index at 1 for
  // the arrow check further down.
  CrGame::ins->QuaDao(1);
  fr().GoHome(false);
  h.Step();
  CrGame& g = *CrGame::ins;
  EXPECT_EQ(fr().nameFriend, "A");
  EXPECT_FALSE(fr().QuaNha);
  EXPECT_FALSE(fr().DataDao);
  EXPECT_FALSE(fr().DaoFriend->activeSelf());
  EXPECT_TRUE(g.txtVang->sceneObject()->activeSelf());
  EXPECT_TRUE(fr().GiaoDienMinh->activeSelf());
  EXPECT_FALSE(fr().GiaoDienFriend->activeSelf());
  EXPECT_EQ(fr().DaoFriend->ChildCount(), 1);
  EXPECT_EQ(Count(0, "RongFriendDao"), 3);
  SceneObject* home = CrGame::FindObject(g.AllDao.Get(), "BGDao0");
  EXPECT_TRUE(home->activeSelf());
  EXPECT_FLOAT_EQ(g.sceneObject()->position().y, home->position().y);
  EXPECT_EQ(g.ngaydem->sceneObject()->parent(), home);

  // The index keeps its old value after the visit, so a step wrongly applied to the friend's
  // islands would make it 2.
  g.QuaDao(1);
  EXPECT_EQ(fr().DangODaoFriend, 1) << "the arrows do not step a visit that ended";
  fr().GoHome(true);
  EXPECT_EQ(fr().nameFriend, "");
}

TEST_F(FriendVisit, TheServerIsToldWhenAVisitBeginsAndEnds) {
  // Drops what the scene sent while loading, so the lists below can be compared exactly.
  net.socket().ClearEmits();
  Visit("A", ThreeIslands());
  // The payload is JSON text, hence the quotation marks inside the string.
  EXPECT_EQ(net.socket().EmitsOf("quanhafriend"), (std::vector<Emitted>{{"quanhafriend", "\"quanha\""}}));
  fr().GoHome(false);
  const auto emits = net.socket().EmitsOf("quanhafriend");
  ASSERT_EQ(emits.size(), 2u);
  EXPECT_EQ(emits[1], (Emitted{"quanhafriend", "\"venha\""}));
}

TEST_F(FriendVisit, TheRequestCarriesTheIdsTheServerReads) {
  fr().nameFriend = "Ban Than";
  fr().idFriend = "fr-9";
  fr().QuaNhaFriend();
  EXPECT_TRUE(CrGame::ins->panelLoadDao->activeSelf());
  auto id = OpenRequest("GetFriend");
  ASSERT_TRUE(id);
  // The field names do not match the members: "idFriend" carries nameFriend, "idfr" carries
  // idFriend and "id" is the player's own account. Comparing parsed JSON makes the key order
  // irrelevant.
  EXPECT_EQ(json::parse(server().Read(*id, 0)),
            json::parse(R"({"class":"Main","method":"GetFriend",
                            "data":{"idFriend":"Ban Than","id":"acc-1","idfr":"fr-9"}})"));
}

TEST_F(FriendVisit, WithTheGateClosedAVisitDoesNothing) {
  // This flag is static and outlives the scene; TearDown sets it back to true for the next test.
  NetworkManager::isSend = false;
  fr().QuaNhaFriend();
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
  EXPECT_FALSE(OpenRequest("GetFriend"));
}

TEST_F(FriendVisit, ARefusedSecondVisitKeepsTheFirstVisitsSwitchingAndShowsTheMessage) {
  Visit("A", ThreeIslands());
  fr().nameFriend = "B";
  fr().QuaNhaFriend();
  // The island data is set aside while the request is open and must return with all four records
  // if the server refuses.
  EXPECT_FALSE(fr().DataDao) << "no switching while the request is under way";
  AnswerRequest("GetFriend", {{"status", "1"}, {"message", "Không tìm thấy bạn"}});
  EXPECT_TRUE(fr().QuaNha);
  ASSERT_TRUE(fr().DataDao);
  EXPECT_EQ(fr().DataDao->Count(), 4);
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
  CrGame::ins->QuaDao(1);
  EXPECT_EQ(fr().DangODaoFriend, 1);
  SceneObject* notices = AllMenu::ins->Cached("infoitem");
  ASSERT_NE(notices, nullptr);
  bool shown = false;
  // One visible notice with exactly this text is enough; its place among the children does not
  // matter.
  for (int i = 0; i < notices->ChildCount(); ++i) {
    auto* t = notices->Child(i)->GetComponentInChildren<engine::Text>(true);
    shown = shown || (notices->Child(i)->activeSelf() && t != nullptr && t->text == "Không tìm thấy bạn");
  }
  EXPECT_TRUE(shown);
}

// ---- the duel ----------------------------------------------------------------

TEST_F(FriendVisit, TheDuelButtonStartsTheDuelWithTheFriendsDisplayName) {
  Visit("A", ThreeIslands());
  net.socket().ClearEmits();
  fr().SoloChienTuong();
  CrGame& g = *CrGame::ins;
  EXPECT_TRUE(g.panelLoadDao->activeSelf());
  EXPECT_FALSE(g.giaodien->activeSelf());
  EXPECT_TRUE(VienChinh::vienchinh->enabled());
  EXPECT_FALSE(fr().GiaoDienNgoai->activeSelf());
  // The name sent is the answer's "tenhienthi", not the "A" that the visit was requested with.
  EXPECT_EQ(net.socket().EmitsOf("solochientuong"),
            (std::vector<Emitted>{{"solochientuong", "\"Ban Than\""}}));
}

TEST_F(FriendVisit, TheDuelButtonUnderTwoFingersDoesNothing) {
  Visit("A", ThreeIslands());
  net.socket().ClearEmits();
  engine::InputSystem* in = engine::InputSystem::current();
  ASSERT_NE(in, nullptr);
  in->TouchBegin(1, {100, 100});
  in->TouchBegin(2, {300, 300});
  // The touches reach the input state when a frame runs; the assertion after it makes sure two
  // fingers really are down before the button is tried.
  h.Step();
  ASSERT_EQ(engine::Input::touchCount(), 2);
  fr().SoloChienTuong();
  // The same things the previous test sees change must all stay as they were, and nothing may be
  // sent.
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
  EXPECT_FALSE(VienChinh::vienchinh->enabled());
  EXPECT_TRUE(fr().GiaoDienNgoai->activeSelf());
  EXPECT_TRUE(net.socket().EmitsOf("solochientuong").empty());
}

}  // namespace
}  // namespace game::socialtest
