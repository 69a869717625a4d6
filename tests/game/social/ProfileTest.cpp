// The player profile "GiaoDienThongTin" from its real template on the
// request-road game scene: info, note, apprentice request, moments and the
// replay start.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ReplayData.h"
#include "game/shell/ThongBaoChon.h"
#include "game/social/Friend.h"
#include "game/social/MenuTTNguoichoi.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// Drives the player profile through its requests: info, note, apprentice request, moments, avatar
// list, friend request and replay start. Open shows one's own or another player's profile and
// settles the info request with this answer, after which a test calls one action and answers what
// it sends. AnswerNext takes the requests in turn, so avatar lookups left open have to be cleared
// by AnswerAvatarLookups where a test counts or answers later requests. The replay starter is
// swapped for a recorder, so no battle begins.
constexpr const char* kInfo =
    R"({"status":"0","info":{"tenhienthi":"Long Vương","guild":"Rồng Xanh","danhhieu":"Thợ săn",
        "toc":"Lửa","capdo":"41","dao":"3","soluongrong":"27","ghichu":"Chào bạn"}})";

// Holds what the replay starter was called with, so the tests can look at it after the dialog has
// closed.
struct Replayed {
  std::string idtrandau, linkdata;
  dataHienPlayer data;
};

class Profile : public testsupport::ScreenRoadFixture {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    game().sceneObject()->AddComponent<Friend>();
    // The starter is a shared hook, and this lambda captures the fixture. TearDown has to put the
    // real function back, or a later call would reach a fixture that no longer exists.
    MenuTTNguoichoi::StartReplayFn() = [this](const std::string& id, const std::string& link,
                                              const dataHienPlayer& data) {
      replayed = Replayed{id, link, data};
    };
  }
  void TearDown() override {
    MenuTTNguoichoi::StartReplayFn() = &ReplayData::StartReplay;
    // quayve is static and is set when a replay starts, so it is cleared before the scene is torn
    // down and does not carry over into the next test.
    ReplayData::quayve = nullptr;
    ScreenRoadFixture::TearDown();
  }

  // Opens the profile of id (the own one through the top bar) and answers
  // its info request.
  MenuTTNguoichoi& Open(const std::string& id = testsupport::kAccount) {
    if (id == testsupport::kAccount) {
      game().XemThongTin();
    } else {
      // The ID is set before the menu is activated, because the info request that opening sends
      // has to name this player.
      SceneObject* m = menus().GetCreateMenu("GiaoDienThongTin", layer, false, 1);
      m->GetComponent<MenuTTNguoichoi>()->ID = id;
      m->SetActive(true);
    }
    // Compared as text, so the member order class, method, data counts too.
    EXPECT_EQ(AnswerNext(kInfo),
              R"({"class":"Main","method":"GetTTNguoiChoi","data":{"id":")" + id + R"("}})");
    return *menus().Cached("GiaoDienThongTin")->GetComponent<MenuTTNguoichoi>();
  }
  // Answers the picture road's avatar lookups with nothing to load, so the
  // profile's own requests are the only ones left open.
  void AnswerAvatarLookups() {
    // The ids are gathered first and answered afterwards, so no call changes its state while the
    // list of calls is being walked.
    std::vector<engine::HttpRequestId> lookups;
    for (const auto& c : http().Calls()) {
      // Three conditions pick out a lookup: still open, sent on the request road, and with
      // GetAvtFriend in its body. The profile's own requests stay open.
      if (c.state == engine::testing::FakeHttp::State::Open &&
          c.request.url.find("RequestSend23") != std::string::npos &&
          Read(c.id, 0).find("GetAvtFriend") != std::string::npos) {
        lookups.push_back(c.id);
      }
    }
    for (auto id : lookups) Answer(id, 0, R"({"status":"1"})");
    if (!lookups.empty()) h.Step();
  }
  // The helpers reach the template's parts by child index, so moving a node in the template breaks
  // them. Below the page, child 1 holds the picture buttons, 2 the info lines and 3 the note.
  SceneObject* Page() { return menus().Cached("GiaoDienThongTin")->Child(0)->Child(0)->Child(0); }
  std::string InfoLine(int i) {
    return Page()->Child(2)->Child(i)->GetComponent<engine::Text>()->text;
  }
  engine::InputField& Note() {
    return *Page()->Child(3)->Child(1)->GetComponent<engine::InputField>();
  }
  SceneObject* MomentList(MenuTTNguoichoi& m) {
    return m.giaoDienKhoanhKhac->Child(0)->Child(0)->Child(0);
  }

  // Stays empty until the replay hook runs, which lets a test prove that nothing has started yet.
  std::optional<Replayed> replayed;
};

TEST_F(Profile, OwnProfileShowsTheInfoAndTheOwnButtons) {
  MenuTTNguoichoi& m = Open();
  EXPECT_EQ(m.ID, testsupport::kAccount);
  EXPECT_EQ(m.tenhienthi, "Long Vương");
  // The space before the closing colour tag is part of the shown text.
  EXPECT_EQ(InfoLine(0), "Tên: <color=yellow>Long Vương </color>");
  EXPECT_EQ(InfoLine(4), "Cấp độ: 41");
  EXPECT_EQ(InfoLine(6), "Số lượng rồng: 27");
  EXPECT_EQ(Note().text(), "Chào bạn");
  EXPECT_FALSE(Note().readOnly);
  // The two children swap with ownership: one's own profile shows the second, another player's
  // profile the first.
  EXPECT_FALSE(Page()->Child(1)->Child(0)->activeSelf());
  EXPECT_TRUE(Page()->Child(1)->Child(1)->activeSelf());
}

TEST_F(Profile, AnotherPlayersProfileIsReadOnlyAndOffersNoPictureChange) {
  MenuTTNguoichoi& m = Open("other-7");
  EXPECT_TRUE(Note().readOnly);
  EXPECT_TRUE(Page()->Child(1)->Child(0)->activeSelf());
  EXPECT_FALSE(Page()->Child(1)->Child(1)->activeSelf());
  // Another player's profile leaves its avatar lookup open, so the check compares with this count
  // instead of zero.
  const auto before = http().OpenCount();  // the shown player's own avatar lookup
  m.LoadAvt("avt");
  EXPECT_EQ(http().OpenCount(), before) << "avatars change on one's own profile only";
}

TEST_F(Profile, TheTopBarButtonDoesNothingWhileTheLionDanceScreenIsOpen) {
  // Being entered in the menu table is enough to count as open; the object needs no components.
  menus().menu["GiaoDienLanSu"] = SceneObject::Create("GiaoDienLanSu");
  game().XemThongTin();
  EXPECT_EQ(menus().Cached("GiaoDienThongTin"), nullptr);
  EXPECT_EQ(http().OpenCount(), 0u);
}

TEST_F(Profile, ANoteOfSeventyLettersIsSentAndSeventyOneRefused) {
  MenuTTNguoichoi& m = Open();
  std::string seventy;
  // Seventy of these letters take 210 bytes, so a limit measured in bytes would wrongly refuse the
  // note.
  for (int i = 0; i < 70; ++i) seventy += "ệ";  // three bytes each
  Note().SetText(seventy);
  m.SaveGhiChu();
  EXPECT_EQ(AnswerNext(R"({"message":"Đã lưu"})"),
            R"({"class":"Main","method":"SaveGhiChu","data":{"id":")" +
                std::string(testsupport::kAccount) + R"(","ghichu":")" + seventy + R"("}})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đã lưu"});

  // One more letter makes 71. The note is refused before a request is made, and the notice joins
  // the earlier one in the list.
  Note().SetText(seventy + "a");
  m.SaveGhiChu();
  EXPECT_EQ(http().OpenCount(), 0u);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Đã lưu", "Độ dài ghi chú dưới 70 kí tự"}));
}

// One answer to the apprentice request and what the player then sees. In each row exactly one of
// overlay and notice is set, and body is unused when fails is true.
struct ApprenticeCase {
  const char* name;
  bool fails;
  const char* body;
  const char* overlay;  // the loading overlay's text, or null
  const char* notice;   // the quick notice, or null
};

class Apprentice : public Profile, public ::testing::WithParamInterface<ApprenticeCase> {};

TEST_P(Apprentice, OnlyASuccessStatusReportsSuccess) {
  MenuTTNguoichoi& m = Open("other-7");
  m.BaiSu();
  // The panel is up while the request runs and must be gone after any outcome, including a failed
  // transfer.
  EXPECT_TRUE(panel().activeSelf());
  // This request carries its values in the address, so it is found by a piece of the address and
  // not by a method in the body.
  const auto id = http().FindOpen("ChonTruyenNhan");
  ASSERT_TRUE(id.has_value());
  // The check stops after "Long%20V": it proves that the space is encoded and leaves out how the
  // accented letters are written.
  EXPECT_NE(http().Find(*id)->request.url.find("/ChonTruyenNhan/taikhoanchon/Long%20V"),
            std::string::npos);
  EXPECT_NE(http().Find(*id)->request.url.find(std::string("/taikhoan/") + testsupport::kAccount),
            std::string::npos);
  if (GetParam().fails) {
    http().Fail(*id);
  } else {
    http().Answer(*id, GetParam().body);
  }
  h.Step();
  EXPECT_FALSE(panel().activeSelf());
  // The overlay remains after a success and carries the message. In the other cases it is off and
  // a quick notice speaks instead.
  EXPECT_EQ(game().menuload->activeSelf(), GetParam().overlay != nullptr);
  if (GetParam().overlay) EXPECT_EQ(game().txtLoad->text, GetParam().overlay);
  if (GetParam().notice) {
    EXPECT_EQ(Notices(), std::vector<std::string>{GetParam().notice});
  } else {
    EXPECT_TRUE(Notices().empty());
  }
}

// A body that is not JSON is shown to the player as it came. A transfer that never got an answer
// reports code 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Apprentice,
    ::testing::Values(
        ApprenticeCase{"StatusOk", false, R"({"status":"ok"})", "Đã bái sư Long Vương", nullptr},
        ApprenticeCase{"OtherStatus", false, R"({"status":"loi","message":"Đã có sư phụ"})",
                       nullptr, "Đã có sư phụ"},
        ApprenticeCase{"PlainText", false, "Không tìm thấy", nullptr, "Không tìm thấy"},
        ApprenticeCase{"TransferFails", true, "", nullptr, "Lỗi (0)"}),
    ::testsupport::CaseName{});

TEST_F(Profile, ApprenticeOnOnesOwnProfileSendsNothing) {
  // The own account is the default of Open, so this would be asking oneself to be one's master.
  Open().BaiSu();
  EXPECT_EQ(http().OpenCount(), 0u);
  EXPECT_FALSE(panel().activeSelf());
}

// ---- moments ----------------------------------------------------------------

std::string Side(const char* name, const char* result, const char* player, const char* skills,
                 const char* id = nullptr) {
  // The skills are inserted as raw JSON, so callers pass a whole array such as ["LuaDo"], while
  // the other values are put in quotes.
  std::string s = R"({"name":")" + std::string(name) + R"(","thangthua":")" + result +
                  R"(","player":")" + player + R"(","skillsudung":)" + skills;
  // The id member is left out entirely when none is given, which is how the tests describe the
  // profile owner's side.
  if (id) s += R"(,"id":")" + std::string(id) + "\"";
  return s + "}";
}
std::string Moment(const char* id, const std::string& p1, const std::string& p2) {
  // The server address is derived from the id: "A" gives "replay-A.example", so a test can tell
  // from the link which moment was used.
  return R"({"idtrandau":")" + std::string(id) + R"(","serverData":"replay-)" + id +
         R"(.example","timeTranDau":"12:00","like":"3","player1":)" + p1 + R"(,"player2":)" + p2 +
         "}";
}
std::string Moments(const std::vector<std::string>& entries) {
  std::string list;
  // A comma goes before each entry except the first, so an empty vector still gives a valid empty
  // array.
  for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
  return R"({"status":"0","data":{"alltrandau":[)" + list + "]}}";
}

TEST_F(Profile, MomentsAreListedNewestFirstOnceAndLockedSlotsGetNoIcon) {
  MenuTTNguoichoi& m = Open();
  m.GetAllKhoanhKhac();
  // Three skill entries of which just "BangGia" is a real picture; "Khoa" and the empty string
  // must be skipped.
  const std::string a = Moment("A", Side("Long Vương", "Thang", "1", R"(["BangGia","Khoa",""])"),
                               Side("Hỏa Long", "Thua", "2", R"(["LuaDo"])", "p-2"));
  const std::string b =
      Moment("B", Side("Long Vương", "Thua", "1", "[]"), Side("Mộc", "Thang", "2", "[]", "p-3"));
  const std::string c =
      Moment("C", Side("Long Vương", "Thang", "1", "[]"), Side("Thủy", "Thua", "2", "[]", "p-4"));
  // The answer lists A, B, C, and the rows appear as C, B, A, so the last entry of the answer
  // counts as the newest.
  EXPECT_EQ(AnswerNext(Moments({a, b, c})),
            R"({"class":"ReplayData","method":"GetKhoanhKhacTranDau","data":{"idxem":")" +
                std::string(testsupport::kAccount) + R"("}})");
  SceneObject* list = MomentList(m);
  ASSERT_EQ(list->ChildCount(), 3);
  EXPECT_EQ(list->Child(0)->name(), "C");
  EXPECT_EQ(list->Child(1)->name(), "B");
  EXPECT_EQ(list->Child(2)->name(), "A");
  EXPECT_TRUE(m.giaoDienKhoanhKhac->activeSelf());
  EXPECT_FALSE(Page()->Child(2)->activeSelf()) << "the info texts make way";

  SceneObject* itemA = list->Child(2);
  // The row's first child carries the moment's server address as its name.
  EXPECT_EQ(itemA->Child(0)->name(), "replay-A.example");
  SceneObject* side1 = itemA->FindChild("Player1");
  ASSERT_NE(side1, nullptr);
  // "Thang" on a side selects the winning picture for that side.
  EXPECT_EQ(side1->Child(3)->GetComponent<engine::Image>()->sprite, m.imgWin);
  EXPECT_EQ(side1->FindChild("allTrangBiDoiHinh")->ChildCount(), 1)
      << "\"Khoa\" and \"\" get no icon";
  EXPECT_EQ(itemA->FindChild("Player2")->FindChild("allTrangBiDoiHinh")->ChildCount(), 1);

  // Shown: the button does nothing; hidden again: the loaded list, no request.
  AnswerAvatarLookups();  // the players of the moments
  // The first call comes while the list is shown, the second after it was hidden. With the lookups
  // already answered, an open count of zero means that neither call sent a request.
  m.GetAllKhoanhKhac();
  m.giaoDienKhoanhKhac->SetActive(false);
  m.GetAllKhoanhKhac();
  EXPECT_EQ(http().OpenCount(), 0u);
  EXPECT_TRUE(m.giaoDienKhoanhKhac->activeSelf());
  // Still three rows: showing the list again must not add the moments a second time.
  EXPECT_EQ(MomentList(m)->ChildCount(), 3);
}

TEST_F(Profile, MomentRowsAndPicturesAreLaidOutByTheirLists) {
  // A fixed screen size keeps the layout numbers the same on each run.
  engine::Screen::SetSize(1920, 1080);
  engine::testing::UiDriver ui(h);
  MenuTTNguoichoi& m = Open();
  m.GetAllKhoanhKhac();
  AnswerNext(
      Moments({Moment("A", Side("a", "Thang", "1", "[]"), Side("b", "Thua", "2", "[]", "p")),
               Moment("B", Side("a", "Thang", "1", "[]"), Side("b", "Thua", "2", "[]", "p")),
               Moment("C", Side("a", "Thang", "1", "[]"), Side("b", "Thua", "2", "[]", "p"))}));
  // Layout is worked out during a frame, so positions are read after one more step.
  h.Step();
  SceneObject* list = MomentList(m);
  auto y = [&](int i) {
    return list->Child(i)->GetComponent<engine::RectTransform>()->anchoredPosition().y;
  };
  // A larger y lies higher, so the first row must be at the top.
  EXPECT_GT(y(0), y(1));
  EXPECT_GT(y(1), y(2));
  // Three rows of at least 240 units need a list height of 720 or more.
  EXPECT_GE(list->GetComponent<engine::RectTransform>()->rect().h, 3 * 240.0f)
      << "the list grows with its rows";
}

TEST_F(Profile, TheAvatarListMarksThePictureInUseAndClosingKeepsOnlyTheTemplate) {
  engine::Screen::SetSize(1920, 1080);
  engine::testing::UiDriver ui(h);
  MenuTTNguoichoi& m = Open();
  m.LoadAvt("avt");
  // This answer reports success as "ok", unlike the "0" of the info and moments answers.
  EXPECT_EQ(AnswerNext(R"({"status":"ok","data":{"allavt":["a1","a2","a3"],"avtsudung":"a2"}})"),
            R"({"class":"Main","method":"LoadAvt","data":{"id":")" +
                std::string(testsupport::kAccount) + R"(","loai":"avt"}})");
  h.Step();
  // The picture panel is the page's sibling, and the two take turns: opening one hides the other.
  SceneObject* panel = menus().Cached("GiaoDienThongTin")->Child(0)->Child(0)->Child(1);
  EXPECT_TRUE(panel->activeSelf());
  // The panel takes the requested kind as its name.
  EXPECT_EQ(panel->name(), "avt");
  EXPECT_FALSE(Page()->activeSelf());
  SceneObject* content = panel->Child(1)->Child(0)->Child(0);
  // Four children are the template at index 0 and the three pictures behind it, so "a2" sits at
  // index 2.
  ASSERT_EQ(content->ChildCount(), 4);
  EXPECT_EQ(content->Child(2)->name(), "a2");
  // The in-use label is moved under the picture it marks instead of being copied for each one.
  EXPECT_EQ(m.txtsudung->parent()->name(), "a2");
  EXPECT_TRUE(m.txtsudung->activeSelf());
  EXPECT_TRUE(content->Child(1)->Child(1)->activeSelf()) << "avatars show their marker";
  auto x = [&](int i) {
    return content->Child(i)->GetComponent<engine::RectTransform>()->anchoredPosition().x;
  };
  EXPECT_LT(x(1), x(2)) << "the grid places the pictures side by side";

  m.Huy();
  // The pictures leave the list with this step, so the child count is read after it.
  h.Step();
  EXPECT_EQ(content->ChildCount(), 1) << "only the template stays";
  EXPECT_TRUE(Page()->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  // The label sat under "a2", which is gone from the list by now, so Huy has to move it out before
  // the pictures are removed.
  EXPECT_FALSE(m.txtsudung->activeSelf());
}

// The same empty answer is worded differently for one's own profile and for another player's.
struct NothingSharedCase {
  const char* name;
  const char* id;
  const char* notice;
};

class NothingShared : public Profile, public ::testing::WithParamInterface<NothingSharedCase> {};

TEST_P(NothingShared, SaysWhoHasNotSharedAMoment) {
  MenuTTNguoichoi& m = Open(GetParam().id);
  // Another player's profile has an avatar lookup waiting, which AnswerNext would otherwise answer
  // in place of the moments request.
  AnswerAvatarLookups();
  m.GetAllKhoanhKhac();
  // Status "2" means that there are no moments to show, so the list stays closed and a notice
  // takes its place.
  AnswerNext(R"({"status":"2"})");
  EXPECT_EQ(Notices(), std::vector<std::string>{GetParam().notice});
  EXPECT_FALSE(m.giaoDienKhoanhKhac->activeSelf());
}

// The other player's notice begins with a space and keeps the one after the name; both are part of
// the exact text.
INSTANTIATE_TEST_SUITE_P(
    Table, NothingShared,
    ::testing::Values(
        NothingSharedCase{"OwnProfile", testsupport::kAccount, "Bạn chưa chia sẻ khoảnh khắc nào!"},
        NothingSharedCase{"OtherPlayer", "other-7",
                          " <color=yellow>Long Vương </color>chưa chia sẻ khoảnh khắc nào!"}),
    ::testsupport::CaseName{});

TEST_F(Profile, AFriendRequestWaitsOnTheOverlayAndEmitsTheShownName) {
  MenuTTNguoichoi& m = Open("other-7");
  m.KetBan();
  // Nothing answers the friend request in this test, so the overlay is seen in its waiting state.
  EXPECT_TRUE(game().menuload->activeSelf());
  EXPECT_EQ(game().txtLoad->text, "Đang gửi yêu cầu...");
  // The request leaves through the socket and not as an HTTP call, so it is looked up among the
  // emits.
  const auto emits = net.socket().EmitsOf("AddFriend");
  ASSERT_EQ(emits.size(), 1u);
  // The payload is a bare JSON string, hence the quotes, and holds the shown name instead of the
  // ID "other-7".
  EXPECT_EQ(emits[0].data, "\"Long Vương\"");
}

// The side values decide who is named first, whichever of the two JSON members a player was sent
// in.
struct ReplayCase {
  const char* name;
  const char* player1side;  // "player" of player1
  const char* player2side;
  const char* firstName;  // named first in the dialog and the plates
  const char* secondName;
};

class ReplayStart : public Profile, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayStart, TheBattleEngineGetsTheMomentAndItsPlates) {
  MenuTTNguoichoi& m = Open();
  m.GetAllKhoanhKhac();
  // A second, older moment is listed too, so the test fails if the replay uses any row but the
  // pressed one.
  const std::string older =
      Moment("T1", Side("Long Vương", "Thang", "1", "[]"), Side("Khác", "Thua", "2", "[]", "p-9"));
  const std::string pressed =
      Moment("T2", Side("Long Vương", "Thang", GetParam().player1side, "[]"),
             Side("Hỏa Long", "Thua", GetParam().player2side, "[]", "p-2"));
  AnswerNext(Moments({older, pressed}));
  // The newest moment is shown first, so T2, sent last, is child 0.
  SceneObject* item = MomentList(m)->Child(0);
  ASSERT_EQ(item->name(), "T2");
  // StartReplay takes no argument and finds its moment through the current selection, so the row
  // has to be selected first.
  events->SetSelectedGameObject(item);
  m.StartReplay();

  SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, std::string("Bạn muốn xem lại trận đấu <color=lime>") +
                                            GetParam().firstName +
                                            "</color> <color=red>VS</color> <color=lime>" +
                                            GetParam().secondName + "</color>?");
  EXPECT_FALSE(replayed.has_value()) << "nothing starts before OK";
  // Runs the OK button's listener directly. The replay must start here and not when the dialog
  // opens.
  confirm->btnChon->onClick.Invoke();

  ASSERT_TRUE(replayed.has_value());
  EXPECT_EQ(replayed->idtrandau, "T2");
  // The link is the row's server address, so it must carry T2 and not T1.
  EXPECT_EQ(replayed->linkdata, "replay-T2.example");
  EXPECT_EQ(replayed->data.nameplayer1, GetParam().firstName);
  EXPECT_EQ(replayed->data.nameplayer2, GetParam().secondName);
  // Checked with ASSERT because the next lines follow this reference up to its parents.
  ASSERT_TRUE(replayed->data.khungavt1);
  // The frames handed over belong to the pressed row itself: two levels above the frame is T2.
  EXPECT_EQ(replayed->data.khungavt1->parent()->name(), "Player1");
  EXPECT_EQ(replayed->data.khungavt2->parent()->name(), "Player2");
  EXPECT_EQ(replayed->data.khungavt1->parent()->parent()->name(), "T2");
  EXPECT_EQ(replayed->data.btnchon, 0);
  // The return target is set as the replay starts, and the profile hides itself to make room.
  EXPECT_TRUE(ReplayData::quayve);
  EXPECT_FALSE(m.sceneObject()->activeSelf());
}

// In the swapped case Long Vương is sent as player1 but holds side "2", so Hỏa Long must come
// first in both the dialog and the plates.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayStart,
    ::testing::Values(ReplayCase{"SidesInOrder", "1", "2", "Long Vương", "Hỏa Long"},
                      ReplayCase{"SidesSwapped", "2", "1", "Hỏa Long", "Long Vương"}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace game
