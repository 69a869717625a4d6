// The fights the "LoiDai" event sets up on the real game scene (a challenge
// and a trial-arena fight: recording, cards, icons, towers, the defenders'
// summons) and the ranking pages "MenuTopLoiDai".

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/ItemRongVienChinh.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/timePvp.h"
#include "game/modes/BXHLoiDai.h"
#include "game/shell/AudioManager.h"
#include "game/social/MenuTTNguoichoi.h"
#include "tests/CaseName.h"
#include "tests/game/modes/LoiDaiFixture.h"

namespace game::modestest {
namespace {

// Builds one red unit's record. The id becomes the spawned unit's name, which is what Defenders()
// reads back, so ids in one fight must differ for the order checks to mean anything. The combat
// numbers are fixed because the tests here look at who appears and when, not at damage.
json Defender(const std::string& id, const std::string& kind) {
  return {{"id", id},
          {"nameobject", kind},
          {"sao", 3},
          {"chiso",
           {{"hp", 1000}, {"sucdanh", 10}, {"hutmau", 0}, {"netranh", 0}, {"tilechimang", 0},
            {"giapso", 0}, {"giapphantram", 0}, {"xuyengiap", 0}}},
          {"chisoget", {{"tocchay", 0}, {"tamdanhxa", 1}}}};
}

// Builds one card of the player's line-up. It carries no combat numbers, unlike Defender(). The id
// ends up in the card object's name behind "rongdanh", so "c1" is later found as "rongdanhc1".
json Card(const std::string& id, const std::string& kind) {
  return {{"id", id}, {"nameobject", kind}, {"sao", 2}, {"tienhoa", 1}};
}

// Fixture for both kinds of fight. The static builders make the pushed messages, and the readers
// below turn the scene into lists of names, so an expectation compares content and order at once.
class SetUp : public LoiDaiTest {
 protected:
  // The body shared by both fights: a challenge nests it under "danhloidai", a trial under
  // "danhthuthach". The tests spell out the names made from these ids, so a changed entry or order
  // here must be changed in their expected lists too.
  static json Fight() {
    return {{"doihinh", json::array({Card("c1", "RongSam"), Card("c2", "RongBang")})},
            {"skill", json::array({{{"nameskill", "SamNo"}, {"level", 1}}})},
            {"doihinhfriend",
             json::array({Defender("d1", "RongMatXe"), Defender("d2", "RongTuanLong"),
                          Defender("d3", "RongMatXe")})}};
  }
  static json Challenge(const json& record) {
    json setup = Fight();
    // Switches on four icons for each side, the "friend" keys being the second set. The flags are
    // the text "true", not a JSON boolean, and AChallengeFillsTheScreenInOrder expects four blue
    // and four red icons from them.
    for (const char* k : {"icontoclenh", "iconcovip", "iconhoathanlong", "iconNuiThanBi",
                          "icontoclenhfriend", "iconcovipfriend", "iconhoathanlongfriend",
                          "iconNuiThanBifriend"}) {
      setup[k] = "true";
    }
    json d = {{"danhloidai", setup}};
    // A null record leaves the key out instead of sending a null value. That is how the "Missing"
    // case, whose value is json(), gets a message without "Record".
    if (!record.is_null()) d["Record"] = record;
    return d;
  }
  // Gives null while the battle screen is not cached. Icons() uses the result unchecked, so the
  // screen must exist before it is called; the trial tests make sure of that with GetGiaoDien().
  GiaoDienPVPBase* Hud() {
    SceneObject* m = AllMenu::ins->Cached("GiaoDienPVP");
    return m ? m->GetComponent<GiaoDienPVPBase>() : nullptr;
  }
  // Names of the icons on show in a column (1 blue, 2 red).
  std::vector<std::string> Icons(int column) {
    std::vector<std::string> out;
    SceneObject* col = Hud()->sceneObject()->Child(column);
    for (int i = 0; i < col->ChildCount(); ++i) {
      // An icon that is hidden or already marked for destruction can still be a child of the
      // column, so both states are filtered out; otherwise a removed icon would still count as
      // shown.
      if (col->Child(i)->activeSelf() && !col->Child(i)->isDestroying()) out.push_back(col->Child(i)->name());
    }
    return out;
  }
  // Ids of the red units on the field, in spawn order.
  std::vector<std::string> Defenders() {
    std::vector<std::string> out;
    SceneObject* red = Stage().TeamDo.Get();
    // Counting starts at 1 because the first child of the red team is not counted as a unit. With
    // no defender summoned the result is therefore empty even though the team object has a child.
    for (int i = 1; i < red->ChildCount(); ++i) {
      if (!red->Child(i)->isDestroying()) out.push_back(red->Child(i)->name());
    }
    return out;
  }
  TruVienChinh& Tower(bool blue) {
    return *(blue ? Stage().TruXanh : Stage().TruDo)->GetComponent<TruVienChinh>();
  }
  // The stage the way a challenge start leaves it before its set-up.
  void StartChallenge() {
    // The lobby is opened only when it is not already showing, so a test can call this a second
    // time for a later fight. The opponent's name is set before VaoDau(), which takes no argument.
    if (!LobbyObject()->activeSelf()) Open();
    Lobby()->nameDau = "P1";
    Lobby()->VaoDau();
    h.Step(0.1f);
  }
};

// ---- challenge set-up --------------------------------------------------------

struct RecordCase {
  const char* name;
  json value;
  // The value ReplayData::Record must have once the set-up has been handled.
  bool recorded;
};

class Recording : public SetUp, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(Recording, RecordSwitchesRecordingAndStartsANewRecord) {
  // The reset gives a known empty text to compare with. Recording is then switched on so that the
  // "old" dragon is really written.
  ReplayData::ResetReplayData();
  const std::string fresh = ReplayData::RecordText();
  ReplayData::Record = true;
  ReplayData::AddNewDragon("old", "TeamXanh", "RongSam", {1, 2, 0}, "3");
  // The flag starts as the opposite of the expected result, so a set-up that left it alone would
  // fail in each row of the table.
  ReplayData::Record = !GetParam().recorded;
  // Proves that the old entry reached the record. Without this check the search for "old" at the
  // end would also pass if nothing had ever been written.
  ASSERT_NE(ReplayData::RecordText(), fresh);
  StartChallenge();
  Push(Challenge(GetParam().value));
  EXPECT_EQ(ReplayData::Record, GetParam().recorded);
  ReplayData::Record = false;  // nothing more written before the comparison
  // Searches for the old id instead of comparing with the fresh text, so entries that the new
  // fight may have written do not matter.
  EXPECT_EQ(ReplayData::RecordText().find("\"old\""), std::string::npos) << "a new record";
}

// Text and bare booleans must both be understood, with either capital in the text form, and a
// message without the key means no recording.
INSTANTIATE_TEST_SUITE_P(Table, Recording,
                         ::testing::Values(RecordCase{"QuotedTrueCapital", "True", true},
                                           RecordCase{"QuotedTrue", "true", true},
                                           RecordCase{"BareTrue", true, true},
                                           RecordCase{"QuotedFalse", "false", false},
                                           RecordCase{"BareFalse", false, false},
                                           RecordCase{"Missing", json(), false}),
                         ::testsupport::CaseName{});

TEST_F(SetUp, AChallengeFillsTheScreenInOrder) {
  StartChallenge();
  // "True" arrives as text here. The checks that follow need only this one message: cards in list
  // order, the skill, both icon columns, the buttons, the stage's mode and the music.
  Push(Challenge("True"));
  GiaoDienPVPBase* hud = Hud();
  ASSERT_NE(hud, nullptr);
  std::vector<std::string> cards;
  for (ItemRongVienChinh* c : hud->Cards()) cards.push_back(c->sceneObject()->name());
  EXPECT_EQ(cards, (std::vector<std::string>{"rongdanhc1", "rongdanhc2"}));
  EXPECT_EQ(hud->OSkill->Child(1)->Child(0)->name(), "SamNo");
  EXPECT_EQ(Icons(1), (std::vector<std::string>{"iconTocLenhXanh", "iconCoVipXanh",
                                                "iconHoaThanLongXanh", "iconNuiThanBiXanh"}));
  EXPECT_EQ(Icons(2), (std::vector<std::string>{"iconTocLenhDo", "iconCoVipDo",
                                                "iconHoaThanLongDo", "iconNuiThanBiDo"}));
  // In a challenge the settings button is hidden and the quick summon button shown. A trial leaves
  // the quick summon button as it was, which ATrialFightSetsBothTowersOnTheirOwnBars checks.
  EXPECT_FALSE(hud->btnSetting->sceneObject()->activeSelf());
  EXPECT_TRUE(hud->sceneObject()->FindChild("btnTrieuHoiNhanh")->activeSelf());
  EXPECT_FALSE(CrGame::ins->giaodien->activeSelf());
  EXPECT_EQ(Stage().chedodau, CheDoDau::LoiDai);
  EXPECT_TRUE(Music("nhacloidai"));
}

TEST_F(SetUp, TheDefendersComeFromThreeAndAHalfSecondsInTheirOrder) {
  StartChallenge();
  Push(Challenge("false"));  // seconds count from the end of this frame
  // The samples fall halfway between the expected summons: nothing at 3.45 s, then one more unit
  // at 3.55, 3.65 and 3.75 s. This fits units due at 3.5, 3.6 and 3.7 s and leaves 0.05 s on
  // either side for frame rounding.
  Run(3.45);
  EXPECT_TRUE(Defenders().empty());
  Run(0.1);  // 3.55 s
  EXPECT_EQ(Defenders(), (std::vector<std::string>{"d1"}));
  Run(0.1);  // 3.65 s
  EXPECT_EQ(Defenders(), (std::vector<std::string>{"d1", "d2"}));
  Run(0.1);  // 3.75 s
  EXPECT_EQ(Defenders(), (std::vector<std::string>{"d1", "d2", "d3"}));
}

TEST_F(SetUp, LeavingBeforeTheSummonsSpawnsNoDefender) {
  StartChallenge();
  Push(Challenge("false"));
  Run(1.9);  // 2 s
  // Leaves the fight at about 2 s, when no defender is due yet. The 3 s that follow go past 3.7 s,
  // the time of the last summon, so a summon that was still pending would show up in the list.
  Stage().QuayVe();
  Run(3);
  EXPECT_TRUE(Defenders().empty());
}

TEST_F(SetUp, ALaterFightGetsNoneOfAnEarlierFightsDefenders) {
  StartChallenge();
  Push(Challenge("false"));
  Run(1.9);
  Stage().QuayVe();
  h.Step(0.1f);
  StartChallenge();  // the next challenge, before the first one's summons were due
  json second = Challenge("false");
  // The second fight gets a single defender with a new id. A summon left over from the first fight
  // would appear as "d1", "d2" or "d3" and could not be mistaken for it.
  second["danhloidai"]["doihinhfriend"] = json::array({Defender("e1", "RongMatXe")});
  Push(second);
  // Long enough for the second fight's own summon at 3.5 s. The first fight's summons would have
  // been due earlier within this run, since about 2 s of their wait had already passed.
  Run(4);
  EXPECT_EQ(Defenders(), (std::vector<std::string>{"e1"}));
}

// ---- trial set-up ----------------------------------------------------------------

TEST_F(SetUp, ATrialFightSetsBothTowersOnTheirOwnBars) {
  // The towers get bar arrays of different lengths, 4 and 2, filled with 9. The set-up must
  // therefore walk each tower's own array; one length used for both would leave a 9 behind or
  // change a size.
  Tower(true).Hp = {9, 9, 9, 9};  // the arrays differ
  Tower(false).Hp = {9, 9};
  // Kept to show that only the current values are set to 1 and the maximum of each bar is left
  // alone.
  const std::vector<float> maxRed = Tower(false).MaxHp;
  // Brings up the battle screen, so that the Hud() calls after it have something to return.
  ASSERT_NE(Stage().GetGiaoDien(), nullptr);
  SceneObject* quick = Hud()->sceneObject()->FindChild("btnTrieuHoiNhanh");
  // Hidden beforehand, so the last check of the set-up would notice if the trial showed the button
  // the way a challenge does.
  quick->SetActive(false);
  // "skillchon" is the player's choice and ends as a blue icon, "skilldich" the opponent's and
  // ends as a red one. The icon name is built around the skill: "LoiKeo" gives "iconLoiKeoXanh"
  // and "HungPhan" gives "iconHungPhanDo".
  json d = {{"danhthuthach", Fight()}, {"skillchon", "LoiKeo"}, {"skilldich", "HungPhan"}};
  // Switched on so that the trial has to switch it off; the message itself carries no "Record"
  // key.
  ReplayData::Record = true;
  Hud()->sceneObject()->SetActive(false);  // hidden by an earlier fight's end
  Push(d);
  EXPECT_TRUE(Hud()->sceneObject()->activeSelf()) << "the fight is played on the battle screen";
  for (bool blue : {true, false}) {
    TruVienChinh& t = Tower(blue);
    EXPECT_EQ(t.allmau, 1);
    EXPECT_TRUE(std::all_of(t.Hp.begin(), t.Hp.end(), [](float hp) { return hp == 1; }));
  }
  EXPECT_EQ(Tower(true).Hp.size(), 4u);
  EXPECT_EQ(Tower(false).Hp.size(), 2u);
  EXPECT_EQ(Tower(false).MaxHp, maxRed);
  EXPECT_FLOAT_EQ(Hud()->maxtime, 60);
  EXPECT_EQ(Hud()->SoDoihinh, 0);
  EXPECT_EQ(Icons(2), (std::vector<std::string>{"iconHungPhanDo"}));
  EXPECT_EQ(Icons(1), (std::vector<std::string>{"iconLoiKeoXanh"}));
  EXPECT_EQ(Stage().nameskillthuthach, "LoiKeo");
  EXPECT_EQ(Stage().nameskillthuthachdich, "HungPhan");
  EXPECT_EQ(Stage().chedodau, CheDoDau::ThuThach);
  EXPECT_TRUE(Stage().enabled());
  EXPECT_FALSE(ReplayData::Record);
  EXPECT_TRUE(Music("nhacpvp"));
  EXPECT_FALSE(quick->activeSelf()) << "the quick deploy is not touched";

  // With one bar in reserve (allmau is 1) and 1 hp in each bar, a hit of 1 uses up the first bar
  // and the next hit of 1 fells the tower. The result is the same for 4 and 2 bars, so the array
  // length does not decide how long a tower stands.
  for (bool blue : {false, true}) {
    int fell = 0;
    // Puts a counter in place of the tower's own reaction to falling, so the test sees how often
    // it is called.
    Tower(blue).actionwin = [&fell] { ++fell; };
    Tower(blue).MatMau(1, false);
    EXPECT_EQ(fell, 0) << "the first hit breaks a bar; blue " << blue;
    Tower(blue).MatMau(1, false);
    EXPECT_EQ(fell, 1) << "the second one fells the tower; blue " << blue;
    // The callback holds a reference to the local counter, which ends with this loop pass. It must
    // be cleared here, or a later call would write to a variable that no longer exists.
    Tower(blue).actionwin = nullptr;
  }
}

TEST_F(SetUp, TrialIconsShowForTwoHundredSeconds) {
  Stage().GetGiaoDien();
  json fight = Fight();
  // With the list emptied, an icon seen in the red column can only come from the trial's own
  // skills.
  fight["doihinhfriend"] = json::array();  // no defender with icons of its own
  Push({{"danhthuthach", fight}, {"skillchon", "LoiKeo"}, {"skilldich", "HungPhan"}});
  // The fight's 60 s clock would end it first and clear the icons.
  Hud()->TxtTime->GetComponent<timePvp>()->SetEnabled(false);
  // The two samples enclose the limit: at 199.5 s the icons are still there, and 1 s later, at
  // 200.5 s, they are gone. Steps of 0.25 s keep the number of frames low.
  h.StepSeconds(199.5, 0.25f);
  EXPECT_EQ(Icons(2), (std::vector<std::string>{"iconHungPhanDo"}));
  EXPECT_EQ(Icons(1), (std::vector<std::string>{"iconLoiKeoXanh"}));
  h.StepSeconds(1, 0.25f);
  EXPECT_TRUE(Icons(2).empty());
  EXPECT_TRUE(Icons(1).empty());
}

TEST_F(SetUp, ASetUpWithoutItsListsIsRefusedWhole) {
  StartChallenge();
  // Here "skill" and "doihinhfriend" are missing. The "Record" key beside them is valid, yet it
  // must not take effect either, which is what refusing the message as a whole means.
  Push({{"danhloidai", {{"doihinh", json::array()}}}, {"Record", "true"}});
  EXPECT_FALSE(ReplayData::Record);
  // The lists are complete this time but "skilldich" is missing. The stage must stay in LoiDai
  // mode and not move to ThuThach.
  Push({{"danhthuthach", Fight()}, {"skillchon", "LoiKeo"}});
  EXPECT_EQ(Stage().chedodau, CheDoDau::LoiDai);
  EXPECT_TRUE(Logged("no fight is set up"));
}

// ---- ranking ---------------------------------------------------------------------

class Ranking : public LoiDaiTest {
 protected:
  // Hides the base class's Open(), calls it for the lobby and then goes through the real ranking
  // button. It gives null when the menu did not appear, so callers check the result first.
  BXHLoiDai* Open() {
    LoiDaiTest::Open();
    Click(LobbyObject()->FindChild("btnBXH"));
    h.Step(0.1f);
    SceneObject* m = AllMenu::ins->Cached("MenuTopLoiDai");
    return m ? m->GetComponent<BXHLoiDai>() : nullptr;
  }
  // The rank is sent as text, like the page number in the request.
  static json Row(const std::string& id, const std::string& top, const std::string& name) {
    return {{"idfb", id}, {"Top", top}, {"Name", name}};
  }
  void Page(const json& rows) { Answer({{"status", "0"}, {"message", ""}, {"data", rows}}); }
  SceneObject* RowAt(BXHLoiDai& b, int k) { return b.AllTop->Child(k); }
  // The children of a row have fixed places that these tests rely on: 2 is the frame named by
  // account id, 3 the badge, 4 the name and 5 the rank.
  engine::SpritePtr Badge(BXHLoiDai& b, int k) {
    return RowAt(b, k)->Child(3)->GetComponent<engine::Image>()->sprite.value();
  }
  std::string NameOf(BXHLoiDai& b, int k) {
    return RowAt(b, k)->Child(4)->GetComponent<engine::Text>()->text.value();
  }
  // The "top" of every "GetTopLoiDai" sent, in order.
  std::vector<std::string> Pages() {
    std::vector<std::string> out;
    for (const json& j : Sent()) {
      // Other requests are skipped, so the list holds page requests only. "top" counts from zero:
      // the page labelled 1/100 was asked for with "0".
      if (j.value("method", "") == "GetTopLoiDai") out.push_back(j["data"]["top"]);
    }
    return out;
  }
};

TEST_F(Ranking, TheFirstPageFillsItsRowsWithBadgesByRank) {
  BXHLoiDai* b = Open();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Pages(), (std::vector<std::string>{"0"}));
  // Read before the answer arrives, so that the row with rank 0 can be compared with the picture
  // it had before.
  const engine::SpritePtr kept = Badge(*b, 4);
  // The ranks do not follow the row numbers: the fourth row has rank 17 and gets the general badge
  // Top, and the fifth has rank 0. A badge chosen by row position would fail here.
  Page(json::array({Row("a", "1", "An"), Row("b", "2", "Bình"), Row("c", "3", "Chi"),
                    Row("d", "17", "Dũng"), Row("e", "0", "Em")}));
  EXPECT_EQ(Badge(*b, 0), b->Top1);
  EXPECT_EQ(Badge(*b, 1), b->Top2);
  EXPECT_EQ(Badge(*b, 2), b->Top3);
  EXPECT_EQ(Badge(*b, 3), b->Top);
  EXPECT_EQ(Badge(*b, 4), kept) << "a rank of 0 keeps the row's badge";
  EXPECT_EQ(NameOf(*b, 1), "Bình");
  EXPECT_EQ(RowAt(*b, 3)->Child(5)->GetComponent<engine::Text>()->text.value(), "17");
  EXPECT_EQ(RowAt(*b, 2)->Child(2)->name(), "c") << "the frame takes the account id";
  EXPECT_TRUE(b->AllTop->activeSelf());
  EXPECT_EQ(b->txtTrang->text.value(), "1/100");

  // A shorter page leaves the extra rows as they were.
  b->SangTrang(1);
  h.Step(0.1f);
  EXPECT_EQ(Pages(), (std::vector<std::string>{"0", "1"}));
  Page(json::array({Row("f", "11", "Phúc")}));
  // Only one row was sent, so row 0 changes while row 1 still shows "Bình" from the page before.
  EXPECT_EQ(NameOf(*b, 0), "Phúc");
  EXPECT_EQ(NameOf(*b, 1), "Bình");
  EXPECT_EQ(b->txtTrang->text.value(), "2/100");

  // An empty page changes nothing.
  b->SangTrang(1);
  h.Step(0.1f);
  // Hidden by hand, so an empty page that showed the list again would be noticed. The label must
  // also stay at 2/100 although a third page was asked for, as it follows a filled answer and not
  // the request.
  b->AllTop->SetActive(false);
  Page(json::array());
  EXPECT_EQ(NameOf(*b, 0), "Phúc");
  EXPECT_EQ(b->txtTrang->text.value(), "2/100");
  EXPECT_FALSE(b->AllTop->activeSelf());
}

TEST_F(Ranking, PagingStopsAtBothEnds) {
  BXHLoiDai* b = Open();
  ASSERT_NE(b, nullptr);
  // Answers the opening request, so that paging starts from a finished load. An empty page leaves
  // "trang" at 1.
  Page(json::array());
  b->SangTrang(-1);
  h.Step(0.1f);
  EXPECT_EQ(Pages().size(), 1u) << "no page before the first";
  EXPECT_EQ(b->trang, 1);
  // Jumps straight to the last page instead of asking for 99 pages. Going back from there means
  // page 99, which is sent as "98" because the request counts from zero.
  b->trang = 100;
  b->SangTrang(1);
  h.Step(0.1f);
  EXPECT_EQ(Pages().size(), 1u) << "no page after the hundredth";
  b->SangTrang(-1);
  h.Step(0.1f);
  EXPECT_EQ(Pages().back(), "98");
}

TEST_F(Ranking, ARefusalShowsTheMessage) {
  BXHLoiDai* b = Open();
  ASSERT_NE(b, nullptr);
  // With a status other than "0" the server's own text is shown once and the list stays hidden.
  Answer({{"status", "1"}, {"message", "Bảng xếp hạng đang cập nhật"}});
  EXPECT_EQ(Notices("Bảng xếp hạng đang cập nhật"), 1);
  EXPECT_FALSE(b->AllTop->activeSelf());
}

TEST_F(Ranking, AFrameOpensThatPlayersProfile) {
  BXHLoiDai* b = Open();
  ASSERT_NE(b, nullptr);
  Page(json::array({Row("acc-42", "5", "Hà")}));
  // XemThongTin() takes no argument, so it has to find the account from the object being pressed.
  // This is why the frame must carry the account id as its name, here "acc-42".
  Press(RowAt(*b, 0)->Child(2), [&] { b->XemThongTin(); });
  h.Step(0.1f);
  SceneObject* profile = AllMenu::ins->Cached("GiaoDienThongTin");
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->activeSelf());
  // The profile is placed beside the ranking menu, not inside it.
  EXPECT_EQ(profile->parent(), b->sceneObject()->parent());
  auto* screen = profile->GetComponent<MenuTTNguoichoi>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->ID, "acc-42");

  // Closing destroys the menu instead of hiding it: after one more frame it is gone from the
  // cache.
  b->Exit();
  h.Step(0.1f);
  EXPECT_EQ(AllMenu::ins->Cached("MenuTopLoiDai"), nullptr);
}

}  // namespace
}  // namespace game::modestest
