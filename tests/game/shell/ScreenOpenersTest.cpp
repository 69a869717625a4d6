// CrGame's screen openers and answer handlers on the request-road game
// scene: the event openers, the screens of later libraries, the online
// gift, the dragon stats, the help link and the dragon parts panel.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// The CrGame handlers run for real on the scene. What they pass on through CrGame::Ops() lands in
// a log instead, so a test can check which screen got which answer without that screen's own code.
class ScreenOpeners : public testsupport::ScreenRoadFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first: it empties the operation table, which would drop
    // replacements made earlier, and it enters the game that game() refers to below.
    ScreenRoadFixture::SetUp();
    // What the handlers hand on to other libraries is recorded by name
    // instead of run.
    RecordScreen("GiaoDienLanSu.ParseData");
    // The screen cached as "MenuLongAp" hands its answer to this operation, so operation names
    // cannot be derived from menu names throughout.
    RecordScreen("MenuApRong.ParseData");
    RecordScreen("MenuHapThuNgoc.ParseData");
    RecordScreen("MenuEventTrungThu2024.ParseData");
    RecordScreen("MenuEventHalloween2024.ParseData");
    RecordScreen("MenuRaKhoi.ParseData");
    RecordPlain("GoHomeIfVisiting");
    RecordPlain("DonDepDao");
    // The loading screen starts out visible, so that finding it hidden later is the handler's
    // doing.
    game().menulogin->SetActive(true);
  }
  void RecordScreen(CrGameOps::Name<OpKind::Answer> op) {
    // The operation's text is copied into the lambda, which outlives this call. An entry reads as
    // menu name, space, answer, such as "MenuLongAp {...}". The returned replacement is kept in
    // faked for the length of the test.
    faked.push_back(CrGame::Ops().Replace(
        op, [this, name = std::string(op.text)](SceneObject& menu, const RequestJson& answer) {
          handed[name].push_back(menu.name() + " " + answer.ToString());
        }));
  }
  void RecordPlain(CrGameOps::Name<OpKind::Plain> op) {
    // A plain operation has no arguments to log, so an empty text is added and the length of the
    // list is the number of calls.
    faked.push_back(CrGame::Ops().Replace(op, [this, name = std::string(op.text)] { handed[name].push_back(""); }));
  }

  // Looking up an operation that never ran adds an empty list and gives 0. This is also why the
  // method cannot be const.
  std::size_t Handed(const std::string& op) { return handed[op].size(); }

  std::map<std::string, std::vector<std::string>> handed;
  // Declared after handed and therefore destroyed before it: the replaced operations write into
  // that map.
  std::vector<Operations::Replacement> faked;
};

// The event rows need no operation name, because for these screens it is the menu's name followed
// by ".ParseData".
struct EventCase {
  const char* name;
  // A member pointer, so one test body can run each handler as (game().*handler)(answer).
  void (CrGame::*handler)(const RequestJson&);
  const char* menu;
};

class EventOpeners : public ScreenOpeners, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventOpeners, ABadStatusShowsTheMessageHidesTheLoadingScreenAndOpensNothing) {
  auto answer = RequestJson::Parse(R"({"status":"1","message":"Sự kiện đã kết thúc"})");
  (game().*GetParam().handler)(*answer);
  EXPECT_FALSE(game().menulogin->activeSelf());
  // No menu object was even built for the refused answer.
  EXPECT_EQ(menus().Cached(GetParam().menu), nullptr);
  EXPECT_EQ(Handed(std::string(GetParam().menu) + ".ParseData"), 0u);
  // The counts are unsigned, so a sum of zero means that neither operation ran.
  EXPECT_EQ(Handed("GoHomeIfVisiting") + Handed("DonDepDao"), 0u);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Sự kiện đã kết thúc"});
}

TEST_P(EventOpeners, SuccessGoesHomeOpensTheMenuWithTheAnswerAndClearsTheIslands) {
  // The event menu is already cached (its template belongs to the event).
  SceneObject* cached = SceneObject::Create("cached");
  cached->SetActive(false);
  // Two siblings go in ahead of the cached menu. Its index of 1 after the call therefore shows
  // that the handler moved it between them and did not leave it behind both.
  SceneObject::Create("first", menus().sceneObject());
  SceneObject::Create("second", menus().sceneObject());
  cached->SetParent(menus().sceneObject(), false);
  // Cached menus are looked up by this key and not by the object's name. With the entry in place
  // the handler uses this object and needs no template.
  menus().menu[GetParam().menu] = cached;

  auto answer = RequestJson::Parse(R"({"status":"0","data":{"diem":"7"}})");
  (game().*GetParam().handler)(*answer);

  EXPECT_TRUE(cached->activeSelf());
  EXPECT_EQ(cached->GetSiblingIndex(), 1);
  const auto& got = handed[std::string(GetParam().menu) + ".ParseData"];
  // Fatal on purpose: got[0] is read next and must exist.
  ASSERT_EQ(got.size(), 1u);
  // A search and not a comparison, because the entry begins with the menu object's name, which is
  // not the same in each row.
  EXPECT_NE(got[0].find(R"({"status":"0","data":{"diem":"7"}})"), std::string::npos);
  EXPECT_EQ(Handed("GoHomeIfVisiting"), 1u);
  EXPECT_EQ(Handed("DonDepDao"), 1u);
  EXPECT_FALSE(game().menulogin->activeSelf());
  // Of the three handlers, the one for MenuEventTrungThu2024 gives the object its key as name; the
  // others leave it as "cached".
  const bool renamed = std::string(GetParam().menu) == "MenuEventTrungThu2024";
  EXPECT_EQ(cached->name(), renamed ? GetParam().menu : "cached");
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventOpeners,
    ::testing::Values(
        EventCase{"TrungThu2024", &CrGame::ResultEventTrungThu2024, "MenuEventTrungThu2024"},
        EventCase{"Halloween2024", &CrGame::ResultEventHalloween2024, "MenuEventHalloween2024"},
        EventCase{"RaKhoi", &CrGame::ResultRaKhoi, "MenuRaKhoi"}),
    ::testsupport::CaseName{});

// Menu and operation are separate fields because they can differ: "MenuLongAp" is opened, but
// "MenuApRong.ParseData" receives the answer.
struct ScreenCase {
  const char* name;
  void (CrGame::*handler)(const RequestJson&);
  const char* menu;
  const char* op;
};

class HandedScreens : public ScreenOpeners, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HandedScreens, OnlyStatusZeroOpensTheScreenWithTheWholeAnswer) {
  auto refused = RequestJson::Parse(R"({"status":"3","message":"Chưa mở"})");
  (game().*GetParam().handler)(*refused);
  // The refusal runs before anything is cached. The count of exactly one further down therefore
  // covers both calls.
  EXPECT_EQ(Handed(GetParam().op), 0u);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa mở"});

  // Here the object is named like its key, so the whole logged entry can be compared, menu name
  // included.
  SceneObject* cached = SceneObject::Create(GetParam().menu);
  cached->SetActive(false);
  menus().menu[GetParam().menu] = cached;
  auto answer = RequestJson::Parse(R"({"status":"0","trung":["a"]})");
  (game().*GetParam().handler)(*answer);
  EXPECT_TRUE(cached->activeSelf());
  ASSERT_EQ(Handed(GetParam().op), 1u);
  EXPECT_EQ(handed[GetParam().op][0],
            std::string(GetParam().menu) + R"( {"status":"0","trung":["a"]})");
  EXPECT_EQ(Handed("DonDepDao"), 0u) << "only the event screens clear the islands";
}

INSTANTIATE_TEST_SUITE_P(Table, HandedScreens,
                         ::testing::Values(ScreenCase{"LanSu", &CrGame::ResultLanSu,
                                                      "GiaoDienLanSu", "GiaoDienLanSu.ParseData"},
                                           ScreenCase{"LongAp", &CrGame::ResultLongAp, "MenuLongAp",
                                                      "MenuApRong.ParseData"},
                                           ScreenCase{"HapThuNgoc", &CrGame::ResultHapThuNgoc,
                                                      "MenuHapThuNgoc",
                                                      "MenuHapThuNgoc.ParseData"}),
                         ::testsupport::CaseName{});

TEST_F(ScreenOpeners, TheLionDanceScreenOpensOnThePopUpLayer) {
  // The object is created without a parent, so the parent checked at the end was set by the
  // handler.
  SceneObject* cached = SceneObject::Create("GiaoDienLanSu");
  menus().menu["GiaoDienLanSu"] = cached;
  game().ResultLanSu(*RequestJson::Parse(R"({"status":"0"})"));
  EXPECT_EQ(cached->parent()->name(), "CanvasTrenCung");
}

TEST_F(ScreenOpeners, CloseBiaGameIsSentPastTheSendGate) {
  // With the gate closed an ordinary request is held back, as the dragon stats test shows. Finding
  // an open request below proves that this one ignores the gate.
  NetworkManager::isSend = false;
  game().CheckBiaGame();
  EXPECT_EQ(AnswerNext(R"({"status":"1"})"), R"({"class":"Main","method":"CloseBiaGame"})");
  EXPECT_TRUE(Notices().empty()) << "the answer is ignored";
}

// ---- the online gift through the real menu --------------------------------

std::string Gifts(const std::vector<std::string>& marks) {
  std::string rows;
  // Amounts follow the position, 100 for the first row and 1200 for the twelfth, so an amount in
  // the wrong place can be recognised. The comma goes before each row but the first, where rows is
  // still empty.
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (!rows.empty()) rows += ",";
    rows += R"({"name":"Vang","soluong":")" + std::to_string((i + 1) * 100) + R"(","trangthai":")" +
            marks[i] + R"("})";
  }
  return R"({"status":"0","data":[)" + rows + "]}";
}

TEST_F(ScreenOpeners, OnlineGiftRequestFillsTheGiftMenu) {
  game().XemQuaOnline();
  // Twelve rows, with the first two marked differently. "danhan" should switch on child 2 of its
  // slot and "duocnhan" child 1, while the remaining mark leaves child 1 off.
  std::vector<std::string> marks(12, "chuaduocnhan");
  marks[0] = "danhan";
  marks[1] = "duocnhan";
  // The text sent is returned by the same call that delivers the answer, so this one line checks
  // the request and also fills the menu.
  EXPECT_EQ(AnswerNext(Gifts(marks)), R"({"class":"Main","method":"XemQuaOnline"})");
  SceneObject* menu = menus().Cached("MenuNhanQuaOnline");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->activeSelf());
  SceneObject* slots = SceneObject::FindActive("imgQua");
  ASSERT_NE(slots, nullptr);
  EXPECT_TRUE(slots->Child(0)->Child(2)->activeSelf());
  EXPECT_FALSE(slots->Child(0)->Child(1)->activeSelf());
  EXPECT_TRUE(slots->Child(1)->Child(1)->activeSelf());
  // The last of the twelve slots is checked too, so that a loop ending early or running with
  // shifted marks would show.
  EXPECT_FALSE(slots->Child(11)->Child(1)->activeSelf());
  const std::string amounts =
      SceneObject::FindActive("txtsoluong")->GetComponent<engine::Text>()->text;
  // Each amount has a line break in front, the first one included. The nine characters are three
  // breaks and two amounts of three digits.
  EXPECT_EQ(amounts.substr(0, 9), "\n100\n200\n");
  // The length stands for the rest of the list: 12 breaks, nine amounts of three digits and three
  // of four give 51 characters.
  EXPECT_EQ(amounts.size(),
            std::string("\n100\n200\n300\n400\n500\n600\n700\n800\n900\n1000\n1100\n1200").size());

  // The menu is cached by now, and a refusal must still reach the player as a notice.
  game().XemQuaOnline();
  AnswerNext(R"({"status":"1","message":"Hết quà"})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Hết quà"});
}

// ---- the dragon stats -------------------------------------------------------

TEST_F(ScreenOpeners, DragonStatsShowOnlyTheRowsTheAnswerNames) {
  // "khongco" matches no row of the menu. It sits between two known names, so the test also shows
  // that an unknown one is skipped without stopping the rows after it.
  game().ResultChiSoRong(*RequestJson::Parse(
      R"({"status":"0","rong":{"namerong":"Rồng Lửa","sao":"5"},
          "chisogoc":[{"name":"hp","sao":"3","cong":"+120"},{"name":"khongco","sao":"1","cong":"1"},
                      {"name":"tocdo","sao":"2","cong":"+8"}]})"));
  SceneObject* menu = menus().Cached("MenuChiSoRong");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent()->name(), "CanvasTrenCung");
  // The title joins the name and the star count: "Rồng Lửa" and "5" become "Rồng Lửa(5sao)".
  EXPECT_EQ(menu->Child(1)->GetComponent<engine::Text>()->text, "Rồng Lửa(5sao)");
  SceneObject* rows = menu->Child(2);
  // Inactive rows stay in the menu as children, so the test collects the active ones instead of
  // counting children.
  std::vector<std::string> shown;
  for (int i = 0; i < rows->ChildCount(); ++i) {
    if (rows->Child(i)->activeSelf()) shown.push_back(rows->Child(i)->name());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"hp", "tocdo"}));
  SceneObject* hp = rows->FindChild("hp");
  // Within a row, child 3 shows the "sao" value and child 4 the "cong" value, both as the texts
  // the answer holds.
  EXPECT_EQ(hp->Child(3)->GetComponent<engine::Text>()->text, "3");
  EXPECT_EQ(hp->Child(4)->GetComponent<engine::Text>()->text, "+120");

  // An empty list must hide the rows switched on by the first answer. The rows pointer is from
  // that first opening, so the check also relies on the menu being kept and filled again.
  game().ResultChiSoRong(
      *RequestJson::Parse(R"({"status":"0","rong":{"namerong":"B","sao":"1"},"chisogoc":[]})"));
  for (int i = 0; i < rows->ChildCount(); ++i) EXPECT_FALSE(rows->Child(i)->activeSelf());
}

TEST_F(ScreenOpeners, DragonStatsAreAskedUnforcedAndTheLastAnswerShows) {
  NetworkManager::isSend = false;
  // The number is compared before and after the call, so requests that are open for other reasons
  // do not matter.
  const std::size_t open = http().OpenCount();
  game().ChiSoRong("r1");
  EXPECT_EQ(http().OpenCount(), open);
  NetworkManager::isSend = true;

  // Both requests are open at once. AnswerNext takes the oldest first, so r1 is answered before r2
  // and the menu ends with the stats of r2.
  game().ChiSoRong("r1");
  game().ChiSoRong("r2");
  EXPECT_EQ(AnswerNext(R"({"status":"0","rong":{"namerong":"A","sao":"1"},"chisogoc":[]})"),
            R"({"class":"TayTuy","method":"XemHoaBuiRong","data":{"id":"r1","dao":"true"}})");
  EXPECT_EQ(AnswerNext(R"({"status":"0","rong":{"namerong":"B","sao":"2"},"chisogoc":[]})"),
            R"({"class":"TayTuy","method":"XemHoaBuiRong","data":{"id":"r2","dao":"true"}})");
  SceneObject* menu = menus().Cached("MenuChiSoRong");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Child(1)->GetComponent<engine::Text>()->text, "B(2sao)");

  game().ChiSoRong("khongco");
  // A refusal arriving while the menu is already cached gives one notice with the server's
  // message.
  AnswerNext(R"({"status":"1","message":"Không tìm thấy rồng"})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không tìm thấy rồng"});
}

// ---- the help link ----------------------------------------------------------

struct LinkCase {
  const char* name;
  bool fails;
  // The row whose transfer fails never delivers a body, so its text stays empty.
  const char* body;
  bool opened;
};

class HelpLink : public ScreenOpeners, public ::testing::WithParamInterface<LinkCase> {
 protected:
  void TearDown() override {
    // The opener set by the test refers to a local list that is gone by now, so it is removed
    // before the rest of the scene is taken down.
    engine::Application::SetUrlOpener(nullptr);
    ScreenOpeners::TearDown();
  }
};

TEST_P(HelpLink, OpensOnlyWebAddressesAndAlwaysHidesTheWaitOverlay) {
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  // The button just opens the confirmation; the request goes out once its confirm button is
  // invoked.
  game().btnHoTro();
  SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, "Xác nhận chuyển đến Fanpage Velmora Mobile");
  confirm->btnChon->onClick.Invoke();
  // The overlay must be seen on while the request is open, or finding it off at the end would
  // prove nothing.
  EXPECT_TRUE(panel().activeSelf());

  const auto id = http().FindOpen("GetLinkFanpage");
  ASSERT_TRUE(id.has_value());
  const auto& request = http().Find(*id)->request;
  EXPECT_EQ(request.url, std::string("http://") + testsupport::kServer +
                             "/GetLinkFanpage/taikhoan/" + testsupport::kAccount);
  EXPECT_TRUE(request.headers.empty()) << "the help page is asked without any header";
  if (GetParam().fails) {
    http().Fail(*id);
  } else {
    http().Answer(*id, GetParam().body);
  }
  // The result is handled during a step of the scene, so nothing can be checked before this.
  h.Step();
  EXPECT_EQ(opened.size(), GetParam().opened ? 1u : 0u);
  if (GetParam().opened) EXPECT_EQ(opened[0], GetParam().body);
  EXPECT_FALSE(panel().activeSelf());
}

// In the "OtherScheme" row the transfer succeeds and the body is a well-formed address, so its
// scheme alone keeps it from being opened. The overlay is expected to be gone in all four rows.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpLink,
    ::testing::Values(LinkCase{"Https", false, "https://fanpage.example/velmora", true},
                      LinkCase{"Http", false, "http://fanpage.example/velmora", true},
                      LinkCase{"OtherScheme", false, "file:///etc/passwd", false},
                      LinkCase{"TransferFails", true, "", false}),
    ::testsupport::CaseName{});

// ---- golden and silver dragon parts ------------------------------------------

struct PartsCase {
  const char* name;
  const char* namerong;
  // The head part has to come first when it is owned, because the test decides about the head
  // picture from owned[0] alone.
  std::vector<const char*> owned;
  bool exchange;
};

class DragonParts : public ScreenOpeners, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(DragonParts, TheExchangeNeedsAllFiveParts) {
  auto* bag = game().sceneObject()->AddComponent<Inventory>();
  // An entry with an empty value is enough: a part counts as owned when the bag has the key "item"
  // plus its name, such as "itemDauRongVang".
  for (const char* part : GetParam().owned) bag->ListItemThuong["item" + std::string(part)] = {};
  // The panel is built by hand in the shape the method expects. Under inner the order is a, b,
  // list, btnDoi, which puts the list at index 2 and the button at index 3; a and b are there to
  // fill the first two places.
  SceneObject* g = SceneObject::Create("g");
  g->SetActive(false);
  SceneObject* inner = SceneObject::Create("inner", g);
  SceneObject::Create("a", inner);
  SceneObject::Create("b", inner);
  SceneObject* list = SceneObject::Create("list", inner);
  // One picture for each of the five parts, in the order in which the panel marks them; the head
  // is the first.
  for (int i = 0; i < 5; ++i)
    SceneObject::Create("p" + std::to_string(i), list)->AddComponent<engine::Image>();
  auto* button = SceneObject::Create("btnDoi", inner)->AddComponent<engine::Button>();

  game().MenuDoiRongVangBac(GetParam().namerong, g);

  EXPECT_TRUE(g->activeSelf());
  // The list object takes the kind, "vang" or "bac", as its name.
  EXPECT_EQ(list->name(), GetParam().namerong);
  EXPECT_EQ(button->interactable, GetParam().exchange);
  auto* head = list->Child(0)->GetComponent<engine::Image>();
  // For "SilverWithGoldParts" owned[0] is "DauRongVang" while the silver head is "DauRongBac", so
  // the head counts as missing and its picture is expected to be dimmed.
  const bool headOwned =
      !GetParam().owned.empty() &&
      std::string(GetParam().owned[0]) ==
          std::string("DauRong") + (std::string(GetParam().namerong) == "vang" ? "Vang" : "Bac");
  EXPECT_FLOAT_EQ(head->color.a, headOwned ? 1.0f : 0.70980394f);
}

// In "GoldFourOfFive" just the last part is missing: the head stays fully opaque while the button
// is off. The silver row with five gold parts shows that it is not enough to own any five.
INSTANTIATE_TEST_SUITE_P(
    Table, DragonParts,
    ::testing::Values(
        PartsCase{"GoldAllFive",
                  "vang",
                  {"DauRongVang", "CanhRongVang", "ChanRongVang", "ThanRongVang", "DuoiRongVang"},
                  true},
        PartsCase{"GoldFourOfFive",
                  "vang",
                  {"DauRongVang", "CanhRongVang", "ChanRongVang", "ThanRongVang"},
                  false},
        PartsCase{"SilverWithGoldParts",
                  "bac",
                  {"DauRongVang", "CanhRongVang", "ChanRongVang", "ThanRongVang", "DuoiRongVang"},
                  false},
        PartsCase{"SilverAllFive",
                  "bac",
                  {"DauRongBac", "CanhRongBac", "ChanRongBac", "ThanRongBac", "DuoiRongBac"},
                  true}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace game
