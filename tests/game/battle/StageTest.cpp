// The battle stage: the line-up request, the dispatch of "VienChinh", the
// set-up, the countdown, the skill cooldowns, crystals, focus and plates.

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/timePvp.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// The first key is "doihinh", which is what routes this message to the set-up handler. It carries
// one card, one team skill whose level is a quoted number, and a length of 3 minutes.
constexpr const char* kSetUp =
    R"({"doihinh":[{"id":"d1","nameobject":"RongLua","sao":3,"tienhoa":1}],)"
    R"("skill":[{"nameskill":"SamNo","level":"1"}],"time":3})";

// Paths given to the helpers are looked up from the HUD's own root object, so "OSkill/Skills/s1"
// starts at a child of the battle menu. The tests drive the stage through socket messages and
// frame steps, then read the result back from these objects.
class StageTest : public BattleTest {
 protected:
  // A missing path is reported by name before null is returned, so the log shows which lookup
  // failed even though callers use the result directly. An object without a Text also gives null,
  // but with no report here.
  engine::Text* Txt(std::string_view path) {
    SceneObject* o = hud().sceneObject()->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<engine::Text>() : nullptr;
  }
  // Returns null without a report when the path does not exist, so a test can also use it for
  // objects that may be absent.
  SceneObject* Obj(std::string_view path) { return hud().sceneObject()->Find(path); }
  std::string StartText() { return hud().txtBatDau->text; }
};

TEST_F(StageTest, GetDoiHinhAsksForMapAndModeAndOpensTheStage) {
  vc().GetDoiHinh("BossTG", CheDoDau::BossTG);
  const auto emits = socket().EmitsOf("DoiHinhDanh");
  ASSERT_EQ(emits.size(), 1u);
  // The payload is a JSON string, so the quotes belong to the data. Inside them stand the map name
  // and the mode name joined by a slash.
  EXPECT_EQ(emits[0].data, "\"BossTG/BossTG\"");
  EXPECT_EQ(vc().chedodau, CheDoDau::BossTG);
  EXPECT_EQ(vc().nameMapvao, "BossTG");
  EXPECT_TRUE(vc().enabled());
  EXPECT_FALSE(giaodien->activeSelf());
  EXPECT_FALSE(bgDao->activeSelf());
  EXPECT_FALSE(zoom->enabled());
  EXPECT_EQ(camera->GetComponent<engine::Camera>()->orthographicSize, 5);
  ASSERT_TRUE(vc().MapVienChinh->activeSelf());
  // The camera goes to x 40 and stays at z -10 while the stage lies at z 90, which puts 100 units
  // of depth between them.
  EXPECT_EQ(camera->position().x, 40);
  EXPECT_EQ(camera->position().z, -10);
  EXPECT_EQ(stageObj->position().z, 90);
  EXPECT_EQ(StartText(), "Đang kết nối tới máy chủ");
  // The connecting message is a long sentence and uses size 100. The countdown digits that replace
  // it use 250, as CountdownSteps checks.
  EXPECT_EQ(hud().txtBatDau->fontSize, 100);
  EXPECT_TRUE(hud().panelBatdau->activeSelf());
  EXPECT_TRUE(Obj("el6")->activeSelf());
  EXPECT_TRUE(Obj("el7")->activeSelf());

  // Disabling the component is enough to restore the zoom; CloseVienchinh is not needed for it.
  vc().SetEnabled(false);
  EXPECT_TRUE(zoom->enabled()) << "the pinch zoom comes back when the stage closes";
}

// The counts blue and red are the units expected to be spawned by the message. The child that a
// team holds from the start is not part of them.
struct DispatchCase {
  const char* name;
  std::string json;
  bool setUp;
  int blue;
  int red;
};

class DispatchTest : public StageTest, public ::testing::WithParamInterface<DispatchCase> {};

// A message can carry several keys that have a handler, but one handler runs per message. Key
// order is therefore part of the protocol: a spawn placed after "doihinh" is ignored, and so is a
// set-up placed after a spawn.
TEST_P(DispatchTest, TheFirstKeyAloneChoosesTheHandler) {
  const DispatchCase& c = GetParam();
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  // Capturing starts before the push, so that a message logged while the event is handled is seen.
  CaptureLog();
  Push(c.json);
  EXPECT_EQ(hud().cards.size(), c.setUp ? 1u : 0u);
  // A set-up replaces the connecting message with the first countdown digit. After any other first
  // key the text from GetDoiHinh must still be there.
  EXPECT_EQ(StartText(), c.setUp ? "3" : "Đang kết nối tới máy chủ");
  // An untouched team already has one child, so one is subtracted: a team with one spawned unit
  // has two children and gives 1.
  EXPECT_EQ(vc().TeamXanh->ChildCount() - 1, c.blue);
  EXPECT_EQ(vc().TeamDo->ChildCount() - 1, c.red);
  // When no handler matches, as with an unknown key or an empty object, the event name must appear
  // in the log.
  if (!c.setUp && c.blue == 0 && c.red == 0) EXPECT_TRUE(Logged("VienChinh"));
}

// In the rows that do not start with "doihinh" the card list is empty, so zero cards would hold
// even if the set-up had run. The unchanged start text is what proves that it did not.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchTest,
    ::testing::Values(
        DispatchCase{"SetUpFirstSpawnLater",
                     R"({"doihinh":[{"id":"d1","nameobject":"RongLua","sao":3,"tienhoa":1}],)"
                     R"("skill":[],"time":3,"xanhtrieuhoi":)" + BanGhi("u1", "RongDi") + "}",
                     true, 0, 0},
        DispatchCase{"BlueSpawnFirst", R"({"xanhtrieuhoi":)" + BanGhi("u1", "RongDi") + R"(,"doihinh":[]})",
                     false, 1, 0},
        DispatchCase{"RedSpawnFirst", R"({"dotrieuhoi":)" + BanGhi("u2", "RongDi") + R"(,"doihinh":[]})",
                     false, 0, 1},
        DispatchCase{"UnknownFirstKey", R"({"abc":1,"doihinh":[]})", false, 0, 0},
        DispatchCase{"EmptyObject", R"({})", false, 0, 0}),
    ::testsupport::CaseName{});

// A card needs a string id and a whole, unquoted star count. Card b has a quoted "sao", the third
// has a numeric id and c has 1.5 stars, so these three are dropped.
TEST_F(StageTest, MalformedCardsAreSkippedAndTheOthersNumberedWithoutGaps) {
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  CaptureLog();
  Push(R"({"doihinh":[{"id":"a","nameobject":"RongLua","sao":2,"tienhoa":0},)"
       R"({"id":"b","nameobject":"RongDat","sao":"2","tienhoa":0},)"
       R"({"id":7,"nameobject":"RongDat","sao":2,"tienhoa":0},)"
       R"({"id":"c","nameobject":"RongCay","sao":1.5,"tienhoa":0},)"
       R"({"id":"d","nameobject":"RongSam","sao":5,"tienhoa":2}],"skill":[],"time":1})");
  // The last number is the slot. RongSam is the fifth entry of the message but the second accepted
  // one, so it gets slot 1 and not 4.
  const std::vector<GiaoDienTest::Card> want = {{"RongLua", "a", 2, 0, 0},
                                                {"RongSam", "d", 5, 2, 1}};
  EXPECT_EQ(hud().cards, want);
  EXPECT_TRUE(Logged("3 malformed"));
}

// The field time is raw JSON text, so a quoted value keeps its quotes inside the C++ string.
struct TimeCase {
  const char* name;
  const char* time;
  float seconds;
};
class ClockTest : public StageTest, public ::testing::WithParamInterface<TimeCase> {};

// The length may be a bare or a quoted number, and fractions count: "1.5" gives 1.5 x 60 = 90
// seconds. Text that is no number gives 0 instead of stopping the set-up.
TEST_P(ClockTest, TheLengthInMinutesBecomesTheClockInSeconds) {
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  CaptureLog();
  Push(std::string(R"({"doihinh":[],"skill":[],"time":)") + GetParam().time + "}");
  EXPECT_FLOAT_EQ(hud().maxtime, GetParam().seconds);
  EXPECT_TRUE(hud().TxtTime->GetComponent<timePvp>()->enabled());
  // The fight starts 4.4 s after the set-up, so 4.5 s is just past it. By then a clock of zero
  // length must be hidden, while a positive one is still shown.
  h.StepSeconds(4.5);
  EXPECT_EQ(hud().TxtTime->sceneObject()->activeSelf(), GetParam().seconds > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockTest,
                         ::testing::Values(TimeCase{"Bare3", "3", 180},
                                           TimeCase{"Quoted1_5", "\"1.5\"", 90},
                                           TimeCase{"NotANumber", "\"x\"", 0}),
                         ::testsupport::CaseName{});

// The icon flags are accepted both as the string "true" and as a bare true. The string "false" and
// a missing key both leave the icon out, so a non-empty string alone does not count as set.
TEST_F(StageTest, SkillsAndBonusIcons) {
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  Push(R"({"doihinh":[],"skill":[],"time":1,"icontoclenh":"true","iconcovip":true,)"
       R"("iconhoathanlong":"false"})");
  EXPECT_FALSE(hud().OSkill->activeSelf()) << "no skills: the panel is hidden";
  SceneObject* xanh = Obj("Xanh");
  EXPECT_NE(xanh->FindChild("iconTocLenhXanh"), nullptr);
  EXPECT_NE(xanh->FindChild("iconCoVipXanh"), nullptr);
  EXPECT_EQ(xanh->FindChild("iconHoaThanLongXanh"), nullptr);
  EXPECT_EQ(xanh->FindChild("iconNuiThanBiXanh"), nullptr);
}

// The checks sit on both sides of each change. The text turns to 2 between 0.69 and 0.71 s and to
// 1 between 1.59 and 1.61 s; it is empty shortly after 2.4 s, and the panel closes at 4.4 s.
TEST_F(StageTest, CountdownSteps) {
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  // The third cooldown starts at 4, a value the start of the fight does not assign, so a reset to
  // 10 would show up in the later check.
  vc().timeskill = {0, 0, 4};
  Push(kSetUp);
  EXPECT_TRUE(vc().dangdau);
  EXPECT_EQ(hud().resets, 1);
  EXPECT_TRUE(vc().PoolEffect->activeSelf());
  EXPECT_EQ(hud().txtBatDau->fontSize, 250);
  EXPECT_EQ(StartText(), "3");
  h.StepSeconds(0.69);
  EXPECT_EQ(StartText(), "3");
  h.StepSeconds(0.02);
  EXPECT_EQ(StartText(), "2");
  h.StepSeconds(0.88);
  EXPECT_EQ(StartText(), "2");
  h.StepSeconds(0.02);
  EXPECT_EQ(StartText(), "1");
  h.StepSeconds(0.39);  // 2.0 s: a blue unit arrives during the countdown
  socket().Push("VienChinh", R"({"xanhtrieuhoi":)" + BanGhi("early", "RongDi") + "}");
  h.Step();
  // A Ref is held instead of a raw pointer because it turns false once the object is destroyed.
  // That lets the later check ask whether the unit is gone without touching freed memory.
  engine::Ref<SceneObject> early = vc().TeamXanh->FindChild("early");
  ASSERT_TRUE(early);
  h.StepSeconds(0.40);
  EXPECT_EQ(StartText(), "");
  EXPECT_FALSE(early) << "blue units spawned before the start are removed";
  // The empty text and the end of the panel are separate moments: the panel stays for about two
  // more seconds.
  EXPECT_TRUE(hud().panelBatdau->activeSelf());
  h.StepSeconds(2.0);
  EXPECT_FALSE(hud().panelBatdau->activeSelf()) << "the start at 4.4 s";
  // The first two cooldowns are set to 10 at the start and begin to fall at once. The tolerance of
  // 0.05 covers the few frames between 4.4 s and this check.
  EXPECT_NEAR(vc().timeskill[0], 10, 0.05);
  EXPECT_NEAR(vc().timeskill[1], 10, 0.05);
  EXPECT_LT(vc().timeskill[2], 4) << "the third cooldown keeps counting from its own value";
  EXPECT_EQ(Txt("OSkill/NoKhi/txt")->text, "150");
  EXPECT_EQ(Obj("OSkill/NoKhi/Fill")->GetComponent<engine::Image>()->fillAmount, 1);
  // The cooldown display is refreshed frame by frame, so one more frame runs before the button is
  // read.
  h.Step();
  // The set-up named button 0 after its team skill.
  EXPECT_EQ(Txt("OSkill/Skills/SamNo/cd/t")->text, "10");
  // The fill is the remaining time over a full length of 15, so 10 seconds left gives about 0.67.
  // The text reads "10" without a decimal, although a few frames have already been taken off.
  EXPECT_NEAR(Obj("OSkill/Skills/SamNo/cd")->GetComponent<engine::Image>()->fillAmount, 10.0 / 15,
              0.01);
  EXPECT_FALSE(Obj("OSkill/Skills/SamNo")->GetComponent<engine::Button>()->interactable);
}

// The flags setting and summon describe the state after the start. The flag speed describes the
// countdown, before the settings button is checked.
struct ModeCase {
  const char* name;
  CheDoDau mode;
  bool setting;
  bool summon;
  bool speed;
};
class ModeTest : public StageTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, TheStartShowsTheButtonsOfTheMode) {
  const ModeCase& c = GetParam();
  // Seven crystals give the counter a value that can be told apart from an empty inventory.
  inventory->AddItem("HuyenTinh", 7);
  vc().GetDoiHinh("Map1", c.mode);
  Push(kSetUp);
  EXPECT_EQ(hud().btnTangToc->sceneObject()->activeSelf(), c.speed) << "during the countdown";
  h.StepSeconds(4.5);
  EXPECT_EQ(hud().btnSetting->sceneObject()->activeSelf(), c.setting);
  EXPECT_EQ(Obj("HuyenTinh")->activeSelf(), c.setting);
  // The counter text is checked just in the modes that show the crystal panel.
  if (c.setting) EXPECT_EQ(hud().txtHuyenTinh->text, "7");
  EXPECT_EQ(hud().btnTrieuHoiSuPhu->interactable, c.summon);
  // Once the settings button is shown, the speed button must be hidden. In modes without the
  // settings button this holds trivially, so a replay may keep its speed button.
  EXPECT_FALSE(c.setting && hud().btnTangToc->sceneObject()->activeSelf());
}

// The settings button and summoning are separate rules: LanSu shows the settings and crystals but
// does not allow the summon. Replay is the one row with the speed button.
INSTANTIATE_TEST_SUITE_P(
    Table, ModeTest,
    ::testing::Values(ModeCase{"VienChinh", CheDoDau::VienChinh, true, true, false},
                      ModeCase{"BossTG", CheDoDau::BossTG, true, true, false},
                      ModeCase{"XucTu", CheDoDau::XucTu, true, true, false},
                      ModeCase{"LanSu", CheDoDau::LanSu, true, false, false},
                      ModeCase{"Online", CheDoDau::Online, false, false, false},
                      ModeCase{"LoiDai", CheDoDau::LoiDai, false, false, false},
                      ModeCase{"solo", CheDoDau::solo, false, false, false},
                      ModeCase{"Replay", CheDoDau::Replay, false, false, true}),
    ::testsupport::CaseName{});

// Both 9.25 and 9.75 are exact in binary, so they are true ties. The first must give 9.2, where
// rounding half up would give 9.3; the second gives 9.8, which also rules out cutting off the
// digits.
TEST_F(StageTest, CooldownTextRoundsToOneDecimalTiesToEven) {
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  hud();
  auto* btn = Obj("OSkill/Skills/s1")->GetComponent<engine::Button>();
  for (auto [t, text] : {std::pair{9.25f, "9.2"}, std::pair{9.75f, "9.8"}}) {
    // One frame is added in advance, so that the value lands on the tie when the text is written.
    // Index 1 of timeskill belongs to button s1.
    vc().timeskill = {0, t + 1.0f / 60.0f, 0};
    // One frame lowers t by exactly the frame time.
    h.Step(1.0f / 60.0f);
    EXPECT_EQ(Txt("OSkill/Skills/s1/cd/t")->text, text);
    EXPECT_FALSE(btn->interactable);
  }
  // At zero the button becomes usable again and its cooldown cover is hidden, not just emptied.
  vc().timeskill = {0, 0, 0};
  h.Step();
  EXPECT_TRUE(btn->interactable);
  EXPECT_FALSE(Obj("OSkill/Skills/s1/cd")->activeSelf());
}

TEST_F(StageTest, SummonCostLowersTheCrystals) {
  inventory->AddItem("HuyenTinh", 4);
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  // The cost travels in the same message as the spawn and is taken from the inventory here: 4 - 3
  // leaves 1. The inventory key is the item name with "item" in front.
  Push(R"({"xanhtrieuhoi":{"id":"u1"},"truhuyentinh":3})");
  EXPECT_EQ(inventory->ListItemThuong.at("itemHuyenTinh").soluong, 1);
  EXPECT_EQ(hud().txtHuyenTinh->text, "1");
  Push(R"({"xanhtrieuhoi":{"id":"u2"},"truhuyentinh":1})");
  // Spending the last crystal removes the entry from the map instead of leaving a count of 0. Code
  // that reads the count must therefore handle a missing key, as the counter does by showing "0".
  EXPECT_EQ(inventory->ListItemThuong.count("itemHuyenTinh"), 0u);
  EXPECT_EQ(hud().txtHuyenTinh->text, "0");
}

TEST_F(StageTest, FocusIsReportedOnlyDuringAnOnlineFight) {
  // A frame runs after each change of focus, before the emits are counted.
  auto focus = [&](bool f) {
    h.runtime().SetFocus(f);
    h.Step();
  };
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  focus(false);
  EXPECT_TRUE(socket().EmitsOf("FocusGame").empty());
  // The mode is switched directly on the open stage, so the same stage goes from silent to
  // reporting without a new line-up request.
  vc().chedodau = CheDoDau::Online;
  focus(false);
  focus(true);
  const auto emits = socket().EmitsOf("FocusGame");
  ASSERT_EQ(emits.size(), 2u);
  // The state is sent as a JSON string with a capital letter, not as a JSON boolean.
  EXPECT_EQ(emits[0].data, "\"False\"");
  EXPECT_EQ(emits[1].data, "\"True\"");
  // A disabled stage stops reporting even though its mode is still Online, so the count stays at
  // 2.
  vc().SetEnabled(false);
  focus(false);
  EXPECT_EQ(socket().EmitsOf("FocusGame").size(), 2u);
}

TEST_F(StageTest, PlatesFromAReplayRecord) {
  SceneObject* plates = hud().hienPlayer.Get();
  // A default record has an empty first name, which is treated as no record at all, so the plates
  // stay hidden.
  vc().SetHienPlayer(dataHienPlayer{});
  EXPECT_FALSE(plates->activeSelf()) << "an empty first name changes nothing";

  // The two players cover both kinds of frame: the first has an Animator with a controller, the
  // second a plain Image. Each plate must take over whichever its source object carries.
  SceneObject* animated = SceneObject::Create("k1");
  auto controller = engine::Resources::Load<engine::AnimatorController>("GameData/Animator/RongTest");
  ASSERT_TRUE(controller);
  animated->AddComponent<engine::Animator>()->SetController(controller);
  SceneObject* still = SceneObject::Create("k2");
  auto* stillImg = still->AddComponent<engine::Image>();
  stillImg->sprite = Inventory::LoadSprite("KhungVang");
  vc().SetHienPlayer(dataHienPlayer("An", animated, nullptr, "Binh", still, nullptr));
  EXPECT_TRUE(plates->activeSelf());
  EXPECT_EQ(Txt("hienPlayer/p0/ten")->text, "An");
  EXPECT_EQ(Txt("hienPlayer/p1/ten")->text, "Binh");
  auto* frame0 = Obj("hienPlayer/p0/khung")->GetComponent<engine::Animator>();
  ASSERT_NE(frame0, nullptr);
  EXPECT_EQ(frame0->runtimeAnimatorController(), controller);
  EXPECT_EQ(Obj("hienPlayer/p1/khung")->GetComponent<engine::Image>()->sprite, stillImg->sprite);

  // The first player of the record is on the blue side and the second on the red side.
  EXPECT_EQ(vc().GetTeamByName("An"), "TeamXanh");
  EXPECT_EQ(vc().GetTeamByName("Binh"), "TeamDo");
  SceneObject* blue = SceneObject::Create("b", vc().TeamXanh.Get());
  SceneObject* red = SceneObject::Create("r", vc().TeamDo.Get());
  // The name follows from the team that holds the target, so plain objects without a fighter are
  // enough here. A blue target gives the first player's name.
  EXPECT_EQ(vc().GetNameDoiThuByTarget(blue), "An");
  EXPECT_EQ(vc().GetNameDoiThuByTarget(red), "Binh");

  vc().OffhienPlayer();
  EXPECT_FALSE(plates->activeSelf());
  // Hiding the plates also takes the controller off the frame, so the animation of this record
  // does not stay on it.
  EXPECT_FALSE(frame0->hasController());
}

TEST_F(StageTest, OnlinePlatesTakeThePlayersOwnNameAndAvatar) {
  game->FB_userName = engine::SceneObject::Create("ten")->AddComponent<engine::Text>();
  game->FB_userName->text = "Toi";
  SceneObject* avatar = SceneObject::Create("Avatar");
  avatar->AddComponent<engine::Image>()->sprite = Inventory::LoadSprite("AvtToi");
  // The frame is created as a child of the avatar object. That parent link is how the avatar
  // picture can be reached, since the game is given the frame and not the avatar.
  game->khungAvatar = SceneObject::Create("Khung", avatar)->AddComponent<engine::Image>();
  game->khungAvatar->sprite = Inventory::LoadSprite("KhungToi");
  // The call passes just the opponent's id and name. The left plate is filled from the game's own
  // widgets.
  vc().SetHienPlayer("id2", "DoiThu");
  EXPECT_EQ(Txt("hienPlayer/p0/ten")->text, "Toi");
  EXPECT_EQ(Txt("hienPlayer/p1/ten")->text, "DoiThu");
  EXPECT_EQ(Obj("hienPlayer/p0/avt")->GetComponent<engine::Image>()->sprite,
            avatar->GetComponent<engine::Image>()->sprite);
  EXPECT_EQ(Obj("hienPlayer/p0/khung")->GetComponent<engine::Image>()->sprite,
            game->khungAvatar->sprite);
}

TEST_F(StageTest, CloseShowsTheIslandAgain) {
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  // The menu is fetched while the stage is open, so that the same object can be checked after
  // closing.
  SceneObject* menu = hud().sceneObject();
  bgDao->SetActive(true);
  // The island is moved away from the origin to show that the camera takes its x and y from it.
  // The camera's z stays at -10 and is not copied from the island's 0.
  bgDao->SetPosition({3, 4, 0});
  vc().CloseVienchinh();
  EXPECT_TRUE(giaodien->activeSelf());
  EXPECT_FALSE(stageObj->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(camera->position().x, 3);
  EXPECT_EQ(camera->position().y, 4);
  EXPECT_EQ(camera->position().z, -10);
}

// The same set-up also arrives through the network manager's push channel, without the socket, and
// must reach the same handler.
TEST_F(StageTest, PushChannelEventReachesTheStage) {
  vc().GetDoiHinh("Map1", CheDoDau::VienChinh);
  NetworkManager::ins->Vienchinh(PushEvent{"VienChinh", *EventJson::Parse(kSetUp)});
  EXPECT_EQ(hud().cards.size(), 1u);
}

}  // namespace
}  // namespace game::battletest
