// The limited-time offers screen "MenuSuKienGioiHan" from its real template
// on the request-road game scene: tabs, mission and exchange rows, the plain
// GET paths, failures and the two picture loaders.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/social/SuKienGioiHan.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ScreenRoadFixture.h"
#include "tests/game/shell/ShellFixture.h"

namespace game {
namespace {

using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// Wraps the PngHeader bytes in a string, the form in which Answer takes a body. The width and
// height given here are the ones a test later expects on the drawn picture.
std::string Png(int w, int h) {
  const engine::PackageBytes b = shelltest::PngHeader(w, h);
  return {b.begin(), b.end()};
}

// btn is both the state the server reports ("true", "no" or "danhan") and part of the info text,
// so a row's text tells which mission it came from. "_rewards" is a key for MissionTab alone,
// which takes it out again.
json Mission(const std::string& btn, json rewards = json::array()) {
  return {{"info", "Làm " + btn}, {"txtdalam", "1/3"}, {"btn", btn}, {"_rewards", std::move(rewards)}};
}
// A mission-tab content: "allitem" is built from each mission's "_rewards".
json MissionTab(std::vector<json> missions, const std::string& banner = "http://cdn.test/banner/nv.png") {
  // The two arrays run in parallel: entry i of "allitem" holds the rewards of entry i of
  // "allnhiemvu".
  json all = json::array(), items = json::array();
  for (json& m : missions) {
    // The rewards have to be copied out before the erase below. The vector was passed by value, so
    // the caller's missions keep their key.
    items.push_back(m["_rewards"]);
    m.erase("_rewards");
    all.push_back(m);
  }
  return {{"loai", "NhiemVu"}, {"banner", banner}, {"allnhiemvu", all}, {"allitem", items}};
}
// name serves as the row's object name and as the value sent in an exchange request, while
// "nametv" is a separate text. The price is fixed at 50 and the quality at "hong", and the
// exchange tests rely on both.
json Offer(const std::string& name, const std::string& btn) {
  return {{"nametv", "Tên " + name}, {"txtdadoi", "0/2"}, {"name", name},          {"loai", "Item"},
          {"soluong", "x3"},         {"sao", ""},         {"ItemYeuCau", {{"soluong", "50"}}},
          {"btn", btn},              {"tuchat", "hong"}};
}
// "itemcan" carries the currency the player holds, 120, which the exchange panel shows apart from
// the price of each offer.
json ExchangeTab(std::vector<json> offers) {
  return {{"loai", "DoiQua"},
          {"banner", "https://cdn.test/banner/dq.png"},
          {"allitemdoi", json(offers)},
          {"itemcan", {{"soluong", "120"}, {"loai", "comayman"}}}};
}
// The answer to the first request: it lists the tabs and also brings the content of tab 0 in
// "data". Tab i gets the label "Thẻ i" and the key "key" plus i.
json ScreenAnswer(const json& data, int tabs = 3) {
  json t = json::array();
  for (int i = 0; i < tabs; ++i) t.push_back({{"nametab", "Thẻ " + std::to_string(i)}, {"key", "key" + std::to_string(i)}});
  return {{"status", "ok"}, {"tab", t}, {"txttime", "Còn 3 ngày"}, {"data", data}};
}
// The answer to a tab change has the same "data" as the screen answer but no "tab" list, since the
// buttons already exist by then.
json TabAnswer(const json& data) {
  return {{"status", "ok"}, {"txttime", "Còn 1 ngày"}, {"data", data}};
}

// SetUp opens the screen and leaves its first request unanswered, so a test decides itself whether
// that load succeeds (Load), is refused or fails.
class LimitedOffers : public testsupport::ScreenRoadFixture {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    engine::Screen::SetSize(1920, 1080);
    // Kept as a Ref, which turns false once the object is destroyed; the tests of closing depend
    // on that.
    menu = menus().OpenMenuTrenCung(SuKienGioiHan::kMenu);
    ASSERT_TRUE(menu);
    screen = menu->GetComponent<SuKienGioiHan>();
    ASSERT_TRUE(screen);
    // Runs one frame; after it the GetDataEventGioiHan request is open.
    h.Step();
  }

  // The open plain GET of `action`, or nullopt.
  std::optional<engine::HttpRequestId> OpenGet(const std::string& action) {
    // FindOpen matches a part of the URL, so the slashes around the action keep it from matching
    // inside a longer name.
    return http().FindOpen("/" + action + "/taikhoan/");
  }
  // The id must come from a successful OpenGet, as the result of Find is dereferenced unchecked.
  std::string UrlOf(engine::HttpRequestId id) { return http().Find(id)->request.url; }
  // A failed ASSERT leaves only this helper, not the calling test, so a missing request can show
  // up as further failures after this one. The step at the end lets the screen handle the answer
  // before the test looks at it.
  void AnswerGet(const std::string& action, const json& answer) {
    auto id = OpenGet(action);
    ASSERT_TRUE(id) << "no open " << action;
    ASSERT_TRUE(http().Answer(*id, answer.dump()));
    h.Step();
  }
  // Ends the request as a transport failure, with no body at all; a refusal by the server goes
  // through AnswerGet with another "status" instead.
  void FailGet(const std::string& action) {
    auto id = OpenGet(action);
    ASSERT_TRUE(id) << "no open " << action;
    ASSERT_TRUE(http().Fail(*id));
    h.Step();
  }
  void Load(const json& data, int tabs = 3) { AnswerGet("GetDataEventGioiHan", ScreenAnswer(data, tabs)); }

  // A tap on a control: the press selects it, then its click runs.
  void Tap(SceneObject* control) {
    ASSERT_NE(control, nullptr);
    // The selection is set before the click so that a click handler asking the event system for
    // the selected object finds this control.
    engine::EventSystem::current()->SetSelectedGameObject(control);
    // The click event is raised directly, not through a pointer press, so whether a button is
    // enabled is checked separately with Interactable.
    control->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // The first child of a tab button carries both the click and the selected or unselected sprite;
  // the label lies one level deeper.
  SceneObject* TabImage(int i) { return ChildAt(screen->contentbtn.Get(), {i, 0}); }
  // Live rows of a list (rows on their way out are skipped).
  std::vector<SceneObject*> Rows(SceneObject* list) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < list->ChildCount(); ++i) {
      // A destroyed row can still be counted as a child for a while, so without this check old
      // rows would mix with the new ones after a reload.
      if (!list->Child(i)->isDestroying()) out.push_back(list->Child(i));
    }
    return out;
  }
  std::vector<std::string> RowNames(SceneObject* list) {
    std::vector<std::string> out;
    for (SceneObject* r : Rows(list)) out.push_back(r->name());
    return out;
  }
  // Mission rows are named by their index in the server's list and exchange rows by the offer's
  // "name". Gives null when no live row has that name.
  SceneObject* Row(SceneObject* list, const std::string& name) {
    for (SceneObject* r : Rows(list)) {
      if (r->name() == name) return r;
    }
    return nullptr;
  }
  static std::string TextOf(SceneObject* o) { return o->GetComponent<engine::Text>()->text; }
  static bool Interactable(SceneObject* o) { return o->GetComponent<engine::Button>()->interactable; }
  std::size_t Sent() { return http().Calls().size(); }

  engine::testing::UiDriver ui{h};
  engine::Ref<SceneObject> menu;
  // A plain pointer into the menu object: it must not be used once the screen has closed, so those
  // tests ask menu instead.
  SuKienGioiHan* screen = nullptr;
};

// ---- tabs and paths -----------------------------------------------------------

TEST_F(LimitedOffers, AScreenAnswerWithThreeTabsGivesThreeButtonsTheFirstSelectedAndFilled) {
  auto id = OpenGet("GetDataEventGioiHan");
  ASSERT_TRUE(id);
  // The first request ends at the account; it names no tab.
  EXPECT_TRUE(UrlOf(*id).ends_with("/GetDataEventGioiHan/taikhoan/acc-42")) << UrlOf(*id);
  Load(MissionTab({Mission("true"), Mission("no")}));

  SceneObject* list = screen->contentbtn.Get();
  ASSERT_EQ(list->ChildCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The button object takes the tab's key as its name, while the visible label comes from
    // "nametab".
    EXPECT_EQ(list->Child(i)->name(), "key" + std::to_string(i));
    EXPECT_TRUE(list->Child(i)->activeSelf());
    EXPECT_EQ(TextOf(ChildAt(list->Child(i), {0, 0})), "Thẻ " + std::to_string(i));
    EXPECT_EQ(TabImage(i)->GetComponent<engine::Image>()->sprite.value(), i == 0 ? screen->btndachon : screen->btnchuachon);
  }
  EXPECT_TRUE(ChildAt(menu.Get(), 0)->activeSelf()) << "the main panel shows";
  EXPECT_TRUE(ChildAt(menu.Get(), {0, 2})->activeSelf()) << "the mission panel shows";
  EXPECT_EQ(Rows(screen->contentnhiemvu.Get()).size(), 2u);

  // Counting the calls before and after the tap shows that no request of any kind went out.
  const std::size_t before = Sent();
  Tap(TabImage(0));
  h.Step();
  EXPECT_EQ(Sent(), before) << "the selected tab is not asked for again";
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
}

TEST_F(LimitedOffers, TabExchangeAndClaimSendTheirPathsWithValuesAsSingleSegments) {
  Load(MissionTab({Mission("true")}));
  Tap(TabImage(1));
  auto tabId = OpenGet("OpenTabSkGioiHan");
  ASSERT_TRUE(tabId);
  // The path carries the tab's index, 1, and not its key "key1".
  EXPECT_TRUE(UrlOf(*tabId).ends_with("/OpenTabSkGioiHan/taikhoan/acc-42/tab/1")) << UrlOf(*tabId);
  const auto& headers = http().Find(*tabId)->request.headers;
  // The bearer token is the one header sent.
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].second, std::string("Bearer ") + testsupport::kToken);
  AnswerGet("OpenTabSkGioiHan", TabAnswer(ExchangeTab({Offer("a/b c", "true")})));
  EXPECT_EQ(screen->tab, 1);
  EXPECT_EQ(TabImage(1)->GetComponent<engine::Image>()->sprite.value(), screen->btndachon);
  EXPECT_EQ(TabImage(0)->GetComponent<engine::Image>()->sprite.value(), screen->btnchuachon);

  Tap(ChildAt(Row(screen->contentqua.Get(), "a/b c"), 5));
  auto swap = OpenGet("DoiQuaGioiHan");
  ASSERT_TRUE(swap);
  // The name "a/b c" must stay one path segment: the slash becomes %2F and the space %20.
  // Unescaped, the slash would split it in two.
  EXPECT_TRUE(UrlOf(*swap).ends_with("/DoiQuaGioiHan/taikhoan/acc-42/tab/1/namequa/a%2Fb%20c")) << UrlOf(*swap);
  AnswerGet("DoiQuaGioiHan", {{"status", "ok"}, {"soitemcan", "70"}, {"txtdadoi", "1/2"}, {"btn", "true"}});

  Tap(TabImage(0));
  // Going back to tab 0 asks the server again, so this answer may differ from the first load. Only
  // the third mission can be claimed here.
  AnswerGet("OpenTabSkGioiHan", TabAnswer(MissionTab({Mission("no"), Mission("no"), Mission("true")})));
  Tap(ChildAt(Row(screen->contentnhiemvu.Get(), "2"), 4));
  auto claim = OpenGet("NhanQuaGioiHan");
  ASSERT_TRUE(claim);
  // The claimable row is moved to the top of the list, yet "vitri" is 2, its index in the server's
  // list, not its place on screen.
  EXPECT_TRUE(UrlOf(*claim).ends_with("/NhanQuaGioiHan/taikhoan/acc-42/tab/0/vitri/2")) << UrlOf(*claim);
}

// ---- offer rows -----------------------------------------------------------------

TEST_F(LimitedOffers, MissionsStandClaimableLatestFirstThenUnfinishedThenClaimed) {
  // Indices 0 to 3 are claimed, unfinished, claimable and claimable. The claimable ones come first
  // with the later one ahead (3, 2), then the unfinished 1, then the claimed 0.
  Load(MissionTab({Mission("danhan"), Mission("no"), Mission("true"), Mission("true")}));
  SceneObject* list = screen->contentnhiemvu.Get();
  EXPECT_EQ(RowNames(list), (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_TRUE(Interactable(ChildAt(Row(list, "3"), 4)));
  EXPECT_FALSE(Interactable(ChildAt(Row(list, "1"), 4)));
  EXPECT_EQ(TextOf(ChildAt(Row(list, "0"), {4, 0})), "<color=red>Đã nhận</color>");
  // Child 3 of a mission row shows "info", child 4 is the claim button and child 5 shows the
  // progress from "txtdalam".
  EXPECT_EQ(TextOf(ChildAt(Row(list, "2"), 3)), "Làm true");
  EXPECT_EQ(TextOf(ChildAt(Row(list, "2"), 5)), "1/3");
}

TEST_F(LimitedOffers, AClaimMovesTheRowToTheEndWithTheRedLabel) {
  Load(MissionTab({Mission("no"), Mission("true")}));
  SceneObject* list = screen->contentnhiemvu.Get();
  ASSERT_EQ(RowNames(list), (std::vector<std::string>{"1", "0"}));
  Tap(ChildAt(Row(list, "1"), 4));
  // The loading panel covers the time between the tap and the answer; it has to be gone again at
  // the end of the test.
  EXPECT_TRUE(game().panelLoadDao->activeSelf());
  AnswerGet("NhanQuaGioiHan", {{"status", "ok"}});
  // Row "1" stood first as claimable and now goes behind the unfinished "0". It keeps its name, so
  // it can still be looked up by its server index.
  EXPECT_EQ(RowNames(list), (std::vector<std::string>{"0", "1"}));
  SceneObject* claim = ChildAt(Row(list, "1"), 4);
  EXPECT_FALSE(Interactable(claim));
  EXPECT_EQ(TextOf(ChildAt(claim, 0)), "<color=red>Đã nhận</color>");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Đã nhận!"}));
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
}

TEST_F(LimitedOffers, AnExchangeAnsweredWithoutBtnTrueDisablesItAndWritesTheCurrencyLeft) {
  Load(ExchangeTab({Offer("Vang", "true"), Offer("Da", "false")}));
  SceneObject* row = Row(screen->contentqua.Get(), "Vang");
  ASSERT_NE(row, nullptr);
  // Child 3 of the main panel is the exchange panel, and the path leads to its currency text.
  EXPECT_EQ(TextOf(ChildAt(menu.Get(), {0, 3, 1, 1})), "120");
  EXPECT_EQ(TextOf(ChildAt(row, {5, 1})), "50");
  // The quality "hong" selects the frame sprite odeitemhong.
  EXPECT_EQ(ChildAt(row, 0)->GetComponent<engine::Image>()->sprite.value(), screen->odeitemhong);
  EXPECT_FALSE(Interactable(ChildAt(Row(screen->contentqua.Get(), "Da"), 5)));
  ASSERT_TRUE(Interactable(ChildAt(row, 5)));
  Tap(ChildAt(row, 5));
  AnswerGet("DoiQuaGioiHan", {{"status", "ok"}, {"soitemcan", "70"}, {"txtdadoi", "2/2"}, {"btn", "false"}});
  // The same row pointer is used before and after the answer: the row is updated in place, not
  // built anew.
  EXPECT_FALSE(Interactable(ChildAt(row, 5)));
  EXPECT_EQ(TextOf(ChildAt(row, 2)), "2/2");
  // The answer's "soitemcan" replaces the 120 shown before; 70 is what remains after paying the
  // price of 50.
  EXPECT_EQ(TextOf(ChildAt(menu.Get(), {0, 3, 1, 1})), "70");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Đổi thành công"}));
}

TEST_F(LimitedOffers, RewardsDrawByKindAndAnotherKindLoadsFromTheFolderItem) {
  // One reward of each drawing path: an Item with a quality frame, an ItemRong with stars, and a
  // kind that has to be fetched as a picture.
  json rewards = json::array({{{"soluong", "x2"}, {"name", "Vang"}, {"loaiitem", "Item"}, {"tuchat", "tim"}},
                              {{"soluong", "1"}, {"name", "RongLua"}, {"loaiitem", "ItemRong"}, {"sao", "5"}},
                              {{"soluong", "x1"}, {"name", "KhungVip"}, {"loaiitem", "Khung"}}});
  Load(MissionTab({Mission("no", rewards)}));
  SceneObject* cells = ChildAt(Row(screen->contentnhiemvu.Get(), "0"), 1);
  EXPECT_EQ(TextOf(ChildAt(cells, {0, 2})), "x2");
  // The picture object is renamed to "item" plus the reward's name.
  EXPECT_EQ(ChildAt(cells, {0, 1})->name(), "itemVang");
  EXPECT_EQ(ChildAt(cells, {0, 0})->GetComponent<engine::Image>()->sprite.value()->name(), "tim");
  // For a dragon the label comes from "sao", 5, and not from "soluong", 1.
  EXPECT_EQ(TextOf(ChildAt(cells, {1, 2})), "5 sao");
  EXPECT_TRUE(ChildAt(cells, 2)->activeSelf());
  EXPECT_FALSE(ChildAt(cells, 3)->activeSelf()) << "a cell without a reward stays hidden";
  // An Item is drawn without a download, so only the reward of kind "Khung" may have a picture
  // request.
  EXPECT_FALSE(http().FindOpen("/LoadImage/namefolder/item/name/Vang"));
  auto picture = http().FindOpen("/LoadImage/namefolder/item/name/KhungVip");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(http().Find(*picture)->request.headers.empty()) << "no token on a picture";
  ASSERT_TRUE(http().Answer(*picture, Png(64, 48)));
  h.StepFrames(2);
  auto* img = ChildAt(cells, {2, 1})->GetComponent<engine::Image>();
  ASSERT_NE(img->sprite.value(), nullptr);
  // The image takes the size of the picture that arrived, 64 by 48, in place of its size in the
  // template.
  EXPECT_EQ(img->rectTransform()->sizeDelta(), engine::Vec2(64, 48)) << "native size";
}

// ---- failures -----------------------------------------------------------------

struct FirstLoad {
  const char* name;
  const char* body;  // nullptr: the transfer fails
  // The one notice expected; for a refusal it is the server's "status" text itself.
  const char* notice;
};

class LimitedOffersFirstLoad : public LimitedOffers, public ::testing::WithParamInterface<FirstLoad> {};

// A first load that gives no data leaves nothing to show, so the screen closes itself, unlike
// later failures, which keep it open.
TEST_P(LimitedOffersFirstLoad, ShowsItsNoticeAndClosesTheScreen) {
  auto id = OpenGet("GetDataEventGioiHan");
  ASSERT_TRUE(id);
  if (GetParam().body) {
    ASSERT_TRUE(http().Answer(*id, GetParam().body));
  } else {
    ASSERT_TRUE(http().Fail(*id));
  }
  h.StepFrames(2);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GetParam().notice}));
  EXPECT_FALSE(menu) << "the screen is destroyed";
  // The menu cache must drop its entry too, or a later lookup would find a screen that no longer
  // exists.
  EXPECT_EQ(menus().Cached("MenuSuKienGioiHan"), nullptr);
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
}

// A body that is not JSON arrives as a successful transfer but ends with the same notice as a
// failed one.
INSTANTIATE_TEST_SUITE_P(Table, LimitedOffersFirstLoad,
                         ::testing::Values(FirstLoad{"Refused", R"({"status":"Sự kiện đã kết thúc"})",
                                                     "Sự kiện đã kết thúc"},
                                           FirstLoad{"TransportFailure", nullptr, "Lỗi khi tải dữ liệu."},
                                           FirstLoad{"NotJson", "<html>502</html>", "Lỗi khi tải dữ liệu."}),
                         ::testsupport::CaseName{});

struct Failed {
  const char* name;
  const char* action;
  bool exchangeTab;  // the screen opens on an exchange tab
};

// Covers requests made after a good first load, when there is already content worth keeping.
class LimitedOffersFails : public LimitedOffers, public ::testing::WithParamInterface<Failed> {};

TEST_P(LimitedOffersFails, ShowLoiAndKeepTheScreen) {
  // The exchange button exists only on an exchange tab and the claim button only on a mission tab,
  // so the opening content must suit the action under test.
  if (GetParam().exchangeTab) {
    Load(ExchangeTab({Offer("Vang", "true")}));
  } else {
    Load(MissionTab({Mission("true")}));
  }
  const std::string action = GetParam().action;
  if (action == "OpenTabSkGioiHan") {
    Tap(TabImage(2));
  } else if (action == "DoiQuaGioiHan") {
    Tap(ChildAt(Row(screen->contentqua.Get(), "Vang"), 5));
  } else {
    Tap(ChildAt(Row(screen->contentnhiemvu.Get(), "0"), 4));
  }
  FailGet(action);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Lỗi"}));
  EXPECT_TRUE(menu) << "the screen stays";
  // In the tab case tab 2 was tapped, so this shows that the current tab does not change on a
  // failed request.
  EXPECT_EQ(screen->tab, 0);
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
  // The row loaded at the start is still there: the old content is not cleared when the request
  // fails.
  EXPECT_EQ(Rows(GetParam().exchangeTab ? screen->contentqua.Get() : screen->contentnhiemvu.Get()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, LimitedOffersFails,
                         ::testing::Values(Failed{"Tab", "OpenTabSkGioiHan", false},
                                           Failed{"Exchange", "DoiQuaGioiHan", true},
                                           Failed{"Claim", "NhanQuaGioiHan", false}),
                         ::testsupport::CaseName{});

TEST_F(LimitedOffers, ARefusedTabShowsTheStatusTextAndKeepsTheTab) {
  Load(MissionTab({Mission("true")}));
  Tap(TabImage(1));
  // Any "status" other than "ok" is taken as the message for the player; here there is no "data"
  // to fill a tab with.
  AnswerGet("OpenTabSkGioiHan", {{"status", "Chưa mở"}});
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Chưa mở"}));
  EXPECT_EQ(screen->tab, 0);
  EXPECT_EQ(RowNames(screen->contentnhiemvu.Get()), (std::vector<std::string>{"0"}));
}

// ---- pictures -----------------------------------------------------------------

TEST_F(LimitedOffers, TheBannerIsFetchedOnlyFromWebAddressesAndShownWhenItDecodes) {
  Load(MissionTab({Mission("no")}, "file:///etc/passwd"));
  SceneObject* banner = ChildAt(menu.Get(), {0, 2, 0});
  // The time text is a child of the banner and is filled in even while the banner itself is
  // hidden.
  EXPECT_EQ(TextOf(ChildAt(banner, 0)), "Còn 3 ngày");
  EXPECT_FALSE(http().FindOpen("passwd")) << "a file address is not fetched";
  EXPECT_FALSE(banner->activeSelf());

  Tap(TabImage(1));
  // The scheme is in capitals on purpose: the check for a web address must ignore case, so this
  // one is requested.
  AnswerGet("OpenTabSkGioiHan", TabAnswer(MissionTab({Mission("no")}, "HTTPS://cdn.test/b.png")));
  auto bad = http().FindOpen("cdn.test/b.png");
  ASSERT_TRUE(bad);
  ASSERT_TRUE(http().Answer(*bad, "not a picture"));
  h.StepFrames(2);
  // The banner has not been shown so far in this test, so it turns active only with the first
  // picture that decodes, below.
  EXPECT_FALSE(banner->activeSelf()) << "a picture that does not decode is not applied";

  Tap(TabImage(2));
  AnswerGet("OpenTabSkGioiHan", TabAnswer(MissionTab({Mission("no")})));
  auto good = http().FindOpen("cdn.test/banner/nv.png");
  ASSERT_TRUE(good);
  ASSERT_TRUE(http().Answer(*good, Png(300, 90)));
  h.StepFrames(2);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(banner->GetComponent<engine::Image>()->sprite.value()->size(), engine::Vec2(300, 90));
}

TEST_F(LimitedOffers, APictureArrivingAfterItsImageWasDestroyedIsDropped) {
  // The image belongs to no offers screen; LoadImage is static and needs only a Ref to its target.
  SceneObject* holder = SceneObject::Create("Anh", layer);
  engine::Ref<engine::Image> img = holder->AddComponent<engine::Image>();
  // The two overloads build different requests: a folder and name go to the game server's
  // LoadImage path, a full address is fetched as it stands.
  SuKienGioiHan::LoadImage("item", "Gone", img);
  SuKienGioiHan::LoadImage("http://cdn.test/gone.png", img);
  // The image goes while both requests are still open, so each answer finds its Ref already false.
  engine::Destroy(holder);
  h.Step();
  ASSERT_FALSE(img);
  // Capturing starts just before the answers, so the check below concerns what their arrival logs.
  CaptureLog();
  for (const char* part : {"/name/Gone", "cdn.test/gone.png"}) {
    auto id = http().FindOpen(part);
    ASSERT_TRUE(id) << part;
    ASSERT_TRUE(http().Answer(*id, Png(10, 10)));
  }
  h.StepFrames(2);
  EXPECT_FALSE(Logged("SuKienGioiHan")) << "dropped without a complaint";
}

TEST_F(LimitedOffers, ExitDestroysTheScreen) {
  Load(MissionTab({Mission("no")}));
  Tap(ChildAt(menu.Get(), 1));
  // The destruction is complete only after a frame has run, so the Ref is checked after this step.
  h.Step();
  EXPECT_FALSE(menu);
  EXPECT_EQ(menus().Cached("MenuSuKienGioiHan"), nullptr);
}

}  // namespace
}  // namespace game
