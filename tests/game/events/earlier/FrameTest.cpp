// The frame of the earlier event screens on the Lunar New Year 2023 screen:
// the plain GET's form, the load on every showing and its outcomes, going
// home, the answer forms of a click, a click dropped by hiding the screen,
// quest lines, the count stepper and the sub-menu cache.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "tests/CaseName.h"
#include "tests/game/events/earlier/EarlierFixture.h"

namespace game::earliertest {
namespace {

using earlier::EventFrame;

// Drives the Lunar New Year 2023 screen against a scripted HTTP client: a test opens the screen,
// finds the pending request by its action name, answers or fails it, steps the clock and reads the
// scene objects. Open() comes back with the load answered, Open(std::nullopt) leaves it pending,
// and Open(answer) loads the given data. Handlers that take no object learn their target from the
// selection, so Select has to come before them. The last test builds a bare EventFrame on its own
// host object instead of using the screen.
class Frame : public EarlierScreen {};

// ---- the request's form -----------------------------------------------------------------

TEST_F(Frame, EveryShowingSendsOneLoadGetWithTheAccountInThePathNoBodyAndTheBearerToken) {
  Open(std::nullopt);
  auto id = OpenGet("GetDataEvent");
  ASSERT_TRUE(id);
  const engine::HttpRequest& r = http().Find(*id)->request;
  // The account is part of the path, so the whole URL is compared, not just its ending.
  EXPECT_EQ(r.url, game().ServerName + "GetDataEvent/taikhoan/acc-42");
  EXPECT_EQ(r.method, engine::HttpMethod::Get);
  EXPECT_TRUE(r.body.empty());
  // Comparing the whole header list makes an additional header fail the test as surely as a wrong
  // token.
  EXPECT_EQ(r.headers, (std::vector<std::pair<std::string, std::string>>{
                           {"Authorization", std::string("Bearer ") + testsupport::kToken}}));
  EXPECT_EQ(SentOf("GetDataEvent"), 1);
  // The first load is completed before the screen is hidden, so the second count covers a showing
  // that follows a finished load.
  AnswerGet("GetDataEvent", LoadAnswer());

  Screen()->SetActive(false);
  Screen()->SetActive(true);
  h.Step();
  EXPECT_EQ(SentOf("GetDataEvent"), 2) << "the load runs at every showing";
}

TEST_F(Frame, ValuesTravelAsOneEncodedSegmentAndTheCursorInItsDecimalForm) {
  Open();
  // An exchange entry whose key holds a slash, a question mark, a space and
  // Vietnamese letters.
  SceneObject* entry = screen->ObjectManh.Get();
  // The request takes the key from the selected object's name, so renaming the entry is enough to
  // feed it awkward characters.
  entry->SetName("Bao/lì xì?");
  Select(entry);
  screen->XemManhDoi();
  auto cost = OpenGet("XemManhDoi");
  ASSERT_TRUE(cost);
  // An unencoded slash would split the key into two segments and a question mark would start a
  // query. Here "/" becomes %2F, the space %20, "?" %3F, and "ì" its two UTF-8 bytes, %C3%AC.
  EXPECT_EQ(UrlOf(*cost), game().ServerName + "XemManhDoi/taikhoan/acc-42/namemanh/Bao%2Fl%C3%AC%20x%C3%AC%3F");

  // 1234.5 has an exact binary form, so the expected text needs no rounding.
  screen->xephang.top = 1234.5f;
  screen->OpenMenuTop();
  auto top = OpenGet("GetTopEvent");
  ASSERT_TRUE(top);
  EXPECT_EQ(UrlOf(*top), game().ServerName + "GetTopEvent/taikhoan/acc-42/top/1234.5/trang/1");
}

// ---- load outcomes and going home -----------------------------------------------------------

void ExpectHome(SceneObject* hud, SceneObject* canvasS) {
  // Used after a tap on the home button and after a failed load, so both ways home must leave the
  // HUD in the same state.
  EXPECT_EQ(hud->parent(), canvasS) << "HUD back under CanvasS";
  // activeSelf reads an object's own flag, so child 5 is checked apart from the HUD.
  EXPECT_TRUE(hud->Child(5)->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
}

TEST_F(Frame, ASuccessfulLoadBorrowsTheHudAndGiftButtonAndGoingHomePutsEverythingBack) {
  Open();
  SceneObject* main = At({0});
  EXPECT_EQ(gift->parent(), main) << "the gift button rests in the main panel";
  EXPECT_EQ(hud->parent(), Screen());
  EXPECT_EQ(hud->GetSiblingIndex(), Screen()->ChildCount() - 1) << "the HUD is the screen's last child";
  EXPECT_FALSE(covered->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(SpriteOf(main), "BGBanNgay");
  // A Ref turns false once its object is destroyed; a raw pointer could not be tested after that.
  engine::Ref<SceneObject> menu(Screen());

  Tap(main->FindChild("btnVeNha"));
  h.Step();
  ExpectHome(hud, canvasS);
  EXPECT_EQ(gift->parent(), shared) << "the gift button back under LoiDai.GiaoDien";
  EXPECT_TRUE(covered->activeSelf());
  EXPECT_TRUE(island->activeSelf());
  EXPECT_EQ(Music(), "nhacnen0");
  EXPECT_FALSE(menu) << "going home destroys the menu";
  // A destroyed menu left in the cache would be handed to the next caller that asks for it.
  EXPECT_EQ(menus().Cached(earlier::MenuEventTet2023::kMenu), nullptr);
}

// One way for the load to fail. With transport set no answer arrives, so status and body go
// unused.
struct LoadCase {
  const char* name;
  bool transport;  // the transfer fails
  long status;     // HTTP status of a completed transfer
  std::string body;
  const char* notice;
};

class LoadFailure : public EarlierScreen, public ::testing::WithParamInterface<LoadCase> {};

// Each case must end at home without a tap: the failed load itself has to undo what opening the
// screen changed.
TEST_P(LoadFailure, ShowsItsNoticeHidesTheLoadingScreenAndGoesHome) {
  const LoadCase& c = GetParam();
  Open(std::nullopt);
  engine::Ref<SceneObject> menu(Screen());
  if (c.transport) FailGet("GetDataEvent");
  else AnswerBody("GetDataEvent", c.body, c.status);
  // The whole list is compared, so a second notice for the same failure would fail the test.
  EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  // Read before the step: the loading screen has to go while the failure is handled, not a frame
  // later.
  EXPECT_FALSE(loading->activeSelf());
  h.Step();
  ExpectHome(hud, canvasS);
  EXPECT_EQ(gift->parent(), shared);
  EXPECT_TRUE(island->activeSelf());
  EXPECT_EQ(Music(), "nhacnen0");
  EXPECT_FALSE(menu);
}

// "0" is valid JSON but no object, so it fails the load, although the WholeZero click form takes
// the same body as success. In bad_status the server's own status text is the notice; the other
// rows show the general one. The last row spoils a single field of an otherwise good answer.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LoadFailure,
    ::testing::Values(LoadCase{"transport", true, 0, "", "Lỗi khi tải dữ liệu."},
                      LoadCase{"http_error", false, 500, "{}", "Lỗi khi tải dữ liệu."},
                      LoadCase{"not_json", false, 200, "<html>", "Lỗi khi tải dữ liệu."},
                      LoadCase{"whole_zero", false, 200, "0", "Lỗi khi tải dữ liệu."},
                      LoadCase{"bad_status", false, 200, R"({"status":"Sự kiện đã kết thúc"})", "Sự kiện đã kết thúc"},
                      LoadCase{"days_not_a_number", false, 200,
                               LoadAnswer({{"landiemdanh", "bảy"}}).dump(), "Lỗi khi tải dữ liệu."}),
    ::testsupport::CaseName{});

// ---- answer forms of a click -------------------------------------------------------------------

struct FormCase {
  const char* name;
  EventFrame::Form form;
  long status;
  std::string body;
  // Whether the callback given to Click must run.
  bool applied;
  std::vector<std::string> notices;
};

class ClickForm : public EarlierScreen, public ::testing::WithParamInterface<FormCase> {};

// Sends one click with the case's form, then checks three things: whether the callback ran, which
// notices appear and for how long, and whether the button comes back.
TEST_P(ClickForm, AppliesTheAnswerOnlyOnItsSuccessWordAndShowsTheRest) {
  const FormCase& c = GetParam();
  Open();
  SceneObject* button = At({8, 1, 2});
  // Switched on by hand, so that the check after the click proves the click itself turned it off.
  button->GetComponent<engine::Selectable>()->interactable = true;
  bool applied = false;
  std::string text;
  screen->frame.Click({.action = "ThuNghiem", .disable = button}, {}, c.form,
                      [&](const EventFrame::Reply& r) {
                        applied = true;
                        text = r.text;
                      });
  EXPECT_FALSE(Interactable(button));
  AnswerBody("ThuNghiem", c.body, c.status);
  EXPECT_EQ(applied, c.applied);
  // The reply carries the body unchanged even for the JSON forms: the "ok" case expects the full
  // {"status":"ok"}, not the word alone.
  if (applied) EXPECT_EQ(text, c.body);
  EXPECT_EQ(Notices(), c.notices);
  // At 1.9 s the notice must still stand. The next 0.3 s bring the clock to 2.2 s, past 2 + 0.15 =
  // 2.15 s.
  h.StepSeconds(1.9);
  EXPECT_EQ(Notices(), c.notices);
  h.StepSeconds(0.3);  // 2 s, then the item's 0.15 s pop-out
  EXPECT_TRUE(Notices().empty()) << "notices go after 2 s";
  // Only a failed transfer gives the control back.
  EXPECT_EQ(Interactable(button), c.notices == std::vector<std::string>{"Lỗi"});
}

// A StatusOk refusal shows the status itself, a StatusZero refusal shows "thongbao". NoTest still
// needs an object, so "[1,2]" fails though it parses, and a 502 fails although its body says ok.
// The three rows ending in "Lỗi" give the button back; a refusal such as "Hết lượt" leaves it off.
INSTANTIATE_TEST_SUITE_P(
    Forms, ClickForm,
    ::testing::Values(
        FormCase{"ok", EventFrame::Form::StatusOk, 200, R"({"status":"ok"})", true, {}},
        FormCase{"ok_refused", EventFrame::Form::StatusOk, 200, R"({"status":"Hết lượt"})", false, {"Hết lượt"}},
        FormCase{"zero", EventFrame::Form::StatusZero, 200, R"({"status":"0"})", true, {}},
        FormCase{"zero_refused", EventFrame::Form::StatusZero, 200, R"({"status":"1","thongbao":"Thiếu mảnh"})",
                 false, {"Thiếu mảnh"}},
        FormCase{"whole_zero", EventFrame::Form::WholeZero, 200, "0", true, {}},
        FormCase{"whole_other", EventFrame::Form::WholeZero, 200, "Không đủ bóng", false, {"Không đủ bóng"}},
        FormCase{"plain_text", EventFrame::Form::Text, 200, "Giá: 5 Kim Cương", true, {}},
        FormCase{"not_json", EventFrame::Form::StatusOk, 200, "ok", false, {"Lỗi"}},
        FormCase{"array_not_object", EventFrame::Form::NoTest, 200, "[1,2]", false, {"Lỗi"}},
        FormCase{"http_error", EventFrame::Form::StatusOk, 502, R"({"status":"ok"})", false, {"Lỗi"}}),
    ::testsupport::CaseName{});

TEST_F(Frame, AClickWhoseScreenIsHiddenTakesItsOverlayAwayAndAppliesNothing) {
  Open();
  SceneObject* claim = ChildAt(screen->contentQua.Get(), {1, 1});
  ASSERT_TRUE(claim->activeSelf()) << "milestone 1 is claimable";
  Tap(claim);
  EXPECT_TRUE(Overlay());
  Screen()->SetActive(false);
  // No step runs in between, so the overlay has to go during SetActive(false) itself.
  EXPECT_FALSE(Overlay()) << "the dropped click's overlay goes with it";
  // The late answer is a success with a 99 in it, so it would be applied if the click were still
  // alive; the button and the "3" must stay as they were.
  AnswerGet("NhanQuaTichLuyEvent", {{"status", "ok"}, {"BaoLiXi", "99"}});
  EXPECT_TRUE(claim->activeSelf()) << "the answer is not applied";
  EXPECT_EQ(TextOf(At({0, 3, 1})), "3");
}

// ---- quest lines ------------------------------------------------------------------------------

TEST_F(Frame, QuestLinesAreRedWhileShortGreenWhenDoneAndExtraQuestsAreSkipped) {
  json quests = json::array();
  quests.push_back({{"dalam", "3"}, {"maxnhiemvu", "5"}});
  quests.push_back({{"dalam", "5"}, {"maxnhiemvu", "5"}});
  // Two quests for three rows leaves the last row without an entry.
  Open(LoadAnswer({{"allNhiemvu", quests}}));
  SceneObject* rows = screen->Allnhiemvu.Get();
  EXPECT_EQ(TextOf(ChildAt(rows, {0, 1})), "<color=#ff0000ff>3/5</color>");
  // Reaching the goal exactly counts as done: 5 of 5 is green.
  EXPECT_EQ(TextOf(ChildAt(rows, {1, 1})), "<color=#00ff00ff>5/5</color>");
  EXPECT_EQ(TextOf(ChildAt(rows, {2, 1})), "0/0") << "a row beyond the list keeps its template text";

  // The list now holds 2 + 3 = 5 quests. The third fills row 2 with 1/2, and the fourth and fifth
  // have no row.
  for (int i = 0; i < 3; ++i) quests.push_back({{"dalam", "1"}, {"maxnhiemvu", "2"}});
  EventFrame::QuestLines(rows, RequestJson::Parse(quests.dump()).value());
  EXPECT_EQ(TextOf(ChildAt(rows, {2, 1})), "<color=#ff0000ff>1/2</color>");
  EXPECT_EQ(rows->ChildCount(), 3) << "quests beyond the rows are skipped";
}

// ---- the count stepper -----------------------------------------------------------------------

TEST_F(Frame, TheStepperCountsWithinWhatIsOwnedAndAllOnlyFillsTheField) {
  Open();
  // A stepper row: child 2 owned, child 3 the field, child 4 the minus and
  // plus buttons, child 5 the choose button, and the "all" button.
  SceneObject* row = SceneObject::Create("Phao1Diem", Screen());
  SceneObject::Create("Hinh", row);
  SceneObject::Create("Ten", row);
  SceneObject::Create("SoHuu", row)->AddComponent<engine::Text>()->text = "2";
  auto* field = SceneObject::Create("InputSoLuong", row)->AddComponent<engine::InputField>();
  field->SetText("0");
  SceneObject* steps = SceneObject::Create("Nut", row);
  SceneObject* minus = SceneObject::Create("btnTru", steps);
  SceneObject* plus = SceneObject::Create("btnCong", steps);
  auto* choose = SceneObject::Create("btnChon", row)->AddComponent<engine::Button>();
  // Starts off, so the later true can come only from stepping up.
  choose->interactable = false;
  SceneObject* all = SceneObject::Create("btnTatCa", row);

  // The handler gets just the step, so the selected button is what leads it to this row.
  Select(minus);
  screen->ThemSoLuongDotPhao(-1);
  EXPECT_EQ(field->text(), "0");
  EXPECT_EQ(screen->frame.soluongchon, 0);
  EXPECT_FALSE(choose->interactable);
  std::vector<std::string> seen;
  Select(plus);
  // With 2 owned, the third press must stop at 2 instead of reaching 3.
  for (int k = 0; k < 3; ++k) {
    screen->ThemSoLuongDotPhao(1);
    seen.push_back(field->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(screen->frame.soluongchon, 2);
  EXPECT_TRUE(choose->interactable);

  // The field is reset by hand while soluongchon still holds 2. Stepping down from the field stays
  // at 0 and shuts the choose button; stepping down from the kept count would give 1 and leave it
  // on.
  field->SetText("0");
  Select(minus);
  screen->ThemSoLuongDotPhao(-1);
  EXPECT_FALSE(choose->interactable);
  Select(all);
  // A step of 0 means "all": the field takes the owned 2, while soluongchon keeps the 0 of the
  // step before.
  screen->ThemSoLuongDotPhao(0);
  EXPECT_EQ(field->text(), "2");
  EXPECT_EQ(screen->frame.soluongchon, 0) << "\"all\" leaves the chosen count";
  EXPECT_FALSE(choose->interactable) << "\"all\" leaves the choose button";
}

// ---- the sub-menu cache ------------------------------------------------------------------------

TEST_F(Frame, TheSubMenuCacheCreatesOnceAndDestroysOnlyWhatItHolds) {
  SceneObject* host = SceneObject::Create("Host", layer);
  auto* component = host->AddComponent<engine::Canvas>();
  earlier::FrameRecord record;
  record.cacheFolder = "GameData/Menu/";
  EventFrame frame(*component, record, {});
  // No parent is given, and the child count below shows that the menu then lands under the frame's
  // own host.
  engine::Ref<SceneObject> first(frame.GetCreateMenu("MenuXacNhan", nullptr, true, 0));
  ASSERT_TRUE(first);
  SceneObject* second = frame.GetCreateMenu("MenuXacNhan", nullptr, false, 0);
  EXPECT_EQ(first.Get(), second);
  EXPECT_EQ(host->ChildCount(), 1);
  EXPECT_FALSE(first->activeSelf()) << "a cached menu takes the asked flag";
  // Destroying a name the cache does not hold must leave the menu it does hold alone.
  frame.DestroyMenu("MenuChuaCo");
  h.Step();
  EXPECT_TRUE(first);
  frame.DestroyMenu("MenuXacNhan");
  h.Step();
  EXPECT_FALSE(first);
  // The entry has to go with the object, or the next GetCreateMenu would find a dead menu under
  // that name.
  EXPECT_TRUE(frame.MenuEvent.empty());
}

}  // namespace
}  // namespace game::earliertest
