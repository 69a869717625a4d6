// The event openers on the manual clock: the game shell's Halloween opener
// and the shared opener (through the game scene's events panel) open their
// screens the same way.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventOpener.h"
#include "game/events/common/Register.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/events/y2024/Register.h"
#include "game/shell/CrGame.h"
#include "game/social/Friend.h"
#include "tests/CaseName.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;

// A screen of another event that keeps each "BuaXanh" count it is loaded with.
class ThuScreen : public engine::Component {
 public:
  // Each load appends rather than overwrites, so the last entry is the newest answer and an empty
  // vector means the screen was never loaded.
  std::vector<int> loaded;
  void ParseData(const RequestJson& json) { loaded.push_back(json["data"]["allItem"]["BuaXanh"].AsInt()); }
};

// The fixture's events panel (it hides itself on each opening).
engine::Ref<PanelSuKien> thePanel;

// One way of opening an event screen. The class in `cls` must appear in the request, and `menu` is
// the key under which the opened menu is looked up in the cache.
struct OpenerCase {
  const char* name;
  const char* cls;
  const char* menu;
  std::function<void(CrGame&)> open;
  // The "BuaXanh" count the opened screen read last, or -1.
  std::function<int(SceneObject&)> read;
};

// Gives -1 when the counter, its first child or the text is absent. No test answers with -1, so a
// missing part fails the comparison instead of crashing. Text that is not a number makes std::stoi
// throw.
int HalloweenBlue(SceneObject& menu) {
  SceneObject* counter = menu.Find("KhungBua/BuaXanh");
  if (counter == nullptr || counter->ChildCount() == 0) return -1;
  auto* t = counter->Child(0)->GetComponent<engine::Text>();
  return t == nullptr ? -1 : std::stoi(t->text);
}

// The null test comes first in the condition, so `loaded` is read only on a screen that exists.
int ThuBlue(SceneObject& menu) {
  auto* s = menu.GetComponent<ThuScreen>();
  return s == nullptr || s->loaded.empty() ? -1 : s->loaded.back();
}

// Serves TEST_P and TEST_F alike. GetParam() is valid only in TEST_P bodies, so the TEST_F cases
// must not call OpenAndAnswer, which uses it.
class EventScreenOpeners : public socialtest::MethodRoad, public ::testing::WithParamInterface<OpenerCase> {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    h.Register(events::common::Register);
    h.Register(events::y2024::Register);
    // Pairs the event name with its menu and screen type. The events panel case passes only
    // "EventThu2024", so the menu has to be found through this registration.
    events::RegisterEventScreen<ThuScreen>("EventThu2024", "MenuEventThu2024");
    game().giaodien = SceneObject::Create("Giaodien");
    SceneObject* islands = SceneObject::Create("AllDao");
    SceneObject::Create("BG", islands);
    SceneObject::Create("BGDao0", islands);
    otherIsland = SceneObject::Create("BGDao1", islands);
    game().AllDao = islands;
    // The current island is index 0, which leaves BGDao1 as the other island that a successful
    // opening must clear.
    game().DangODao = 0;
    // Two menus already open, so that sibling index 1 is a real place.
    SceneObject::Create("first", menus().sceneObject());
    SceneObject::Create("second", menus().sceneObject());
    // The other event's menu is cached (its template belongs to its event).
    SceneObject* thu = SceneObject::Create("MenuEventThu2024(Clone)", menus().sceneObject());
    // Added after "first" and "second", so this menu starts at sibling index 2 or later. Finding
    // it at index 1 afterwards shows that opening moved it.
    thu->AddComponent<ThuScreen>();
    thu->SetActive(false);
    // The cache key has no "(Clone)" suffix, unlike the object's name; the tests look the menu up
    // by this key.
    menus().menu["MenuEventThu2024"] = thu;
    // The player is on a friend's island.
    SceneObject* f = SceneObject::Create("Friend");
    friendIsland = SceneObject::Create("DaoFriend");
    visit = f->AddComponent<Friend>();
    visit->DaoFriend = friendIsland.Get();
    h.Step();
    visit->QuaNha = true;
    panel = SceneObject::Create("PanelSuKien")->AddComponent<PanelSuKien>();
    // The case lambdas receive only the game and cannot see the fixture, so each SetUp points this
    // shared reference at its own panel.
    thePanel = panel;
    // Starts hidden, so finding it active later proves that the opener showed it.
    game().menulogin->SetActive(false);
  }

  nlohmann::json Loaded(int blue) {
    return {{"status", "0"}, {"message", ""}, {"data", {{"allItem", {{"BuaXanh", blue}}}}}};
  }
  // Opens, waits the 0.4 s and answers.
  void OpenAndAnswer(const nlohmann::json& answer) {
    GetParam().open(game());
    // The request leaves only after 0.4 s, so 0.45 s must pass before there is anything to answer.
    h.StepSeconds(0.45);
    AnswerOf("GetData", answer);
  }

  engine::Ref<SceneObject> otherIsland, friendIsland;
  Friend* visit = nullptr;
  PanelSuKien* panel = nullptr;
};

TEST_P(EventScreenOpeners, AsksAfterTheLoadingScreenHasBeenUpThenGoesHomeAndOpens) {
  GetParam().open(game());
  EXPECT_TRUE(game().menulogin->activeSelf());
  // The two waits bracket the delay: at 0.35 s nothing may be sent, and at 0.35 + 0.1 = 0.45 s
  // exactly one request must be.
  h.StepSeconds(0.35);
  EXPECT_TRUE(SentOf("GetData").empty()) << "not before 0.4 s";
  h.StepSeconds(0.1);
  ASSERT_EQ(SentOf("GetData").size(), 1u);
  EXPECT_EQ(SentOf("GetData")[0], (nlohmann::json{{"class", GetParam().cls}, {"method", "GetData"}}));
  EXPECT_TRUE(game().menulogin->activeSelf()) << "up until the answer";

  AnswerOf("GetData", Loaded(7));
  SceneObject* menu = menus().Cached(GetParam().menu);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(menu->GetSiblingIndex(), 1);
  EXPECT_EQ(GetParam().read(*menu), 7);
  EXPECT_FALSE(visit->QuaNha) << "the visit ended first";
  EXPECT_FALSE(friendIsland->activeSelf());
  EXPECT_FALSE(game().menulogin->activeSelf());
  // The cleared island is checked a frame later, through a Ref that turns false once its object is
  // gone.
  h.Step();
  EXPECT_FALSE(otherIsland) << "the other islands are cleared";
  EXPECT_TRUE(Notices().empty());
}

TEST_P(EventScreenOpeners, ARefusalKeepsTheFriendsIslandShowsTheMessageAndHidesTheLoadingScreen) {
  OpenAndAnswer({{"status", "1"}, {"message", "Sự kiện đã kết thúc"}});
  SceneObject* menu = menus().Cached(GetParam().menu);
  // Both outcomes count as not opened: SetUp caches the EventThu2024 menu inactive, while it puts
  // no Halloween menu in the cache.
  EXPECT_TRUE(menu == nullptr || !menu->activeSelf());
  EXPECT_TRUE(visit->QuaNha);
  EXPECT_TRUE(friendIsland->activeSelf());
  EXPECT_FALSE(game().menulogin->activeSelf());
  // Gives any clearing of islands the same frame as in the successful case, so a Ref that still
  // holds means nothing was removed.
  h.Step();
  EXPECT_TRUE(otherIsland);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Sự kiện đã kết thúc"});
}

TEST_P(EventScreenOpeners, ACachedScreenIsReusedAndLoadedAgain) {
  OpenAndAnswer(Loaded(3));
  engine::Ref<SceneObject> first = menus().Cached(GetParam().menu);
  ASSERT_TRUE(first);
  // Hidden by hand so that the second opening has to show it again. The counts differ, 3 and then
  // 9, so reading 9 proves the second answer was parsed.
  first->SetActive(false);
  OpenAndAnswer(Loaded(9));
  EXPECT_EQ(menus().Cached(GetParam().menu), first.Get());
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(GetParam().read(*first), 9);
}

// The last two rows share class and menu but enter differently: one names the menu itself, the
// other goes through the panel with the event name alone.
INSTANTIATE_TEST_SUITE_P(
    Table, EventScreenOpeners,
    ::testing::Values(OpenerCase{"Halloween", "EventHalloween2024", "MenuEventHalloween2024",
                                 [](CrGame& g) { g.OpenMenuEvent2(); }, HalloweenBlue},
                      OpenerCase{"SharedOpener", "EventThu2024", "MenuEventThu2024",
                                 [](CrGame&) { events::OpenEvent("EventThu2024", "GetData", "MenuEventThu2024"); },
                                 ThuBlue},
                      OpenerCase{"EventsPanel", "EventThu2024", "MenuEventThu2024",
                                 [](CrGame&) { thePanel->MoSuKien("EventThu2024"); },
                                 ThuBlue}),
    ::testsupport::CaseName{});

TEST_F(EventScreenOpeners, ThePanelHidesOnOpeningAndAnUnknownEventOpensNothing) {
  // The unknown events come first because a successful opening hides the panel. Each wait of 0.5 s
  // exceeds the 0.4 s delay, so a request would have shown up by then.
  panel->MoSuKien("EventKhongCo");
  h.StepSeconds(0.5);
  EXPECT_TRUE(SentOf("GetData").empty());
  EXPECT_FALSE(game().menulogin->activeSelf());
  EXPECT_TRUE(panel->sceneObject()->activeSelf()) << "the panel stays for another choice";
  events::OpenEvent("EventKhongCo", "GetData", "MenuKhongCo");
  h.StepSeconds(0.5);
  EXPECT_TRUE(SentOf("GetData").empty()) << "a menu with no registered screen is not asked for";

  panel->MoSuKien("EventThu2024");
  // Checked without a step: the panel hides within the call, before any request is sent.
  EXPECT_FALSE(panel->sceneObject()->activeSelf());
}

TEST_F(EventScreenOpeners, TheMidAutumnOpenerAsksItsOwnClassAfterTheLoadingScreen) {
  game().OpenMenuEvent();
  EXPECT_TRUE(game().menulogin->activeSelf());
  h.StepSeconds(0.35);
  EXPECT_TRUE(SentOf("GetData").empty());
  h.StepSeconds(0.1);
  ASSERT_EQ(SentOf("GetData").size(), 1u);
  // A request without a "class" key yields an empty string here, so it fails the comparison rather
  // than throwing.
  EXPECT_EQ(SentOf("GetData")[0].value("class", ""), "EventTrungThu2024");
}

}  // namespace
}  // namespace game
