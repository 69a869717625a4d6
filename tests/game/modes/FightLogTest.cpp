// The challenge arena's fight log "MenuNhatKiLoiDai" on the real template
// and the real game scene: the rows of the server's fight list, the plates
// and rank texts, the replay from a row and the way back, and sharing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/island/ThamBan.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/MenuNhatKiLoiDai.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/Session.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game {
namespace {

using engine::SceneObject;

// Used both as the session's token and for the test server on the road, so the two sides agree
// when messages are read and answered.
constexpr const char* kToken = "Tok3nABCDEFGHIJ.xyz";

// Fights oldest first: a won attack, a lost defence (the player on side "2"),
// and two fights whose rank did not change or does not read as a number.
constexpr const char* kLog = R"({"alltrandau":[
  {"idtrandau":"tr-1","serverData":"host1.example.com","timeTranDau":"10:00","trangthaiphongthu":"Tấn công",
   "topthaydoi":2,
   "player1":{"name":"Tôi","thangthua":"Thang","player":"1"},
   "player2":{"id":"acc-7","name":"Đối thủ A","thangthua":"Thua","player":"2"}},
  {"idtrandau":"tr-2","serverData":"host2.example.com","timeTranDau":"11:00","trangthaiphongthu":"Phòng thủ",
   "topthaydoi":"-3",
   "player1":{"name":"Tôi","thangthua":"Thua","player":"2"},
   "player2":{"id":"acc-8","name":"Đối thủ B","thangthua":"Thang","player":"1"}},
  {"idtrandau":"tr-3","serverData":"host3.example.com","timeTranDau":"12:00","trangthaiphongthu":"","topthaydoi":"0",
   "player1":{"name":"Tôi","thangthua":"Thang","player":"1"},
   "player2":{"id":"acc-9","name":"C","thangthua":"Thua","player":"2"}},
  {"idtrandau":"tr-4","serverData":"host4.example.com","timeTranDau":"13:00","trangthaiphongthu":"","topthaydoi":"lên",
   "player1":{"name":"Tôi","thangthua":"Thang","player":"1"},
   "player2":{"id":"acc-10","name":"D","thangthua":"Thua","player":"2"}}
]})";

// Fixture with a loaded game scene and the objects the log touches outside its own menu: the
// player's avatar, the hidden lobby and the battle screen. Tests open the log through Open and
// find rows by fight id, as the order on screen differs from that in the data.
class FightLog : public shelltest::GameSceneFixture {
 protected:
  // The configuration and the registered components have to be in place before the scene loads.
  // The token and the open socket follow, so requests can be sent.
  FightLog() {
    Configure(Config{"TestKeyBase-0123456789", "TstIV6"});
    h.Register(modes::Register);
    LoadGameScene();
    Session::token = kToken;
    net.socket().SetOpen(true);
    ReplayData::ResetReplayData();
    // The hook is static and its replacement captures this fixture, so the saved one must come
    // back before the fixture is gone.
    saved = ThamBan::hooks().LoadAvtFriend;
    // Records the opponent's id and both target images instead of loading anything, so tests can
    // check which plate an avatar was meant for.
    ThamBan::hooks().LoadAvtFriend = [this](const std::string& id, engine::Ref<engine::Image> avt,
                                            engine::Ref<engine::Image> khung) {
      avatars.push_back({id, avt.Get(), khung.Get()});
    };
    // The player's own avatar and frame in the shell.
    ownFrame = engine::Sprites::Load("GameData/Sprite/KhungCuaToi");
    ownAvatar = engine::Sprites::Load("GameData/Sprite/AvtCuaToi");
    CrGame::ins->khungAvatar->sprite = ownFrame;
    // The avatar picture sits on the parent of the frame's object, so the two sprites are set on
    // different objects.
    CrGame::ins->khungAvatar->sceneObject()->parent()->GetComponent<engine::Image>()->sprite = ownAvatar;
    // The challenge lobby, hidden while its fight log is open.
    lobby = SceneObject::Create("menuLoiDai");
    // Hidden from the start, so a test that finds the lobby active knows the way back has shown
    // it.
    lobby->SetActive(false);
    NetworkManager::ins->menuLoiDai = lobby;
    // The battle screen, made once per game scene.
    VienChinh::vienchinh->GetGiaoDien();
  }
  // Checked here because a fatal gtest assertion cannot be used in a constructor. A missing screen
  // then stops the test before its body uses the pointer.
  void SetUp() override { ASSERT_TRUE(GiaoDienPVP::ins); }
  // Replay state and the session token are static, so a started replay or a pending load would
  // otherwise reach the next test.
  ~FightLog() override {
    ThamBan::hooks().LoadAvtFriend = saved;
    ReplayData::HuyCho();
    ReplayData::ResetReplayData();
    ReplayData::Record = ReplayData::Replay = false;
    Session::token.clear();
  }

  // Opens the fight log the way the lobby does and fills it.
  MenuNhatKiLoiDai& Open(std::string_view data = kLog) {
    // Creates the menu under the tagged layer and feeds it the list directly, so no request is
    // needed to fill it.
    SceneObject* menu = AllMenu::ins->GetCreateMenu(
        "MenuNhatKiLoiDai", SceneObject::FindWithTag("trencung"), true, 2);
    auto* log = menu->GetComponent<MenuNhatKiLoiDai>();
    auto json = RequestJson::Parse(data);
    EXPECT_TRUE(json);
    log->ParseData(*json);
    return *log;
  }
  // Gives the names in child order, which is the order of the rows from first to last.
  static std::vector<std::string> Names(const SceneObject* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->ChildCount(); ++i) out.push_back(list->Child(i)->name());
    return out;
  }
  static std::string TextOf(const SceneObject* o) {
    return o->GetComponent<engine::Text>()->text.value();
  }
  static engine::SpritePtr SpriteOf(const SceneObject* o) {
    return o->GetComponent<engine::Image>()->sprite.value();
  }
  // Rows are named by fight id, so "tr-2" finds its row wherever the sorting has put it.
  SceneObject* Row(MenuNhatKiLoiDai& log, std::string_view id) { return log.Content->FindChild(id); }
  // Presses the replay button of a row.
  void PressReplay(SceneObject* row) {
    SceneObject* button = row->FindChild("btnXemLai");
    // Invoke runs the click handlers without going through the event system, so the button is made
    // the selected object by hand, as a pointer press would do.
    engine::EventSystem::current()->SetSelectedGameObject(button);
    button->GetComponent<engine::Button>()->onClick.Invoke();
  }
  ThongBaoChon* Dialog() {
    SceneObject* d = AllMenu::ins->Cached("MenuXacNhan");
    // A cached but hidden dialog counts as no dialog, so a test cannot mistake one closed earlier
    // for a new question.
    return d && d->activeSelf() ? d->GetComponent<ThongBaoChon>() : nullptr;
  }
  testsupport::RoadServer Road() { return {net.http(), kToken}; }

  // One recorded call of the avatar hook. The image pointers are plain and hold only while the row
  // exists.
  struct Avatar {
    std::string id;
    engine::Image* avt;
    engine::Image* khung;
  };
  std::vector<Avatar> avatars;
  decltype(ThamBan::hooks().LoadAvtFriend) saved;
  engine::SpritePtr ownFrame, ownAvatar;
  SceneObject* lobby = nullptr;
};

// The list arrives oldest first and is shown reversed, so tr-4 is at the top. The host is kept as
// the name of the row's first child, and the replay address is later built from that name.
TEST_F(FightLog, RowsShowTheFightsLastFirstNamedByIdWithTheHostAsFirstChild) {
  MenuNhatKiLoiDai& log = Open();
  EXPECT_EQ(Names(log.Content.Get()), (std::vector<std::string>{"tr-4", "tr-3", "tr-2", "tr-1"}));
  SceneObject* row = Row(log, "tr-1");
  EXPECT_TRUE(row->activeSelf());
  EXPECT_EQ(row->Child(0)->name(), "host1.example.com");
  EXPECT_EQ(TextOf(row->FindChild("txttime")), "10:00");
  EXPECT_EQ(TextOf(row->FindChild("txtphongthu")), "Tấn công");
}

// A plate's children are, in order, avatar, frame, name and the win or lose picture; the tests
// here index them by that order. In tr-1 the player has "player":"1", so both plates stay where
// they are.
TEST_F(FightLog, APlayerOnTheFirstSideKeepsThePlatesAndGetsOwnAvatarAndFrame) {
  MenuNhatKiLoiDai& log = Open();
  SceneObject* row = Row(log, "tr-1");
  SceneObject* p1 = row->FindChild("Player1");
  SceneObject* p2 = row->FindChild("Player2");
  EXPECT_EQ(TextOf(p1->Child(2)), "Tôi");
  EXPECT_EQ(SpriteOf(p1->Child(3)), log.imgWin);
  EXPECT_EQ(SpriteOf(p1->Child(0)), ownAvatar);
  EXPECT_EQ(SpriteOf(p1->Child(1)), ownFrame);
  EXPECT_EQ(TextOf(p2->Child(2)), "Đối thủ A");
  EXPECT_EQ(SpriteOf(p2->Child(3)), log.imgLose);
  // Four fights give four calls, one for each opponent. The player's own pictures come from the
  // shell and do not pass through the hook.
  ASSERT_EQ(avatars.size(), 4u);
  EXPECT_EQ(avatars.back().id, "acc-7") << "the last fight's row is built last";
  EXPECT_EQ(avatars.back().avt, p2->Child(0)->GetComponent<engine::Image>());
  EXPECT_EQ(avatars.back().khung, p2->Child(1)->GetComponent<engine::Image>());
}

TEST_F(FightLog, AnAnimatedOwnFrameGivesThePlayersPlateTheSameAnimation) {
  SceneObject* frame = CrGame::ins->khungAvatar->sceneObject();
  auto* anim = frame->GetComponent<engine::Animator>();
  // The scene's frame may lack an animator, so one is added. It must have its controller before
  // Open, because the rows copy the frame while they are built.
  if (!anim) anim = frame->AddComponent<engine::Animator>();
  anim->SetController(engine::AnimatorController::Load("GameData/Animator/Cuu"));
  ASSERT_TRUE(anim->hasController());
  MenuNhatKiLoiDai& log = Open();
  auto* plate = Row(log, "tr-1")->FindChild("Player1")->Child(1)->GetComponent<engine::Animator>();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->runtimeAnimatorController(), anim->runtimeAnimatorController());
}

// In tr-2 the data's "player1" is on side "2", so the plate names are swapped and a lookup of
// "Player1" gives the opponent. Code that reads plates by name then gets the first side of the
// fight.
TEST_F(FightLog, APlayerOnTheSecondSideSwapsThePlateNamesSoPlayer1IsTheFirstSide) {
  MenuNhatKiLoiDai& log = Open();
  SceneObject* row = Row(log, "tr-2");
  SceneObject* first = row->FindChild("Player1");
  SceneObject* second = row->FindChild("Player2");
  EXPECT_EQ(TextOf(first->Child(2)), "Đối thủ B");
  EXPECT_EQ(SpriteOf(first->Child(3)), log.imgWin);
  EXPECT_EQ(TextOf(second->Child(2)), "Tôi");
  // The avatar must move along with the name: it belongs to the player's plate, now called
  // "Player2".
  EXPECT_EQ(SpriteOf(second->Child(0)), ownAvatar);
}

// `arrow` tells whether the arrow is shown at all; `rising` tells which picture it carries.
struct HangCase {
  const char* name;
  const char* id;
  const char* text;
  bool arrow;
  bool rising;  // the arrow has the rising picture
};

class RankText : public FightLog, public ::testing::WithParamInterface<HangCase> {};

TEST_P(RankText, ShowsTheChangeOfRank) {
  const HangCase& c = GetParam();
  MenuNhatKiLoiDai& log = Open();
  SceneObject* hang = Row(log, c.id)->FindChild("txtHang");
  EXPECT_EQ(TextOf(hang), c.text);
  SceneObject* arrow = hang->Child(0);
  EXPECT_EQ(arrow->activeSelf(), c.arrow);
  // Compares for equality with imglen in both directions, so a falling or unchanged rank must not
  // have the rising picture, even on a hidden arrow.
  EXPECT_EQ(SpriteOf(arrow) == log.imglen, c.rising);
}

// The change may come as a number or as text: 2 in tr-1 and "-3" in tr-2. The text shows the size
// without the sign, so -3 reads 3 in red. Both "0" and the unreadable "lên" read as unchanged and
// hide the arrow.
INSTANTIATE_TEST_SUITE_P(
    Table, RankText,
    ::testing::Values(HangCase{"FellThree", "tr-2", "Hạng: <color=red>3</color>", true, false},
                      HangCase{"RoseTwo", "tr-1", "Hạng: <color=lime>2</color>", true, true},
                      HangCase{"Unchanged", "tr-3", "Hạng: Không đổi", false, false},
                      HangCase{"NotANumberCountsAsUnchanged", "tr-4", "Hạng: Không đổi", false, false}),
    ::testsupport::CaseName{});

// "alltrandau" holds a string instead of an array here, which must give an empty list and no
// avatar loads.
TEST_F(FightLog, AFightListWithoutFightsLeavesTheLogEmpty) {
  MenuNhatKiLoiDai& log = Open(R"({"alltrandau":"none"})");
  EXPECT_EQ(log.Content->ChildCount(), 0);
  EXPECT_TRUE(avatars.empty());
}

// ---- replays -------------------------------------------------------------------

TEST_F(FightLog, TheReplayButtonAsksAboutBothSidesInTheirFightOrder) {
  MenuNhatKiLoiDai& log = Open();
  // tr-2 is the swapped fight, so the question has to name the opponent first and the player
  // second, following the sides of the fight.
  PressReplay(Row(log, "tr-2"));
  ThongBaoChon* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtThongBao->text.value(),
            "Bạn muốn xem lại trận đấu <color=lime>Đối thủ B</color> <color=red>VS</color> "
            "<color=lime>Tôi</color>?");
  // Asking must not start the download; that waits for the dialog's confirm button.
  EXPECT_FALSE(net.http().FindOpen("/DataReplay/")) << "nothing before the confirmation";
}

TEST_F(FightLog, ConfirmingPlaysTheRecordWithBothPlatesOnTheDarkMap) {
  // With a record already loaded, confirming starts the replay at once. The download cases further
  // down begin without a record and send a request.
  ASSERT_TRUE(ReplayData::LoadRecord(R"({"DataTrieuHoi":[],"DataPosition":{"u1":[{"x":"1"}]}})"));
  VienChinh& stage = *VienChinh::vienchinh;
  auto* map = stage.MapVienChinh->Child(0)->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(map, nullptr);
  // A different picture is put on the map first, so the check for the dark one shows that the
  // replay has changed it.
  map->sprite = engine::Sprites::Load("GameData/Sprite/BanNgay");
  MenuNhatKiLoiDai& log = Open();
  PressReplay(Row(log, "tr-2"));
  Dialog()->btnChon->onClick.Invoke();
  EXPECT_EQ(stage.chedodau, CheDoDau::Replay);
  EXPECT_TRUE(ReplayData::Replay);
  // The expected name is taken from the same sprite loader. The next check makes sure the picture
  // set above is really gone.
  EXPECT_EQ(map->sprite->name(), Inventory::LoadSprite("BGBanDem")->name());
  EXPECT_NE(map->sprite->name(), "BanNgay");
  // The battle screen's plates use the same child order as the rows, with side one as child 0 and
  // side two as child 1, so the swap in the log must carry over.
  SceneObject* plates = GiaoDienPVP::ins->hienPlayer.Get();
  EXPECT_EQ(TextOf(plates->Child(0)->Child(2)), "Đối thủ B");
  EXPECT_EQ(TextOf(plates->Child(1)->Child(2)), "Tôi");
  EXPECT_EQ(SpriteOf(plates->Child(1)->Child(0)), ownAvatar);
}

// `id` names the fight; `notice` is the text expected when its download fails.
struct DownloadCase {
  const char* name;
  const char* id;
  const char* notice;  // chosen by the row's position
};

class ReplayDownload : public FightLog, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(ReplayDownload, ComesFromTheRowsHostAndAFailureReturnsToTheLobby) {
  const DownloadCase& c = GetParam();
  MenuNhatKiLoiDai& log = Open();
  SceneObject* row = Row(log, c.id);
  PressReplay(row);
  Dialog()->btnChon->onClick.Invoke();
  auto download = net.http().FindOpen("/DataReplay/");
  ASSERT_TRUE(download);
  // The address joins the host from the row's first child with the fight id. For tr-3 that is
  // host3.example.com and /DataReplay/tr-3.txt.
  EXPECT_EQ(net.http().Find(*download)->request.url,
            "https://" + row->Child(0)->name() + "/DataReplay/" + std::string(c.id) + ".txt");
  // Switched on by hand, so finding it off after the failure shows that the way back has hidden
  // it.
  GiaoDienPVP::ins->sceneObject()->SetActive(true);
  // The failure reaches the game in the short step that follows. Exactly one notice is expected,
  // and the same return to the lobby whichever notice it is.
  net.http().Fail(*download);
  h.StepSeconds(0.05);
  EXPECT_EQ(::testsupport::QuickNotices(), std::vector<std::string>{c.notice});
  EXPECT_TRUE(lobby->activeSelf()) << "the way back shows the lobby";
  EXPECT_FALSE(GiaoDienPVP::ins->sceneObject()->activeSelf());
  EXPECT_FALSE(VienChinh::vienchinh->enabled());
}

// tr-4 is the newest fight and so the first row, which has its own failure text; tr-3 is in the
// second row and gets the text saying the fight is still being processed.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayDownload,
    ::testing::Values(DownloadCase{"SecondRow", "tr-3", "Trận đấu đang được xử lý!"},
                      DownloadCase{"FirstRow", "tr-4", "Không thể tải dữ liệu trận đấu!"}),
    ::testsupport::CaseName{});

// QuayVe is static and is called here without opening a log, so it must work from the screen, the
// stage and the stored lobby alone.
TEST_F(FightLog, LeavingAReplayHidesTheHudSwitchesTheStageOffAndShowsTheLobby) {
  GiaoDienPVP::ins->sceneObject()->SetActive(true);
  VienChinh::vienchinh->SetEnabled(true);
  MenuNhatKiLoiDai::QuayVe();
  EXPECT_FALSE(GiaoDienPVP::ins->sceneObject()->activeSelf());
  EXPECT_FALSE(VienChinh::vienchinh->enabled());
  EXPECT_TRUE(lobby->activeSelf());
}

TEST_F(FightLog, ExitDestroysTheMenu) {
  // The Ref turns empty when the menu is destroyed, which a raw pointer could not show.
  engine::Ref<SceneObject> menu = Open().sceneObject();
  menu->FindChild("btnDong")->GetComponent<engine::Button>()->onClick.Invoke();
  // The cache entry goes at once, before the frame ends, so the log can be opened again straight
  // away. The object itself goes with the next step.
  EXPECT_EQ(AllMenu::ins->Cached("MenuNhatKiLoiDai"), nullptr);
  h.Step();
  EXPECT_FALSE(menu);
}

// ---- sharing ---------------------------------------------------------------------

TEST_F(FightLog, TheShareButtonOnlySaysSharingIsNotOpen) {
  MenuNhatKiLoiDai& log = Open();
  // The number of calls is taken as a starting point because loading the scene may already have
  // made some.
  const std::size_t calls = net.http().Calls().size();
  Row(log, "tr-1")->FindChild("btnChiaSe")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(::testsupport::QuickNotices(), std::vector<std::string>{"Tính năng chưa mở!"});
  EXPECT_EQ(net.http().Calls().size(), calls) << "nothing is sent";
}

// The parameter is the answer's status, so a success and a failure go through the same checks.
class Share : public FightLog, public ::testing::WithParamInterface<const char*> {};

TEST_P(Share, SendsTheFightAndShowsTheAnswersMessageWhateverItsStatus) {
  MenuNhatKiLoiDai& log = Open();
  // Called directly because the button in the row stops at its notice and does not reach this
  // request.
  log.Share("tr-2");
  const engine::HttpRequestId id = Road().OpenRequest();
  // Parsing runs with exceptions off, so broken text gives a discarded value and does not throw.
  const auto sent = nlohmann::json::parse(Road().Read(id, 0), nullptr, false);
  EXPECT_EQ(sent["class"], "ReplayData");
  EXPECT_EQ(sent["method"], "ShareTranDau");
  // Compares the whole object, so the request may carry the fight id and nothing else.
  EXPECT_EQ(sent["data"], nlohmann::json({{"idtrandau", "tr-2"}}));
  Road().Answer(id, 0, nlohmann::json({{"status", GetParam()}, {"message", "Đã chia sẻ?"}}).dump());
  // The answer is handled in this frame; before it there is no notice to read.
  h.Step();
  EXPECT_EQ(::testsupport::QuickNotices(), std::vector<std::string>{"Đã chia sẻ?"});
}

// With "0" and "1" alike the server's message is shown unchanged, so the wording is left to the
// server.
INSTANTIATE_TEST_SUITE_P(Status, Share, ::testing::Values("0", "1"), ::testsupport::CaseName{});

}  // namespace
}  // namespace game
