// The challenge-arena lobby on the real game scene: the platforms the
// server's list fills and their timing, opening and leaving, the challenge
// of a player and the fight log's opener.

#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/modes/BXHLoiDai.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/modes/LoiDaiFixture.h"

namespace game::modestest {
namespace {

// ---- the scene's lobby -------------------------------------------------------------

TEST_F(LoiDaiTest, TheSceneHoldsTheLobbyWithItsPlatformsAndTemplates) {
  // Whatever has been logged by the time the scene is up fails the test, with the logged text as
  // the message.
  for (const std::string& line : logged) ADD_FAILURE() << line;
  ASSERT_NE(LobbyObject(), nullptr);
  ASSERT_NE(Lobby(), nullptr) << "NetworkManager takes the lobby of menuLoiDai";
  EXPECT_FALSE(LobbyObject()->activeSelf()) << "closed until its control is pressed";
  LoiDai& l = *Lobby();
  ASSERT_TRUE(l.ChuaRongTop && l.BtnRong && l.BongRong && l.GiaoDien && l.txtSoluotFree);
  // Eleven platforms, indexes 0 to 10, is the number that the platform tables and the loops in the
  // tests below count on.
  EXPECT_EQ(l.ChuaRongTop->ChildCount(), 11);
  EXPECT_FALSE(l.BtnRong->activeSelf());
  EXPECT_FALSE(l.BongRong->activeSelf());
  for (const char* part : {"avatar", "Khung", "txtname", "txtTop", "btnThachDau"}) {
    EXPECT_NE(l.BtnRong->FindChild(part), nullptr) << part;
  }
  EXPECT_EQ(l.GiaoDien.Get(), CrGame::ins->giaodien.Get());
  EXPECT_FALSE(l.objGiaoDienOff.empty());
  for (const auto& off : l.objGiaoDienOff) EXPECT_EQ(off->parent(), l.GiaoDien.Get());
  // The references above are checked on the closed lobby. CanvasS is read only after the lobby has
  // been opened.
  Open();
  EXPECT_EQ(l.CanvasS->name(), "CanvasGame") << "the normal parent of the shared panel";
  EXPECT_TRUE(LobbyObject()->activeSelf());
}

TEST_F(LoiDaiTest, TheRankingTemplateBindsItsBadgesAndRows) {
  auto menu = engine::Resources::Load<engine::Template>("GameData/Menu/MenuTopLoiDai");
  ASSERT_TRUE(menu && menu->root());
  SceneObject* copy = engine::Instantiate(menu->root());
  auto* page = copy->GetComponent<BXHLoiDai>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Top1 && page->Top2 && page->Top3 && page->Top);
  ASSERT_TRUE(page->AllTop && page->txtTrang);
  ASSERT_GT(page->AllTop->ChildCount(), 0);
  for (int k = 0; k < page->AllTop->ChildCount(); ++k) {
    SceneObject* row = page->AllTop->Child(k);
    // A row's parts are reached by child index, not by name, so reordering the template's children
    // breaks the row even when nothing is missing. Index 5 is the highest one used, hence at least
    // six children.
    ASSERT_GE(row->ChildCount(), 6);
    EXPECT_NE(row->Child(1)->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(row->Child(2)->GetComponent<engine::Button>(), nullptr) << "the frame opens the profile";
    EXPECT_NE(row->Child(3)->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(row->Child(4)->GetComponent<engine::Text>(), nullptr);
    EXPECT_NE(row->Child(5)->GetComponent<engine::Text>(), nullptr);
  }
  // The copy is destroyed at once, so it does not live on in the scene after the test.
  engine::DestroyImmediate(copy);
}

// ---- platforms -----------------------------------------------------------------

struct PlatformCase {
  const char* name;
  json list;
  // An entry counts as standing only when its plate, the child named after the player, is there;
  // the champion alone is not enough.
  std::vector<std::pair<std::string, int>> expected;  // entry name, platform
  // Platforms that must hold nothing at all: no champion, no shadow and no plate.
  std::vector<int> empty;
};

// The first entry takes platform 0 and the others fill the far end of the row, so that a full list
// ends on platform 10. For a list of n entries the second one stands on platform 11 - n + 1, and
// the following ones go up from there.
class Platforms : public LoiDaiTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(Platforms, EachNamedEntryStandsOnItsPlatform) {
  const PlatformCase& c = GetParam();
  Open();
  Push(UserTop(c.list));
  // Entries start 0.2 s apart and a plate follows 0.5 s after its champion. The last of eleven
  // entries therefore starts at 2.0 s and has its plate at 2.5 s, well within the 4 s.
  Run(4);
  for (const auto& [name, platform] : c.expected) EXPECT_EQ(PlatformOf(name), platform) << name;
  for (int i : c.empty) EXPECT_EQ(Children(i), 0) << "platform " << i;
  EXPECT_EQ(Lobby()->txtSoluotFree->text.value(), "5");
}

// Only the key is removed. The entry stays in the list and still counts towards its length, which
// is what the third table row depends on. The list is taken by value, so the caller's copy keeps
// the name.
json WithoutName(json list, int k) {
  list[k].erase("tenhienthi");
  return list;
}

// With five entries the second stands on 11 - 5 + 1 = 7, with eleven on 1. In the third row the
// nameless entry still counts, so P1 stays on 7, but it uses up no platform: P3 moves up to 8, P4
// to 9, and 10 is left empty.
INSTANTIATE_TEST_SUITE_P(
    Table, Platforms,
    ::testing::Values(
        PlatformCase{"FiveNamed", Names(5),
                     {{"P0", 0}, {"P1", 7}, {"P2", 8}, {"P3", 9}, {"P4", 10}},
                     {1, 2, 3, 4, 5, 6}},
        PlatformCase{"ElevenNamed", Names(11),
                     {{"P0", 0}, {"P1", 1}, {"P5", 5}, {"P9", 9}, {"P10", 10}},
                     {}},
        PlatformCase{"EntryTwoWithoutName", WithoutName(Names(5), 2),
                     {{"P0", 0}, {"P1", 7}, {"P3", 8}, {"P4", 9}},
                     {1, 2, 3, 4, 5, 6, 10}}),
    ::testsupport::CaseName{});

TEST_F(LoiDaiTest, TheTopChampionFacesTheOtherWayAndARefusedKindShowsTheDefaultPicture) {
  Open();
  Push(UserTop(json::array({Entry("A", 1), Entry("B", 2), Entry("C", 3, "../x")})));
  Run(2);
  // A champion is named after its kind with a 2 behind it, here for entries with sao 3. The plate
  // beside it bears the player's name, so the two can be looked up separately.
  SceneObject* top = Lobby()->Platform(0)->FindChild("RongSam2");
  SceneObject* other = Lobby()->Platform(9)->FindChild("RongSam2");
  ASSERT_TRUE(top && other);
  EXPECT_LT(top->localScale().x, 0);
  // Only the sign of x may differ. Comparing with a neighbour instead of a fixed number leaves the
  // champion's size free to change.
  EXPECT_FLOAT_EQ(top->localScale().x, -other->localScale().x);
  // A kind the checked load refuses still gets a champion: the default picture.
  SceneObject* refused = Lobby()->Platform(10)->FindChild("../x2");
  ASSERT_NE(refused, nullptr);
  auto* sr = refused->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sr && sr->sprite);
  EXPECT_EQ(sr->sprite->name(), "Default");
  EXPECT_EQ(PlatformOf("C"), 10);
}

// The first entry starts in the frame that delivers the list. Champions begin at 0, 0.2 and 0.4 s,
// the plates of P0 and P1 at 0.5 and 0.7 s. The checks are made 0.05 s to either side of these
// moments, so rounding in the summed frame times cannot decide them.
TEST_F(LoiDaiTest, EntriesStartApartAndEachPlateFollowsItsChampion) {
  Open();
  Push(UserTop(Names(3)));  // platforms 0, 9, 10
  auto champion = [&](int i) { return Lobby()->Platform(i)->FindChild("RongSam2") != nullptr; };
  EXPECT_TRUE(champion(0));
  EXPECT_FALSE(champion(9));
  Run(0.15);  // 0.15 s
  EXPECT_FALSE(champion(9));
  Run(0.1);  // 0.25 s
  EXPECT_TRUE(champion(9));
  EXPECT_FALSE(champion(10));
  Run(0.2);  // 0.45 s
  EXPECT_TRUE(champion(10));
  // PlatformOf searches for the plate's name, so it gives -1 although the champion has been on
  // platform 0 since the first frame.
  EXPECT_EQ(PlatformOf("P0"), -1) << "the plate comes 0.5 s after its champion began to land";
  Run(0.1);  // 0.55 s
  EXPECT_EQ(PlatformOf("P0"), 0);
  EXPECT_EQ(PlatformOf("P1"), -1);
  Run(0.2);  // 0.75 s
  EXPECT_EQ(PlatformOf("P1"), 9);
  // The entry's texts; the shadow is gone once the plate stands.
  SceneObject* plate = Lobby()->Platform(0)->FindChild("P0");
  EXPECT_EQ(plate->FindChild("txtname")->GetComponent<engine::Text>()->text.value(), "P0");
  EXPECT_EQ(plate->FindChild("txtTop")->GetComponent<engine::Text>()->text.value(), "1");
  // The count is taken one frame later; a shadow that was left behind would make it 3.
  h.Step(0.1f);
  EXPECT_EQ(Children(0), 2) << "the champion and the plate";
}

TEST_F(LoiDaiTest, AListWhileTheLobbyIsHiddenIsDroppedWholeAndHidingStopsTheList) {
  json data = UserTop(Names(5));
  // One message carries both a list and a fight set-up. The hidden lobby must take neither, so the
  // stage has to keep its Null mode and recording has to stay off.
  data["danhloidai"] = {{"doihinh", json::array()}, {"skill", json::array()},
                        {"doihinhfriend", json::array()}};
  data["Record"] = "true";
  Push(data);
  Run(2);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Children(i), 0);
  EXPECT_FALSE(ReplayData::Record) << "the set-up beside the list is dropped too";
  EXPECT_EQ(Stage().chedodau, CheDoDau::Null);

  Open();
  Push(UserTop(Names(5)));  // platforms 0, 7, 8, 9, 10
  Run(0.3);                 // entries 0 and 1 started
  // At 0.3 s the entries due at 0 and 0.2 s have started and the third, due at 0.4 s, has not.
  // Hiding keeps what already stands on platforms 0 and 7 and starts nothing more.
  LobbyObject()->SetActive(false);
  Run(2);
  EXPECT_GT(Children(0), 0);
  EXPECT_GT(Children(7), 0);
  for (int i : {8, 9, 10}) EXPECT_EQ(Children(i), 0) << "platform " << i;
}

TEST_F(LoiDaiTest, ASecondListWhileTheFirstIsPlacedReplacesIt) {
  Open();
  Push(UserTop(Names(5)));  // platforms 0, 7, 8, 9, 10
  Run(0.3);                 // entries 0 and 1 started
  // The new list shares platform 0 with the entries already started but does not use platform 7,
  // where P1 was landing. Platform 7 must therefore be cleared as well, and platform 0 must not
  // end up with two champions.
  Push(UserTop(json::array({Entry("Q0", 1), Entry("Q1", 2), Entry("Q2", 3)})));  // platforms 0, 9, 10
  Run(4);
  EXPECT_EQ(PlatformOf("Q0"), 0);
  EXPECT_EQ(PlatformOf("Q1"), 9);
  EXPECT_EQ(PlatformOf("Q2"), 10);
  for (int i : {0, 9, 10}) EXPECT_EQ(Children(i), 2) << "one champion and its plate on platform " << i;
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(Children(i), 0) << "platform " << i;
  for (const char* name : {"P0", "P1", "P2", "P3", "P4"}) EXPECT_EQ(PlatformOf(name), -1) << name;
}

// The lobby's canvas follows the camera, which a fight moves: an entry and
// its texts stand at the same place on the screen above their platform
// wherever the camera was when the list came.
TEST_F(LoiDaiTest, AnEntryStandsAboveItsPlatformWhereverTheCameraIs) {
  Open();
  // Each call pushes the same list again, so the second measurement comes from a newly placed
  // entry and not from the one placed before the camera moved.
  auto placed = [&] {
    Push(UserTop(Names(2)));  // platforms 0 and 10
    Run(2);
    SceneObject* entry = Lobby()->Platform(10)->FindChild("P1");
    EXPECT_NE(entry, nullptr);
    // An ASSERT cannot be used in a lambda that returns a value, so a missing entry is recorded as
    // a failure above and an empty rectangle is returned.
    return entry ? engine::RectTransform::Of(entry->FindChild("txtname"))->ScreenRect() : engine::Rect{};
  };
  const engine::Rect first = placed();
  SceneObject* camera = CrGame::ins->sceneObject();
  camera->SetPosition(camera->position() + engine::Vec3{-37, 6, 0});
  const engine::Rect after = placed();
  EXPECT_NEAR(after.x, first.x, 0.5f);
  EXPECT_NEAR(after.y, first.y, 0.5f);
  EXPECT_NEAR(after.w, first.w, 0.5f);
}

// ---- opening and leaving -----------------------------------------------------

TEST_F(LoiDaiTest, WithTheIslandHiddenAndNotOpenedTheLobbyHidesItself) {
  // A hidden island with load still false means that the lobby was not entered from the island. It
  // then closes itself before asking the server for anything.
  dao->SetActive(false);
  Open();
  EXPECT_FALSE(LobbyObject()->activeSelf());
  EXPECT_EQ(Emits("getUserLoiDai"), 0);
  EXPECT_FALSE(Lobby()->load);
}

TEST_F(LoiDaiTest, OpeningAsksForTheListMakesRoomAndCleansTheIsland) {
  SceneObject* leftover = SceneObject::Create("BGDao3", CrGame::ins->AllDao.Get());
  // The Ref turns false once its object is destroyed, so it can be tested afterwards, unlike the
  // raw pointer.
  engine::Ref<SceneObject> gone(leftover);
  Open();
  EXPECT_EQ(Emits("getUserLoiDai"), 1);
  EXPECT_FALSE(dao->activeSelf());
  // The shared panel leaves CanvasGame for the lobby's own parent, right after the lobby in
  // sibling order. The parts listed in objGiaoDienOff are hidden, while the panel itself and the
  // fame counter stay on.
  SceneObject* panel = Lobby()->GiaoDien.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), LobbyObject()->parent());
  EXPECT_EQ(panel->GetSiblingIndex(), LobbyObject()->GetSiblingIndex() + 1);
  for (const auto& off : Lobby()->objGiaoDienOff) EXPECT_FALSE(off->activeSelf()) << off->name();
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
  EXPECT_TRUE(CrGame::ins->txtDanhVong->sceneObject()->activeSelf());
  EXPECT_FALSE(gone) << "the island was cleaned";
  EXPECT_TRUE(Lobby()->load);
}

TEST_F(LoiDaiTest, AfterAFightTheResultReopensTheLobbyAndQuayVeRestoresTheIsland) {
  Open();
  Push(UserTop(Names(2)));
  Run(1);
  // Setting the name and calling VaoDau directly starts the fight without the status request and
  // the question that a tap on the plate goes through.
  Lobby()->nameDau = "P1";
  Lobby()->VaoDau();
  h.Step(0.1f);
  EXPECT_FALSE(LobbyObject()->activeSelf());
  // load stays true through a fight and is cleared only by leaving with btnQuayVe below. That is
  // how the lobby can reopen after the result although the island is still hidden.
  EXPECT_TRUE(Lobby()->load);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Children(i), 0) << "the fight empties the platforms";

  Stage().QuayVe();  // the result's way back in this mode
  h.Step(0.1f);
  EXPECT_TRUE(LobbyObject()->activeSelf()) << "reopened although the island is hidden";
  // Reopening asks for the list again, since the fight has emptied the platforms.
  EXPECT_EQ(Emits("getUserLoiDai"), 2);

  Click(LobbyObject()->FindChild("btnQuayVe"));
  h.Step(0.1f);
  EXPECT_FALSE(LobbyObject()->activeSelf());
  EXPECT_FALSE(Lobby()->load);
  EXPECT_TRUE(dao->activeSelf());
  // Leaving puts the camera at this fixed position, wherever it was before.
  const engine::Vec3 cam = CrGame::ins->sceneObject()->position();
  EXPECT_FLOAT_EQ(cam.x, 40);
  EXPECT_FLOAT_EQ(cam.y, 5);
  EXPECT_FLOAT_EQ(cam.z, -10);
  SceneObject* panel = Lobby()->GiaoDien.Get();
  EXPECT_EQ(panel->parent(), Lobby()->CanvasS.Get());
  EXPECT_EQ(panel->parent()->name(), "CanvasGame");
  EXPECT_EQ(panel->GetSiblingIndex(), 2);
  for (const auto& off : Lobby()->objGiaoDienOff) EXPECT_TRUE(off->activeSelf()) << off->name();
  EXPECT_FALSE(CrGame::ins->txtDanhVong->sceneObject()->activeSelf());
  // The fame box goes with its counter: no empty box left on the top bar.
  SceneObject* box = CrGame::ins->txtDanhVong->sceneObject()->parent();
  EXPECT_TRUE(box->GetComponentsInChildren<engine::Graphic>(false).empty())
      << box->name() << " still draws";
}

// ---- challenges ------------------------------------------------------------------

class Challenge : public LoiDaiTest {
 protected:
  Challenge() {
    Open();
    Push(UserTop(Names(3)));  // platforms 0, 9, 10
    // The third entry starts at 0.4 s and has its plate at 0.9 s, so after 1.5 s all three
    // challenge buttons can be pressed.
    Run(1.5);
  }
  // The player's plate must already stand, because the button is part of it and PlatformOf gives
  // -1 for a name it does not find.
  void ChallengeOf(const std::string& name) {
    SceneObject* entry = Lobby()->Platform(PlatformOf(name))->FindChild(name);
    Click(entry->FindChild("btnThachDau"));
    h.Step(0.1f);
  }
  ThongBaoChon* Dialog() {
    SceneObject* m = AllMenu::ins->Cached("MenuXacNhan");
    // A menu can remain in the cache while hidden, so being cached is not enough: only a visible
    // dialog counts as open.
    return m && m->activeInHierarchy() ? m->GetComponent<ThongBaoChon>() : nullptr;
  }
  void Ok() {
    // A failed ASSERT leaves this helper only; the test that called it runs on to its next line.
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->btnChon->onClick.Invoke();
    h.Step(0.1f);
  }
  // The challenge went out: the push, the stage in its mode, the lobby hidden.
  void ExpectStarted(const std::string& name) {
    // The whole list of emits is compared, so a second start or another name fails too. The
    // payload is a JSON string, quotes included: P1 is sent as "P1" in quotes.
    EXPECT_EQ(net.socket().EmitsOf("DanhLoiDai"),
              (std::vector<engine::testing::FakeSocket::Emitted>{{"DanhLoiDai", "\"" + name + "\""}}));
    EXPECT_EQ(Stage().chedodau, CheDoDau::LoiDai);
    EXPECT_TRUE(Stage().enabled());
    EXPECT_FALSE(LobbyObject()->activeSelf());
    auto* bg = Stage().MapVienChinh->Child(0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(bg->sprite->name(), "BGBanDem");
  }
};

TEST_F(Challenge, TheTopPlayerCannotBeChallenged) {
  // The road may already carry requests such as the plates' picture look-ups, so the count is
  // compared with its earlier value and not with zero.
  const size_t before = Sent().size();
  ChallengeOf("P0");
  EXPECT_EQ(Sent().size(), before);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Lobby()->nameDau, "");
}

TEST_F(Challenge, StatusZeroAsksTheQuestionAndOkStartsTheFight) {
  ChallengeOf("P1");
  EXPECT_EQ(SentOf("xemdauloidai"), 1);
  // With status 0 the message is empty, and the question is put together by the client from the
  // player's name.
  Answer({{"status", "0"}, {"message", ""}});
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->txtThongBao->text.value(),
            "Bạn muốn thách đấu với người chơi <color=#ffff00ff>P1</color> ?");
  Ok();
  ExpectStarted("P1");
}

class BuyChallenge : public Challenge, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuyChallenge, TheServersOfferBuysWithTheGateForcedThenStarts) {
  ChallengeOf("P2");
  // For an offer the dialog shows the server's own message unchanged, unlike the question asked on
  // status 0.
  Answer({{"status", GetParam()}, {"message", "Mua thêm lượt với 2 kim cương?"}});
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->txtThongBao->text.value(), "Mua thêm lượt với 2 kim cương?");
  // The gate is a static flag that outlives the test; the fixture's destructor opens it again.
  NetworkManager::isSend = false;  // a request in flight elsewhere
  Ok();
  EXPECT_EQ(SentOf("MuaLuotDau2kc"), 1) << "sent although the gate is closed";
  // Pressing OK only sends the purchase. The fight waits for the answer with status 0.
  EXPECT_EQ(Emits("DanhLoiDai"), 0);
  Answer({{"status", "0"}, {"message", ""}});
  ExpectStarted("P2");
}

INSTANTIATE_TEST_SUITE_P(Statuses, BuyChallenge, ::testing::Values("1", "2"),
                         ::testsupport::CaseName{});

TEST_F(Challenge, AFailedPurchaseShowsTheMessageAndStartsNothing) {
  ChallengeOf("P2");
  Answer({{"status", "1"}, {"message", "offer"}});
  Ok();
  // The meaning of a status depends on the request it answers: 2 is an offer when it answers the
  // check, but a refusal when it answers the purchase.
  Answer({{"status", "2"}, {"message", "Không đủ kim cương"}});
  EXPECT_EQ(Notices("Không đủ kim cương"), 1);
  EXPECT_EQ(Emits("DanhLoiDai"), 0);
  EXPECT_TRUE(LobbyObject()->activeSelf());
}

class RefusedCheck : public Challenge, public ::testing::WithParamInterface<const char*> {};

// A refusal ends with the notice: no dialog opens and no fight starts. The value 1.5 matters
// because cutting it down to 1 would turn the refusal into an offer to buy.
TEST_P(RefusedCheck, OnlyTheNoticeShows) {
  ChallengeOf("P1");
  Answer({{"status", GetParam()}, {"message", "Hết lượt hôm nay"}});
  EXPECT_EQ(Notices("Hết lượt hôm nay"), 1);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Emits("DanhLoiDai"), 0);
}

// "3" and above are refusals; so is a status that is not a whole number.
INSTANTIATE_TEST_SUITE_P(Statuses, RefusedCheck, ::testing::Values("3", "7", "abc", "1.5", ""),
                         ::testsupport::CaseName{});

// ---- menus -----------------------------------------------------------------------

TEST_F(LoiDaiTest, TheLineUpAndTheRankingOpenOnTheTopLayerOverThePlatforms) {
  Open();
  // Both menus must hang under the object with this tag. The line-up is not closed before the
  // ranking is opened, so the second must open with the first still there.
  SceneObject* top = SceneObject::FindWithTag("trencung");
  for (const auto& [button, menu] : {std::pair{"btnDoiHinh", "MenuDoiHinh"}, std::pair{"btnBXH", "MenuTopLoiDai"}}) {
    Click(LobbyObject()->FindChild(button));
    h.Step(0.1f);
    SceneObject* m = AllMenu::ins->Cached(menu);
    ASSERT_NE(m, nullptr) << menu;
    EXPECT_TRUE(m->activeInHierarchy()) << menu;
    EXPECT_EQ(m->parent(), top) << menu;
  }
}

// ---- the fight log ---------------------------------------------------------------

TEST_F(LoiDaiTest, TheFightLogIsAskedForAndOpensOnItsAnswer) {
  Open();
  Click(LobbyObject()->FindChild("btnNhatKi"));
  h.Step(0.1f);
  ASSERT_EQ(SentOf("GetNhatKiLoiDai"), 1);
  // The log's request must be the last one sent for back() to find it.
  EXPECT_EQ(Sent().back()["class"], "ReplayData");
  // The status alone decides: the log opens even when its list of fights is empty.
  Answer({{"status", "0"}, {"message", ""}, {"data", {{"alltrandau", json::array()}}}});
  SceneObject* log = AllMenu::ins->Cached("MenuNhatKiLoiDai");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->activeInHierarchy());
  EXPECT_TRUE(LobbyObject()->activeSelf());
  // The open log is destroyed, and a frame is run, so that the second request starts without it.
  AllMenu::ins->DestroyMenu("MenuNhatKiLoiDai");
  h.Step();

  Click(LobbyObject()->FindChild("btnNhatKi"));
  h.Step(0.1f);
  Answer({{"status", "1"}, {"message", "Chưa có trận đấu"}});
  EXPECT_EQ(Notices("Chưa có trận đấu"), 1);
}

}  // namespace
}  // namespace game::modestest
