// The login answer on the real game scene: refusal, repeat, first login with
// the dragon package, and the login snapshot with a table of broken ones.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/VienChinh.h"
#include "game/island/Dao.h"
#include "game/login/LoginSnapshot.h"
#include "game/login/Register.h"
#include "game/modes/Register.h"
#include "game/net/NetworkManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/HopQua.h"
#include "game/social/NhiemVu.h"
#include "engine/render/Animator.h"
#include "game/island/CongTrinh.h"
#include "game/island/ThuyenThucAn.h"
#include "tests/CaseName.h"
#include "tests/game/shell/QuickNotices.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::logintest {
namespace {

using engine::SceneObject;

// Checks what the "LoginSuccess" answer does to the real game scene, with the socket and the HTTP
// client replaced by fakes. An answer pushed into the socket is handled on the next frame and
// takes one of three ways: a refusal text, a repeat when isLogin is already set, or a first login
// that asks for the dragon package. The snapshot cases skip the download and hand the JSON, often
// edited, to ApplySnapshot, whose result counts what was cut. The outcome is read from shared
// objects such as CrGame, Inventory and NetworkManager, which is why the scene is loaded before
// each case.
std::string FixtureText() {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/game/login/snapshot.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LoginTest : public shelltest::GameSceneFixture {
 protected:
  // The component types are registered before the scene loads, so they are known when its objects
  // are built. The socket is then reported open and one frame lets the game react before a case
  // starts.
  void SetUp() override {
    game::modes::Register(h.registry());  // the battle screen
    game::login::Register(h.registry());
    LoadGameScene();
    net.socket().Notify("open");
    h.Step();
  }
  EventJson Fixture() {
    auto s = EventJson::Parse(FixtureText());
    EXPECT_TRUE(s);
    return *s;
  }
  // The hook outlives a single test, and one case stores a lambda there that refers to its local
  // list. Left in place, a later snapshot would write to a list that no longer exists.
  void TearDown() override { game::login::LoadImageRoad() = nullptr; }

 public:
  // Public, like the helpers below, because the edit and check functions of the bad-row table are
  // not members and call them from outside.
  SceneObject* Island0() { return CrGame::FindObject(CrGame::ins->AllDao.Get(), "BGDao0"); }
  // Gives an empty string when the text object is missing, so a comparison fails in the ordinary
  // way and does not crash.
  std::string Overlay() { return CrGame::ins->txtLoad ? CrGame::ins->txtLoad->text : ""; }
  // The fixture snapshot changed by `edit` before it is applied.
  int ApplyEdited(const std::function<void(nlohmann::ordered_json&)>& edit) {
    // The edit works on ordered JSON, which keeps the keys in file order, and the result is
    // written out and parsed again as the game's own type. A failed parse returns -1, which no
    // expected count equals.
    auto j = nlohmann::ordered_json::parse(FixtureText());
    edit(j);
    auto s = EventJson::Parse(j.dump());
    EXPECT_TRUE(s);
    return s ? game::login::ApplySnapshot(*s) : -1;
  }
  // The id is taken as JSON and not as a string, so a case can pass a number and get a row whose
  // other fields are still well formed.
  static nlohmann::ordered_json BagDragon(nlohmann::ordered_json id) {
    return {{"id", std::move(id)}, {"nameitem", "RongLua-Hiem"}, {"namerong", "Lua"},
            {"nameobject", "RongLua"}, {"sao", 2}, {"level", 1}, {"exp", 0}, {"maxexp", 10},
            {"tienhoa", 1}, {"ngoc", nlohmann::ordered_json::array()}};
  }
  // Returns null both for a slot that does not exist and for an empty one; a case that must tell
  // them apart has to look at the grid itself.
  static SceneObject* DragonIn(int slot) {
    SceneObject* s = Inventory::ins->TuiRong->FindChild("ORong" + std::to_string(slot));
    return s != nullptr && s->ChildCount() > 0 ? s->Child(0) : nullptr;
  }
};

// ---- refusal -------------------------------------------------------------

struct RefusalCase {
  const char* name;
  const char* text;
  // Whether the refusal also closes the socket, which depends on the reason.
  bool closes;
};

class Refusal : public LoginTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsTheTextAndQuitsAfterTenSeconds) {
  const RefusalCase& c = GetParam();
  // The message is put together as plain text, so a reason in the table must not contain a quote
  // or a backslash.
  net.socket().Push("LoginSuccess", std::string(R"({"trangthai":")") + c.text + "\"}");
  h.Step();
  EXPECT_EQ(Overlay(), c.text);
  EXPECT_TRUE(CrGame::ins->menulogin->activeInHierarchy()) << "the reason is on screen";
  EXPECT_TRUE(Logged(std::string("refused the login: \"") + c.text + "\"")) << "and in the log";
  EXPECT_EQ(net.socket().IsClosed(), c.closes);
  // The quit is bracketed, not hit exactly: at 9.5 s the game still runs and at 10.5 s it is
  // quitting, which leaves half a second on either side for frame lengths.
  h.StepSeconds(9.5);
  EXPECT_FALSE(engine::Application::isQuitting());
  h.StepSeconds(1);
  EXPECT_TRUE(engine::Application::isQuitting());
  EXPECT_TRUE(Logged("quitting: the game server refused the login"));
  // A refused login must not set the flag, or the next answer would be taken as a repeat and skip
  // the snapshot.
  EXPECT_FALSE(LoginFacebook::ins->isLogin);
}

INSTANTIATE_TEST_SUITE_P(Table, Refusal,
                         ::testing::Values(RefusalCase{"Elsewhere", "Tài khoản đang đăng nhập ở nơi khác", true},
                                           RefusalCase{"OtherReason", "Máy chủ bảo trì", false}),
                         ::testsupport::CaseName{});

// ---- repeat --------------------------------------------------------------

TEST_F(LoginTest, ARepeatOnlyAsksForTheIslandAndTheTime) {
  // Set by hand to reach the repeat branch without a first login. The emits from the set-up are
  // then cleared, so the whole list can be compared.
  LoginFacebook::ins->isLogin = true;
  net.socket().ClearEmits();
  net.socket().Push("LoginSuccess", FixtureText());
  h.Step();
  using E = engine::testing::FakeSocket::Emitted;
  // Both the order and the raw payload count: the island number goes out as a JSON string with its
  // quotes, and the time request has no payload.
  EXPECT_EQ(net.socket().Emits(), (std::vector<E>{{"QuaDao", "\"0\""}, {"Gettime", ""}}));
  EXPECT_FALSE(net.http().FindOpen("alldragon")) << "no package download on a repeat";
}

// A repeat in the middle of a fight: the fight is lost with the network
// message on the battle screen, and the island and time are asked for.
TEST_F(LoginTest, ARepeatDuringABattleLosesItAndStillAsksForTheIslandAndTheTime) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  ASSERT_NE(stage, nullptr);
  stage->GetDoiHinh("Map1", CheDoDau::VienChinh);
  h.Step();
  stage->dangdau = true;  // as the set-up does
  GiaoDienPVPBase* hud = stage->GetGiaoDien();
  ASSERT_NE(hud, nullptr);
  // Both must exist and the panel must start hidden; otherwise finding it open later would not
  // show that the lost fight opened it.
  ASSERT_TRUE(hud->menuWin && hud->thongtin);
  EXPECT_FALSE(hud->menuWin->activeSelf());
  LoginFacebook::ins->isLogin = true;
  net.socket().ClearEmits();
  // An empty object is enough, since a repeat does not need the snapshot.
  net.socket().Push("LoginSuccess", "{}");
  h.Step();
  EXPECT_FALSE(stage->dangdau) << "the stage left the fight";
  EXPECT_TRUE(hud->menuWin->activeInHierarchy());
  EXPECT_EQ(hud->thongtin->text, "Trận đấu bị gián đoạn do mạng không ổn định");
  // Counts the two requests and leaves the rest of the list open, unlike the plain repeat, because
  // leaving a fight may send messages of its own.
  EXPECT_EQ(net.socket().EmitsOf("QuaDao").size(), 1u);
  EXPECT_EQ(net.socket().EmitsOf("Gettime").size(), 1u);
}

// ---- first login ---------------------------------------------------------

TEST_F(LoginTest, AFailedPackageTellsThePlayerAndHidesTheLoadingScreen) {
  net.socket().Push("LoginSuccess", FixtureText());
  h.Step();
  // The flag is set while the package is still being fetched, so a second answer in that time
  // would count as a repeat.
  EXPECT_TRUE(LoginFacebook::ins->isLogin);
  auto open = net.http().FindOpen("alldragon");
  ASSERT_TRUE(open);
  net.http().Fail(*open, "refused");
  // A few frames let the failure travel from the HTTP client to the login code before the screen
  // is checked.
  h.StepFrames(3);
  EXPECT_FALSE(CrGame::ins->menulogin->activeSelf());
  EXPECT_EQ(CrGame::FindObject(Island0(), "itemroi")->ChildCount(), 0) << "no snapshot applied";
}

// ---- the snapshot ----------------------------------------------------------

TEST_F(LoginTest, TheFixtureSnapshotBuildsIslandZeroAndTheBag) {
  // The return value is the number of things cut, so 0 means the fixture fits the scene
  // completely; the broken and bad-row cases start from this same snapshot.
  const int cut = game::login::ApplySnapshot(Fixture());
  EXPECT_EQ(cut, 0) << "every step applies on the game scene";
  SceneObject* dao = Island0();
  EXPECT_EQ(CrGame::ins->leveldao.at(0), 3);
  EXPECT_TRUE(dao->GetComponent<Dao>()->load);
  EXPECT_EQ(Inventory::ins->GetItem("HoaHong"), 2) << "the fraction is dropped";
  EXPECT_EQ(HopQua::ins->coqua, 2);
  EXPECT_EQ(HopQua::ins->SoquaFriend, 2);
  EXPECT_EQ(CrGame::ins->txtVang->text, "1.5K");
  EXPECT_EQ(CrGame::ins->FB_userName->text, "Rong Xanh");
  EXPECT_EQ(NetworkManager::ins->LevelNhaAp, 14);
  EXPECT_FALSE(CrGame::ins->menulogin->activeSelf());
  // The level is mapped to a picture number and not used as it is: 14 asks for cap 2 and 4 for cap
  // 0, and the server scenario below has 7 asking for cap 1.
  EXPECT_EQ(game::login::HatcheryPicture(14), CrGame::ins->ServerName + "image/name/NhaApTrung/cap/2");
  EXPECT_EQ(game::login::HatcheryPicture(4), CrGame::ins->ServerName + "image/name/NhaApTrung/cap/0");
}

// The last closing steps: the frame and avatar pictures through the friend
// controller's picture road, after the loading screen is gone.
struct Asked {
  std::string folder, name, image;
  // Recorded at the moment of the call. Read afterwards it would be false in any case and could
  // not show that the loading screen went first.
  bool loadingShown;
  bool operator==(const Asked&) const = default;
  friend void PrintTo(const Asked& a, std::ostream* os) {
    *os << a.folder << "/" << a.name << " -> " << a.image << (a.loadingShown ? " (loading)" : "");
  }
};

TEST_F(LoginTest, TheClosingStepsAskForTheFrameAndAvatarPictures) {
  std::vector<Asked> asked;
  // Installed before the snapshot is applied, because the calls come from inside ApplySnapshot. A
  // missing image is noted as "(none)", so it shows up in the comparison.
  game::login::LoadImageRoad() = [&](const std::string& folder, const std::string& name,
                                     engine::Ref<engine::Image> img) {
    asked.push_back({folder, name, img ? img->sceneObject()->name() : "(none)",
                     CrGame::ins->menulogin->activeSelf()});
  };
  ASSERT_EQ(game::login::ApplySnapshot(Fixture()), 0);
  EXPECT_EQ(asked, (std::vector<Asked>{{"khungavt", "KhungVang", "KhungAvatar", false},
                                       {"avt", "avt5", "Avatar", false}}));
}

// Island 0's decorations (a decimal comma in x) and dropped gold, made from
// the real templates: shown-only decorations, coins that can be collected.
TEST_F(LoginTest, TheSnapshotPlacesIslandZeroDecorationsAndGold) {
  EventJson s = Fixture();
  // Decoration coordinates come as text, and "1,5" has to be read as 1.5; a parser that stops at
  // the comma would place the tree at x 1. The gold uses plain numbers.
  auto decorations = EventJson::Parse(R"([{"name":"CayThong","x":"1,5","y":"-2"}])");
  auto gold = EventJson::Parse(R"([{"x":2,"y":-1},{"x":-3,"y":0.5}])");
  ASSERT_TRUE(decorations.ok() && gold.ok());
  // Indexing reaches into the snapshot itself, so these assignments change what is applied next.
  s["dao"][0]["trangtri"] = *decorations;
  s["dao"][0]["vangroi"] = *gold;
  ASSERT_EQ(game::login::ApplySnapshot(s), 0);
  h.Step();

  SceneObject* placed = CrGame::FindObject(Island0(), "ObjectTrangTri");
  ASSERT_EQ(placed->ChildCount(), 1);
  SceneObject* tree = placed->Child(0);
  EXPECT_FLOAT_EQ(tree->position().x, 1.5f);
  EXPECT_FLOAT_EQ(tree->position().y, -2);
  // The tree is made from a template that also serves the bag. The bag component must be gone from
  // the placed copy, and the two child checks below tell which of its looks is shown.
  EXPECT_EQ(tree->GetComponent("ItemTrangTri"), nullptr) << "a placed decoration is not a bag entry";
  EXPECT_FALSE(tree->Child(0)->activeSelf());
  EXPECT_TRUE(tree->Child(1)->activeSelf());

  SceneObject* coins = CrGame::FindObject(Island0(), "itemroi");
  ASSERT_EQ(coins->ChildCount(), 2);
  EXPECT_FLOAT_EQ(coins->Child(1)->position().x, -3);
  EXPECT_FLOAT_EQ(coins->Child(1)->position().y, 0.5f);
  // The coins must be active and carry their component, as one that is merely visible could not be
  // collected.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(coins->Child(i)->activeSelf());
    EXPECT_NE(coins->Child(i)->GetComponent("itemroi"), nullptr);
  }
  EXPECT_FALSE(Logged("no decoration template"));
  EXPECT_FALSE(Logged("vangroi"));
}

// The unknown name stands first, so the tree after it shows that the list goes on. The gold,
// applied from its own list, shows that the rest of the island follows too.
TEST_F(LoginTest, AnUnknownDecorationIsSkippedAloneAndTheIslandStillLoads) {
  EventJson s = Fixture();
  auto decorations = EventJson::Parse(
      R"([{"name":"KhongCo","x":"0","y":"0"},{"name":"CayThong","x":"1","y":"-2"}])");
  auto gold = EventJson::Parse(R"([{"x":2,"y":-1}])");
  ASSERT_TRUE(decorations.ok() && gold.ok());
  s["dao"][0]["trangtri"] = *decorations;
  s["dao"][0]["vangroi"] = *gold;
  // A decoration without a template leaves a log line but does not count as a cut, so the result
  // stays 0.
  ASSERT_EQ(game::login::ApplySnapshot(s), 0);
  h.Step();
  EXPECT_EQ(CrGame::FindObject(Island0(), "ObjectTrangTri")->ChildCount(), 1);
  EXPECT_EQ(CrGame::FindObject(Island0(), "itemroi")->ChildCount(), 1);
  EXPECT_TRUE(Logged("no decoration template \"KhongCo\""));
  EXPECT_TRUE(Island0()->GetComponent<Dao>()->load) << "a repeated login does not build it twice";
}

// Both fixture lists are locked: the daily one with nothing left to unlock,
// the dragon one for 50.
TEST_F(LoginTest, TheFixtureSnapshotShowsTheQuestLockRows) {
  ASSERT_EQ(game::login::ApplySnapshot(Fixture()), 0);
  // The manager holds the menu under a more general type; the cast also catches a scene that put
  // some other component there.
  auto* nv = dynamic_cast<NhiemVu*>(NetworkManager::ins->Nhiemvu.Get());
  ASSERT_NE(nv, nullptr) << "the quest menu is a scene value";
  auto text = [](SceneObject* o) { return o->GetComponent<engine::Text>()->text; };

  SceneObject* daily = nv->ContentNVHangNgay.Get();
  // Children 0 to 3 are the quests, 4 is the heading with the progress and 5 is the lock row, in
  // both lists.
  ASSERT_EQ(daily->ChildCount(), 6);
  EXPECT_EQ(text(daily->Child(4)), "Nhiệm vụ hằng ngày 0/4");
  SceneObject* dailyLock = daily->Child(5);
  EXPECT_TRUE(dailyLock->activeSelf());
  EXPECT_FALSE(dailyLock->Child(1)->activeSelf()) << "no unlock control when nothing is left";
  EXPECT_EQ(text(dailyLock->Child(2)), "Đã hoàn thành hết nhiệm vụ trong ngày");

  SceneObject* dragons = nv->ContentNvRong.Get();
  ASSERT_EQ(dragons->ChildCount(), 6);
  EXPECT_EQ(text(dragons->Child(4)), "Nhiệm vụ rồng 0/4");
  SceneObject* dragonLock = dragons->Child(5);
  EXPECT_TRUE(dragonLock->activeSelf());
  EXPECT_TRUE(dragonLock->Child(1)->activeSelf());
  EXPECT_EQ(text(dragonLock->Child(1)->Child(0)), "50");
  // A locked list keeps the names from the scene, "NhiemVu0" to "NhiemVu3"; an open one replaces
  // them with the quest keys, as the server scenario shows.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(daily->Child(i)->name(), "NhiemVu" + std::to_string(i)) << "locked rows stay unnamed";
  }
}

// The hatchery button stands on island 0, so it moves and hides with it; the
// picture still lands when island 0 is not the one on show.
TEST_F(LoginTest, TheHatcheryPictureIsAskedForAndShownOnItsButton) {
  SceneObject* btn = CrGame::FindObject(Island0(), "btnLaiRong");
  ASSERT_NE(btn, nullptr) << "the hatchery button is a child of island 0";
  auto* img = btn->GetComponent<engine::Image>();
  ASSERT_NE(img, nullptr);
  // The button must start without a picture, or the later check could pass on one that was there
  // before.
  EXPECT_FALSE(img->sprite);
  // Hidden before the snapshot, so the picture has to reach a button that is not active.
  // FindActive skips hidden objects, so a hit on the next line would be a second button.
  Island0()->SetActive(false);
  EXPECT_EQ(SceneObject::FindActive("btnLaiRong"), nullptr)
      << "no second hatchery button elsewhere";
  game::login::ApplySnapshot(Fixture());
  auto open = net.http().FindOpen("image/name/NhaApTrung/cap/2");
  ASSERT_TRUE(open) << "level 14: the picture of cap 2";
  EXPECT_EQ(net.http().Find(*open)->request.url, game::login::HatcheryPicture(14));
  const engine::PackageBytes png = shelltest::PngHeader(96, 64);
  // The bytes are copied by iterator range, because a picture contains zero bytes and a string
  // built from a C pointer would end at the first one.
  ASSERT_TRUE(net.http().Answer(*open, std::string(png.begin(), png.end())));
  h.Step();
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->name(), "NhaApTrung");
  // The width comes from the answered picture, which shows that these bytes became the sprite.
  EXPECT_EQ(img->sprite->size().x, 96);
  EXPECT_EQ(img->sprite->pivot().x, 0) << "pivot at the lower left corner";
}

// The pictures the snapshot puts on island 0's badge and hatchery button
// take their native size in pixels, small on the island: a tap on a coin or
// a plot under where they would spread still reaches the coin or the plot.
TEST_F(LoginTest, AfterTheSnapshotsPicturesTheIslandStillTakesTaps) {
  EventJson s = Fixture();
  auto gold = EventJson::Parse(R"([{"x":2,"y":-1}])");
  ASSERT_TRUE(gold.ok());
  s["dao"][0]["vangroi"] = *gold;
  ASSERT_EQ(game::login::ApplySnapshot(s), 0);
  auto open = net.http().FindOpen("image/name/NhaApTrung/cap/2");
  ASSERT_TRUE(open);
  // Larger than in the case above, since this one is about how far a picture at native size
  // spreads over the island.
  const engine::PackageBytes png = shelltest::PngHeader(300, 200);
  ASSERT_TRUE(net.http().Answer(*open, std::string(png.begin(), png.end())));
  h.Step();
  // The size limits are checked before the taps, so a failure names the button that grew and not
  // just a tap that got lost.
  for (const char* name : {"btnCapDao", "btnLaiRong"}) {
    auto* rt = engine::RectTransform::Of(CrGame::FindObject(Island0(), name));
    ASSERT_NE(rt, nullptr) << name;
    const engine::Rect r = rt->ScreenRect();
    EXPECT_LT(r.w, engine::Screen::width() / 4.0f) << name << " spreads over the island";
    EXPECT_LT(r.h, engine::Screen::height() / 4.0f) << name << " spreads over the island";
  }
  // Cleared so that the single pick-up request counted below can come only from this tap.
  net.socket().ClearEmits();
  SceneObject* coins = CrGame::FindObject(Island0(), "itemroi");
  ASSERT_EQ(coins->ChildCount(), 1);
  ui.ClickWorld(coins->Child(0)->position());
  EXPECT_EQ(net.socket().EmitsOf("nhatvang").size(), 1u);
  SceneObject* plot = CrGame::FindObject(Island0(), "ObjectCongtrinh")->Child(0);
  ui.ClickWorld(plot->position());
  // The game remembers the plot that was tapped here, so the name shows that the tap reached this
  // plot and not something lying over it.
  ASSERT_TRUE(CrGame::ins->VungCongTrinh) << "the plot took the tap";
  EXPECT_EQ(CrGame::ins->VungCongTrinh->name(), plot->name());
}

// The full snapshot the local server's "login-snapshot" scenario pushes:
// open daily quests with rewards, locked dragon quests, experience quests.
TEST_F(LoginTest, TheServerScenarioSnapshotFillsTheBagAndTheQuests) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/server/scenarios/login-snapshot.json");
  std::stringstream ss;
  ss << in.rdbuf();
  auto scenario = EventJson::Parse(ss.str());
  ASSERT_TRUE(scenario);
  // The scenario wraps the snapshot in an event with a name and data. Reading it from the server's
  // own file keeps the test and the local server on the same message.
  const EventJson push = (*scenario)["pushes"]["Login"][0];
  ASSERT_EQ(push["event"].Text(), "LoginSuccess");
  game::login::ApplySnapshot(push["data"]);

  EXPECT_EQ(CrGame::ins->leveldao.at(0), 2);
  EXPECT_EQ(Inventory::ins->GetItem("HoaHong"), 3);
  EXPECT_EQ(Inventory::ins->GetItem("BinhTieuHoa"), 1);
  // Slots are numbered from 0, so twelve of them end at "ORong11".
  EXPECT_TRUE(Inventory::ins->TuiRong->FindChild("ORong11")) << "twelve dragon slots";
  EXPECT_FALSE(Inventory::ins->TuiRong->FindChild("ORong12"));
  EXPECT_EQ(CrGame::ins->txtVang->text, "12.5K");
  EXPECT_EQ(NetworkManager::ins->LevelNhaAp, 7);
  EXPECT_TRUE(net.http().FindOpen("image/name/NhaApTrung/cap/1"));

  auto* nv = dynamic_cast<NhiemVu*>(NetworkManager::ins->Nhiemvu.Get());
  ASSERT_NE(nv, nullptr);
  auto text = [](SceneObject* o) { return o->GetComponent<engine::Text>()->text; };
  SceneObject* daily = nv->ContentNVHangNgay.Get();
  EXPECT_EQ(text(daily->Child(4)), "Nhiệm vụ hằng ngày 1/4");
  EXPECT_FALSE(daily->Child(5)->activeSelf()) << "an open list keeps its lock row hidden";
  // In an open list the rows take the quest keys as their names, in the order of the snapshot.
  const char* keys[] = {"thuhoach", "choan", "quadao", "muarong"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(daily->Child(i)->name(), keys[i]);
  EXPECT_EQ(text(daily->Child(0)->Child(2)), "Thu hoạch 5 lần");
  EXPECT_EQ(text(daily->Child(1)->Child(1)->Child(0)), "1/3");
  EXPECT_TRUE(daily->Child(0)->Child(3)->activeSelf()) << "5/5 is done";
  EXPECT_FALSE(daily->Child(1)->Child(3)->activeSelf());
  // One child for each reward: a received one is hidden and the others stay, so index 1 is the one
  // already taken.
  SceneObject* slots = nv->QuaNhanHangNgay->Child(0);
  EXPECT_TRUE(slots->Child(0)->activeSelf());
  EXPECT_FALSE(slots->Child(1)->activeSelf()) << "one reward received";
  EXPECT_TRUE(slots->Child(2)->activeSelf());
  EXPECT_TRUE(slots->Child(3)->activeSelf());
  EXPECT_EQ(text(slots->Child(3)->Child(1)), "5");
  EXPECT_TRUE(nv->ContentNvRong->Child(5)->activeSelf());
}

// Each key removed or given a wrong type in turn: the steps before it stay
// applied and the loading screen still goes.
struct BrokenCase {
  const char* name;
  const char* path;  // "a/b": the member b of a
  bool remove;       // else it becomes the text "x"
};

class BrokenSnapshot : public LoginTest, public ::testing::WithParamInterface<BrokenCase> {};

// Follows the path up to its last slash and returns that parent, with the rest of the path in
// `last`. "dao/0/_" goes to "dao", then to its element 0, and leaves "_". Only "0" is taken as an
// array index; any other part is read as a member name.
EventJson At(EventJson v, const std::string& path, std::string* last) {
  std::size_t from = 0;
  for (std::size_t at; (at = path.find('/', from)) != std::string::npos; from = at + 1) {
    const std::string key = path.substr(from, at - from);
    v = key == "0" ? v[0] : v[key];
  }
  *last = path.substr(from);
  return v;
}

TEST_P(BrokenSnapshot, StopsOnlyThatStep) {
  const BrokenCase& c = GetParam();
  EventJson s = Fixture();
  std::string last;
  const std::string path = c.path;
  // The placeholder "_" stands in for the last part, so At stops at the parent: "coban/tauthucan"
  // becomes "coban/_" and gives "coban". A path without a slash gives an empty string, and the
  // snapshot itself is the parent.
  const std::string up = path.find('/') == std::string::npos ? "" : path.substr(0, path.rfind('/')) + "/_";
  EventJson parent = up.empty() ? s : At(s, up, &last);
  // At left the placeholder in `last`, so the real key is cut out of the path again.
  last = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  if (c.remove) {
    // The key is removed by building a new object from all the others. At the top level this
    // replaces the snapshot; deeper down it has to be written back to its place inside it.
    EventJson rebuilt;
    for (const std::string& k : parent.Keys()) {
      if (k != last) rebuilt[k] = parent[k];
    }
    if (up.empty()) {
      s = rebuilt;
    } else {
      std::string unused;
      At(s, up, &unused) = rebuilt;  // writes in place
    }
  } else {
    // Text stands for the wrong type here, as the keys used this way are lists, objects or numbers
    // in a good snapshot.
    parent[last] = "x";
  }
  game::login::ApplySnapshot(s);
  EXPECT_FALSE(CrGame::ins->menulogin->activeSelf());
  // A test for paths that start with "dao": those break the island step itself, so the level
  // cannot be expected. For all other paths the island was applied before the broken step.
  if (path.rfind("dao", 0) != 0) {
    EXPECT_EQ(CrGame::ins->leveldao.at(0), 3) << "the island step came first and stays";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSnapshot,
    ::testing::Values(BrokenCase{"NoDao", "dao", true}, BrokenCase{"DaoIsText", "dao", false},
                      BrokenCase{"NoLevel", "dao/0/leveldao", true},
                      BrokenCase{"PlotsAreText", "dao/0/congtrinh", false},
                      BrokenCase{"NoDragons", "dao/0/rong", true},
                      BrokenCase{"NoGold", "dao/0/vangroi", true},
                      BrokenCase{"NoItem", "item", true}, BrokenCase{"ItemIsText", "item", false},
                      BrokenCase{"NoDragonBag", "item/itemrong", true},
                      BrokenCase{"ItemsAreText", "item/itemthuong", false},
                      BrokenCase{"NoFoods", "item/itemthucan", true},
                      BrokenCase{"NoGems", "item/itemngoc", true},
                      BrokenCase{"NoCoban", "coban", true}, BrokenCase{"CobanIsText", "coban", false},
                      BrokenCase{"NoBoat", "coban/tauthucan", true},
                      BrokenCase{"NoQuests", "coban/nhiemvuhangngay", true},
                      BrokenCase{"LevelIsText", "coban/level", false},
                      BrokenCase{"ExpIsText", "coban/exp", false},
                      BrokenCase{"NoHatchery", "coban/levelnhaaptrung", true},
                      BrokenCase{"NoGoldText", "vangformat", true},
                      BrokenCase{"NoFriend", "friend", true}, BrokenCase{"FriendIsText", "friend", false},
                      BrokenCase{"NoName", "tenhienthi", true}),
    ::testsupport::CaseName{});

// ---- bad rows and unbounded counts -------------------------------------------

constexpr const char* kPartly = "Một phần dữ liệu không tải được";

// One bad row (or one refused count) is skipped with a log line; every other
// row applies, and the player is told once.
struct BadRowCase {
  const char* name;
  // Changes the fixture so that exactly one thing is refused, because the test expects a count of
  // 1 for each row.
  std::function<void(nlohmann::ordered_json&)> edit;
  // Runs after the common checks and looks at what the neighbours of the refused row became.
  std::function<void(LoginTest&)> check;
};

class OneBadRow : public LoginTest, public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(OneBadRow, LosesOnlyItsOwnRowAndTellsThePlayerOnce) {
  // A known value is put in first, so the gold rows can tell a counter left alone from one set to
  // zero or to a broken number.
  CrGame::ins->txtVang->text = "100";
  const int cut = ApplyEdited(GetParam().edit);
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(::testsupport::QuickNoticesWith(kPartly), 1);
  EXPECT_EQ(CrGame::ins->leveldao.at(0), 3) << "the island step stays";
  EXPECT_FALSE(CrGame::ins->menulogin->activeSelf());
  GetParam().check(*this);
}

// Shared by the three gold rows. The second counter shows that refusing one number does not stop
// the ones beside it.
void GoldKept(LoginTest&) {
  EXPECT_EQ(CrGame::ins->txtVang->text, "100") << "the counter keeps its value";
  EXPECT_EQ(CrGame::ins->txtKimCuong->text, "120") << "the other counters apply";
}

INSTANTIATE_TEST_SUITE_P(
    Table, OneBadRow,
    ::testing::Values(
        BadRowCase{"BagDragonIdIsANumber",
                   [](auto& j) {
                     // The first entry carries the slot count and is not a dragon. The rows after
                     // it keep their places: the bad one leaves slot 0 empty and "r2" still goes
                     // to slot 1, not up to slot 0.
                     j["item"]["itemrong"] = {{{"maxslot", 3}}, LoginTest::BagDragon(7),
                                              LoginTest::BagDragon("r2")};
                   },
                   [](LoginTest&) {
                     EXPECT_EQ(LoginTest::DragonIn(0), nullptr);
                     ASSERT_NE(LoginTest::DragonIn(1), nullptr);
                     EXPECT_EQ(LoginTest::DragonIn(1)->name(), "r2");
                   }},
        BadRowCase{"FifthBuildingOnIslandZero",
                   [](auto& j) {
                     // Five buildings meet four plots. The levels run from 0 to 4, so level 3 on
                     // the last plot shows that the first four landed in order and the fifth was
                     // the one dropped.
                     auto& plots = j["dao"][0]["congtrinh"];
                     plots = nlohmann::ordered_json::array();
                     for (int i = 0; i < 5; ++i) plots.push_back({{"name", "DatTrong"}, {"cap", i}});
                     j["dao"][0]["vangroi"] = {{{"x", 1}, {"y", 2}}};
                   },
                   [](LoginTest& t) {
                     SceneObject* root = CrGame::FindObject(t.Island0(), "ObjectCongtrinh");
                     ASSERT_EQ(root->ChildCount(), 4);
                     EXPECT_EQ(root->Child(3)->GetComponent<CongTrinh>()->levelCongtrinh, 3);
                     EXPECT_EQ(CrGame::FindObject(t.Island0(), "itemroi")->ChildCount(), 1)
                         << "the dropped gold after the plots still lands";
                   }},
        BadRowCase{"HugeDragonBag",
                   [](auto& j) { j["item"]["itemrong"][0]["maxslot"] = 2000000000; },
                   [](LoginTest&) {
                     EXPECT_EQ(Inventory::ins->TuiRong->ChildCount(), 1) << "only the buy-slot button";
                     EXPECT_EQ(Inventory::ins->Otuithuong->ChildCount(), 1 + 20 + 1)
                         << "the item grid still gets its slots and the food row's";
                   }},
        BadRowCase{"HugeItemBag",
                   [](auto& j) { j["item"]["itemthuong"][0]["maxslot"] = 2000000004; },
                   [](LoginTest&) {
                     // The dragon grid still has the six slots of the fixture and its button, so a
                     // refused item count does not touch it.
                     EXPECT_EQ(Inventory::ins->TuiRong->ChildCount(), 6 + 1);
                     EXPECT_EQ(Inventory::ins->GetItem("HoaHong"), 2) << "items are still counted";
                   }},
        BadRowCase{"GoldIsNotANumber", [](auto& j) { j["vangformat"] = "abc"; }, GoldKept},
        BadRowCase{"GoldIsNegative", [](auto& j) { j["vangformat"] = "-1"; }, GoldKept},
        BadRowCase{"GoldHas400Digits", [](auto& j) { j["vangformat"] = std::string(400, '9'); },
                   GoldKept}),
    ::testsupport::CaseName{});

TEST_F(LoginTest, ArmourIsCountedInOneRowNotMadePieceByPiece) {
  const int cut = ApplyEdited([](auto& j) {
    // The count still fits a 32-bit int, whose limit is 2147483647, but making an object for each
    // piece would not be possible. One row with a number keeps the cost the same for any amount.
    j["item"]["itemthuong"].push_back({{"name", "GiapDo-"}, {"soluong", 1999999999}});
    j["item"]["itemngoc"].push_back({{"namengoc", "GiapKimLoai-"}, {"soluong", 2}});
    j["item"]["itemngoc"].push_back({{"namengoc", "ngocdo"}, {"soluong", 3}});
  });
  EXPECT_EQ(cut, 0);
  EXPECT_EQ(Inventory::ins->GetItem("GiapDo-"), 1999999999);
  EXPECT_EQ(Inventory::ins->GetItem("GiapKimLoai-"), 2) << "an armour row of the gem list";
  SceneObject* armour = Inventory::ins->contentGiap.Get();
  // The two kinds come from different lists of the snapshot and meet in the armour grid, while the
  // plain gem goes to the gem grid.
  ASSERT_EQ(armour->ChildCount(), 2) << "one armour row per kind, with its count";
  EXPECT_EQ(armour->Child(0)->name(), "GiapDo-");
  EXPECT_NE(Inventory::ins->contentNgoc->FindChild("ngocdo"), nullptr);
}

TEST_F(LoginTest, MoreBagDragonsThanSlotsGrowTheGridAndKeepTheBuySlotButtonLast) {
  const int cut = ApplyEdited([](auto& j) {
    // One slot is announced for three dragons. The grid grows to three slots, and with the button
    // that makes four children, the button at index 3.
    j["item"]["itemrong"] = {{{"maxslot", 1}}, LoginTest::BagDragon("r1"), LoginTest::BagDragon("r2"),
                             LoginTest::BagDragon("r3")};
  });
  EXPECT_EQ(cut, 0);
  SceneObject* grid = Inventory::ins->TuiRong.Get();
  ASSERT_EQ(grid->ChildCount(), 4);
  EXPECT_EQ(grid->Child(3)->name(), "btnAddSlot");
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(DragonIn(i), nullptr) << i;
    EXPECT_EQ(DragonIn(i)->name(), "r" + std::to_string(i + 1));
  }
  // Growing the grid loses nothing, so the player is not told that data is missing.
  EXPECT_EQ(::testsupport::QuickNoticesWith(kPartly), 0);
}

TEST_F(LoginTest, TheBoatLookGoesOnTheBoatPictureAndTheFlightAnimatorStays) {
  auto* boat = NetworkManager::ins->GetComponent<ThuyenThucAn>();
  ASSERT_NE(boat, nullptr);
  // Two animators are involved: one on the boat object for the flight, and one on its child 0 for
  // the look. Putting the look on the first would replace the flight.
  SceneObject* flight = SceneObject::FindActive("ThuyenThucAn");
  ASSERT_NE(flight, nullptr);
  auto* flightAnim = flight->GetComponent<engine::Animator>();
  ASSERT_NE(flightAnim, nullptr);
  // Kept as a copy before the snapshot, since the state is compared by name afterwards.
  const std::string flightState = flightAnim->GetCurrentStateInfo().name;
  auto* lookAnim = flight->Child(0)->GetComponent<engine::Animator>();
  ASSERT_NE(lookAnim, nullptr);
  ASSERT_FALSE(lookAnim->hasController()) << "the scene's boat picture starts without a look";
  // An empty edit applies the fixture unchanged, through the same path as the other edited cases.
  ASSERT_EQ(ApplyEdited([](auto&) {}), 0);
  EXPECT_TRUE(lookAnim->hasController()) << "the look \"ThuyenGo\" goes on the boat picture";
  EXPECT_EQ(flightAnim->GetCurrentStateInfo().name, flightState) << "the flight animator keeps its controller";
}

}  // namespace
}  // namespace game::logintest
