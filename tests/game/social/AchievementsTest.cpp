// The achievement menu "MenuThanhTuu" from its real template on the
// request-road game scene: tabs, paging from the scroll views, claims and
// the icon helpers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/shell/QuaBay.h"
#include "game/social/MenuThanhTuu.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game {
namespace {

using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// An achievement as the server lists it, with the counts sent as strings. The key and muc "1" join
// into the row's object name, so Row(0) is found as "tt0*1". Progress 3 of 10 gives the text
// "3/10" and a bar filled to 0.3.
json Row(int i, bool claimable = false, json rewards = json::array()) {
  return {{"name", "Thành tựu " + std::to_string(i)},
          {"key", "tt" + std::to_string(i)},
          {"muc", "1"},
          {"dalam", "3"},
          {"maxnhiemvu", "10"},
          {"qua", std::move(rewards)},
          {"duocnhan", claimable},
          {"icon", "iconRong"}};
}
// Rows numbered from `from`, so two pages can follow each other without repeating a key: Page(0,
// 9) ends at tt8 and Page(9, 5) runs from tt9 to tt13.
json Page(int from, int n) {
  json rows = json::array();
  for (int i = from; i < from + n; ++i) rows.push_back(Row(i));
  return rows;
}
// A completed achievement has no progress, rewards or claim flag. Its three keys differ on
// purpose, because the paging cursor joins them in the order keychinh, key, namett, and a swapped
// pair would show.
json Done(int i) {
  return {{"name", "Xong " + std::to_string(i)},
          {"key", "key" + std::to_string(i)},
          {"keychinh", "kc" + std::to_string(i)},
          {"namett", "tt" + std::to_string(i)},
          {"icon", "iconDao"}};
}
// Status "0" is the accepted answer; the refusal tests send "1" with a message instead.
json List(json rows) {
  return {{"status", "0"}, {"message", ""}, {"listThanhTuu", std::move(rows)}};
}

// Opens the real menu before each test, which sends the first list request, so a test body starts
// with one GetDataThanhTuu waiting for its Reply. The menu is held through a Ref so that a test
// can see it become empty when the object is destroyed.
class Achievements : public testsupport::ScreenRoadFixture {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    engine::Screen::SetSize(1920, 1080);
    // The gift box must be in the scene with its tag before a claim is answered, since flying
    // rewards take it as their target.
    hopqua = SceneObject::Create("btnQuaOnline", layer);
    hopqua->SetTag("hopqua");
    menu = menus().OpenMenuTrenCung(MenuThanhTuu::kMenu);
    ASSERT_TRUE(menu);
    tt = menu->GetComponent<MenuThanhTuu>();
    ASSERT_TRUE(tt);
    h.Step();
  }

  // Open road requests whose text names `method`, oldest first.
  std::vector<engine::HttpRequestId> Open(std::string_view method) {
    // Calls already answered stay in the fake's record, so the state check is what separates a new
    // request from an earlier one of the same method.
    std::vector<engine::HttpRequestId> out;
    for (const auto& call : http().Calls()) {
      if (call.state != engine::testing::FakeHttp::State::Open) continue;
      if (call.request.url.find("RequestSend23") == std::string::npos) continue;
      // The quotes around the name make it match a whole JSON string, so a longer method name that
      // contains this one is not taken for it.
      if (Read(call.id, 0).find("\"" + std::string(method) + "\"") != std::string::npos) out.push_back(call.id);
    }
    return out;
  }
  json Data(engine::HttpRequestId id) { return json::parse(Read(id, 0))["data"]; }
  // The one open request of `method`, its data checked by the caller.
  json Sent(std::string_view method) {
    // The count check also catches duplicates: two open requests fail here even when their data is
    // equal. With none open the result is a null json, so the caller's comparison fails without
    // reading past the end of the list.
    auto ids = Open(method);
    EXPECT_EQ(ids.size(), 1u) << method;
    return ids.empty() ? json() : Data(ids.front());
  }
  // Answers the oldest open request, then runs two frames so that the menu has handled the answer
  // on return. A failed ASSERT leaves only this helper, and the calling test carries on.
  void Reply(std::string_view method, const json& answer) {
    auto ids = Open(method);
    ASSERT_FALSE(ids.empty()) << "no open " << method;
    Answer(ids.front(), 0, answer.dump());
    h.StepFrames(2);
  }

  // Under the menu's first child the tab buttons come first and the scroll views start at index 4,
  // so view 0 is child 4 and view 3 is child 7. A reordered template breaks these lookups.
  engine::ScrollRect* View(int i) { return ChildAt(menu.Get(), {0, 4 + i})->GetComponent<engine::ScrollRect>(); }
  SceneObject* ListOf(int i) { return ChildAt(menu.Get(), {0, 4 + i, 0, 0}); }
  void OpenTabButton(int i) {
    SceneObject* control = ChildAt(menu.Get(), {0, i, 0});
    // Invoking onClick directly bypasses the pointer, so the selection a real press would make is
    // set by hand first. The claim buttons below are pressed in the same way.
    engine::EventSystem::current()->SetSelectedGameObject(control);
    control->GetComponent<engine::Button>()->onClick.Invoke();
    h.Step();
  }
  // Scrolls the shown view to p and runs the frame that reports it.
  void ScrollTo(int view, float p) {
    // Position 1 is the top of the list and 0 the bottom, so scrolling down means passing smaller
    // values.
    View(view)->SetVerticalNormalizedPosition(p);
    h.Step();
  }
  static std::string TextOf(SceneObject* o) { return o->GetComponent<engine::Text>()->text; }

  engine::testing::UiDriver ui{h};
  SceneObject* hopqua = nullptr;
  engine::Ref<SceneObject> menu;
  MenuThanhTuu* tt = nullptr;
};

TEST_F(Achievements, ShowingAsksForTheDefaultTabAndBuildsItsRows) {
  const json d = Sent("GetDataThanhTuu");
  // An empty cursor asks for the first page.
  EXPECT_EQ(d, (json{{"tab", "thanhtuuEvent"}, {"next", ""}}));
  EXPECT_EQ(tt->scrollRectChon.Get(), View(0));
  EXPECT_EQ(ChildAt(menu.Get(), {0, 0})->GetComponent<engine::Image>()->sprite.value(), tt->imgchon);
  EXPECT_EQ(ChildAt(menu.Get(), {0, 3})->GetComponent<engine::Image>()->sprite.value(), tt->imgkhongchon);
  // The dragon carries both a count and stars, which shows that its slot prints the stars, "5
  // sao", while the plain item prints its soluong.
  json dragon = {{"loaiitem", "itemrong"}, {"name", "RongLua"}, {"soluong", "1"}, {"sao", "5"}};
  json item = {{"loaiitem", "item"}, {"name", "Vang"}, {"soluong", "x500"}};
  Reply("GetDataThanhTuu", List(json::array({Row(0, true, json::array({item, dragon})), Row(1)})));

  SceneObject* row = ListOf(0)->FindChild("tt0*1");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextOf(row->FindChild("txtnamenhiemvu")), "Thành tựu 0");
  EXPECT_EQ(TextOf(row->FindChild("txttiendo")), "3/10");
  EXPECT_FLOAT_EQ(row->FindChild("thanhthanhtuu")->GetComponent<engine::Image>()->fillAmount, 0.3f);
  EXPECT_EQ(ChildAt(row, 2)->name(), "iconRong");
  SceneObject* slots = row->FindChild("allQua");
  EXPECT_EQ(TextOf(ChildAt(slots, {0, 1})), "x500");
  EXPECT_EQ(ChildAt(slots, {0, 0})->name(), "Vang");
  EXPECT_EQ(TextOf(ChildAt(slots, {1, 1})), "5 sao");
  // Only the dragon's picture is checked for shrinking, to about 0.667 of its size.
  EXPECT_FLOAT_EQ(ChildAt(slots, {1, 0})->localScale().x, 1 / 1.5f);
  // Two rewards fill slots 0 and 1, so the template's third slot must be hidden.
  EXPECT_FALSE(ChildAt(slots, 2)->activeSelf());
  EXPECT_TRUE(row->FindChild("btnNhanQua")->activeSelf());
  EXPECT_EQ(row->FindChild("imgNgoiSao")->GetComponent<engine::Image>()->sprite.value(), tt->ngoisaoSang);
  // The second row has duocnhan false, so its claim button stays hidden in the same list where the
  // first row shows one.
  EXPECT_FALSE(ListOf(0)->FindChild("tt1*1")->FindChild("btnNhanQua")->activeSelf());
}

TEST_F(Achievements, ARefusedListShowsTheMessageAndAddsNothing) {
  Reply("GetDataThanhTuu", {{"status", "1"}, {"message", "Bảo trì"}});
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Bảo trì"}));
  EXPECT_EQ(ListOf(0)->ChildCount(), 0);
}

// ---- paging -------------------------------------------------------------------

struct Paging {
  const char* name;
  int rows;
  // Checked first, while no request is pending. After asksAt a silent position would prove
  // nothing, because a pending request also blocks new ones.
  float silentAt;  // a position that asks for nothing
  float asksAt;    // a position just past the threshold that asks
};

class AchievementPaging : public Achievements, public ::testing::WithParamInterface<Paging> {};

// The distance from the bottom at which the next page is asked for depends on how many rows the
// list holds. Each case brackets its threshold with one position on either side.
TEST_P(AchievementPaging, AsksForTheNextPageFromItsThreshold) {
  const Paging& c = GetParam();
  Reply("GetDataThanhTuu", List(Page(0, c.rows)));
  h.StepFrames(2);
  ScrollTo(0, c.silentAt);
  EXPECT_TRUE(Open("GetDataThanhTuu").empty()) << "nothing at " << c.silentAt;
  ScrollTo(0, c.asksAt);
  const json d = Sent("GetDataThanhTuu");
  // The cursor is the object name of the last row, so nine rows send "tt8*1".
  EXPECT_EQ(d["next"], "tt" + std::to_string(c.rows - 1) + "*1") << "the last row's key";
}

// The row counts sit on the edges of the bands: 9 rows ask from about half way, 10 and 19 share
// the last tenth, and 20 wait for the very bottom. Moving an edge by one row fails a case.
INSTANTIATE_TEST_SUITE_P(Table, AchievementPaging,
                         ::testing::Values(Paging{"NineRowsFromHalfWay", 9, 0.55f, 0.48f},
                                           Paging{"TenRowsAtTheLastTenth", 10, 0.12f, 0.09f},
                                           Paging{"NineteenRowsAtTheLastTenth", 19, 0.12f, 0.09f},
                                           Paging{"TwentyRowsOnlyAtTheBottom", 20, 0.02f, 0.0f}),
                         ::testsupport::CaseName{});

TEST_F(Achievements, TenScrollEventsBeforeTheAnswerSendOneRequest) {
  Reply("GetDataThanhTuu", List(Page(0, 9)));
  h.StepFrames(2);
  // The positions run from 0.45 down to 0.09, all past the half-way threshold for nine rows, so
  // each event could send a request of its own if the pending one did not block it.
  for (int i = 0; i < 10; ++i) ScrollTo(0, 0.45f - 0.04f * static_cast<float>(i));
  ASSERT_EQ(Open("GetDataThanhTuu").size(), 1u);
  Reply("GetDataThanhTuu", List(Page(9, 5)));
  // The rows add up as 9 + 5; a second request answered with the same page would have made more.
  EXPECT_EQ(ListOf(0)->ChildCount(), 14) << "the page is appended once";
  h.StepFrames(2);
  // With 14 rows the last-tenth threshold applies, and both positions lie within it. The first
  // sends a request and the second must be swallowed.
  ScrollTo(0, 0.0f);
  ScrollTo(0, 0.05f);
  EXPECT_EQ(Open("GetDataThanhTuu").size(), 1u) << "the next page once the last is answered";
}

TEST_F(Achievements, TheCompletedTabLoadsOncePagesByItsKeyAndStopsAtAClientRow) {
  // The reward has no soluong, so the claim further down also runs with that field absent.
  Reply("GetDataThanhTuu", List(json::array({Row(0, true, json::array({{{"loaiitem", "item"}, {"name", "Vang"}}}))})));
  OpenTabButton(3);
  // The second press comes before any answer, and Sent below accepts exactly one request, so the
  // tab must not ask twice while it waits.
  OpenTabButton(3);
  EXPECT_EQ(Sent("GetDataThanhTuu"), (json{{"tab", "thanhtuuHoanThanh"}, {"next", ""}}));
  json done = json::array();
  for (int i = 0; i < 8; ++i) done.push_back(Done(i));
  Reply("GetDataThanhTuu", List(done));
  ASSERT_EQ(tt->contentHoanThanh->ChildCount(), 8);
  EXPECT_TRUE(tt->getHoanthanh);
  SceneObject* first = tt->contentHoanThanh->Child(0);
  EXPECT_EQ(first->name(), "key0");
  EXPECT_EQ(TextOf(first->FindChild("txtnamenhiemvu")), "Xong 0");

  OpenTabButton(0);
  OpenTabButton(3);
  EXPECT_TRUE(Open("GetDataThanhTuu").empty()) << "the completed tab is not asked for again";

  // The view is first put near the top and reported there, so that 0.2 is reached by a real scroll
  // down. Eight rows use the half-way threshold.
  View(3)->SetVerticalNormalizedPosition(0.9f);
  h.Step();
  ScrollTo(3, 0.2f);
  EXPECT_EQ(Sent("GetDataThanhTuu"), (json{{"tab", "thanhtuuHoanThanh"}, {"next", "kc7*key7*tt7"}}));
  // An empty page adds no row but ends the pending request. Left open, it would itself block
  // paging and the last check would pass for the wrong reason.
  Reply("GetDataThanhTuu", List(json::array()));

  OpenTabButton(0);
  SceneObject* claim = ListOf(0)->FindChild("tt0*1")->FindChild("btnNhanQua");
  engine::EventSystem::current()->SetSelectedGameObject(claim);
  claim->GetComponent<engine::Button>()->onClick.Invoke();
  Reply("NhanQuaThanhTuu", {{"status", "0"}});
  // One second is longer than the reward flight and the removal of the row take, so the completed
  // row exists by now.
  h.StepSeconds(1);
  ASSERT_EQ(tt->contentHoanThanh->ChildCount(), 9);
  // The row made after a claim is built without the server's keys, and its empty child name marks
  // it. No cursor can be formed from such a row when it is the last one.
  EXPECT_EQ(ChildAt(tt->contentHoanThanh.Get(), {8, 0})->name(), "") << "a client-made row";
  OpenTabButton(3);
  View(3)->SetVerticalNormalizedPosition(0.9f);
  h.Step();
  ScrollTo(3, 0.0f);
  EXPECT_TRUE(Open("GetDataThanhTuu").empty()) << "paging stops at the client-made row";
}

// ---- claims and icons ---------------------------------------------------------

TEST_F(Achievements, AClaimFliesTheRewardsApartThenAddsACompletedRowAndRemovesTheRow) {
  // Two rewards are needed to see the delay between flights, and the second row stays unclaimed
  // beside the one that goes.
  Reply("GetDataThanhTuu", List(json::array({Row(0, true,
                                                  json::array({{{"loaiitem", "item"}, {"name", "Vang"}, {"soluong", "1"}},
                                                               {{"loaiitem", "item"}, {"name", "Da"}, {"soluong", "2"}}})),
                                              Row(1)})));
  // The completed tab is loaded before the claim so that its list already holds one server row and
  // the claimed one can be seen appended after it.
  OpenTabButton(3);
  Reply("GetDataThanhTuu", List(json::array({Done(0)})));
  OpenTabButton(0);

  engine::Ref<SceneObject> row = ListOf(0)->FindChild("tt0*1");
  SceneObject* claim = row->FindChild("btnNhanQua");
  engine::EventSystem::current()->SetSelectedGameObject(claim);
  claim->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Sent("NhanQuaThanhTuu"), (json{{"tab", "thanhtuuEvent"}, {"namethanhtuu", "tt0*1"}}));
  // Both pictures are looked up before the answer, because a reward leaves the row when it starts
  // to fly and could not be found through the row afterwards.
  engine::Ref<SceneObject> gold = ChildAt(row->FindChild("allQua"), {0, 0});
  engine::Ref<SceneObject> gem = ChildAt(row->FindChild("allQua"), {1, 0});
  Reply("NhanQuaThanhTuu", {{"status", "0"}});

  ASSERT_TRUE(gold);
  ASSERT_NE(gold->GetComponent<QuaBay>(), nullptr);
  EXPECT_EQ(gold->GetComponent<QuaBay>()->vitribay.Get(), hopqua);
  EXPECT_EQ(gold->parent(), layer) << "moved to the top layer";
  EXPECT_EQ(gem->GetComponent<QuaBay>(), nullptr) << "the second waits 0.2 s";
  // Just past the 0.2 s gap, so the second reward has started while the row is still there.
  h.StepSeconds(0.21f);
  ASSERT_TRUE(gem);
  EXPECT_NE(gem->GetComponent<QuaBay>(), nullptr);
  EXPECT_TRUE(row) << "the row stays while rewards fly";
  h.StepSeconds(0.3f);
  // About 0.51 s after the answer the row is destroyed, which empties the Ref; a plain pointer
  // would dangle here.
  EXPECT_FALSE(row) << "then the row goes";
  ASSERT_EQ(tt->contentHoanThanh->ChildCount(), 2);
  // Index 0 is the server's Done(0), so the new row is at the end. It takes its name and icon from
  // the claimed row.
  SceneObject* added = tt->contentHoanThanh->Child(1);
  EXPECT_EQ(TextOf(added->FindChild("txtnamenhiemvu")), "Thành tựu 0");
  EXPECT_EQ(added->FindChild("iconnhiemvu")->GetComponent<engine::Image>()->sprite.value(), tt->GetIcon("iconRong"));
}

TEST_F(Achievements, ARefusedClaimShowsTheMessageAndKeepsTheRow) {
  Reply("GetDataThanhTuu", List(json::array({Row(0, true)})));
  SceneObject* claim = ListOf(0)->FindChild("tt0*1")->FindChild("btnNhanQua");
  engine::EventSystem::current()->SetSelectedGameObject(claim);
  claim->GetComponent<engine::Button>()->onClick.Invoke();
  Reply("NhanQuaThanhTuu", {{"status", "1"}, {"message", "Chưa đủ"}});
  // The wait outlasts a successful claim, so a row removed late would still be caught.
  h.StepSeconds(1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Chưa đủ"}));
  EXPECT_NE(ListOf(0)->FindChild("tt0*1"), nullptr);
}

TEST_F(Achievements, GetIconFallsBackToTheFirstIcon) {
  ASSERT_GE(tt->allIcon.size(), 3u);
  // Index 2 keeps the found case apart from the fallback, which returns index 0.
  EXPECT_EQ(tt->GetIcon(tt->allIcon[2]->name()), tt->allIcon[2]);
  EXPECT_EQ(tt->GetIcon("khongco"), tt->allIcon[0]);
}

struct Resize {
  const char* name;
  engine::Vec2 in, out;
};

// ResizeItem is static and needs only an image, so these cases run on a bare harness without
// opening the menu.
class AchievementResize : public ::testing::TestWithParam<Resize> {};

TEST_P(AchievementResize, FitsLargePicturesInto120) {
  engine::testing::Harness h;
  SceneObject* o = SceneObject::Create("icon");
  o->AddComponent<engine::RectTransform>()->SetSizeDelta(GetParam().in);
  auto* img = o->AddComponent<engine::Image>();
  MenuThanhTuu::ResizeItem(img);
  const engine::Vec2 got = img->rectTransform()->sizeDelta();
  EXPECT_NEAR(got.x, GetParam().out.x, 1e-3f);
  EXPECT_NEAR(got.y, GetParam().out.y, 1e-3f);
}

// The longer side becomes 120 and the other keeps the ratio: 300 by 150 is scaled by 0.4 to 120 by
// 60, and 100 by 200 by 0.6 to 60 by 120. A side of exactly 150 is not yet large, so that picture
// keeps its size although it exceeds 120.
INSTANTIATE_TEST_SUITE_P(Table, AchievementResize,
                         ::testing::Values(Resize{"WideBecomes120x60", {300, 150}, {120, 60}},
                                           Resize{"TallBecomes60x120", {100, 200}, {60, 120}},
                                           Resize{"At150LeftAlone", {150, 150}, {150, 150}},
                                           Resize{"SmallLeftAlone", {40, 90}, {40, 90}}),
                         ::testsupport::CaseName{});

TEST_F(Achievements, ExitDestroysTheMenu) {
  SceneObject* close = menu->FindChild("btnDong");
  close->GetComponent<engine::Button>()->onClick.Invoke();
  h.Step();
  // Closing must both destroy the object and drop it from the menu cache, or a later opening could
  // be handed a dead menu.
  EXPECT_FALSE(menu);
  EXPECT_EQ(menus().Cached("MenuThanhTuu"), nullptr);
}

}  // namespace
}  // namespace game
