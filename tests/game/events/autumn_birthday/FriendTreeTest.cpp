// The mid-autumn 2024 screen's friend trees, claims of lanterns friends
// knocked down, leaving, and the "emitevent" news of the "Event" push.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "tests/CaseName.h"
#include "tests/game/events/autumn_birthday/TrungThu2024Fixture.h"

namespace game::trungthutest {
namespace {

// Drives the screen with prepared answers: a press or a push goes in, the recorded request is
// checked, AnswerOf supplies the reply, and stepped time lets the animations run. The player's own
// tree and the friend's tree are separate sets of slots in one screen, and several tests check
// that a change to one leaves the other alone. OpenPlaced comes before a visit or a press on the
// screen, while a push may also arrive with the screen closed. The pushes run from a table through
// one shared test body.
TEST_F(TrungThu2024, TheFriendListOpensInsideTheScreen) {
  ASSERT_NE(OpenPlaced(), nullptr);
  Press(Part("btnBanBe"));
  SceneObject* list = menus().Cached("menuFriend");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->parent(), screen->sceneObject()) << "the list hands its visits to the screen";
  EXPECT_EQ(list->name(), "menuFriend");
  EXPECT_EQ(list->GetSiblingIndex(), screen->sceneObject()->ChildCount() - 1);
}

TEST_F(TrungThu2024, AFriendTreeShowsWithoutDropsOrClaimsAndVeNhaLeavesInTwoSteps) {
  ASSERT_NE(OpenPlaced(2), nullptr);
  Visit(Lanterns(8, 1), 7);
  ASSERT_EQ(SentOf("QuaNhaFriend").size(), 1u);
  const json sent = SentOf("QuaNhaFriend")[0];
  EXPECT_EQ(sent.value("class", ""), "EventTrungThu2024");
  EXPECT_EQ(sent["data"], (json{{"idFriend", "Bạn Thử"}, {"id", testsupport::kAccount}, {"idfr", "ban"}}));
  EXPECT_TRUE(screen->ObjFriend->activeSelf());
  EXPECT_FALSE(screen->allObjThis->activeSelf());
  EXPECT_EQ(TextOf(screen->ObjFriend->Child(2)), "Bạn Thử");
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(FriendSlot(i)->ChildCount(), 1) << i;
    // The lantern must already be at rest, 0.5 under its slot; one still falling would be at
    // another height.
    EXPECT_NEAR(FriendSlot(i)->Child(0)->position().y, FriendSlot(i)->position().y - 0.5f, 1e-3) << "no drop";
    EXPECT_EQ(FriendSlot(i)->Child(0)->GetComponent<engine::Button>(), nullptr) << i;
  }
  EXPECT_TRUE(FriendSlot(1)->Child(0)->Child(0)->activeSelf()) << "the friend's helper shows";
  // The two trees are opened with different numbers, 2 and 7, and so give lists of different
  // length, two hues and five. A visit that redrew the own tree would show up in the second list.
  EXPECT_EQ(Hues(screen->ObjFriend->FindChild("allBuom")), (std::vector<float>{0, 115, 156, 213, 74}));
  EXPECT_EQ(Hues(screen->allVitriBuom.Get()), (std::vector<float>{0, 115})) << "the own tree keeps its own";

  // The same friend again: no second visit.
  CrGame::Ops().Run("QuaNhaFriendTrungThu2024");
  EXPECT_EQ(SentOf("QuaNhaFriend").size(), 1u);

  // This button depends on the tree being shown: on a friend's tree it returns to the own one, and
  // on the own tree it closes the screen.
  Press(Part("btnVeNha"));
  h.Step();
  EXPECT_EQ(menus().Cached("MenuEventTrungThu2024"), screen->sceneObject()) << "back on the own tree";
  EXPECT_FALSE(screen->ObjFriend->activeSelf());
  EXPECT_TRUE(screen->allObjThis->activeSelf());
  // The friend's name is emptied on the way home. The next visit to the same friend then sends
  // request number two, where the repeat above sent none.
  EXPECT_EQ(Friend::ins->nameFriend, "");
  Visit(Lanterns(8));
  EXPECT_EQ(SentOf("QuaNhaFriend").size(), 2u) << "after going back the same friend can be visited";
  // Returns to the own tree first, so that the later press on this button leaves the screen.
  Press(Part("btnVeNha"));

  // Leaving: the sub-menus (the phase-two panel lives under the menu root)
  // and the friend list go with the screen; the gift button and the zoom come back.
  Press(Part("btnBanBe"));
  engine::Ref<SceneObject> panel = SceneObject::Create("GiaoDien2", menus().sceneObject());
  // The panel is not a child of the screen, so this entry is what ties it to the screen when it
  // closes.
  screen->menuevent["GiaoDien2"] = panel.Get();
  // A Ref turns false once its object is destroyed, so it can still be tested after the screen has
  // gone, where a plain pointer could not.
  engine::Ref<MenuEventTrungThu2024> alive = screen;
  Press(Part("btnVeNha"));
  h.Step();
  EXPECT_FALSE(alive);
  EXPECT_FALSE(MenuEventTrungThu2024::inss);
  EXPECT_FALSE(panel);
  EXPECT_EQ(menus().Cached("MenuEventTrungThu2024"), nullptr);
  EXPECT_EQ(menus().Cached("menuFriend"), nullptr);
  EXPECT_EQ(gift->parent(), hud);
  EXPECT_TRUE(zoom->enabled());
}

TEST_F(TrungThu2024, ARefusedVisitChangesNothing) {
  ASSERT_NE(OpenPlaced(), nullptr);
  // The friend is set by hand and the operation run directly, so that the test can give the
  // refusal as the answer itself.
  Friend::ins->nameFriend = "Bạn Thử";
  Friend::ins->idFriend = "ban";
  CrGame::Ops().Run("QuaNhaFriendTrungThu2024");
  AnswerOf("QuaNhaFriend", {{"status", "2"}, {"message", "Không tìm thấy bạn"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không tìm thấy bạn"});
  EXPECT_FALSE(screen->ObjFriend->activeSelf());
  EXPECT_TRUE(screen->allObjThis->activeSelf());
}

TEST_F(TrungThu2024, FeedingOnAFriendTreeShrinksItsLantern) {
  ASSERT_NE(OpenPlaced(), nullptr);
  Visit(Lanterns(8));
  Press(Part("btnChoAn"));
  // The same feed button serves both trees; with a friend's tree showing, only the friend request
  // may go out.
  ASSERT_EQ(SentOf("ChoPanDaFriendAn").size(), 1u);
  EXPECT_TRUE(SentOf("ChoPanDaAn").empty());
  EXPECT_EQ(SentOf("ChoPanDaFriendAn")[0]["data"],
            (json{{"idFriend", "Bạn Thử"}, {"id", testsupport::kAccount}, {"idfr", "ban"}}));
  AnswerOf("ChoPanDaFriendAn", {{"status", "0"}, {"message", ""}, {"phantuhai", 1}, {"TongSoLanGiupBanBe", 4},
                                {"BanhTrungThu", 2}});
  const int counters = screen->Khung->ChildCount();
  // The shrinking comes late: at 2.75 s the lantern is still over half size, and at 2.75 + 0.55 =
  // 3.3 s it is at zero and switched off.
  h.StepSeconds(2.75, 0.01f);
  SceneObject* lantern = FriendSlot(1)->Child(0);
  EXPECT_GT(lantern->localScale().x, 0.5f);
  EXPECT_EQ(screen->Khung->ChildCount(), counters) << "nothing flies from a friend's tree";
  h.StepSeconds(0.55, 0.01f);
  EXPECT_NEAR(lantern->localScale().x, 0, 1e-4);
  EXPECT_FALSE(lantern->activeSelf());
  EXPECT_NE(TextOf(Part("Khung/txtgiupbanbe")).find("<color=yellow>1 lần nữa</color>"), std::string::npos);
  EXPECT_EQ(Counter("BanhTrungThu"), "<color=lime>2/0</color>");
}

// ---- pushed updates -------------------------------------------------------------

struct PushCase {
  const char* name;
  json emitevent;
  bool ownBadge;      // own slot 4 shows the helper and claims
  bool friendShrunk;  // friend slot 1's lantern shrinks to nothing
  bool animation;     // "AnimThiepTrungThu" on the top layer
};

// Each table row runs as its own test with a fresh fixture, so no push sees the effects of
// another.
class Pushes : public TrungThu2024, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, ApplyToTheOpenScreen) {
  const PushCase& c = GetParam();
  ASSERT_NE(OpenPlaced(), nullptr);
  Visit(Lanterns(8));
  // Both lanterns are fetched before the push, because the push is expected to change these very
  // objects and not to replace them.
  SceneObject* own = Slot(4)->Child(0);
  SceneObject* theirs = FriendSlot(1)->Child(0);
  SceneObject::Create("LopA", layer);  // the animation goes in front of it
  Push(c.emitevent);
  h.StepSeconds(0.6, 0.01f);
  EXPECT_EQ(own->Child(0)->activeSelf(), c.ownBadge);
  EXPECT_EQ(own->GetComponent<engine::Button>() != nullptr, c.ownBadge);
  if (c.ownBadge) {
    EXPECT_EQ(TextOf(own->Child(0)->Child(2)), "Lan");
    // The helper's account from the push, "lan01", is used to ask for the avatar.
    EXPECT_EQ(SentOf("GetAvtFriend").back()["data"].value("id", ""), "lan01");
  }
  EXPECT_NEAR(theirs->localScale().x, c.friendShrunk ? 0 : 1, 1e-4);
  SceneObject* anim = nullptr;
  // Matches on the start of the name, so a suffix added to the created copy does not matter.
  for (int i = 0; i < layer->ChildCount(); ++i)
    if (layer->Child(i)->name().rfind("AnimThiepTrungThu", 0) == 0) anim = layer->Child(i);
  ASSERT_EQ(anim != nullptr, c.animation);
  if (c.emitevent.contains("message")) EXPECT_EQ(Notices().back(), c.emitevent["message"].get<std::string>());
  if (c.animation) {
    EXPECT_EQ(anim->GetSiblingIndex(), 0) << "the top layer's first child";
    EXPECT_TRUE(anim->activeSelf());
    engine::Ref<SceneObject> shown = anim;
    // 0.6 s have already passed, so this checks at 1.9 s that the card is still there, and the
    // next step at 2.1 s that it has gone.
    h.StepSeconds(1.3, 0.01f);
    EXPECT_TRUE(shown);
    h.StepSeconds(0.2, 0.01f);
    EXPECT_FALSE(shown) << "gone 2 s after the push";
  }
}

const json kHelper = {{"phantuhai", 4}, {"tenhienthi", "Lan"}, {"taikhoan", "lan01"}};
// The first argument is taken by value, so kHelper stays unchanged; where both have a key, the
// second one's value wins.
json With(json a, const json& b) {
  a.update(b);
  return a;
}

// Slot 40 does not exist, yet its card still plays: a slot that cannot be found does not stop the
// rest of the push. When both slot keys are present, only the own lantern reacts.
INSTANTIATE_TEST_SUITE_P(
    Table, Pushes,
    ::testing::Values(PushCase{"OwnLantern", kHelper, true, false, false},
                      PushCase{"OwnWinsOverFriend", With(kHelper, {{"phantuhaifriend", 1}}), true, false, false},
                      PushCase{"FriendLantern", {{"phantuhaifriend", 1}}, false, true, false},
                      PushCase{"CardWithOwn", With(kHelper, {{"TangThiep", "ThiepTrungThu"}}), true, false, true},
                      PushCase{"CardWithFriend", {{"phantuhaifriend", 1}, {"TangThiep", "ThiepTrungThu"}}, false,
                               true, true},
                      PushCase{"MessageOnly", {{"message", "Lan đã giúp bạn"}}, false, false, false},
                      PushCase{"UnknownCard", {{"TangThiep", "../../Menu/MenuXacNhan"}}, false, false, false},
                      PushCase{"NoSuchSlots", {{"phantuhai", 40}, {"TangThiep", "ThiepTrungThu"}}, false, false,
                               true}),
    ::testsupport::CaseName{});

TEST_F(TrungThu2024, APushWithTheScreenClosedShowsOnlyTheNotice) {
  Push({{"phantuhai", 4}, {"message", "Lan đã giúp bạn"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lan đã giúp bạn"});
  ASSERT_NE(OpenPlaced(), nullptr);
  Push({{"phantuhai", 4}, {"message", "Lan đã giúp bạn"}});
  // Two in total, one for each push, so the open screen adds no second notice of its own.
  EXPECT_EQ(Notices().size(), 2u) << "the dispatcher shows it also with the screen open";
}

TEST_F(TrungThu2024, AClaimAfterAPushSendsItsSlotAndRedraws) {
  ASSERT_NE(OpenPlaced(), nullptr);
  // The push has to come first, as it gives the lantern in slot 4 the button that is pressed next.
  Push(kHelper);
  Press(Slot(4)->Child(0));
  ASSERT_EQ(SentOf("NhanLongDenFriend").size(), 1u);
  EXPECT_EQ(SentOf("NhanLongDenFriend")[0]["data"], (json{{"vitri", "4"}}));
  // Taken before the answer, which adds one passing child to the frame: the count is one higher at
  // first and back to this value once the counter reads 9.
  const int counters = screen->Khung->ChildCount();
  AnswerOf("NhanLongDenFriend", {{"status", "0"}, {"message", ""}, {"nameLongDen", "LongDenTron"}, {"soluong", "9"},
                                 {"alllongden", Lanterns(8, -1, 0)}, {"TongSoLongDenThuThap", "20"},
                                 {"TongSoLongDenBanGiup", "5"}});
  EXPECT_EQ(screen->Khung->ChildCount(), counters + 1);
  // The total comes from TongSoLongDenThuThap, and the added 5 from TongSoLongDenBanGiup.
  EXPECT_EQ(TextOf(Part("txtLongDenThuThap")),
            "-Tổng số Lồng đèn đã thu thập từ đầu Event đến giờ: <color=lime>20</color> <color=yellow>(+5)</color>");
  h.Step();
  EXPECT_FALSE(Slot(0)->Child(0)->activeSelf()) << "redrawn from the answer's records";
  EXPECT_EQ(Slot(4)->Child(0)->GetComponent<engine::Button>(), nullptr);
  h.StepSeconds(1.05, 0.01f);
  EXPECT_EQ(Counter("LongDenTron"), "9");
  EXPECT_EQ(Live(screen->Khung.Get()), counters);
}

}  // namespace
}  // namespace game::trungthutest
