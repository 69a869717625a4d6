// The online arena's room screen on the real game scene: the room, the
// friend invitations, matchmaking and its cancel, leaving, the focus emit,
// joining a friend's room, and the start and end of a fight on the push
// event "DauTruongOnline".

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/ItemRongVienChinh.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/social/Register.h"
#include "tests/CaseName.h"
#include "tests/LogCapture.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/modes/ModesScene.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::modestest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// The key under which the menu is cached. Lookups go by this exact text, so it has to match the
// name the room screen is opened with.
constexpr const char* kMenu = "MenuDauTruongOnIine";

class OnlineRoom : public ModesScene {
 protected:
  // Registers the social library in place of the base class's default, dragon care. The player's
  // name is set here because the room shows it and the fight uses it to tell which side is blue.
  OnlineRoom() : ModesScene(&social::Register) {
    CrGame::ins->FB_userName->text = "Toi";
  }
  ~OnlineRoom() override {
    // These values are static, so they are put back for the next test, whatever state this one
    // stopped in.
    NetworkManager::isSend = true;
    DauTruongOnline::dicdra.clear();
    DauTruongOnline::namedoithu.clear();
  }

  // Opens the room menu; its showing asks for a room, answered with status.
  DauTruongOnline* Open(const std::string& status = "0") {
    // The frame after opening lets the screen send its room request, which is the one answered
    // with the given status. Look-ups that follow are then refused by Drain(), so the test starts
    // with no request open. The menu is returned even when the room was refused.
    DauTruongOnline::OpenMenu();
    h.Step();
    Answer({{"status", status}, {"message", ""}});
    Drain();
    SceneObject* menu = AllMenu::ins->Cached(kMenu);
    return menu ? menu->GetComponent<DauTruongOnline>() : nullptr;
  }
  // The request texts sent on the road, in order.
  std::vector<json> Sent() {
    return testsupport::RoadServer{net.http(), kToken}.Requests();
  }
  std::vector<std::string> Methods() {
    std::vector<std::string> out;
    for (const json& j : Sent()) out.push_back(j.value("method", ""));
    return out;
  }
  // Answers the oldest open request and delivers it.
  void Answer(const json& answer) {
    testsupport::RoadServer server{net.http(), kToken};
    // Requests are answered oldest first. A test that wants to answer a particular request has to
    // clear earlier ones, which is what Drain() is for.
    server.Answer(server.OpenRequest(), 0, answer.dump());
    h.Step();
  }
  // Answers every open request (the avatar look-ups) with a refusal.
  void Drain() {
    while (HasOpenRequest()) Answer({{"status", "1"}});
  }
  bool HasOpenRequest() const { return net.http().FindOpen("RequestSend23").has_value(); }
  void Push(const std::string& ev, const std::string& data) {
    net.socket().Push(ev, data);
    h.Step();
  }
  void Run(float seconds) {
    // The small margin absorbs the rounding of repeated 0.1f additions. For 0.8 s it gives 8
    // steps; without it a sum just under 0.8 would add a ninth and shift the timing checks.
    for (float t = 0; t < seconds - 0.001f; t += 0.1f) h.Step(0.1f);
  }
  static int Notices(std::string_view text) { return ::testsupport::QuickNoticesWith(text); }
  // Place() and Invite() share an index: for a seat, either the avatar or the invite button is
  // shown. Seat 0 is the player's, seat 1 is free for a friend.
  static SceneObject* Place(DauTruongOnline& room, int i) {
    return room.imgAvatar[static_cast<size_t>(i)].Get();
  }
  static SceneObject* Invite(DauTruongOnline& room, int i) {
    return room.btnMoi[static_cast<size_t>(i)].Get();
  }
  static SceneObject* Searching(DauTruongOnline& room) {
    return room.sceneObject()->FindChild("PanelTimPlayer");
  }
  static engine::Button& CancelButton(DauTruongOnline& room) {
    return *Searching(room)->FindChild("btnHuyGhep")->GetComponent<engine::Button>();
  }
  // The island is found by its number in DangODao, and it is found even when it is inactive, as
  // the leaving test hides it before checking that it returns.
  SceneObject* Island() const {
    return CrGame::FindObject(CrGame::ins->AllDao.Get(),
                              "BGDao" + std::to_string(CrGame::ins->DangODao));
  }
};

// ---- the room --------------------------------------------------------------------

TEST_F(OnlineRoom, ARoomDestroysTheOtherMenusAndSeatsThePlayerInPlaceZero) {
  // Opened first so that there is another menu for the room to remove.
  AllMenu::ins->OpenMenu("MenuShop");
  h.Step();
  ASSERT_NE(AllMenu::ins->Cached("MenuShop"), nullptr);
  DauTruongOnline* room = Open("0");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(Sent().front()["data"], json({{"kq", ""}}));
  EXPECT_EQ(AllMenu::ins->Cached("MenuShop"), nullptr);
  EXPECT_TRUE(room->coroom);
  // The player's own seat is taken at once, so its avatar shows and its invite button is hidden.
  // Seat 1 shows the reverse.
  EXPECT_TRUE(Place(*room, 0)->activeSelf());
  EXPECT_FALSE(Invite(*room, 0)->activeSelf());
  EXPECT_FALSE(Place(*room, 1)->activeSelf());
  EXPECT_TRUE(Invite(*room, 1)->activeSelf());
  EXPECT_EQ(Place(*room, 0)->Child(1)->GetComponent<engine::Text>()->text.value(), "Toi");
  EXPECT_EQ(Methods().back(), "GetAvtFriend") << "the player's own avatar and frame";
}

TEST_F(OnlineRoom, ARefusedRoomOrASecondRoomCannotConnect) {
  DauTruongOnline* room = Open("5");
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->coroom);
  EXPECT_EQ(Notices("Không thể kết nối!"), 1);
  // Sets the state of having a room by hand. LoadData() must then give the same notice as a
  // refusal, but without asking the server, which the unchanged number of requests shows.
  room->coroom = true;
  const size_t before = Sent().size();
  room->LoadData("1");
  h.Step();
  EXPECT_EQ(Notices("Không thể kết nối!"), 2);
  EXPECT_EQ(Sent().size(), before) << "no request with a room already";
}

TEST_F(OnlineRoom, ARoomAskedForAwayFromTheIslandHidesTheScreenAndAsksNothing) {
  // Opened with a refusal so that "coroom" is false. Otherwise LoadData() could stop because a
  // room exists, and the hidden island would not be what is tested.
  DauTruongOnline* room = Open("5");
  ASSERT_NE(room, nullptr);
  Island()->SetActive(false);
  const size_t before = Sent().size();
  room->LoadData("1");
  h.Step();
  EXPECT_FALSE(room->sceneObject()->activeSelf());
  EXPECT_EQ(Sent().size(), before);
}

TEST_F(OnlineRoom, FriendRowsAreNamedByAccountAndNameAndInviteWithThatName) {
  DauTruongOnline* room = Open();
  ASSERT_NE(room, nullptr);
  room->OpenMenuMoi();
  h.Step();
  // The middle entry has no account id and gets no row, so three friends give two rows. A row's
  // name joins id and name with a plus sign, "b2+Binh", and the whole of it is sent as the
  // invitation's target.
  Answer({{"status", "0"},
          {"friendonline", json::array({{{"idfb", "a1"}, {"name", "An"}},
                                        {{"name", "KhongId"}},
                                        {{"idfb", "b2"}, {"name", "Binh"}}})}});
  EXPECT_TRUE(room->MenuMoiFriend->activeSelf());
  SceneObject* content = room->ContentMoi.Get();
  ASSERT_EQ(content->ChildCount(), 2);
  EXPECT_EQ(content->Child(0)->name(), "a1+An");
  EXPECT_EQ(content->Child(1)->name(), "b2+Binh");
  EXPECT_EQ(content->Child(1)->Child(3)->GetComponent<engine::Text>()->text.value(), "Binh");
  EXPECT_TRUE(content->Child(1)->activeSelf());
  // Closes the avatar look-ups of the rows. Without it, the next Answer() would go to one of them
  // and not to the invitation.
  Drain();
  // Clicks at the button's position on screen, so the test also covers that the button can be
  // reached there.
  ui.Click(engine::testing::UiDriver::PointOf(content->Child(1)->Child(0)));
  h.Step();
  EXPECT_EQ(Sent().back()["method"], "MoiBanDanh");
  EXPECT_EQ(Sent().back()["data"], json({{"taikhoanban", "b2+Binh"}}));
  Answer({{"status", "1"}, {"message", "Bạn ấy đang bận"}});
  EXPECT_TRUE(CrGame::ins->menuload->activeSelf()) << "the answer's message, whatever the status";
  EXPECT_EQ(CrGame::ins->txtLoad->text.value(), "Bạn ấy đang bận");
}

struct MatchCase {
  const char* name;
  const char* status;
  bool searching;
  // The notice shows the status code itself, not the message, which is "m" in these cases.
  int notices;  // quick notices showing the status
};

class Matchmaking : public OnlineRoom, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(Matchmaking, TheAnswerDecidesWhatShows) {
  DauTruongOnline* room = Open();
  ASSERT_NE(room, nullptr);
  room->btnDau();
  h.Step();
  EXPECT_EQ(Sent().back()["method"], "VaoDanhOnline");
  Answer({{"status", GetParam().status}, {"message", "m"}});
  EXPECT_EQ(Searching(*room)->activeSelf(), GetParam().searching);
  EXPECT_EQ(Notices(GetParam().status), GetParam().notices);
}

// "ok" shows nothing more, "3" opens the search panel, and the other status tried, "2", appears as
// a notice.
INSTANTIATE_TEST_SUITE_P(Table, Matchmaking,
                         ::testing::Values(MatchCase{"Ok", "ok", false, 0},
                                           MatchCase{"Searching", "3", true, 0},
                                           MatchCase{"Refused", "2", false, 1}),
                         ::testsupport::CaseName{});

TEST_F(OnlineRoom, TheCancelWaitsASecondAndTheAnswerWithItsButtonDisabled) {
  DauTruongOnline* room = Open();
  ASSERT_NE(room, nullptr);
  // Shown by hand, which saves going through a matchmaking request first.
  Searching(*room)->SetActive(true);
  room->HuyGhep();
  // The request is due after 1 s, so the samples at 0.8 s and 1.2 s lie on either side of it. The
  // button must be disabled at both, or a second press could start another cancel.
  Run(0.8f);
  EXPECT_FALSE(CancelButton(*room).interactable);
  EXPECT_FALSE(HasOpenRequest()) << "not asked before 1 s";
  Run(0.4f);
  ASSERT_TRUE(HasOpenRequest());
  EXPECT_EQ(Sent().back()["method"], "HuyGhep");
  EXPECT_FALSE(CancelButton(*room).interactable) << "until the answer";
  Answer({{"status", "1"}, {"message", "Chưa thể hủy"}});
  // Even with a refusal the button works again and the panel closes; the server's text explains
  // why.
  EXPECT_TRUE(CancelButton(*room).interactable);
  EXPECT_FALSE(Searching(*room)->activeSelf());
  EXPECT_EQ(Notices("Chưa thể hủy"), 1);
}

TEST_F(OnlineRoom, TheCancelDoesNothingWhileAFightRuns) {
  DauTruongOnline* room = Open();
  ASSERT_NE(room, nullptr);
  Searching(*room)->SetActive(true);
  // An enabled stage is what marks a running fight for HuyGhep().
  VienChinh::vienchinh->SetEnabled(true);
  const size_t before = Sent().size();
  room->HuyGhep();
  // Twice the normal wait, so a request that was only delayed would have been sent by now.
  Run(2);
  EXPECT_TRUE(CancelButton(*room).interactable);
  EXPECT_EQ(Sent().size(), before);
  EXPECT_TRUE(Searching(*room)->activeSelf());
}

struct LeaveCase {
  const char* name;
  const char* status;
  bool closed;
};

class Leave : public OnlineRoom, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leave, RestoresTheIslandAndClosesTheRoomOnlyOnZero) {
  DauTruongOnline* room = Open();
  ASSERT_NE(room, nullptr);
  SceneObject* island = Island();
  ASSERT_NE(island, nullptr);
  // The island and the main interface are hidden, as they can be while the room is open, and the
  // island is moved to x 30 so that the camera's jump to it can be measured.
  island->SetActive(false);
  island->SetPosition({30, 4, 0});
  CrGame::ins->giaodien->SetActive(false);
  room->ThoatRoom();
  h.Step();
  EXPECT_EQ(Sent().back()["method"], "ThoatRoomDauTruong");
  Answer({{"status", GetParam().status}, {"message", ""}});
  // These checks stand before any look at the status because the island, camera, interface and
  // music are restored for both answers. Only the closing of the room depends on "0".
  EXPECT_TRUE(island->activeSelf());
  EXPECT_FLOAT_EQ(CrGame::ins->sceneObject()->position().x, 30);
  EXPECT_FLOAT_EQ(CrGame::ins->sceneObject()->position().z, -10);
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen0");
  // Destroying the menu takes effect with a further frame, so the cache is looked at after it.
  h.Step();
  EXPECT_EQ(AllMenu::ins->Cached(kMenu) == nullptr, GetParam().closed);
  EXPECT_EQ(Notices(GetParam().status), GetParam().closed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Leave,
                         ::testing::Values(LeaveCase{"Left", "0", true},
                                           LeaveCase{"Refused", "4", false}),
                         ::testsupport::CaseName{});

TEST_F(OnlineRoom, FocusChangesAreEmittedWhileTheRoomShows) {
  DauTruongOnline* room = Open();
  ASSERT_NE(room, nullptr);
  Searching(*room)->SetActive(true);
  // Removes what opening the room sent, so that the count of two below is exact.
  net.socket().ClearEmits();
  h.runtime().SetFocus(false);
  h.runtime().SetFocus(true);
  h.Step();
  const auto emits = net.socket().EmitsOf("FocusGame");
  ASSERT_EQ(emits.size(), 2u);
  // The event's data is JSON text, so the quotes are part of it, and the word is written with a
  // capital.
  EXPECT_EQ(emits[0].data, "\"False\"");
  EXPECT_EQ(emits[1].data, "\"True\"");
  EXPECT_FALSE(Searching(*room)->activeSelf());
}

TEST_F(OnlineRoom, JoiningAFriendsRoomOpensItOverEverything) {
  AllMenu::ins->OpenMenu("MenuShop");
  h.Step();
  NetworkManager::VaoRoomDauTruong("room-7");
  h.Step();
  // The room to join travels as "id", without the "kq" key that is sent when a room of one's own
  // is created.
  EXPECT_EQ(Sent().back()["data"], json({{"id", "room-7"}}));
  Answer({{"status", "0"}});
  Drain();
  EXPECT_EQ(AllMenu::ins->Cached("MenuShop"), nullptr);
  SceneObject* menu = AllMenu::ins->Cached(kMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(menu->GetComponent<DauTruongOnline>()->coroom);
  EXPECT_FALSE(CrGame::ins->giaodien->activeSelf());
  int rooms = 0;
  // Adds 1 for each matching method name, as a true comparison counts as 1.
  for (const std::string& m : Methods()) rooms += m == "CreateRoomDauTruong";
  EXPECT_EQ(rooms, 2) << "the opening and the showing after the hiding each ask";
}

// ---- the fight ---------------------------------------------------------------------

constexpr const char* kLoadTeam =
    R"({"LoadTeam":{"skill":[],"doihinh":[{"id":"r1","nameobject":"RongLua","sao":3,"tienhoa":1},)"
    R"({"id":"r2","nameobject":"RongDat","sao":2,"tienhoa":2}],"updateData":"%s","id2":"acc-2","nameid2":"DoiThu"}})";

std::string LoadTeam(const std::string& updateData) {
  std::string s = kLoadTeam;
  // A plain text replacement of the two characters "%s"; no formatting function is involved. The
  // value lands inside JSON quotes and must not contain any itself.
  s.replace(s.find("%s"), 2, updateData);
  return s;
}

struct UpdaterCase {
  const char* name;
  const char* value;
  bool updater;
};

class FightStart : public OnlineRoom, public ::testing::WithParamInterface<UpdaterCase> {};

TEST_P(FightStart, LoadTeamSetsTheFightUpAndHidesTheRoom) {
  DauTruongOnline* room = Open();
  ASSERT_NE(room, nullptr);
  // Starts as the opposite of what is expected, so a message that did not set it would fail.
  room->updateData = !GetParam().updater;
  SceneObject* bar = CrGame::ins->menulogin->Child(0);
  // Any value other than 0 will do here; it makes the reset of the loading bar visible.
  bar->GetComponent<engine::Image>()->fillAmount = 0.6f;
  Push("DauTruongOnline", LoadTeam(GetParam().value));
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Image>()->fillAmount, 0);
  EXPECT_EQ(bar->Child(0)->GetComponent<engine::Text>()->text.value(), "0%");
  VienChinh& vc = *VienChinh::vienchinh;
  GiaoDienPVPBase* hud = vc.GiaoDienDangMo();
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(hud->Cards().size(), 2u);
  // The second card must belong to the second entry of "doihinh", so the order of the list is
  // kept.
  EXPECT_EQ(hud->Cards()[1]->idRong, "r2");
  EXPECT_EQ(vc.chedodau, CheDoDau::Online);
  EXPECT_TRUE(vc.enabled());
  EXPECT_TRUE(vc.dangdau) << "the countdown runs";
  ASSERT_TRUE(AudioManager::SoundBg && AudioManager::SoundBg->clip());
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacpvp") << "the countdown's music";
  EXPECT_EQ(room->updateData, GetParam().updater);
  EXPECT_EQ(DauTruongOnline::namedoithu, "DoiThu");
  // The two names now lead to the two teams. Later messages, which carry only a name, depend on
  // this being set up before they arrive.
  EXPECT_EQ(vc.GetTeamByName("Toi"), "TeamXanh");
  EXPECT_EQ(vc.GetTeamByName("DoiThu"), "TeamDo");
  EXPECT_FALSE(room->sceneObject()->activeSelf());
}

// Only "true" and "True" make this phone the updater. Other text such as "yes" counts as false and
// is not an error.
INSTANTIATE_TEST_SUITE_P(Table, FightStart,
                         ::testing::Values(UpdaterCase{"LowerTrue", "true", true},
                                           UpdaterCase{"CapitalTrue", "True", true},
                                           UpdaterCase{"CapitalFalse", "False", false},
                                           UpdaterCase{"Other", "yes", false}),
                         ::testsupport::CaseName{});

struct EndCase {
  const char* name;
  const char* result;
  bool win;
};

class FightEnd : public OnlineRoom, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FightEnd, TheResultShowsItsBannerAndTheReturnOpensANewRoom) {
  // A Ref, so that the test can watch the old screen being destroyed while it still holds it.
  const engine::Ref<DauTruongOnline> room = Open();
  ASSERT_TRUE(room);
  Push("DauTruongOnline", LoadTeam("true"));
  // Lets the countdown finish, so that the result arrives during the fight itself.
  Run(5);
  // A leftover fighter entry. The return has to clear the table, or the id would still be known in
  // the next fight.
  DauTruongOnline::dicdra.emplace("r9", nullptr);
  Push("DauTruongOnline",
       std::string(R"({"KetQua":{"KetQua":")") + GetParam().result + R"(","info":"Hết trận"}})");
  VienChinh& vc = *VienChinh::vienchinh;
  GiaoDienPVPBase* hud = vc.GiaoDienDangMo();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->menuWin->activeSelf());
  EXPECT_EQ(hud->spriteWin->sprite, GetParam().win ? hud->thang : hud->thua);
  EXPECT_EQ(hud->thongtin->text.value(), "Hết trận");
  // 9.5 s after the result the old screen must still exist, and 1 s later, at 10.5 s, it must be
  // gone, which places the return at 10 s.
  Run(9.5f);
  EXPECT_TRUE(room) << "not before 10 s";
  Run(1);
  EXPECT_FALSE(room) << "the old screen went with the other menus";
  ASSERT_TRUE(DauTruongOnline::ins);
  // A different object from the one above: the old screen was destroyed, and the static reference
  // now points to its successor.
  EXPECT_TRUE(DauTruongOnline::ins->sceneObject()->activeInHierarchy());
  EXPECT_TRUE(DauTruongOnline::dicdra.empty());
  // One registration: the new screen's, the old one's removed.
  const engine::Ref<SceneObject> tower = VienChinh::vienchinh->TruDo;
  Push("DauTruongOnline", R"({"UpdateDra":{"truhptru":"500","team":"DoiThu"}})");
  // If the old screen were still listening, the 500 would be taken twice and the bar would stand
  // at 9000.
  EXPECT_FLOAT_EQ(tower->GetComponent<TruVienChinh>()->Hp[2], 9500) << "applied once";
}

// Only "Win" gives the winning banner. "Thua" and an unknown text both give the losing one.
INSTANTIATE_TEST_SUITE_P(Table, FightEnd,
                         ::testing::Values(EndCase{"Win", "Win", true},
                                           EndCase{"Loss", "Thua", false},
                                           EndCase{"AnyOtherText", "abc", false}),
                         ::testsupport::CaseName{});

}  // namespace
}  // namespace game::modestest
