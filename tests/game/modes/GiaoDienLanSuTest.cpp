// The lion-dance boss screen: the tribe vocabulary and bars, the gate and
// winning-tribe countdowns on a fixed local clock, and on the real game
// scene the screen's answer, buffs, the fight against a boss of a test
// package, its fall and the result reported to the server.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/care/Register.h"
#include "game/modes/GiaoDienLanSu.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"
#include "game/signin/LoginFacebook.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::modestest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// In minutes: 7 * 60 = 420, so local midnight falls at 17:00 UTC of the day before. The countdown
// tables and the screen tests both depend on it, because the gate's days turn at local midnight.
constexpr int kOffset = 7 * 60;  // the device's time zone in these tests

// A local time in September 2024 (the 17th is a Tuesday).
std::int64_t Millis(int day, int h, int m, int s) {
  // At() reverses this with the same offset, so the hours given here are the ones read back as
  // local time.
  return engine::DateTime::ToUnixMillis(2024, 9, day, h, m, s, kOffset);
}
engine::DateTime At(int day, int h, int m, int s) {
  return engine::DateTime::FromUnixMillis(Millis(day, h, m, s), kOffset);
}

// The colour tag is left open on purpose: a table row appends the time and the closing "</color>",
// so the expected text is checked as one complete string.
const std::string kOpen = "Cổng không gian đang mở\nsẽ đóng lại sau: <color=yellow>";
const std::string kClosed = "Cổng không gian đang đóng\nsẽ được mở sau: <color=yellow>";

// ---- countdowns ------------------------------------------------------------------

struct CountdownCase {
  // Used as the row's label, through the CaseName generator handed to each table.
  const char* name;
  // Day of September 2024, then the local hour, minute and second. With the 17th a Tuesday, the
  // 20th is a Friday and the 24th the next Tuesday.
  int day, h, m, s;
  // The complete expected string, markup included.
  std::string text;
};

// A fixture of its own, though it shares CountdownCase with WinningTribeCountdown: a table is
// bound to a fixture, so the two sets of rows stay apart.
class GateCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(GateCountdown, ReadsOpenOrClosedWithTheTimeLeft) {
  const CountdownCase& c = GetParam();
  EXPECT_EQ(GiaoDienLanSu::TextCongKhongGian(At(c.day, c.h, c.m, c.s)), c.text);
}

// The rows place the gate open for the whole of Tuesday and Friday and closed on the other days.
// The closed text counts to the next opening midnight: Sunday 12:30:15 to Tuesday 00:00 is 1d
// 11:29:45. The day part is printed from one full day upwards, as at Friday 00:00:00 with exactly
// "1d", and is left out below that, as on Thursday with "05h:59m:55s".
INSTANTIATE_TEST_SUITE_P(
    Table, GateCountdown,
    ::testing::Values(
        CountdownCase{"TuesdayBeforeMidnight", 17, 23, 59, 30, kOpen + "00h:00m:30s</color>"},
        CountdownCase{"WednesdayMidnightToFriday", 18, 0, 0, 0, kClosed + "2d:00h:00:00s</color>"},
        CountdownCase{"ThursdayToFriday", 19, 18, 0, 5, kClosed + "05h:59m:55s</color>"},
        CountdownCase{"FridayMidnightFullDayOpen", 20, 0, 0, 0, kOpen + "1d:00h:00:00s</color>"},
        CountdownCase{"SaturdayToTuesday", 21, 10, 0, 0, kClosed + "2d:14h:00:00s</color>"},
        CountdownCase{"SundayToTuesday", 22, 12, 30, 15, kClosed + "1d:11h:29:45s</color>"},
        CountdownCase{"MondayToTuesday", 23, 23, 0, 0, kClosed + "01h:00m:00s</color>"}),
    ::testsupport::CaseName{});

class WinningTribeCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(WinningTribeCountdown, RunsToTheNextTuesdayOrFriday) {
  const CountdownCase& c = GetParam();
  EXPECT_EQ(GiaoDienLanSu::TextTocChienThang(At(c.day, c.h, c.m, c.s)), c.text);
}

// Both boundary days count to the other one, not to themselves: Friday 00:00:00 gives 4 days to
// Tuesday the 24th, and Tuesday 00:00:00 gives 3 days to Friday the 20th. Unlike the gate's text,
// the numbers are not padded and a day count of 0 is still printed, as in "0d :17h".
INSTANTIATE_TEST_SUITE_P(
    Table, WinningTribeCountdown,
    ::testing::Values(CountdownCase{"FridayToNextTuesday", 20, 0, 0, 0, "4d :0h :0m :0s"},
                      CountdownCase{"SaturdayToTuesday", 21, 12, 0, 0, "2d :12h :0m :0s"},
                      CountdownCase{"SundayToTuesday", 22, 23, 59, 59, "1d :0h :0m :1s"},
                      CountdownCase{"MondayToTuesday", 23, 6, 30, 0, "0d :17h :30m :0s"},
                      CountdownCase{"TuesdayToThatFriday", 17, 0, 0, 0, "3d :0h :0m :0s"},
                      CountdownCase{"WednesdayToFriday", 18, 12, 0, 0, "1d :12h :0m :0s"},
                      CountdownCase{"ThursdayToFriday", 19, 23, 0, 30, "0d :0h :59m :30s"}),
    ::testsupport::CaseName{});

// ---- tribes ------------------------------------------------------------------------

struct TribeCase {
  const char* name;
  // Matched exactly, including case: "lua" is treated as an unknown tribe.
  const char* key;
  // Begins with a space, so it can be joined straight onto a title. The fallback text also ends
  // with a space, which is how the rows tell a real "Sam" from an unknown key.
  const char* suffix;
  engine::Color colour;
  // Name of the sprite expected out of the list, which is the key itself for a known tribe and
  // "Sam" for the rest.
  const char* icon;
};

class Tribe : public ::testing::TestWithParam<TribeCase> {};

TEST_P(Tribe, NameColourAndIcon) {
  engine::testing::Harness h;
  // Comes before the loads below, which need the render resources in place to produce sprites.
  engine::InstallRenderResources();
  std::vector<engine::SpritePtr> icons;
  // "Sam" stands first because an unknown key falls back to the first icon. Another order here
  // would break the last three rows of the table.
  for (const char* k : {"Sam", "Cay", "Bang", "Lua", "Dat"}) {
    icons.push_back(engine::Resources::Load<engine::Sprite>(std::string("GameData/Sprite/Toc/") + k));
  }
  const TribeCase& c = GetParam();
  EXPECT_EQ(GiaoDienLanSu::GetStrToc(c.key), c.suffix);
  EXPECT_EQ(GiaoDienLanSu::GetColorFillDameBoss(c.key), c.colour);
  const engine::SpritePtr icon = GiaoDienLanSu::GetIconToc(icons, c.key);
  // An assertion, not an expectation, since the next line dereferences the icon.
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name(), c.icon);
}

// Named because it is both the colour of "Sam" and the fallback colour, here and in the ranking
// test with an unknown tribe.
constexpr engine::Color kSam = engine::Color::FromBytes(197, 0, 197, 255);

INSTANTIATE_TEST_SUITE_P(
    Table, Tribe,
    ::testing::Values(TribeCase{"Sam", "Sam", " Sấm", kSam, "Sam"},
                      TribeCase{"Cay", "Cay", " Cây", engine::Color::FromBytes(20, 200, 0, 255), "Cay"},
                      TribeCase{"Bang", "Bang", " Băng", engine::Color::FromBytes(0, 114, 255, 255), "Bang"},
                      TribeCase{"Lua", "Lua", " Lửa", engine::Color::FromBytes(255, 0, 7, 255), "Lua"},
                      TribeCase{"Dat", "Dat", " Đất", engine::Color::FromBytes(255, 126, 0, 255), "Dat"},
                      TribeCase{"Unknown", "Gio", " Sấm ", kSam, "Sam"},
                      TribeCase{"OtherCase", "lua", " Sấm ", kSam, "Sam"},
                      TribeCase{"Empty", "", " Sấm ", kSam, "Sam"}),
    ::testsupport::CaseName{});

// A progress bar 800 x 500 and its label at (5, 7), drawn with a fill.
struct FillCase {
  const char* name;
  // Picks the image's fill method, and with it the axis along which the label is expected to move.
  bool vertical;
  // The value handed in, which may lie outside the valid range or be no number at all.
  float fill;
  // The value the image should end up with. Zero, negative and NaN input all become 0.001, so the
  // bar keeps a visible edge.
  float shownFill;
  // Expected anchored position of the label. The axis across the bar keeps its starting value, 7
  // for y or 5 for x.
  engine::Vec2 label;
};

class FollowingLabel : public ::testing::TestWithParam<FillCase> {};

TEST_P(FollowingLabel, FillsAndMovesTheLabelAlongTheBar) {
  engine::testing::Harness h;
  const FillCase& c = GetParam();
  SceneObject* bar = SceneObject::Create("bar");
  // The label's position is worked out from this size: the width of 800 matters to a horizontal
  // bar, the height of 500 to a vertical one.
  bar->AddComponent<engine::RectTransform>()->SetSizeDelta({800, 500});
  auto* image = bar->AddComponent<engine::Image>();
  image->type = engine::Image::Type::Filled;
  image->fillMethod = c.vertical ? engine::Image::FillMethod::Vertical : engine::Image::FillMethod::Horizontal;
  SceneObject* labelObject = SceneObject::Create("label");
  auto* rect = labelObject->AddComponent<engine::RectTransform>();
  // Both numbers differ from any computed result, so a write to the wrong axis shows up.
  rect->SetAnchoredPosition({5, 7});
  auto* label = labelObject->AddComponent<engine::Text>();

  GiaoDienLanSu::UpdateThanhTienDo(image, label, c.fill);
  EXPECT_FLOAT_EQ(image->fillAmount, c.shownFill);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, c.label.x);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.label.y);
}

// A horizontal bar puts the label at width * fill + 210: 800 * 0.5 + 210 = 610, and 800 * 0.001 +
// 210 = 210.8 for the sliver. A vertical bar uses height * fill with no offset: 500 * 0.4 = 200.
// The position follows the corrected fill, not the raw one, otherwise -3 would send the label far
// to the left and NaN would make its position NaN.
INSTANTIATE_TEST_SUITE_P(
    Table, FollowingLabel,
    ::testing::Values(FillCase{"HorizontalHalf", false, 0.5f, 0.5f, {610, 7}},
                      FillCase{"HorizontalZeroDrawsASliver", false, 0, 0.001f, {210.8f, 7}},
                      FillCase{"NegativeDrawsASliver", false, -3, 0.001f, {210.8f, 7}},
                      FillCase{"NotANumberDrawsASliver", false, std::numeric_limits<float>::quiet_NaN(), 0.001f,
                               {210.8f, 7}},
                      FillCase{"VerticalMovesUp", true, 0.4f, 0.4f, {5, 200}}),
    ::testsupport::CaseName{});

// ---- the screen on the real game scene -------------------------------------------

constexpr const char* kToken = "Tok3nABCDEFGHIJ.xyz";

// A boss of its own: a bone dragon's fighter as "SkillDra", for the name
// "LanSuTest"; and the fight's background picture.
void AddTestBoss() {
  // Built in memory, so the fight tests do not depend on a boss from the real game data. The
  // template's name has to be "LanSu" plus the variant the server's answer names, here "Test".
  engine::PackageBuilder b;
  ASSERT_TRUE(b.AddBytes("GameData/Sprite/BGLanSu.png", shelltest::PngHeader(4, 4)));
  ASSERT_TRUE(b.AddBytes("GameData/LanSu/LanSuTest.json", shelltest::Bytes(R"({"name": "LanSuTest",
      "children": [{"name": "SkillDra", "components": [{"type": "RongXuongAttack"}]}]})")));
  auto pkg = engine::Package::OpenBytes(b.Build().value());
  ASSERT_TRUE(pkg) << pkg.error();
  // Makes both entries loadable by path, like those of any other package.
  engine::Resources::AddPackage(std::move(pkg).value(), "lion-dance boss");
}

// Shared ground for the screen tests: a loaded game scene, a fake HTTP road whose requests are
// read back and answered by hand, and a clock the tests set. Nothing is answered by itself, so a
// test has to step to let a request go out and then answer it, in the order the requests were
// sent.
class LanSuScreen : public shelltest::GameSceneFixture {
 protected:
  void SetUp() override {
    Configure({"TestKeyBase-0123456789", "TstIV6"});
    // The modes and care parts are registered before the scene loads, so that the scene's objects
    // can be built with their components.
    h.Register(modes::Register);
    h.Register(care::Register);
    AddTestBoss();
    h.clock().SetUtcOffset(kOffset);
    // Tuesday, 30 seconds before the gate closes, so the countdown texts stay short and cross no
    // boundary until a test steps that far.
    h.clock().Set(Millis(17, 23, 59, 30));
    LoadGameScene();
    ASSERT_TRUE(VienChinh::vienchinh);
    // The same token is given to RoadServer below. Sent requests could not be read back or
    // answered if the two differed.
    LoginFacebook::token = kToken;
    // The fight sends its line-up request over the socket, not over HTTP, so the socket has to
    // count as open.
    net.socket().SetOpen(true);
    CrGame::ins->menulogin->SetActive(false);  // the game data has loaded
    h.Step();
  }
  void TearDown() override {
    // Static state that outlives the scene. A test that marks the road busy may stop at a failed
    // assertion before it restores the flag, and the next test would start with it false.
    NetworkManager::isSend = true;
    VienChinh::Ops().Clear();
  }

  // The "LanSu" requests sent on the road, in order.
  std::vector<json> Sent() {
    std::vector<json> out;
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      json sent = json::parse(server.Read(c.id, 0));
      // The default "" keeps a request without a "class" from throwing; it simply does not match.
      if (sent.value("class", "") == "LanSu") out.push_back(std::move(sent));
    }
    return out;
  }
  // Gives a null value when nothing was sent, so a comparison fails with a readable message
  // instead of reading the back of an empty vector.
  json LastSent() {
    const std::vector<json> sent = Sent();
    return sent.empty() ? json() : sent.back();
  }
  // Answers the oldest open "LanSu" request and delivers it (the ranking's
  // avatar requests stay open).
  void AnswerText(std::string_view answer) {
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      // Requests already answered stay in the list and would otherwise be picked again.
      if (c.state != engine::testing::FakeHttp::State::Open) continue;
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      if (json::parse(server.Read(c.id, 0)).value("class", "") != "LanSu") continue;
      server.Answer(c.id, 0, answer);
      h.Step();
      return;
    }
    ADD_FAILURE() << "no open \"LanSu\" request";
  }
  // Good for answers whose key order does not matter: this json type keeps object keys sorted, so
  // the server's order is lost in dump(). The tribe damages depend on that order and go through
  // AnswerText as raw text.
  void Answer(const json& answer) { AnswerText(answer.dump()); }
  // The number of wins is sent as a string and the three buffs as numbers, where 1 means already
  // bought. The winning tribe is fixed to "Bang", which is not the fallback icon, so a wrong
  // lookup would be noticed.
  static json Data(std::string wins, int lucky = 0, int dame = 0, int hp = 0) {
    return {{"status", "0"}, {"message", ""}, {"soLanDanhLanSu", wins}, {"Tocwin", "Bang"},
            {"bufflucky", lucky}, {"buffdame", dame}, {"buffhp", hp}};
  }
  // The screen opened the way the main screen's control does, answered with `data`.
  GiaoDienLanSu* Open(const json& data = Data("1")) {
    CrGame::ins->OpenGiaoDienLanSu();
    h.Step();
    Answer(data);
    SceneObject* menu = AllMenu::ins->Cached("GiaoDienLanSu");
    return menu ? menu->GetComponent<GiaoDienLanSu>() : nullptr;
  }
  static SceneObject* Find(GiaoDienLanSu& s, const std::string& path) { return s.sceneObject()->Find(path); }
  // The marker "<no text>" keeps a missing object or component apart from a text that is really
  // empty, which one test expects.
  static std::string TextOf(SceneObject* o) {
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text.value() : std::string("<no text>");
  }
  // Dereferences without a check, so the path has to exist; a misspelt buff name crashes instead
  // of failing.
  static engine::Button& BuyButton(GiaoDienLanSu& s, const std::string& buff) {
    return *Find(s, "Buff/" + buff + "/btnMua")->GetComponent<engine::Button>();
  }
  // Presses a control of the screen the way a press does: the control becomes
  // the selection, then its click listeners from the template run.
  void Press(GiaoDienLanSu& s, const std::string& path) {
    SceneObject* control = Find(s, path);
    ASSERT_NE(control, nullptr) << path;
    auto* button = control->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    // Has to come before current(), which is used without a null check. The selection is set
    // before the click because a listener can find out from it which control was pressed.
    ui.EnsureEventSystem();
    engine::EventSystem::current()->SetSelectedGameObject(control);
    button->onClick.Invoke();
    h.Step();
  }
  TruVienChinh& RedTower() { return *VienChinh::vienchinh->TruDo->GetComponent<TruVienChinh>(); }
  // Objects of that name among the scene's roots.
  static int RootsNamed(std::string_view name) {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    int n = 0;
    for (int i = 0; i < scene.rootCount(); ++i) {
      if (scene.Root(i)->name() == name && !scene.Root(i)->isDestroying()) ++n;
    }
    return n;
  }
  // The fight started and its answer given.
  void Fight(GiaoDienLanSu& s, const std::string& variant, const std::string& dame, const std::string& hp) {
    s.VaoMapLanSu();
    h.Step();
    Answer({{"status", "0"}, {"message", ""}, {"NameBossLanSu", variant}, {"dame", dame}, {"hp", hp}});
  }

  // The confirm dialog on show, or null.
  static ThongBaoChon* Asked() {
    SceneObject* dialog = AllMenu::ins ? AllMenu::ins->Cached("MenuXacNhan") : nullptr;
    return dialog && dialog->activeInHierarchy() ? dialog->GetComponent<ThongBaoChon>() : nullptr;
  }
};

TEST_F(LanSuScreen, TheAnswerFillsTheScreenOverTheHud) {
  // Drops what the scene's loading logged, so that any line left after opening comes from the
  // screen itself.
  logged.clear();
  GiaoDienLanSu* s = Open(Data("5"));
  ASSERT_NE(s, nullptr);
  for (const std::string& line : logged) ADD_FAILURE() << "the template binds everything: " << line;
  EXPECT_EQ(Sent().front(), json({{"class", "LanSu"}, {"method", "GetData"}}));
  EXPECT_TRUE(s->sceneObject()->activeInHierarchy());
  EXPECT_EQ(s->sceneObject()->parent(), CrGame::ins->trencung.Get());
  // Index 1 leaves one sibling before it under the same parent, which fixes its place in the
  // drawing order.
  EXPECT_EQ(s->sceneObject()->GetSiblingIndex(), 1);
  // The server's count is shown as it is, above the cap of 3.
  EXPECT_EQ(TextOf(Find(*s, "txtSoLanDanhLanSu")),
            "Bạn đã <color=magenta>đánh thắng Trùm Lân Sư 5 lần</color>\nBạn có thể đánh thắng Trùm Lân Sư "
            "<color=magenta>tối đa 3 lần</color>");
  EXPECT_EQ(TextOf(Find(*s, "txtdanhthang")), "\nBạn đã đánh thắng Trùm Lân Sư <color=magenta>5/3</color>");
  auto* winner = Find(*s, "imttocwin")->GetComponent<engine::Image>();
  ASSERT_TRUE(winner->sprite.get());
  EXPECT_EQ(winner->sprite.get()->name(), "Bang");
  EXPECT_EQ(CrGame::ins->giaodien->parent(), s->sceneObject()) << "the main HUD moves under the screen";
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
}

TEST_F(LanSuScreen, BothCountdownsStartAtOnceAndKeepGoingWhileTheScreenIsHidden) {
  // Half a second clear of the whole seconds, whatever the frames of the opening take.
  h.clock().Set(Millis(17, 23, 59, 29) + 500);
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->statusText->text.value(), kOpen + "00h:00m:30s</color>");
  // The same moment seen by the other countdown: Tuesday 23:59:30 to Friday 00:00 is two days and
  // 30 seconds, not 30 seconds, because a running Tuesday aims at Friday.
  EXPECT_EQ(s->TextXacDinhTocChienThang->text.value(),
            "Tộc chiến thắng tiếp theo\nsẽ được xác định sau:\n <color=yellow>2d :0h :0m :30s</color>");
  h.StepSeconds(1);
  EXPECT_EQ(s->statusText->text.value(), kOpen + "00h:00m:29s</color>");
  // Hidden through a fight: the countdowns still run, and a refill starts no second pair.
  s->sceneObject()->SetActive(false);
  // Stepped while the object is inactive, which would expose a countdown tied to the screen being
  // active.
  h.StepSeconds(2);
  EXPECT_EQ(s->statusText->text.value(), kOpen + "00h:00m:27s</color>");
  EXPECT_EQ(s->TextXacDinhTocChienThang->text.value(),
            "Tộc chiến thắng tiếp theo\nsẽ được xác định sau:\n <color=yellow>2d :0h :0m :27s</color>");
}

TEST_F(LanSuScreen, ABoughtBuffKeepsItsButtonUnpressableOnEveryRefill) {
  GiaoDienLanSu* s = Open(Data("0", 1, 0, 0));
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(BuyButton(*s, "lucky").interactable);
  EXPECT_TRUE(BuyButton(*s, "dame").interactable);
  EXPECT_TRUE(BuyButton(*s, "hp").interactable);
  // The first pass adds the "hp" buff and the second repeats the same data, so it would catch a
  // refill that enables the buttons again or flips their state.
  for (int refill = 0; refill < 2; ++refill) {
    ASSERT_EQ(Open(Data("0", 1, 0, 1)), s) << "the cached screen";
    EXPECT_FALSE(BuyButton(*s, "lucky").interactable) << refill;
    EXPECT_TRUE(BuyButton(*s, "dame").interactable) << refill;
    EXPECT_FALSE(BuyButton(*s, "hp").interactable) << refill;
  }
}

struct BuyCase {
  const char* name;
  const char* status;
  const char* message;
  // Whether the buy button can still be pressed after the answer: a purchase locks it, a refusal
  // leaves it for another try.
  bool pressableAfter;
};

// LanSuScreen already derives from the test base class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second copy of that base.
class BuyBuff : public LanSuScreen, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyBuff, AsksWithTheNameInUpperCaseAndReportsTheAnswer) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  // Taken after opening, so the "GetData" request is already counted and the later comparison sees
  // what the press itself sends.
  const std::size_t before = Sent().size();
  Press(*s, "Buff/dame/btnMua");
  ThongBaoChon* asked = Asked();
  ASSERT_NE(asked, nullptr);
  ASSERT_TRUE(asked->txtThongBao);
  EXPECT_EQ(asked->txtThongBao->text.value(),
            "Bạn muốn mua <color=yellow>buff DAME</color> với giá <color=lime>100 Kim cương</color>");
  EXPECT_EQ(Sent().size(), before) << "nothing is bought before the answer to the question";
  ASSERT_TRUE(asked->btnChon);
  asked->btnChon->onClick.Invoke();
  h.Step();
  EXPECT_EQ(Asked(), nullptr) << "the question closes";
  // The question shows "DAME" while the request carries "dame": the upper case is for display and
  // must not reach the server.
  EXPECT_EQ(LastSent(), json({{"class", "LanSu"}, {"method", "MuaBuff"}, {"data", {{"namebuff", "dame"}}}}));
  Answer({{"status", GetParam().status}, {"message", GetParam().message}});
  EXPECT_EQ(BuyButton(*s, "dame").interactable, GetParam().pressableAfter);
  // Another buff's button stays as it was, so the answer is applied to the buff that was asked
  // for.
  EXPECT_TRUE(BuyButton(*s, "hp").interactable);
  EXPECT_EQ(::testsupport::QuickNoticesWith(GetParam().message), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BuyBuff,
                         ::testing::Values(BuyCase{"Bought", "0", "Mua buff thành công", false},
                                           BuyCase{"Refused", "1", "Không đủ kim cương", true}),
                         ::testsupport::CaseName{});

TEST_F(LanSuScreen, TheFightPlacesTheBossInTheRedTowersPlaceWithItsThreeBars) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  // Clears what the scene sent while loading, so the single "DoiHinhDanh" expected below comes
  // from the fight.
  net.socket().ClearEmits();
  Fight(*s, "Test", "777.5", "3000");
  // Index 0 is the "GetData" of the opening, index 1 the start of the fight.
  EXPECT_EQ(Sent().at(1), json({{"class", "LanSu"}, {"method", "DanhLanSu"}}));
  VienChinh& stage = *VienChinh::vienchinh;
  const auto asks = net.socket().EmitsOf("DoiHinhDanh");
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_NE(asks[0].data.find("BossLanSu/LanSu"), std::string::npos) << asks[0].data;
  EXPECT_EQ(stage.chedodau, CheDoDau::LanSu);
  EXPECT_TRUE(stage.TruXanh->activeSelf());
  EXPECT_TRUE(stage.TruDo->activeSelf());

  SceneObject* root = stage.TeamDo.Get();
  // The boss is looked for under the red team's root and has to stand at that root's own position,
  // compared in world coordinates.
  SceneObject* boss = root->FindChild("LanSuTest(Clone)");
  ASSERT_NE(boss, nullptr) << "the boss under the red team root";
  EXPECT_FLOAT_EQ(boss->position().x, root->position().x);
  EXPECT_FLOAT_EQ(boss->position().y, root->position().y);
  DragonPVEController* fighter = PVEManager::FighterOf(boss);
  ASSERT_NE(fighter, nullptr);
  // The answer's "777.5" arrives as a string and keeps its fraction. The 99999 below is not part
  // of the answer; the fight sets it.
  EXPECT_FLOAT_EQ(fighter->dame, 777.5f);
  EXPECT_FLOAT_EQ(fighter->xuyengiap, 99999);
  // The renderer is switched off but the tower's object stays active, because its component still
  // holds the health and takes the blows.
  EXPECT_FALSE(stage.TruDo->GetComponent<engine::SpriteRenderer>()->enabled()) << "the tower's picture is hidden";

  TruVienChinh& tower = RedTower();
  // The total of 3000 is split evenly into three bars of 1000, and allmau is 2, one less than the
  // number of bars.
  EXPECT_EQ(tower.allmau, 2);
  EXPECT_EQ(tower.Hp, (std::vector<float>{1000, 1000, 1000}));
  EXPECT_EQ(tower.MaxHp, (std::vector<float>{1000, 1000, 1000}));
  auto* bg = stage.MapVienChinh->Child(0)->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(bg, nullptr);
  ASSERT_TRUE(bg->sprite);
  EXPECT_EQ(bg->sprite->name(), "BGLanSu");
  // The screen is put away and not destroyed, so a return from the fight can fill the same object
  // again.
  EXPECT_FALSE(s->sceneObject()->activeSelf()) << "hidden";
  EXPECT_EQ(AllMenu::ins->Cached("GiaoDienLanSu"), s->sceneObject()) << "and kept";
}

TEST_F(LanSuScreen, TheTowersFallRunsTheDefeatEffectOnce) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  // Health of 300 makes three bars of 100, so three blows of 100 bring the tower down exactly.
  Fight(*s, "Test", "500", "300");
  SceneObject* root = VienChinh::vienchinh->TeamDo.Get();
  // The boss is taken as the last child because it was added last. The Ref goes empty if the
  // object is destroyed, where a plain pointer would dangle.
  engine::Ref<SceneObject> boss(root->Child(root->ChildCount() - 1));
  ASSERT_TRUE(boss && PVEManager::FighterOf(boss.Get()));
  // Kept before the blows, since the effect is placed relative to where the boss stood: same x, 3
  // higher, and z set to 0.
  const engine::Vec3 at = boss->position();
  for (int hit = 0; hit < 3; ++hit) RedTower().MatMau(100, true);
  // The win action is gone after the first fall, which is why the extra blow below adds no second
  // effect.
  EXPECT_FALSE(RedTower().actionwin) << "cleared";
  EXPECT_FALSE(boss->activeSelf()) << "the boss is hidden";
  EXPECT_TRUE(CrGame::ins->PanelThangCap && CrGame::ins->PanelThangCap->activeSelf());
  EXPECT_EQ(RootsNamed("LanSuNo(Clone)"), 1);
  SceneObject* effect = SceneObject::FindActive("LanSuNo(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->position().x, at.x);
  EXPECT_FLOAT_EQ(effect->position().y, at.y + 3);
  EXPECT_FLOAT_EQ(effect->position().z, 0);
  engine::Ref<SceneObject> effectRef(effect);
  RedTower().MatMau(100, true);  // a blow after the fall
  EXPECT_EQ(RootsNamed("LanSuNo(Clone)"), 1) << "once";
  // Just past the effect's lifetime of 5 seconds. The Ref then tests false, which shows the object
  // was destroyed and not merely hidden.
  h.StepSeconds(5.1);
  EXPECT_FALSE(effectRef) << "gone after 5 s";
}

TEST_F(LanSuScreen, WithoutTheBossTemplateTheFightGoesOnAgainstTheTower) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  // Counted before the fight, as the comparison afterwards has to show that no half-built boss was
  // added.
  const int children = VienChinh::vienchinh->TeamDo->ChildCount();
  // The variant leads to "LanSuKhongCo", a template the package built for these tests does not
  // hold. The missing name has to turn up in the log.
  Fight(*s, "KhongCo", "500", "900");
  EXPECT_TRUE(Logged("KhongCo"));
  EXPECT_EQ(VienChinh::vienchinh->TeamDo->ChildCount(), children) << "no boss";
  EXPECT_EQ(VienChinh::vienchinh->chedodau, CheDoDau::LanSu);
  EXPECT_TRUE(VienChinh::vienchinh->TruDo->GetComponent<engine::SpriteRenderer>()->enabled())
      << "the tower stays in sight";
  // No boss means no defeat effect to run, so the win action stays empty. The health is still
  // taken from the answer: 900 / 3 = 300 a bar.
  EXPECT_FALSE(RedTower().actionwin);
  EXPECT_EQ(RedTower().Hp, (std::vector<float>{300, 300, 300}));
  EXPECT_FALSE(s->sceneObject()->activeSelf());
}

TEST_F(LanSuScreen, ARefusedFightShowsTheMessageAndChangesNothing) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  // Written out instead of using Fight(), which answers with success.
  s->VaoMapLanSu();
  h.Step();
  Answer({{"status", "1"}, {"message", "Bạn đã đánh thắng Trùm Lân Sư 3 lần"}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Bạn đã đánh thắng Trùm Lân Sư 3 lần"), 1);
  EXPECT_TRUE(s->sceneObject()->activeSelf());
  EXPECT_NE(VienChinh::vienchinh->chedodau, CheDoDau::LanSu);
  // The refusal comes before any change of mode and before the line-up is asked for, so the stage
  // stays as it was.
  EXPECT_TRUE(net.socket().EmitsOf("DoiHinhDanh").empty());
}

TEST_F(LanSuScreen, AWonResultFillsTheBattleScreensResultPanel) {
  GiaoDienPVPBase* hud = VienChinh::vienchinh->GetGiaoDien();
  ASSERT_NE(hud, nullptr);
  // KetQua returns a callable, hence the second pair of parentheses that runs it. It needs no
  // instance: the screen is not even opened here. With false as the second argument the result is
  // shown on the battle screen's panel.
  GiaoDienLanSu::KetQua(KetQuaTranDau::Thang, false)();
  h.Step();
  EXPECT_EQ(LastSent(), json({{"class", "LanSu"}, {"method", "KetQua"}, {"data", {{"kq", "Thang"}}}}));
  EXPECT_FALSE(hud->menuWin->activeSelf()) << "nothing before the answer";
  Answer({{"status", "0"}, {"message", ""}});
  EXPECT_TRUE(hud->menuWin->activeSelf());
  ASSERT_TRUE(hud->spriteWin->sprite.get());
  EXPECT_EQ(hud->spriteWin->sprite.get(), hud->thang.get());
  EXPECT_EQ(hud->thongtin->text.value(), "Bạn đã đánh bại Trùm Lân Sư");
  // An empty text is expected, not a missing one: TextOf would give "<no text>" if the child had
  // no text component.
  EXPECT_EQ(TextOf(hud->panelBatdau->Child(2)), "");
  EXPECT_TRUE(hud->btnSetting->sceneObject()->activeSelf());
}

TEST_F(LanSuScreen, ALossOnTheWayBackReopensTheScreenWithFreshData) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  // Puts the screen in the state a fight leaves it in, hidden but cached, so that the reopening is
  // what makes it visible again.
  s->sceneObject()->SetActive(false);
  NetworkManager::isSend = false;  // the road marked busy: the result goes anyway
  GiaoDienLanSu::KetQua(KetQuaTranDau::Thua, true)();
  h.Step();
  EXPECT_EQ(LastSent(), json({{"class", "LanSu"}, {"method", "KetQua"}, {"data", {{"kq", "Thua"}}}}));
  // Set back before the answer, because the "GetData" request goes out while that answer is
  // handled and an ordinary request needs the road to be free.
  NetworkManager::isSend = true;
  Answer({{"status", "0"}, {"message", ""}});
  EXPECT_EQ(LastSent(), json({{"class", "LanSu"}, {"method", "GetData"}}));
  // The second answer belongs to that new request. The count of 2 differs from the 1 given at
  // opening, so the text proves that the data was refreshed.
  Answer(Data("2"));
  EXPECT_TRUE(s->sceneObject()->activeSelf());
  EXPECT_EQ(TextOf(Find(*s, "txtdanhthang")), "\nBạn đã đánh thắng Trùm Lân Sư <color=magenta>2/3</color>");
}

TEST_F(LanSuScreen, ARefusedResultShowsTheMessageOnly) {
  GiaoDienPVPBase* hud = VienChinh::vienchinh->GetGiaoDien();
  ASSERT_NE(hud, nullptr);
  const std::size_t before = Sent().size();
  // The same arguments as in the loss that reopens the screen, so the refusal alone accounts for
  // the different outcome.
  GiaoDienLanSu::KetQua(KetQuaTranDau::Thua, true)();
  h.Step();
  Answer({{"status", "1"}, {"message", "Không có trận đánh Trùm Lân Sư nào"}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Không có trận đánh Trùm Lân Sư nào"), 1);
  // The one extra request is the result itself; a reopening would have added a "GetData".
  EXPECT_EQ(Sent().size(), before + 1) << "no reopening";
  EXPECT_FALSE(hud->menuWin->activeSelf());
}

// ---- the tribe ranking --------------------------------------------------------------

TEST_F(LanSuScreen, TribeBarsTakeTheFirstFivePairsLargestFirst) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  // Opening the ranking sends its own request, and the panel is filled from the answer.
  s->OpenBxhDanhGiaVongToc();
  h.Step();
  EXPECT_EQ(LastSent(), json({{"class", "LanSu"}, {"method", "GetBXH"}}));
  // Six tribes in the server's order: the sixth is left out (and so is its larger damage).
  AnswerText(R"({"status": "0", "message": "",
      "TopDameBossTheoToc": {"Dat": 0, "Lua": 300, "Sam": 300, "Cay": 600, "Bang": 150, "Gio": 9999},
      "arrayTop": [{"idfb": "p1", "Name": "An", "DanhVong": "90"}]})");
  SceneObject* panel = Find(*s, "BxhDanhGiaVongToc");
  ASSERT_TRUE(panel->activeSelf());
  SceneObject* bars = panel->Child(1);
  // Six children, of which the first five are the bars checked below.
  ASSERT_EQ(bars->ChildCount(), 6);
  struct Bar {
    const char* icon;
    float fill;
    const char* label;
  };
  // Ties keep the first one found; an empty damage draws a sliver.
  const std::vector<Bar> want{{"Cay", 1, "600"}, {"Lua", 0.5f, "300"}, {"Sam", 0.5f, "300"},
                              {"Bang", 0.25f, "150"}, {"Dat", 0.001f, "0"}};
  // Fills are relative to the largest damage among the five taken: 300 / 600 = 0.5 and 150 / 600 =
  // 0.25. Had the 9999 been counted, it would lead the list and shrink the others. With sorted
  // keys "Gio" would come fourth and "Sam" would drop out, so the answer is given as raw text.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    SceneObject* bar = bars->Child(i);
    EXPECT_EQ(bar->GetComponent<engine::Image>()->sprite.get()->name(), want[i].icon);
    auto* fill = bar->Child(0)->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount, want[i].fill);
    EXPECT_EQ(fill->color, GiaoDienLanSu::GetColorFillDameBoss(want[i].icon));
    EXPECT_EQ(TextOf(bar->Child(1)), want[i].label);
    // The width is read from the template's bar and not assumed, then put through the same rule as
    // in the label table: width * fill + 210.
    const float width = bar->Child(0)->GetComponent<engine::RectTransform>()->rect().w;
    EXPECT_FLOAT_EQ(bar->Child(1)->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                    width * want[i].fill + 210);
  }
  SceneObject* rows = Find(*s, "BxhDanhGiaVongToc/Scroll View")->Child(0)->Child(0);
  // One player was sent, so the first row is filled and shown and the second is hidden.
  EXPECT_TRUE(rows->Child(0)->activeSelf());
  EXPECT_EQ(TextOf(rows->Child(0)->Child(2)), "An");
  EXPECT_EQ(TextOf(rows->Child(0)->Child(3)), "90");
  EXPECT_FALSE(rows->Child(1)->activeSelf());
}

TEST_F(LanSuScreen, TheRankingsCloseControlHidesIt) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  s->OpenBxhDanhGiaVongToc();
  h.Step();
  // No tribes and no players: the panel still has to open with nothing to rank.
  Answer({{"status", "0"}, {"message", ""}, {"TopDameBossTheoToc", json::object()}, {"arrayTop", json::array()}});
  SceneObject* panel = Find(*s, "BxhDanhGiaVongToc");
  ASSERT_TRUE(panel->activeSelf());
  Press(*s, "BxhDanhGiaVongToc/btnDong");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(s->sceneObject()->activeSelf()) << "the screen itself stays";
}

TEST_F(LanSuScreen, FewTribesAndAnUnknownKeyFallBackToTheFirstTribe) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  s->OpenBxhDanhGiaVongToc();
  h.Step();
  AnswerText(R"({"status": "0", "message": "", "TopDameBossTheoToc": {"Gio": 40, "Lua": 80}, "arrayTop": []})");
  SceneObject* bars = Find(*s, "BxhDanhGiaVongToc")->Child(1);
  EXPECT_EQ(bars->Child(0)->GetComponent<engine::Image>()->sprite.get()->name(), "Lua");
  // Bar 1 is the unknown "Gio" with 40 of 80, so a fill of 0.5. Bars 2 to 4 have no tribe at all.
  // Both kinds end up with the first icon and its colour, while the fill and the label tell them
  // apart.
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    SceneObject* bar = bars->Child(i);
    EXPECT_EQ(bar->GetComponent<engine::Image>()->sprite.get()->name(), "Sam") << "the first icon";
    EXPECT_EQ(bar->Child(0)->GetComponent<engine::Image>()->color, kSam);
  }
  EXPECT_FLOAT_EQ(bars->Child(1)->Child(0)->GetComponent<engine::Image>()->fillAmount, 0.5f);
  // A bar without a tribe is reset to the sliver and "0", so it cannot keep values from the
  // template or an earlier ranking.
  EXPECT_FLOAT_EQ(bars->Child(4)->Child(0)->GetComponent<engine::Image>()->fillAmount, 0.001f);
  EXPECT_EQ(TextOf(bars->Child(4)->Child(1)), "0");
}

TEST_F(LanSuScreen, ATribeTabAsksItsRankingAndMarksItself) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  s->OpenBxhDanhGiaVongToc();
  h.Step();
  json three = json::array();
  // Three players first, so that the single player of the next answer leaves two rows that have to
  // be hidden again.
  for (const char* name : {"An", "Binh", "Chi"}) three.push_back({{"idfb", name}, {"Name", name}, {"DanhVong", "5"}});
  Answer({{"status", "0"}, {"message", ""}, {"TopDameBossTheoToc", json::object()}, {"arrayTop", three}});
  Press(*s, "BxhDanhGiaVongToc/Tabs/Lua");
  // The tab's object name is the tribe key sent to the server.
  EXPECT_EQ(LastSent(), json({{"class", "LanSu"}, {"method", "SwichBxhDanhVong"}, {"data", {{"Toc", "Lua"}}}}));
  Answer({{"status", "0"}, {"message", ""},
          {"arrayTop", json::array({{{"idfb", "x"}, {"Name", "Xuan"}, {"DanhVong", "70"}}})}});
  SceneObject* tabs = Find(*s, "BxhDanhGiaVongToc/Tabs");
  for (int i = 0; i < tabs->ChildCount(); ++i) {
    SceneObject* tab = tabs->Child(i);
    // Compares the sprites by identity: the tab named "Lua" carries the chosen picture and the
    // others the plain one, so an earlier mark has to be removed too.
    EXPECT_EQ(tab->GetComponent<engine::Image>()->sprite.get(), (tab->name() == "Lua" ? s->spriteChon : s->spriteChuaChon).get())
        << tab->name();
  }
  // The title ends in the suffix from GetStrToc, whose leading space separates it from the word
  // before.
  EXPECT_EQ(TextOf(Find(*s, "BxhDanhGiaVongToc/Scroll View/txtbxh")), "Bảng Top 10 Cống Hiến Tộc Lửa");
  SceneObject* rows = Find(*s, "BxhDanhGiaVongToc/Scroll View")->Child(0)->Child(0);
  EXPECT_EQ(TextOf(rows->Child(0)->Child(2)), "Xuan");
  EXPECT_FALSE(rows->Child(1)->activeSelf()) << "the earlier tribe's players are not left on show";
  EXPECT_FALSE(rows->Child(2)->activeSelf());

  // A refused switch: the mark moves on success, not on the press, so "Lua" stays marked.
  Press(*s, "BxhDanhGiaVongToc/Tabs/Sam");
  Answer({{"status", "1"}, {"message", "Không có tộc này"}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Không có tộc này"), 1);
  EXPECT_EQ(Find(*s, "BxhDanhGiaVongToc/Tabs/Lua")->GetComponent<engine::Image>()->sprite.get(), s->spriteChon.get())
      << "a refusal changes nothing";
}

// ---- line-up and home ------------------------------------------------------------------

TEST_F(LanSuScreen, TheLineUpOpensJustAfterTheScreen) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  Press(*s, "btnTrangBi");
  SceneObject* lineUp = AllMenu::ins->Cached("MenuDoiHinh");
  ASSERT_NE(lineUp, nullptr);
  EXPECT_TRUE(lineUp->activeInHierarchy());
  EXPECT_EQ(lineUp->parent(), s->sceneObject()->parent());
  // Directly after the screen under the same parent, so the line-up is drawn over it while later
  // siblings keep their place above both.
  EXPECT_EQ(lineUp->GetSiblingIndex(), s->sceneObject()->GetSiblingIndex() + 1);
}

TEST_F(LanSuScreen, HomeDestroysTheScreenAndGivesTheHudBack) {
  GiaoDienLanSu* s = Open();
  ASSERT_NE(s, nullptr);
  // The screen is destroyed below, after which s must not be used; the Ref can still be asked
  // whether the object exists.
  engine::Ref<GiaoDienLanSu> screen(s);
  // The game canvas it came from, unless the scene tags one.
  SceneObject* canvas = SceneObject::FindWithTag("CanvasS");
  if (canvas == nullptr) canvas = SceneObject::FindActive("CanvasGame");
  ASSERT_NE(canvas, nullptr);
  Press(*s, "btnVeNha");
  // One more frame after the one inside Press, which gives the destruction time to finish.
  h.Step();
  EXPECT_FALSE(screen) << "destroyed";
  EXPECT_EQ(AllMenu::ins->Cached("GiaoDienLanSu"), nullptr);
  // Opening moved the HUD under the screen, so it has to be moved out before the screen is
  // destroyed, or it would be destroyed along with its parent.
  ASSERT_TRUE(CrGame::ins->giaodien) << "the main HUD does not go with the screen";
  EXPECT_EQ(CrGame::ins->giaodien->parent(), canvas);
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
  // Going home also moves the main object back to the current island: its x follows the background
  // named "BGDao" plus the index in DangODao, and its z is -10.
  SceneObject* dao = CrGame::ins->AllDao->FindChild("BGDao" + std::to_string(CrGame::ins->DangODao));
  ASSERT_NE(dao, nullptr);
  EXPECT_FLOAT_EQ(CrGame::ins->sceneObject()->position().x, dao->position().x);
  EXPECT_FLOAT_EQ(CrGame::ins->sceneObject()->position().z, -10);
  // The rest covers the other choice of canvas and makes sense only if the first part used
  // "CanvasGame". If the scene already had a tagged canvas, that choice has just been checked.
  if (canvas == SceneObject::FindWithTag("CanvasS")) return;
  // A canvas tagged for it takes it.
  SceneObject* tagged = SceneObject::Create("CanvasS");
  tagged->SetTag("CanvasS");
  // The earlier screen is gone from the cache, so this builds a new one, and the HUD moves under
  // it once more before going home.
  GiaoDienLanSu* again = Open();
  ASSERT_NE(again, nullptr);
  Press(*again, "btnVeNha");
  EXPECT_EQ(CrGame::ins->giaodien->parent(), tagged);
}

}  // namespace
}  // namespace game::modestest
