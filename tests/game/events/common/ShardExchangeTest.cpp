// The shard exchange, run by the event base's default configuration on the
// test event folder's "MenuDoiManh" and by a configured copy on a small
// fixture menu with fixed requirement rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/events/common/EventScreenFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// A screen with its own copy of the exchange: no avatars, pictures kept at
// the template's size, fixed requirement rows, always "DoiQua", no detail
// log, counters refreshed after an exchange.
class CopyScreen : public EventManager {
 public:
  // Counts the calls of the afterExchange hook. The test refuses one exchange and accepts the
  // next, then expects 1 here, so a refusal must not run the hook.
  int refreshed = 0;
  // The settings are written in the constructor, so they hold before the menu is first opened. The
  // hook captures this; it is stored in the component's own config and counts into its own field.
  CopyScreen() {
    doimanh.config.avatarGoods = false;
    doimanh.config.goodsNativeSize = false;
    doimanh.config.goodsSide = 0;
    doimanh.config.rebuildRequirements = false;
    doimanh.config.doiQua2 = false;
    doimanh.config.logDetail = false;
    doimanh.config.afterExchange = [this](const RequestJson&) { ++refreshed; };
  }
  void ABSAwake() override {}
  void DiemDanhOk(const RequestJson&) override {}
};

// The copy's menu: the same layout, requirement rows "ManhA" and "ManhB".
constexpr const char* kCopyMenu = R"({"name": "MenuDoiManh", "rect": {}, "children": [
  {"name": "Khung", "rect": {}, "children": [
    {"name": "txtTieuDe", "rect": {}},
    {"name": "btnDong", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "S", "rect": {}, "children": [{"name": "V", "rect": {}, "children": [
      {"name": "Content", "rect": {}, "children": [
        {"name": "ItemDoi", "active": false, "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "img", "rect": {"sizeDelta": [50, 40]}, "components": [{"type": "Image"}]}]}]}]}]},
    {"name": "txtThongTin", "rect": {}, "components": [{"type": "Text"}]}]},
  {"name": "ListItemCan", "rect": {}, "children": [
    {"name": "ManhA", "active": false, "rect": {}, "children": [
      {"name": "img", "rect": {"sizeDelta": [60, 60]}, "components": [{"type": "Image"}]},
      {"name": "txt", "rect": {}, "components": [{"type": "Text"}]}]},
    {"name": "ManhB", "active": false, "rect": {}, "children": [
      {"name": "img", "rect": {"sizeDelta": [60, 60]}, "components": [{"type": "Image"}]},
      {"name": "txt", "rect": {}, "components": [{"type": "Text"}]}]}]},
  {"name": "btnDoi", "active": false, "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]})";

// What differs between the two configurations. The test body is shared, so a new difference
// belongs in a field here, not in a second test.
struct ExchangeCase {
  const char* name;
  // Chooses the screen in SetUp, and in the test the index of the measured requirement row and the
  // check of the refresh counter.
  bool copy;
  // the goods' pictures: item, event item, avatar before its download, dragon
  std::vector<std::string> pictures;
  // Read only for being empty or not: a non-empty text means that a request for the avatar must be
  // open once the list is shown.
  std::string avatarAfterDownload;  // "" when no download is asked
  // Expected size of the fourth good's picture. The copy's 50 by 40 is the sizeDelta written in
  // kCopyMenu, so setting the sprite must leave it alone; the base resizes to 200 by 133.333.
  engine::Vec2 dragonSize;
  // requirement rows on show after the detail, with their count texts
  std::vector<std::string> requirementRows;
  // The copy's 60 is again the fixture's own size, while the base sets its built row to 75.
  float requirementSide;         // the longer side of the first requirement's picture
  // "DoiQua2" for the base; the copy has doiQua2 switched off and stays with "DoiQua" although the
  // same menu is cached.
  const char* withSecondPhase;   // the method sent while "GiaoDien2" is cached
  // Whether the captured log mentions "XemManhDoi" after the detail's answer; false for the copy,
  // which turns logDetail off.
  bool logged;
};

// Runs one scenario on either screen through caller. The helpers walk the menu by child index, so
// the event folder's template and kCopyMenu must keep the same order of children: frame,
// requirement list, exchange button.
class Exchange : public EventScreenTest, public ::testing::WithParamInterface<ExchangeCase> {
 protected:
  // The base SetUp comes first because it provides screen. A failed ASSERT in here is fatal, and
  // GoogleTest then skips the test body, so the body does not run with a null caller.
  void SetUp() override {
    EventScreenTest::SetUp();
    LoadDragons();
    if (GetParam().copy) {
      engine::PackageBuilder b;
      // The folder name in this path has to match the nameEvent given to the copy below, or its
      // menu would not be found.
      ASSERT_TRUE(b.AddBytes("GameData/EventCopy/MenuDoiManh.json", shelltest::Bytes(kCopyMenu)));
      auto pkg = engine::Package::OpenBytes(b.Build().value());
      ASSERT_TRUE(pkg) << pkg.error();
      engine::Resources::AddPackage(std::move(pkg).value(), "copy event");
      auto* copy = SceneObject::Create("MenuEventCopy")->AddComponent<CopyScreen>();
      copy->nameEvent = "EventCopy";
      caller = copy;
    } else {
      caller = screen;
    }
    CaptureLog();
  }
  // Looks the menu up afresh on each call, so no pointer outlives a closed menu. Null when nothing
  // is cached; the helpers below dereference the result unchecked, which is why the test asserts
  // it first.
  SceneObject* Menu() {
    auto it = caller->menuevent.find("MenuDoiManh");
    return it == caller->menuevent.end() ? nullptr : it->second.Get();
  }
  // Follows Khung, S, V, Content. Child 0 there is the hidden ItemDoi template, so the listed
  // goods start at index 1.
  SceneObject* Goods() { return Menu()->Child(0)->Child(2)->Child(0)->Child(0); }
  SceneObject* Requirements() { return Menu()->Child(1); }
  SceneObject* ExchangeButton() { return Menu()->Child(2); }
  std::string Description() {
    return Menu()->Child(0)->Child(3)->GetComponent<engine::Text>()->text.value();
  }
  // Goods and requirement rows both keep their picture in the first child, so one helper serves
  // the two lists.
  static engine::Image* Picture(SceneObject* row) { return row->Child(0)->GetComponent<engine::Image>(); }
  // Returns "" for an image without a sprite, which is the value the base case expects for an
  // avatar that has not been downloaded yet.
  static std::string PictureName(SceneObject* row) {
    const engine::SpritePtr s = Picture(row)->sprite.value();
    return s ? s->name() : "";
  }
  static engine::Vec2 Size(SceneObject* row) { return Picture(row)->rectTransform()->sizeDelta(); }
  // Gives name and count text per visible row, such as "ManhA 3/5". Hidden rows are templates or
  // unused ones, and a row already marked for destruction can still be among the children, so both
  // are passed over.
  std::vector<std::string> ShownRequirements() {
    std::vector<std::string> out;
    for (int i = 0; i < Requirements()->ChildCount(); ++i) {
      SceneObject* r = Requirements()->Child(i);
      if (r->activeSelf() && !r->isDestroying())
        out.push_back(r->name() + " " + r->Child(1)->GetComponent<engine::Text>()->text.value());
    }
    return out;
  }
  // Opens the menu and answers with one good of each itemgi kind. Each namekey becomes the name of
  // its row and is what later requests send back as namemanh. The request must carry the caller's
  // own event name as its class.
  void OpenList() {
    caller->OpenMenuDoiManh();
    const json sent = AnswerOf(
        "MenuDoiManh",
        {{"status", "0"},
         {"message", ""},
         {"ManhDoi",
          {{{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", "k1"}},
           {{"itemgi", "itemevent"}, {"nameitem", "KeoMa"}, {"namekey", "k2"}},
           {{"itemgi", "avatar"}, {"nameitem", "a1"}, {"namekey", "k3"}},
           {{"itemgi", "rong"}, {"nameitem", "RongLua"}, {"namekey", "k4"}}}}});
    EXPECT_EQ(sent.value("class", ""), caller->nameEvent);
  }
  // Builds a detail answer. itemcan lists what the good needs, hienthisoitemco gives the count
  // texts keyed by item name, and duocdoi says whether the exchange is allowed. The counts stay
  // the same whichever itemcan is passed.
  json Detail(json itemcan, bool duocdoi) {
    return {{"manhdoi", {{"itemcan", std::move(itemcan)}, {"thongtin", "Rồng lửa cấp 1"}}},
            {"hienthisoitemco", {{"ManhA", "3/5"}, {"Vang", "10/10"}}},
            {"duocdoi", duocdoi}};
  }

  // The screen under test, set by SetUp to the fixture's own screen or to the copy; not owned
  // here.
  EventManager* caller = nullptr;
};

// Walks one session in order: list, avatar download, detail with requirements, detail without,
// refused exchange, accepted exchange. Later steps rely on the selection and the shown button left
// by the earlier ones.
TEST_P(Exchange, ListDetailAndExchange) {
  const ExchangeCase& c = GetParam();
  OpenList();
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->parent(), layer);
  // The hidden template plus the four goods of the answer.
  ASSERT_EQ(Goods()->ChildCount(), 5);
  std::vector<std::string> names, pictures;
  for (int i = 1; i < 5; ++i) {
    names.push_back(Goods()->Child(i)->name());
    pictures.push_back(PictureName(Goods()->Child(i)));
    EXPECT_TRUE(Goods()->Child(i)->activeSelf());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"k1", "k2", "k3", "k4"}));
  EXPECT_EQ(pictures, c.pictures);
  EXPECT_NEAR(Size(Goods()->Child(4)).x, c.dragonSize.x, 0.01);
  EXPECT_NEAR(Size(Goods()->Child(4)).y, c.dragonSize.y, 0.01);
  auto avatar = net.http().FindOpen("/LoadImage/namefolder/avt/name/a1");
  // The base asks for the avatar's picture as soon as the list is shown; the copy must not ask at
  // all.
  EXPECT_EQ(avatar.has_value(), !c.avatarAfterDownload.empty());
  if (avatar) {
    const engine::PackageBytes png = shelltest::PngHeader(30, 30);
    ASSERT_TRUE(net.http().Answer(*avatar, std::string(png.begin(), png.end())));
    h.StepFrames(2);
    EXPECT_NE(Picture(Goods()->Child(3))->sprite.value(), nullptr) << "filled on download";
  }

  // A good's requirements.
  Press(Goods()->Child(2));
  // The selection is set by the press itself, before the server has answered.
  EXPECT_EQ(caller->namemanhchon, "k2");
  const json asked = AnswerOf("XemManhDoi", Detail({{{"nameitem", "ManhA"}, {"loaiitem", "ItemEvent"}},
                                                    {{"nameitem", "Vang"}, {"loaiitem", "Item"}}},
                                                   true));
  EXPECT_EQ(asked["data"], (json{{"namemanh", "k2"}}));
  EXPECT_EQ(asked.value("class", ""), caller->nameEvent);
  h.Step();
  // The base builds a row for each needed item. The copy has fixed rows ManhA and ManhB, so the
  // needed "Vang" has no row there and just "ManhA 3/5" shows.
  EXPECT_EQ(ShownRequirements(), c.requirementRows);
  // The base keeps its hidden template row at index 0, so its first built row is at 1; the copy's
  // ManhA is itself child 0.
  const engine::Vec2 side = Size(Requirements()->Child(c.copy ? 0 : 1));
  EXPECT_NEAR(std::max(side.x, side.y), c.requirementSide, 0.01);
  EXPECT_TRUE(ExchangeButton()->activeSelf());
  EXPECT_EQ(Description(), "Rồng lửa cấp 1");
  EXPECT_EQ(Logged("XemManhDoi"), c.logged);

  // No requirements: the exchange button stays as it was.
  Press(Goods()->Child(1));
  // With an empty itemcan the false duocdoi is not applied to the button. The press has also moved
  // the selection to "k1", the key the exchange below must send.
  AnswerOf("XemManhDoi", Detail(json::array(), false));
  EXPECT_TRUE(ExchangeButton()->activeSelf());

  // The exchange; the second-phase menu picks "DoiQua2" where the rule holds.
  Press(ExchangeButton());
  // "GiaoDien2" is not cached yet, so both configurations send the plain "DoiQua". The size is
  // asserted before the first element is read.
  ASSERT_EQ(SentOf("DoiQua").size(), 1u);
  EXPECT_EQ(SentOf("DoiQua")[0]["data"], (json{{"namemanh", "k1"}}));
  AnswerOf("DoiQua", {{"status", "4"}, {"message", "Không đủ mảnh"}});
  EXPECT_EQ(Description(), "Rồng lửa cấp 1") << "a refusal keeps the detail";
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Không đủ mảnh"}));
  // Outlasts the failure's notice, so that the later check of Notices sees the success message
  // alone.
  h.StepSeconds(2.1);

  // The rule looks at the cache key, so an empty object under this name is enough to switch the
  // base to "DoiQua2".
  caller->menuevent["GiaoDien2"] = SceneObject::Create("GiaoDien2");
  Press(ExchangeButton());
  AnswerOf(c.withSecondPhase, {{"status", "0"}, {"message", "Đổi thành công"}});
  EXPECT_EQ(Description(), "");
  EXPECT_FALSE(ExchangeButton()->activeSelf());
  EXPECT_TRUE(ShownRequirements().empty());
  EXPECT_EQ(caller->namemanhchon, "k1") << "kept across the exchange";
  if (c.copy) EXPECT_EQ(static_cast<CopyScreen*>(caller)->refreshed, 1);
  // 2.4 s is past a failure's 2 s but short of a success's 2.5 s, so the notice still showing
  // proves that the longer time was used.
  h.StepSeconds(2.4);  // longer than a failure's 2 s
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Đổi thành công"}));
  // Brings the total to 2.7 s.
  h.StepSeconds(0.3);  // 2.5 s and the notice's short shrink
  EXPECT_TRUE(Notices().empty());
}

// The third picture shows the avatar setting: the base leaves it empty until the download, whereas
// the copy, with avatarGoods off, shows "Default" at once.
INSTANTIATE_TEST_SUITE_P(
    Table, Exchange,
    ::testing::Values(
        ExchangeCase{"Base", false, {"Vang", "Default", "", "RongLua2"}, "avatar",
                     {200, 133.333f}, {"ManhA 3/5", "Vang 10/10"}, 75, "DoiQua2", true},
        ExchangeCase{"Copy", true, {"Vang", "Default", "Default", "RongLua2"}, "",
                     {50, 40}, {"ManhA 3/5"}, 60, "DoiQua", false}),
    ::testsupport::CaseName{});

// The base's exchange with one good listed.
class OneGood : public EventScreenTest {
 protected:
  void SetUp() override {
    EventScreenTest::SetUp();
    OpenList();
  }
  // Also refreshes menu and goods, so a test that opens the list again goes on with current
  // pointers. The answer carries no message field, which the screen has to accept.
  void OpenList() {
    screen->OpenMenuDoiManh();
    AnswerOf("MenuDoiManh",
             {{"status", "0"}, {"ManhDoi", {{{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", "k1"}}}}});
    menu = screen->menuevent.at("MenuDoiManh").Get();
    goods = menu->Child(0)->Child(2)->Child(0)->Child(0);
  }
  // Both pointers are raw and hold until the menu is closed; after that they may not be used
  // before OpenList has run again.
  SceneObject* menu = nullptr;
  SceneObject* goods = nullptr;
};

// The order matters: the detail request has to be out before the menu closes, so that its answer
// arrives for a menu that no longer exists.
TEST_F(OneGood, AnswersAfterTheExchangeClosedChangeNothing) {
  Press(goods->Child(1));
  // closed by its own button before the answer comes
  Press(menu->Child(0)->Child(1));
  // Lets the frame finish the closing before the cache is checked and the late answer is
  // delivered.
  h.Step();
  EXPECT_EQ(screen->menuevent.count("MenuDoiManh"), 0u);
  AnswerOf("XemManhDoi", {{"manhdoi", {{"itemcan", {{{"nameitem", "Vang"}, {"loaiitem", "Item"}}}},
                                       {"thongtin", "x"}}},
                          {"duocdoi", true}});
  EXPECT_EQ(screen->menuevent.count("MenuDoiManh"), 0u);

  // A refused list opens nothing.
  screen->OpenMenuDoiManh();
  // A non-zero status must give a notice and leave no cache entry behind.
  AnswerOf("MenuDoiManh", {{"status", "2"}, {"message", "Sự kiện đã kết thúc"}});
  EXPECT_EQ(screen->menuevent.count("MenuDoiManh"), 0u);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Sự kiện đã kết thúc"}));
}

// The answer has no manhdoi at all. Even with duocdoi true and a count for "Vang", no row may be
// built and the exchange button has to stay hidden.
TEST_F(OneGood, ADetailWithoutItsRequirementsLeavesTheRowsHidden) {
  Press(goods->Child(1));
  AnswerOf("XemManhDoi", {{"hienthisoitemco", {{"Vang", "1/2"}}}, {"duocdoi", true}});
  h.Step();
  // The one child is the hidden template row.
  EXPECT_EQ(menu->Child(1)->ChildCount(), 1);
  EXPECT_FALSE(menu->Child(1)->Child(0)->activeSelf());
  EXPECT_FALSE(menu->Child(2)->activeSelf());

  // Opening the list again does not double the goods.
  OpenList();
  h.Step();
  // The template plus one good; rows kept from the first opening would make it 3.
  EXPECT_EQ(goods->ChildCount(), 2);
}

}  // namespace
}  // namespace game::eventstest
