// The Halloween 2024 screen's stages on its real template: loading, the
// stage bar, switching stages, the seals and demon gate, the peeks.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/common/Register.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/events/y2024/Register.h"
#include "game/shell/AudioManager.h"
#include "tests/CaseName.h"
#include "tests/game/events/y2024/ScreenParts.h"
#include "tests/game/events/y2024/EventRoad.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;
using y2024test::PictureOf;
using y2024test::TextOf;
using nlohmann::json;

// A stage's data: stones a and b and the pillar, sealed as given, with "sao" when boss.
json Stage(const std::string& a, bool sa, const std::string& b, bool sb, bool sc, bool boss) {
  // Keys "0" to "2" are slots and "name" is the stone lying there; the third slot is always the
  // pillar. "sao" is left out when there is no boss, and its presence counts, not its value: with
  // 0 the demon gate still shows.
  json s = {{"0", {{"name", a}, {"phongan", sa}}}, {"1", {{"name", b}, {"phongan", sb}}},
            {"2", {{"name", "cot"}, {"phongan", sc}}}};
  if (boss) s["sao"] = 0;
  return s;
}

// The bar: stages below `opened` open, the others locked; the first two with stars.
json Bar(int opened, int cleared) {
  // Stage `opened` is open as well, since the test is i <= opened: Bar(5, 5) opens 0 to 5 and
  // locks 6 to 19. Stage 0 gets one star, stage 1 two, and the others carry no "sao".
  json cong = json::array();
  for (int i = 0; i < 20; ++i) {
    json e = {{"trangthai", i <= opened ? "aidamo" : "aichuamo"}};
    if (i < 2) e["sao"] = i + 1;
    cong.push_back(e);
  }
  return {{"Cong", cong}, {"SoAiDaXong", cleared}};
}

// Creates the screen directly and drives it through its own handlers. Those for icons and peeks
// take no target, so the tests first select an object in the event system, as a real press would.
class HalloweenStages : public y2024test::EventRoad {
 protected:
  void SetUp() override {
    y2024test::EventRoad::SetUp();
    screen = Created<MenuEventHalloween2024>("MenuEventHalloween2024");
    ASSERT_NE(screen, nullptr);
  }

  // `current` is raw json so that a test can send text or a number outside the stages. By default
  // stone 0 is open in slot 0, stone 1 and the pillar are sealed, and there is a boss. The cleared
  // count stays 5 whatever `opened` is.
  void Load(json current, int opened = 5, json stage = Stage("0", false, "1", true, true, true)) {
    screen->ParseData(*RequestJson::Parse(
        json{{"status", "0"},
             {"data",
              {{"allItem", {{"BuaTrang", 0}, {"BuaXanh", 3}}},
               {"ThanhTienDo", Bar(opened, 5)},
               {"AiDangChon", current},
               {"allAi", stage}}}}
            .dump()));
  }
  // In each icon child 1 is the state picture and child 2 the number; the stars hang under
  // "allngoisao".
  SceneObject* Icon(int i) { return screen->ThanhTienDo->Child(2)->Child(i); }
  std::string State(int i) { return PictureOf(Icon(i)->Child(1)); }
  // The icons showing "aidango".
  std::vector<int> Current() {
    // A list, not a single index, so that a forgotten old icon or a missing new one fails the
    // comparison.
    std::vector<int> out;
    for (int i = 0; i < 20; ++i)
      if (State(i) == "aidango") out.push_back(i);
    return out;
  }
  SceneObject* Part(const char* path) { return screen->sceneObject()->Find(path); }
  // A press on o as the event system sees it.
  void Select(SceneObject* o) { events->SetSelectedGameObject(o); }
  void PressStage(int i) {
    // ChonCong reads the stage from the selected object, so the selection must come first.
    Select(Icon(i)->Child(1));
    screen->ChonCong();
  }

  MenuEventHalloween2024* screen = nullptr;
};

struct StageCase {
  const char* name;
  json value;
  int stage;
};

class CurrentStage : public HalloweenStages, public ::testing::WithParamInterface<StageCase> {};

// The stage number reaches the screen by two ways, "AiDangChon" when loading and "Ai" when
// switching. It picks an icon among 20, so each way has to bring it into range by itself.
TEST_P(CurrentStage, LoadAndSwitchAnswersKeepTheStageWithin0To19) {
  Load(GetParam().value);
  EXPECT_EQ(screen->AiDangChon, GetParam().stage);
  EXPECT_EQ(Current(), std::vector<int>{GetParam().stage});

  // Going back to stage 3 gives the second half a known start, so a stage left by the first half
  // cannot pass for the answer's.
  Load(3);
  screen->QuaCong(1);
  AnswerOf("XemAi", {{"status", "0"}, {"Ai", GetParam().value}, {"dataAi", Stage("1", true, "2", true, true, false)}});
  EXPECT_EQ(screen->AiDangChon, GetParam().stage);
}

// Values are clamped, not wrapped. The table would expose a narrow type read before the clamp: 200
// as a signed byte is -56 and would give 0, and -4 as an unsigned one is 252 and would give 19.
// Text such as "12" counts as a number.
INSTANTIATE_TEST_SUITE_P(Table, CurrentStage,
                         ::testing::Values(StageCase{"InRange", 7, 7}, StageCase{"Above25", 25, 19},
                                           StageCase{"Above200", 200, 19}, StageCase{"Wraps300", 300, 19},
                                           StageCase{"AsText", "12", 12}, StageCase{"Negative", -4, 0}),
                         ::testsupport::CaseName{});

// Loads stage 3 with 0 to 5 open, so icons 2 and 6 show the plain open and locked looks beside the
// current one.
TEST_F(HalloweenStages, LoadingDrawsTheBarTheNumbersAndTheCharms) {
  Load(3);
  EXPECT_EQ(Current(), std::vector<int>{3});
  EXPECT_EQ(State(2), "aidamo");
  EXPECT_EQ(State(6), "aichuamo");
  // The numbers shown start at 1, so icon 0 reads "1" and icon 19 reads "20".
  EXPECT_EQ(TextOf(Icon(0)->Child(2)), "1");
  EXPECT_EQ(TextOf(Icon(19)->Child(2)), "20");
  // Five cleared stages of 20 fill a quarter, although six stages are open.
  EXPECT_FLOAT_EQ(screen->ThanhTienDo->Child(1)->GetComponent<engine::Image>()->fillAmount, 0.25f);
  SceneObject* stars = Icon(1)->FindChild("allngoisao");
  EXPECT_EQ(PictureOf(stars->Child(0)), "ngoisao2");
  EXPECT_EQ(PictureOf(stars->Child(1)), "ngoisao2");
  // Stage 1 earned two stars, so the third must keep its unlit picture.
  EXPECT_NE(PictureOf(stars->Child(2)), "ngoisao2");
  EXPECT_EQ(TextOf(Part("KhungBua/BuaTrang")->Child(0)), "<color=red>0/1</color>");
  EXPECT_EQ(TextOf(Part("KhungBua/BuaXanh")->Child(0)), "3");

  // A later bar with fewer stars leaves the earned ones; the check-in's charms count.
  screen->SetThanhTienDo(*RequestJson::Parse(R"({"Cong":[{"trangthai":"aidamo"},{"trangthai":"aidamo","sao":1}],"SoAiDaXong":6})"));
  EXPECT_EQ(PictureOf(stars->Child(1)), "ngoisao2") << "stars are never cleared";
  screen->DiemDanhOk(*RequestJson::Parse(R"({"data":{"allitemUpdate":{"BuaTrang":3,"BuaDo":4}}})"));
  EXPECT_EQ(TextOf(Part("KhungBua/BuaTrang")->Child(0)), "<color=lime>3/1</color>");
  EXPECT_EQ(TextOf(Part("KhungBua/BuaDo")->Child(0)), "4");
}

TEST_F(HalloweenStages, ASwitchMovesTheCurrentIconAndRedrawsTheStage) {
  Load(3);
  PressStage(1);
  // The answer has no "Ai", so the screen moves to the stage it asked for. The number goes out as
  // text.
  EXPECT_EQ(AnswerOf("XemAi", {{"status", "0"}, {"dataAi", Stage("2", true, "3", false, false, false)}}),
            (json{{"class", "EventHalloween2024"}, {"method", "XemAi"}, {"data", {{"AiChon", "1"}}}}));
  EXPECT_EQ(screen->AiDangChon, 1);
  EXPECT_EQ(Current(), std::vector<int>{1});
  EXPECT_EQ(State(3), "aidamo") << "the old current stage";
  EXPECT_TRUE(screen->DuocQuaCong) << "drawn again at once";
  // Stone 2 sealed in slot 0, stone 3 open, the pillar open; no boss here.
  EXPECT_EQ(screen->allDa[2]->parent()->name(), "0");
  EXPECT_TRUE(screen->allDa[2]->activeSelf());
  EXPECT_FALSE(screen->allDa[3]->activeSelf());
  EXPECT_NEAR(screen->allDa[2]->position().x, Part("0")->position().x, 1e-4);
  // The picture's number is one above the stone's: stone 2 uses "Da3".
  EXPECT_EQ(PictureOf(screen->allDa[2]->Child(1)), "Da3");
  // Each slot has its reward picture, dark while the slot is sealed and lit once it is open. Here
  // slot 0 is sealed and slots 1 and 2 are open.
  EXPECT_EQ(PictureOf(Part("QuaThuong")), "QuaThuongToi");
  EXPECT_EQ(PictureOf(Part("QuaHiem")), "QuaHiemSang");
  EXPECT_EQ(PictureOf(Part("QuaCucHiem")), "QuaCucHiemSang");
  EXPECT_TRUE(Part("2/Cot/MoKhoa")->activeSelf());
  EXPECT_FALSE(Part("2/Cot/PhongAn")->activeSelf());
  EXPECT_FALSE(Part("CongMaDao")->activeSelf());

  screen->LoadAi(*RequestJson::Parse(Stage("0", true, "1", true, true, true).dump()));
  EXPECT_TRUE(Part("CongMaDao")->activeSelf()) << "the gate follows \"sao\"";
  // Stone 2 is not part of the new stage, so drawing must hide the stones left from the one
  // before.
  EXPECT_FALSE(screen->allDa[2]->activeSelf());

  // A refusal changes nothing.
  PressStage(4);
  AnswerOf("XemAi", {{"status", "2"}, {"message", "Ải này chưa mở"}});
  EXPECT_EQ(screen->AiDangChon, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Ải này chưa mở"});
}

TEST_F(HalloweenStages, PressesThatSendNothing) {
  // Stages 0 to 5 are open, which makes 8 a locked one. Stage 1 is open and not current, so
  // further down only the cleared flag can stop it, for an icon press and for a step alike.
  Load(3, 5);
  PressStage(3);  // the current stage
  PressStage(8);  // locked
  screen->DuocQuaCong = false;
  PressStage(1);
  screen->QuaCong(1);
  EXPECT_TRUE(SentOf("XemAi").empty());
}

TEST_F(HalloweenStages, StepsAskWithinTheStagesAndTheServerDecides) {
  struct Step {
    int from, by;
    const char* asked;
  };
  // Steps stop at the ends: 0 - 1 asks for 0 and 19 + 1 asks for 19. The request is sent even
  // then, unlike a press on the current icon.
  for (const Step& s : {Step{0, -1, "0"}, Step{19, 1, "19"}, Step{5, 1, "6"}, Step{5, -1, "4"}}) {
    Load(s.from, 19);
    screen->QuaCong(s.by);
    // Stage 9 is none of the stages asked for, so ending there proves that the answer's "Ai" wins
    // over the request.
    const json sent = AnswerOf("XemAi", {{"status", "0"}, {"Ai", 9}, {"dataAi", Stage("0", false, "1", false, false, false)}});
    EXPECT_EQ(sent["data"]["AiChon"], s.asked) << s.from << " by " << s.by;
    EXPECT_EQ(screen->AiDangChon, 9) << "the answer's stage";
  }
}

TEST_F(HalloweenStages, ASealWithABadNameIsSkippedAndTheRestDrawn) {
  Load(3);
  // The flag is cleared first so that the check below shows LoadAi setting it again even though
  // two of the seals could not be drawn.
  screen->DuocQuaCong = false;
  // "9" has no stone and "x" is not a number. Neither may stop the loop before the pillar and the
  // gate are reached.
  screen->LoadAi(*RequestJson::Parse(Stage("9", true, "x", true, false, true).dump()));
  for (const auto& stone : screen->allDa) EXPECT_FALSE(stone->activeSelf());
  EXPECT_TRUE(Part("2/Cot/MoKhoa")->activeSelf());
  EXPECT_TRUE(Part("CongMaDao")->activeSelf());
  EXPECT_TRUE(screen->DuocQuaCong);
  // Fewer than three seals: those there are drawn.
  screen->LoadAi(*RequestJson::Parse(R"({"0":{"name":"1","phongan":true}})"));
  EXPECT_TRUE(screen->allDa[1]->activeSelf());
  // This stage has no "sao", so the gate left open by the previous one must close.
  EXPECT_FALSE(Part("CongMaDao")->activeSelf());
}

TEST_F(HalloweenStages, TheEventMusicPlaysWhenTheScreenShowsAgain) {
  // SoundBg is static and may survive from an earlier test, so a player is made only when there is
  // none.
  if (!AudioManager::SoundBg) {
    SceneObject* audio = SceneObject::Create("AudioManager");
    audio->AddComponent<engine::AudioSource>();
    audio->AddComponent<AudioManager>();
    h.Step();
  }
  screen->sceneObject()->SetActive(false);  // a boss fight runs
  // Another track is put on while the screen is hidden. Without it the last check could pass on
  // music that was already playing.
  AudioManager::SetSoundBg("nhacnen0", false);
  screen->sceneObject()->SetActive(true);
  ASSERT_TRUE(AudioManager::SoundBg && AudioManager::SoundBg->clip());
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen1");
}

// ---- the peeks ---------------------------------------------------------------

TEST_F(HalloweenStages, TheRequirementPeekShowsThePillarsGoodsOrTheStonesCharms) {
  Load(3);  // stone 0 open, stone 1 sealed in slot "1"
  SceneObject* panel = screen->PanelItemYeuCau.Get();
  SceneObject* pillar = Part("2/Cot/imgCot");
  Select(pillar);
  screen->XemItemYeuCau(true);
  // The panel is moved on the press, before the answer, so it is in place by the time it shows.
  EXPECT_NEAR(panel->position().x, pillar->position().x, 1e-4);
  EXPECT_EQ(AnswerOf("XemYeuCau", {{"status", "0"},
                                   {"data", {{{"name", "BuaVang"}, {"loaiitem", "itemevent"}, {"soluong", "5"}},
                                             {{"name", "Vang"}, {"loaiitem", "item"}, {"soluong", "4000"}}}}})["data"],
            (json{{"DaChon", "2"}}));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(PictureOf(panel->Child(0)), "BuaVang");
  EXPECT_EQ(TextOf(panel->Child(1)->Child(0)), "4000");
  // Two goods fill two slots; the third is hidden here and has to come back for the stone's three
  // charms below.
  EXPECT_FALSE(panel->Child(2)->activeSelf());
  screen->XemItemYeuCau(false);
  EXPECT_FALSE(panel->activeSelf());

  Select(screen->allDa[1]->Child(1));
  screen->XemItemYeuCau(true);
  // The stone is pressed on its picture, yet the request names its slot. The bare counts map by
  // position to BuaXanh, BuaDo and BuaVang.
  EXPECT_EQ(AnswerOf("XemYeuCau", {{"status", "0"}, {"data", {"4", "2", "1"}}})["data"]["DaChon"], "1");
  const std::vector<std::pair<std::string, std::string>> slots = {
      {PictureOf(panel->Child(0)), TextOf(panel->Child(0)->Child(0))},
      {PictureOf(panel->Child(1)), TextOf(panel->Child(1)->Child(0))},
      {PictureOf(panel->Child(2)), TextOf(panel->Child(2)->Child(0))}};
  EXPECT_EQ(slots, (std::vector<std::pair<std::string, std::string>>{{"BuaXanh", "4"}, {"BuaDo", "2"}, {"BuaVang", "1"}}));
  EXPECT_TRUE(panel->Child(2)->activeSelf());
}

// The peek lasts only while the finger is down and the answer may come after the release. Showing
// the panel then would leave it open with no release to come that hides it.
TEST_F(HalloweenStages, AReleaseBeforeTheAnswerLeavesEitherPeekHidden) {
  Load(3);
  Select(Part("2/Cot/imgCot"));
  screen->XemItemYeuCau(true);
  screen->XemItemYeuCau(false);
  AnswerOf("XemYeuCau", {{"status", "0"}, {"data", json::array()}});
  EXPECT_FALSE(screen->PanelItemYeuCau->activeSelf());

  Select(Part("QuaThuong"));
  screen->XemQua(true);
  screen->XemQua(false);
  AnswerOf("XemQua", {{"status", "0"}, {"data", {{{"name", "Vang"}, {"loaiitem", "item"}, {"nametv", "1.000 vàng"}}}}});
  EXPECT_FALSE(screen->PanelQua->activeSelf());
}

TEST_F(HalloweenStages, TheRewardPeekFitsPicturesTo100AndNamesADragonByItsStars) {
  Load(3);
  SceneObject* panel = screen->PanelQua.Get();
  Select(Part("QuaCucHiem"));
  screen->XemQua(true);
  const json sent = AnswerOf("XemQua", {{"status", "0"},
                                        {"data",
                                         {{{"name", "Vang"}, {"loaiitem", "item"}, {"nametv", "1.000 vàng"}},
                                          {{"name", "RongLua"}, {"loaiitem", "rong"}, {"nametv", "Rồng Lửa"}, {"sao", "3"}}}}});
  // The reward is identified by the name of the object pressed.
  EXPECT_EQ(sent["data"], (json{{"QuaChon", "QuaCucHiem"}}));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(TextOf(panel->Child(0)->Child(0)), "1.000 vàng");
  EXPECT_EQ(TextOf(panel->Child(1)->Child(0)), "3 sao");
  EXPECT_FALSE(panel->Child(2)->activeSelf());
  // Only the longer side is held to 100, so wide and tall pictures both fit the slot.
  for (int i : {0, 1}) {
    const engine::Vec2 size = panel->Child(i)->GetComponent<engine::RectTransform>()->sizeDelta();
    EXPECT_NEAR(std::max(size.x, size.y), 100, 1e-3) << "slot " << i;
  }
  screen->XemQua(false);
  EXPECT_FALSE(panel->activeSelf());
  // Hiding the slots with the panel keeps a later, shorter list from showing old rewards.
  EXPECT_FALSE(panel->Child(0)->activeSelf()) << "hiding hides the slots";
}

}  // namespace
}  // namespace game
