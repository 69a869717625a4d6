// The Halloween 2024 screen's charm shop pop-up, task list and going home,
// pressed on the real templates in the request-road game scene, and the
// same widgets configured the way other screens copy them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/events/common/Register.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/events/y2024/Register.h"
#include "game/island/ZoomCamera.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/game/events/y2024/ScreenParts.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;
using y2024test::TextOf;
using nlohmann::json;

// Opens the screen through the shell, unlike the fixtures that create it directly, because the
// widgets reach outside it: the gift button comes from the HUD, menus go on the top layer, and
// going home touches the island, camera and music.
class HalloweenWidgets : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    h.Register(events::common::Register);
    h.Register(events::y2024::Register);
    // A HUD with the online-gift button, islands 0 and 1 (1 shown, at 12, 5)
    // and the arena's hold on the HUD.
    hud = SceneObject::Create("Giaodien");
    // The button starts under the HUD, so its parent tells whether the screen has borrowed it or
    // given it back.
    gift = SceneObject::Create("btnQuaOnline", hud);
    gift->SetPosition({3, 4, 0});
    game().giaodien = hud;
    SceneObject* islands = SceneObject::Create("AllDao");
    SceneObject::Create("BG", islands);
    SceneObject::Create("BGDao0", islands);
    island = SceneObject::Create("BGDao1", islands);
    island->SetPosition({12, 5, 0});
    // Island 1 starts hidden and DangODao points to it, so finding it shown later is the work of
    // going home and not of the setup.
    island->SetActive(false);
    game().AllDao = islands;
    game().DangODao = 1;
    SceneObject* arenaObject = SceneObject::Create("LoiDai");
    arenaObject->SetActive(false);
    auto* arena = arenaObject->AddComponent<LoiDai>();
    // The arena object stays inactive; it is here because the HUD can be reached through
    // NetworkManager::ins->loidai and its GiaoDien.
    arena->GiaoDien = hud;
    NetworkManager::ins->loidai = arena;
    // The zoom sits on the shell's own object, whose position the tests read as the camera's.
    zoom = game().sceneObject()->AddComponent<ZoomCamera>();
    // The background music player.
    if (!AudioManager::SoundBg) {
      SceneObject* audio = SceneObject::Create("AudioManager");
      audio->AddComponent<engine::AudioSource>();
      audio->AddComponent<AudioManager>();
    }
    // Two objects on the top layer already, so the task menu's sibling index shows.
    SceneObject::Create("LopA", layer);
    // With two objects in place, a menu at index 1 is told apart from one simply added at the end.
    SceneObject::Create("LopB", layer);
    h.Step();
  }

  // The screen opened by the shell's opener with the demo's charm counts.
  MenuEventHalloween2024* Open() {
    game().OpenMenuEvent2();
    // The shell asks for the data only after its loading screen has been up 0.4 s, so half a
    // second must pass before there is a request to answer.
    h.StepSeconds(0.5);
    AnswerOf("GetData", {{"status", "0"},
                         {"message", ""},
                         {"data", {{"allItem", {{"BuaTrang", 0}, {"BuaXanh", 3}, {"BuaLa", 9}}}}}});
    SceneObject* menu = menus().Cached("MenuEventHalloween2024");
    // ASSERT macros work only in functions returning void, so a missing menu is recorded here and
    // null is returned; each test then stops on its own ASSERT_NE.
    EXPECT_NE(menu, nullptr);
    return menu != nullptr ? menu->GetComponent<MenuEventHalloween2024>() : nullptr;
  }

  SceneObject* Counter(MenuEventHalloween2024& s, const char* charm) {
    return s.sceneObject()->Find(std::string("KhungBua/") + charm);
  }
  // Looked up on every call, because the pop-up is destroyed on closing and a kept pointer would
  // dangle.
  SceneObject* Popup() { return layer->FindChild("MenuMuaItem(Clone)"); }
  SceneObject* PopupPart(const char* path) {
    SceneObject* p = Popup();
    return p != nullptr ? p->Find(std::string("Panel/") + path) : nullptr;
  }
  // Passes a missing pop-up or field on as null, so a test can assert on it before typing.
  engine::InputField* Field() {
    SceneObject* f = PopupPart("InputField");
    return f != nullptr ? f->GetComponent<engine::InputField>() : nullptr;
  }
  // The quantity of every price request sent so far, oldest first.
  std::vector<std::string> PriceQuantities() {
    // Answered requests stay in the list, so it covers the whole test and grows with every price
    // asked.
    std::vector<std::string> out;
    for (const json& j : SentOf("XemGiaMua")) {
      EXPECT_EQ(j["data"].value("nameitem", ""), "BuaTrang");
      out.push_back(j["data"].value("soluong", ""));
    }
    return out;
  }
  // Fires the field's end-of-edit event directly, so the widget gets the text as written, even one
  // the field itself might not let a player type. A pop-up must be open.
  void Type(const std::string& s) { Field()->onEndEdit.Invoke(s); }

  SceneObject* hud = nullptr;
  SceneObject* gift = nullptr;
  SceneObject* island = nullptr;
  ZoomCamera* zoom = nullptr;
};

// Opening moves the gift button from the HUD to the screen, where rewards fly to it. BuaTrang is
// counted out of 1, red at 0 and lime at 3, while the other charms show the bare number.
TEST_F(HalloweenWidgets, LoadingBorrowsTheGiftButtonAndSetsTheCharmCounters) {
  MenuEventHalloween2024* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->btnHopQua.Get(), gift);
  EXPECT_EQ(gift->parent(), s->sceneObject());
  EXPECT_EQ(TextOf(Counter(*s, "BuaTrang")->Child(0)), "<color=red>0/1</color>");
  EXPECT_EQ(TextOf(Counter(*s, "BuaXanh")->Child(0)), "3");
  s->SetItem("BuaTrang", 3);
  EXPECT_EQ(TextOf(Counter(*s, "BuaTrang")->Child(0)), "<color=lime>3/1</color>");
}

// One typed text with the cap in force, the quantity it must leave and whether it asks for a new
// price.
struct EditCase {
  const char* name;
  int cap;
  const char* typed;
  int quantity;  // after "7" was typed first
  bool asks;     // one more price request
};

class TypedQuantity : public HalloweenWidgets, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TypedQuantity, GivesTheQuantityAndAsksItsPrice) {
  const EditCase& c = GetParam();
  MenuEventHalloween2024* s = Open();
  ASSERT_NE(s, nullptr);
  // The cap is set before the pop-up opens, so the whole edit runs under it.
  s->muaitem.config.cap = c.cap;
  Press(Counter(*s, "BuaTrang")->FindChild("btnMua"));
  ASSERT_NE(Field(), nullptr);
  // Typing 7 first separates the two outcomes for bad input: an ignored text leaves 7, while one
  // that is corrected gives 1.
  Type("7");
  // Opening the pop-up has already asked the price of 1.
  ASSERT_EQ(PriceQuantities(), (std::vector<std::string>{"1", "7"}));
  Type(c.typed);
  std::vector<std::string> expected{"1", "7"};
  // A text that is ignored must not cost a request, so the list stays at "1", "7".
  if (c.asks) expected.push_back(std::to_string(c.quantity));
  EXPECT_EQ(PriceQuantities(), expected);
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, c.quantity);
  // The field is rewritten to the quantity in force, so "12345" turns into "500" and "abc" goes
  // back to "7".
  EXPECT_EQ(Field()->text(), std::to_string(c.quantity));
}

// Empty, zero and negative texts become 1, letters are ignored, and numbers above the cap become
// the cap: 999 gives 500 under a cap of 500 but stays 999 under 1000. Both caps run the same
// inputs, since the cap is configurable per screen.
INSTANTIATE_TEST_SUITE_P(
    Caps, TypedQuantity,
    ::testing::Values(EditCase{"empty", 500, "", 1, true}, EditCase{"zero", 500, "0", 1, true},
                      EditCase{"negative", 500, "-5", 1, true}, EditCase{"letters", 500, "abc", 7, false},
                      EditCase{"below", 500, "499", 499, true}, EditCase{"at", 500, "500", 500, true},
                      EditCase{"above", 500, "999", 500, true}, EditCase{"four_digits", 500, "9999", 500, true},
                      EditCase{"five_digits", 500, "12345", 500, true},
                      EditCase{"empty_1000", 1000, "", 1, true}, EditCase{"zero_1000", 1000, "0", 1, true},
                      EditCase{"negative_1000", 1000, "-5", 1, true},
                      EditCase{"letters_1000", 1000, "abc", 7, false},
                      EditCase{"below_1000", 1000, "499", 499, true},
                      EditCase{"at500_1000", 1000, "500", 500, true},
                      EditCase{"below_cap_1000", 1000, "999", 999, true},
                      EditCase{"four_digits_1000", 1000, "9999", 1000, true},
                      EditCase{"five_digits_1000", 1000, "12345", 1000, true}),
    ::testsupport::CaseName{});

// Follows one pop-up through its life: stepping, a refused purchase, a good one, closing with
// answers still open, and opening again. The order matters, since later checks rely on the counter
// and quantity left by earlier steps.
TEST_F(HalloweenWidgets, StepperPriceAndPurchase) {
  MenuEventHalloween2024* s = Open();
  ASSERT_NE(s, nullptr);
  SceneObject* buy = Counter(*s, "BuaTrang")->FindChild("btnMua");
  Press(buy);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(TextOf(PopupPart("txtTen")), "Bùa Trắng");
  EXPECT_EQ(TextOf(PopupPart("txttanggia")),
            "Giá tăng khi mua nhiều trong ngày, sẽ được reset khi qua ngày mới.");
  EXPECT_EQ(PriceQuantities(), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(SentOf("XemGiaMua")[0].value("class", "") == "EventHalloween2024");

  // minus at 1 sends nothing; the price shown is the last answer received
  Press(PopupPart("btn/btnTru"));
  EXPECT_EQ(PriceQuantities().size(), 1u);
  Press(PopupPart("btn/btnCong"));
  // Two price requests are open, for 1 and for 2, and the answers arrive one after the other; the
  // later text replaces the earlier.
  AnswerOf("XemGiaMua", {{"status", "0"}, {"gia", "5 kim cương"}});
  AnswerOf("XemGiaMua", {{"status", "0"}, {"gia", "10 kim cương"}});
  EXPECT_EQ(TextOf(PopupPart("txtGia")), "10 kim cương");
  Type("500");
  Press(PopupPart("btn/btnCong"));
  // The cap binds typed numbers only: 500 is the cap, yet plus goes on to 501 and asks its price.
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, 501);
  EXPECT_EQ(PriceQuantities().back(), "501");
  EXPECT_EQ(Field()->text(), "501");
  // the top of the 16-bit quantity: plus stays and sends nothing
  s->muaitem.soluongMuaQueThu = 32767;
  // The number of requests is taken before the press, so a plus that changes nothing but still
  // asks would be noticed.
  const size_t asked = PriceQuantities().size();
  Press(PopupPart("btn/btnCong"));
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, 32767);
  EXPECT_EQ(PriceQuantities().size(), asked);

  // a refused purchase keeps the pop-up and the quantity
  Type("3");
  Press(PopupPart("btnXacNhan"));
  json sent = AnswerOf("MuaXeng", {{"status", "2"}, {"message", "Không đủ kim cương"}});
  // The quantity goes out as text, beside the charm's name.
  EXPECT_EQ(sent["data"], (json{{"soluong", "3"}, {"nameitem", "BuaTrang"}}));
  EXPECT_NE(Popup(), nullptr);
  // Keeping the pop-up and the 3 lets the same purchase be confirmed again, which is what the next
  // press does.
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, 3);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Không đủ kim cương"}));

  // a purchase closes the pop-up, says so for 2 s and sets the counter
  Press(PopupPart("btnXacNhan"));
  AnswerOf("MuaXeng", {{"status", "0"}, {"soitem", 3}});
  // The pop-up is checked after one more frame, when its destruction has taken effect.
  h.Step();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(s->muaitem.menumuaitem);
  // Closing puts the quantity back to 1, so the next opening does not start from the last
  // purchase.
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, 1);
  EXPECT_EQ(TextOf(Counter(*s, "BuaTrang")->Child(0)), "<color=lime>3/1</color>");
  EXPECT_EQ(::testsupport::QuickNoticesWith("Mua thành công!"), 1);
  // The notice is looked for just before its 2 s end and again a second later, which leaves room
  // for the frames in between.
  h.StepSeconds(1.9);
  EXPECT_EQ(::testsupport::QuickNoticesWith("Mua thành công!"), 1);
  h.StepSeconds(1.0);
  EXPECT_EQ(::testsupport::QuickNoticesWith("Mua thành công!"), 0);

  // answers after closing change nothing; reopening starts at 1
  Press(buy);
  Type("9");
  Press(PopupPart("btnXacNhan"));
  Press(PopupPart("btnExit"));
  // The purchase and the price requests are still unanswered when the pop-up goes. Their answers
  // must find nothing to write to, neither the destroyed texts nor the charm counter.
  h.Step();
  EXPECT_EQ(Popup(), nullptr);
  while (OpenOf("XemGiaMua")) AnswerOf("XemGiaMua", {{"status", "0"}, {"gia", "99 kim cương"}});
  AnswerOf("MuaXeng", {{"status", "0"}, {"soitem", 12}});
  // The late answer said 12, but the counter keeps the 3 from the completed purchase.
  EXPECT_EQ(TextOf(Counter(*s, "BuaTrang")->Child(0)), "<color=lime>3/1</color>");
  EXPECT_EQ(::testsupport::QuickNoticesWith("Mua thành công!"), 0);
  Press(buy);
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, 1);
  EXPECT_EQ(PriceQuantities().back(), "1");
  EXPECT_EQ(Field()->text(), "1");
}

// A copy that fills the template's own rows in place, values as received,
// "x" before the count.
constexpr const char* kInPlaceTasks = R"({"name": "MenuNhiemVu", "rect": {}, "children": [
  {"name": "Khung", "rect": {}, "children": [
    {"name": "btnExit", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
  {"name": "S", "rect": {}, "children": [{"name": "V", "rect": {}, "children": [{"name": "List", "rect": {}, "children": [
    {"name": "Row0", "active": false, "rect": {}, "children": [
      {"name": "a", "rect": {}, "components": [{"type": "Text"}]}, {"name": "b", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "c", "rect": {}, "components": [{"type": "Text"}]}, {"name": "d", "rect": {}, "components": [{"type": "Image"}]}]},
    {"name": "Row1", "active": false, "rect": {}, "children": [
      {"name": "a", "rect": {}, "components": [{"type": "Text"}]}, {"name": "b", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "c", "rect": {}, "components": [{"type": "Text"}]}, {"name": "d", "rect": {}, "components": [{"type": "Image"}]}]},
    {"name": "Row2", "active": false, "rect": {}, "children": [
      {"name": "a", "rect": {}, "components": [{"type": "Text"}]}, {"name": "b", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "c", "rect": {}, "components": [{"type": "Text"}]}, {"name": "d", "rect": {}, "components": [{"type": "Image"}]}]}]}]}]}]})";

// One way of configuring the task list and the texts its rows must then show.
struct TaskCase {
  const char* name;
  bool inPlace;
  std::vector<std::string> progress;  // rows in order
  std::vector<std::string> counts;
};

class Tasks : public HalloweenWidgets, public ::testing::WithParamInterface<TaskCase> {};

// Runs the same three tasks through the two row styles: copies of a template row, and rows already
// in the template that are only filled in. The list is opened twice, since rows added again on the
// second opening would show each task double.
TEST_P(Tasks, ShowsEachTaskOncePerOpening) {
  const TaskCase& c = GetParam();
  MenuEventHalloween2024* s = Open();
  ASSERT_NE(s, nullptr);
  if (c.inPlace) {
    engine::PackageBuilder b;
    // The template is found by the event's name, so the copy is packed under GameData/EventCopy
    // and nameEvent is changed to match before the list is opened.
    ASSERT_TRUE(b.AddBytes("GameData/EventCopy/MenuNhiemVu.json", shelltest::Bytes(kInPlaceTasks)));
    auto pkg = engine::Package::OpenBytes(b.Build().value());
    ASSERT_TRUE(pkg) << pkg.error();
    engine::Resources::AddPackage(std::move(pkg).value(), "copy event");
    s->nameEvent = "EventCopy";
    // The copy asks another server class, fills its own rows, shows numbers as received and puts
    // "x" before the reward count.
    s->nhiemvu.config = {.serverClass = "EventTrungThu2023", .copyRows = false, .formatCash = false,
                         .countPrefix = "x"};
  }
  // The tasks are a finished one, an unfinished one with large numbers, and one whose progress is
  // not a number. The last must still be shown, as unfinished, without upsetting the other rows.
  const json answer = {{"status", "0"},
                       {"allNhiemvu",
                        {{{"namenhiemvu", "Đăng nhập"}, {"dalam", "1"}, {"maxnhiemvu", "1"},
                          {"qua", {{"name", "BuaTrang"}, {"soluong", 1}}}},
                         {{"namenhiemvu", "Thu vàng"}, {"dalam", "1500"}, {"maxnhiemvu", "2500000"},
                          {"qua", {{"name", "BuaXanh"}, {"soluong", 5}}}},
                         {{"namenhiemvu", "Boss"}, {"dalam", "hai"}, {"maxnhiemvu", "3"},
                          {"qua", {{"name", "BuaDo"}, {"soluong", 2}}}}}}};
  for (int opening = 0; opening < 2; ++opening) {
    Press(s->sceneObject()->FindChild("btnNhiemVu"));
    json sent = AnswerOf("GetNhiemVu", answer);
    EXPECT_EQ(sent.value("class", ""), c.inPlace ? "EventTrungThu2023" : "EventHalloween2024");
    // The request consists of class and method only.
    EXPECT_FALSE(sent.contains("data"));
    h.Step();
  }
  auto cached = s->menuevent.find("MenuNhiemVu");
  ASSERT_NE(cached, s->menuevent.end());
  SceneObject* menu = cached->second.Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), layer);
  // The menu goes between the two objects the fixture put on the layer, not on top of both.
  EXPECT_EQ(menu->GetSiblingIndex(), 1);
  SceneObject* list = menu->Child(1)->Child(0)->Child(0);
  // When rows are copied the hidden template stays as child 0, so three tasks make four children
  // and reading starts at 1. Filled in place, the three rows are the children and reading starts
  // at 0.
  ASSERT_EQ(list->ChildCount(), c.inPlace ? 3 : 4) << "one row per task, the template kept";
  std::vector<std::string> progress, counts, names;
  for (int i = c.inPlace ? 0 : 1; i < list->ChildCount(); ++i) {
    SceneObject* row = list->Child(i);
    EXPECT_TRUE(row->activeSelf());
    names.push_back(TextOf(row->Child(0)));
    progress.push_back(TextOf(row->Child(1)));
    counts.push_back(TextOf(row->Child(2)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Đăng nhập", "Thu vàng", "Boss"}));
  EXPECT_EQ(progress, c.progress);
  EXPECT_EQ(counts, c.counts);

  Press(menu->Child(0)->FindChild("btnExit"));
  h.Step();
  // Closing must also drop the cache entry, or the next opening would find a menu that no longer
  // exists.
  EXPECT_FALSE(s->menuevent.contains("MenuNhiemVu"));
  // a refused list shows nothing
  Press(s->sceneObject()->FindChild("btnNhiemVu"));
  AnswerOf("GetNhiemVu", {{"status", "1"}, {"message", "Không thể kết nối tới máy chủ"}});
  EXPECT_FALSE(s->menuevent.contains("MenuNhiemVu"));
  // A refused list stays silent, unlike a refused purchase, which shows the server's message.
  EXPECT_TRUE(Notices().empty());
}

// Progress is green when reached and red when not. With formatting on, 1500 of 2500000 reads
// 1.50K/2.50M, and the copy shows the digits as they came. "hai" is no number, so it is printed
// unchanged and in red either way.
INSTANTIATE_TEST_SUITE_P(
    Members, Tasks,
    ::testing::Values(
        TaskCase{"halloween", false,
                 {"<color=#00ff00ff>1/1</color>", "<color=#ff0000ff>1.50K/2.50M</color>",
                  "<color=#ff0000ff>hai/3</color>"},
                 {"1", "5", "2"}},
        TaskCase{"in_place", true,
                 {"<color=#00ff00ff>1/1</color>", "<color=#ff0000ff>1500/2500000</color>",
                  "<color=#ff0000ff>hai/3</color>"},
                 {"x1", "x5", "x2"}}),
    ::testsupport::CaseName{});

// Which optional parts of going home are in force: moving the camera with showing the HUD, and
// destroying extra objects.
struct HomeCase {
  const char* name;
  bool cameraAndHud;
  bool extraObject;
};

class GoingHome : public HalloweenWidgets, public ::testing::WithParamInterface<HomeCase> {};

// Everything that going home should restore is first put wrong: HUD hidden, zoom off, camera far
// away. What the configuration leaves out must then stay as it was put.
TEST_P(GoingHome, RestoresTheIslandView) {
  const HomeCase& c = GetParam();
  MenuEventHalloween2024* s = Open();
  ASSERT_NE(s, nullptr);
  // The reference turns false when its object is destroyed, so it can be tested at the end where a
  // plain pointer could not.
  engine::Ref<SceneObject> extra = SceneObject::Create("HieuUng", layer);
  if (!c.cameraAndHud) s->venha.config.moveCamera = s->venha.config.showHud = false;
  // The lambda captures `extra` by reference, which holds because going home runs inside this
  // test.
  if (c.extraObject) s->venha.config.destroyFirst = [&] { return std::vector<SceneObject*>{extra.Get()}; };
  hud->SetActive(false);
  zoom->SetEnabled(false);
  game().sceneObject()->SetPosition({40, 30, -10});
  // Taken while the button hangs under the screen. Handing it back changes its parent, and its
  // place in the world must not jump.
  const engine::Vec3 giftAt = gift->position();

  Press(s->sceneObject()->FindChild("btnVeNha"));
  h.Step();
  EXPECT_EQ(gift->parent(), hud);
  EXPECT_NEAR(gift->position().x, giftAt.x, 1e-4);
  EXPECT_NEAR(gift->position().y, giftAt.y, 1e-4);
  // The island is shown in every case; only the camera and the HUD are optional.
  EXPECT_TRUE(island->activeSelf());
  const engine::Vec3 camera = game().sceneObject()->position();
  EXPECT_NEAR(camera.x, c.cameraAndHud ? 12 : 40, 1e-4);
  EXPECT_NEAR(camera.y, c.cameraAndHud ? 5 : 30, 1e-4);
  // The camera takes x and y from the island at (12, 5) but keeps its own depth of -10.
  EXPECT_NEAR(camera.z, -10, 1e-4);
  EXPECT_EQ(hud->activeSelf(), c.cameraAndHud);
  ASSERT_TRUE(AudioManager::SoundBg);
  ASSERT_TRUE(AudioManager::SoundBg->clip());
  // Opening the event changes the music, so going home has to put the island's track back on.
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen0");
  EXPECT_TRUE(zoom->enabled()) << "the pinch zoom is back on the island";
  EXPECT_EQ(menus().Cached("MenuEventHalloween2024"), nullptr);
  // The extra object goes only when the configuration names it; otherwise it must survive on the
  // top layer.
  EXPECT_EQ(static_cast<bool>(extra), !c.extraObject);
}

// The first row is this screen's own setup. The second leaves the camera at (40, 30) and the HUD
// hidden, and the third adds an object to destroy.
INSTANTIATE_TEST_SUITE_P(Members, GoingHome,
                         ::testing::Values(HomeCase{"halloween", true, false},
                                           HomeCase{"without_camera_and_hud", false, false},
                                           HomeCase{"extra_objects_first", true, true}),
                         ::testsupport::CaseName{});

}  // namespace
}  // namespace game
