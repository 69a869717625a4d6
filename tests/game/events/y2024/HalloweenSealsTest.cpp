// The Halloween 2024 screen's seals and charm enchanting on its real
// template: the opening dialog, the stone and pillar openings with their
// flying rewards and the stage-cleared effect, and the enchanting panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/net/NetworkManager.h"
#include "game/shell/QuaBay.h"
#include "tests/game/events/y2024/EventRoad.h"
#include "tests/game/events/y2024/ScreenParts.h"

namespace game {
namespace {

using engine::SceneObject;
using nlohmann::json;
using y2024test::PictureOf;
using y2024test::TextOf;

// Builds the stage bar as an answer carries it: 20 entries, open up to and including `cleared`.
// Bar(5) opens stages 0 to 5 and reports 5 cleared; Bar(6) opens stage 6 as well and should fill
// 6/20 of the bar.
json Bar(int cleared) {
  json cong = json::array();
  for (int i = 0; i < 20; ++i) cong.push_back({{"trangthai", i <= cleared ? "aidamo" : "aichuamo"}});
  return {{"Cong", cong}, {"SoAiDaXong", cleared}};
}

// A reward row with only its kind and picture name, enough for a flying icon. The preview rows
// below also carry "nametv", the text shown under the picture.
json Row(const char* kind, const char* name) { return {{"loaiitem", kind}, {"name", name}}; }

// Pictures differ in shape, so the tests check only the longer side: 100 for a preview slot and
// 120 for a flying reward.
float LongerSide(SceneObject* o) {
  const engine::Vec2 size = o->GetComponent<engine::RectTransform>()->sizeDelta();
  return std::max(size.x, size.y);
}

// Creates the screen directly, without the shell's opener, and plays the server by hand: a test
// presses or calls the screen, then AnswerOf hands it the reply and returns the request it had
// sent. Animations advance only through h.StepSeconds, so every check sits at a known time.
class HalloweenSeals : public y2024test::EventRoad {
 protected:
  // The base SetUp comes first because the screen is created in its scene. The screen must exist
  // before Load, which parses into it.
  void SetUp() override {
    y2024test::EventRoad::SetUp();
    screen = Created<MenuEventHalloween2024>("MenuEventHalloween2024");
    ASSERT_NE(screen, nullptr);
    Load(5);
    gift = SceneObject::Create("btnQuaOnline");
    // Rewards fly to this button. The shell would normally supply it, so the test hands one over
    // and later recognises it by its name.
    screen->btnHopQua = gift;
  }
  // isSend is static and the preview test turns it off. Setting it back here, which also happens
  // after a failed assertion, keeps the closed gate from reaching the next test.
  void TearDown() override {
    NetworkManager::isSend = true;
    y2024test::EventRoad::TearDown();
  }

  // Stage `current`: stone 1 open in slot 0, stone 2 sealed in slot 1, the pillar sealed.
  void Load(int current) {
    // The key is the slot and "name" is the stone in it, so the two numbers differ: stone 2 lies
    // in slot "1" and is found at "1/Da2". The pillar has the name "cot" instead of a number.
    const json stage = {{"0", {{"name", "1"}, {"phongan", false}}},
                        {"1", {{"name", "2"}, {"phongan", true}}},
                        {"2", {{"name", "cot"}, {"phongan", true}}},
                        {"sao", 0}};
    // ParseData takes the game's own RequestJson, so the object is written out as text and parsed
    // again. BuaXanh starts at 9, the count that later checks compare with.
    screen->ParseData(*RequestJson::Parse(
        json{{"status", "0"},
             {"data", {{"allItem", {{"BuaXanh", 9}}}, {"ThanhTienDo", Bar(current)}, {"AiDangChon", current}, {"allAi", stage}}}}
            .dump()));
  }
  SceneObject* Part(const char* path) { return screen->sceneObject()->Find(path); }
  // Child 2 of the bar holds the stage icons in stage order; child 1 is the fill.
  SceneObject* Icon(int i) { return screen->ThanhTienDo->Child(2)->Child(i); }
  // The flying reward icons on the top layer, oldest first.
  std::vector<SceneObject*> Flying() {
    std::vector<SceneObject*> out;
    // The top layer can hold other objects too, so the icons are picked by the name of their
    // clones.
    for (int i = 0; i < layer->ChildCount(); ++i)
      if (layer->Child(i)->name() == "quabay(Clone)") out.push_back(layer->Child(i));
    return out;
  }
  // Opens the seal `seal` with the answer's opened seal, rewards and clearing.
  void Open(const char* seal, const char* opened, json rewards, bool cleared) {
    // DaChon is set directly in place of a preview. The call only sends if the stage is not held,
    // so a second Open in one test also needs the first to have let go.
    screen->DaChon = seal;
    screen->MoPhongAn();
    // "namedachon" names the stone that opened, not its slot: Open("1", "2", ...) asks for slot 1
    // and is told that stone 2 opened. "updateitem" holds the counts to show and "nameQua" the
    // reward picture to light.
    json answer = {{"status", "0"},     {"message", ""},       {"updateitem", {{"BuaXanh", 3}, {"BuaDo", 1}}},
                   {"nameQua", "QuaHiem"}, {"namedachon", opened}, {"quaAi", rewards},
                   {"duocquaai", cleared}};
    // Only a clearing brings a new bar. From stage 5 it is Bar(6); from stage 19 it is Bar(20),
    // which opens all 20 entries and fills the bar.
    if (cleared) answer["ThanhTienDo"] = Bar(screen->AiDangChon + 1);
    sent = AnswerOf("MoPhongAn", answer);
  }

  MenuEventHalloween2024* screen = nullptr;
  SceneObject* gift = nullptr;
  json sent;
};

// ---- previews ----------------------------------------------------------------

TEST_F(HalloweenSeals, APreviewListsTheStonesCharmsOrThePillarsGoodsAndTheRewards) {
  SceneObject* panel = screen->MenuMoPhongAn->Child(0);
  SceneObject* charms = panel->FindChild("allBua");
  SceneObject* rewards = panel->FindChild("allQua");
  NetworkManager::isSend = false;  // sent past a closed gate
  Press(Part("1/Da2/btnMo"));
  // A stone's price is three bare counts, matched to the charms by position: "6", "2", "3" become
  // BuaXanh 6, BuaDo 2 and BuaVang 3. The pillar's answer further down sends full rows with their
  // own "soluong" instead.
  EXPECT_EQ(AnswerOf("XemMoPhongAn",
                     {{"status", "0"},
                      {"yeucau", {"6", "2", "3"}},
                      {"quaai",
                       {{{"loaiitem", "itemevent"}, {"name", "BuaDo"}, {"nametv", "6 Bùa Đỏ"}},
                        {{"loaiitem", "rong"}, {"name", "RongLua"}, {"sao", "4"}, {"nametv", "Rồng Lửa"}}}}}),
            (json{{"class", "EventHalloween2024"}, {"method", "XemMoPhongAn"}, {"data", {{"DaChon", "1"}}}}));
  // The seal is remembered by its slot, "1", although the stone pressed was number 2.
  EXPECT_EQ(screen->DaChon, "1");
  EXPECT_TRUE(screen->MenuMoPhongAn->activeSelf());
  std::vector<std::string> slots;
  for (int i = 0; i < 3; ++i) slots.push_back(PictureOf(charms->Child(i)) + " " + TextOf(charms->Child(i)->Child(0)));
  EXPECT_EQ(slots, (std::vector<std::string>{"BuaXanh 6", "BuaDo 2", "BuaVang 3"}));
  EXPECT_EQ(PictureOf(rewards->Child(0)), "BuaDo");
  EXPECT_EQ(TextOf(rewards->Child(0)->Child(0)), "6 Bùa Đỏ");
  // A "rong" row shows its stars in place of its "nametv", so the text is "4 sao" and not the
  // dragon's name.
  EXPECT_EQ(TextOf(rewards->Child(1)->Child(0)), "4 sao");
  EXPECT_NEAR(LongerSide(rewards->Child(0)), 100, 1e-3);
  EXPECT_FALSE(rewards->Child(2)->activeSelf());

  // The pillar: the server's goods in as many slots; the other slots hidden.
  Press(Part("2/Cot/btnMo"));
  AnswerOf("XemMoPhongAn", {{"status", "0"},
                            {"yeucau", {{{"loaiitem", "itemevent"}, {"name", "BuaVang"}, {"soluong", "7"}}}},
                            {"quaai", {{{"loaiitem", "item"}, {"name", "Vang"}, {"nametv", "6.000 vàng"}}}}});
  EXPECT_EQ(screen->DaChon, "2");
  EXPECT_EQ(PictureOf(charms->Child(0)) + " " + TextOf(charms->Child(0)->Child(0)), "BuaVang 7");
  EXPECT_FALSE(charms->Child(1)->activeSelf());
  EXPECT_FALSE(rewards->Child(1)->activeSelf()) << "the stone's second reward is gone";

  // A refusal keeps the seal chosen before.
  Press(Part("1/Da2/btnMo"));
  // The choice moves with a good answer and not with the press. Otherwise MoPhongAn would ask for
  // a seal whose preview had been refused.
  AnswerOf("XemMoPhongAn", {{"status", "2"}, {"message", "Phong ấn này đã mở"}});
  EXPECT_EQ(screen->DaChon, "2");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Phong ấn này đã mở"});
}

// ---- openings ----------------------------------------------------------------

TEST_F(HalloweenSeals, AStoneThatClearsTheStageHoldsItUntilTheLastRewardFlies) {
  // Open skips the preview, so the panel is shown by hand to prove that the answer closes it.
  screen->MenuMoPhongAn->SetActive(true);
  // allDa is indexed by the stone's name, so this is stone 2, now lying in slot 1, and the same
  // stone the answer names.
  SceneObject* stone = screen->allDa[2].Get();
  Open("1", "2", {Row("itemevent", "BuaDo"), Row("item", "Vang"), Row("itemevent", "BuaXanh")}, true);
  EXPECT_EQ(sent["data"], (json{{"DaChon", "1"}}));
  // The hold starts with the answer. The counts, the lit reward picture and the new bar below are
  // also in place at once, before any time passes.
  EXPECT_FALSE(screen->DuocQuaCong);
  EXPECT_FALSE(screen->MenuMoPhongAn->activeSelf());
  EXPECT_EQ(TextOf(Part("KhungBua/BuaXanh")->Child(0)), "3");
  EXPECT_EQ(PictureOf(Part("QuaHiem")), "QuaHiemSang");
  EXPECT_TRUE(screen->Eff2->activeSelf());
  EXPECT_NEAR(screen->Eff2->position().x, stone->position().x, 1e-4);
  // The bar is redrawn and the next stage's icon lights up for 0.6 s.
  EXPECT_FLOAT_EQ(screen->ThanhTienDo->Child(1)->GetComponent<engine::Image>()->fillAmount, 6.0f / 20);
  // Stage 5 has just been cleared, so the icon that lights up is number 6. Its child 1 is the
  // state picture, where the effect must sit.
  SceneObject* next = Icon(6)->Child(1);
  ASSERT_TRUE(screen->Eff3->activeSelf());
  EXPECT_NEAR(screen->Eff3->position().x, next->position().x, 1e-4);
  EXPECT_NEAR(screen->Eff3->position().y, next->position().y, 1e-4);

  // The checks fall 0.05 s before and after the 0.6 s mark, so a frame's rounding cannot tip them.
  h.StepSeconds(0.55);
  EXPECT_TRUE(screen->Eff3->activeSelf());
  h.StepSeconds(0.1);  // 0.65
  EXPECT_FALSE(screen->Eff3->activeSelf());
  EXPECT_FALSE(screen->Eff2->activeSelf());
  // The effects are over at 0.65 s but the stone stays for another 0.2 s, and no reward may show
  // before it goes at 0.8 s.
  EXPECT_TRUE(stone->activeSelf());
  EXPECT_TRUE(Flying().empty());
  h.StepSeconds(0.2);  // 0.85: the stone is gone, the first reward shows at "QuaHiem"
  EXPECT_FALSE(stone->activeSelf());
  ASSERT_EQ(Flying().size(), 1u);
  SceneObject* first = Flying()[0];
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(PictureOf(first), "BuaDo");
  EXPECT_NEAR(LongerSide(first), 120, 1e-3);
  EXPECT_NEAR(first->position().x, Part("QuaHiem")->position().x, 1e-4);
  EXPECT_FALSE(first->GetComponent<QuaBay>()->enabled()) << "it waits 0.3 s";
  // The first icon shows at 0.8 s and waits 0.3 s, so its flight is switched on at 1.1 s, just
  // before this check.
  h.StepSeconds(0.3);  // 1.15
  ASSERT_TRUE(first->GetComponent<QuaBay>()->enabled());
  ASSERT_TRUE(first->GetComponent<QuaBay>()->vitribay);
  EXPECT_EQ(first->GetComponent<QuaBay>()->vitribay->name(), "btnQuaOnline");
  // Rewards follow each other 0.5 s apart, at 0.8, 1.3 and 1.8 s, so by 1.85 s all three have
  // shown, in the order the answer listed them.
  h.StepSeconds(0.7);  // 1.85
  std::vector<std::string> pictures;
  for (SceneObject* icon : Flying()) pictures.push_back(PictureOf(icon));
  EXPECT_EQ(pictures, (std::vector<std::string>{"BuaDo", "Vang", "BuaXanh"}));
  // The hold ends at 0.8 + 3 x 0.5 = 2.3 s. At 2.25 s both a stage step and another opening must
  // still send nothing; the one MoPhongAn counted below is the first opening's.
  h.StepSeconds(0.4);  // 2.25
  EXPECT_FALSE(screen->DuocQuaCong);
  screen->QuaCong(1);
  EXPECT_TRUE(SentOf("XemAi").empty()) << "the stage is held";
  screen->MoPhongAn();
  EXPECT_EQ(SentOf("MoPhongAn").size(), 1u) << "and so are the other seals";
  h.StepSeconds(0.1);  // 2.35 > 0.5 + 0.1 + 0.2 + 3 x 0.5
  EXPECT_TRUE(screen->DuocQuaCong);
}

// Stage 19 has no icon after it, so there is nowhere to place the next-stage effect and looking up
// icon 20 must be avoided. The bar is still redrawn, to 20/20.
TEST_F(HalloweenSeals, ClearingTheLastStageRedrawsTheBarWithoutTheEffect) {
  Load(19);
  Open("1", "2", json::array(), true);
  EXPECT_FLOAT_EQ(screen->ThanhTienDo->Child(1)->GetComponent<engine::Image>()->fillAmount, 1.0f);
  EXPECT_FALSE(screen->Eff3->activeSelf());
  // With no rewards the hold is only the stone's own 0.5 + 0.1 + 0.2 = 0.8 s.
  h.StepSeconds(0.85);
  EXPECT_TRUE(screen->DuocQuaCong) << "no reward to fly";
}

// The pillar stays in place and changes its look, so it lacks the stone's extra 0.2 s: its reward
// shows at 0.6 s and one reward holds the stage until 1.1 s.
TEST_F(HalloweenSeals, ThePillarShowsItsOpenedLookAfterTheEffect) {
  SceneObject* pillar = Part("2/Cot");
  Open("2", "cot", json::array({Row("itemevent", "BuaVang")}), false);
  EXPECT_FALSE(pillar->FindChild("PhongAn")->activeSelf()) << "the sealed look goes at once";
  // Neither look shows while the effect runs; the opened one appears only when the effect ends.
  EXPECT_FALSE(pillar->FindChild("MoKhoa")->activeSelf());
  EXPECT_NEAR(screen->Eff2->position().x, pillar->position().x, 1e-4);
  EXPECT_FALSE(screen->Eff3->activeSelf()) << "the stage is not cleared";
  h.StepSeconds(0.65);
  EXPECT_FALSE(screen->Eff2->activeSelf());
  EXPECT_TRUE(pillar->FindChild("MoKhoa")->activeSelf());
  EXPECT_EQ(Flying().size(), 1u);
  EXPECT_FALSE(screen->DuocQuaCong);
  h.StepSeconds(0.5);  // 1.15 > 0.6 + 0.5
  EXPECT_TRUE(screen->DuocQuaCong);
}

TEST_F(HalloweenSeals, ARefusedOrUnknownOpeningAnimatesNothing) {
  screen->DaChon = "1";
  screen->MoPhongAn();
  AnswerOf("MoPhongAn", {{"status", "2"}, {"message", "Bạn không đủ bùa để mở phong ấn"}});
  // The hold must not begin with the request, or a refusal, which starts no animation, would leave
  // the stage locked. The count stays at the loaded 9.
  EXPECT_TRUE(screen->DuocQuaCong);
  EXPECT_EQ(TextOf(Part("KhungBua/BuaXanh")->Child(0)), "9");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bạn không đủ bùa để mở phong ấn"});

  // A seal that is neither the pillar nor a stone: the answer's counts and
  // reward picture, and the stage free at once.
  for (const char* opened : {"7", "x"}) {
    // "7" is a number without a stone and "x" is no number at all, so both ways of missing are
    // tried. The second round can only send because the first left the stage free.
    Open("1", opened, json::array({Row("itemevent", "BuaDo")}), false);
    EXPECT_TRUE(screen->DuocQuaCong) << opened;
    EXPECT_EQ(TextOf(Part("KhungBua/BuaXanh")->Child(0)), "3");
    EXPECT_EQ(PictureOf(Part("QuaHiem")), "QuaHiemSang");
    EXPECT_FALSE(screen->Eff2->activeSelf());
    // A full second passes so that a reward scheduled for 0.6 or 0.8 s would have shown up.
    h.StepSeconds(1);
    EXPECT_TRUE(Flying().empty());
  }
}

// ---- enchanting --------------------------------------------------------------

TEST_F(HalloweenSeals, AnEnchantingShowsItsGainsAndHoldsThePanelFor1Point6Seconds) {
  SceneObject* panel = Part("PanelYemBua");
  Press(Part("btnYemBua"));
  ASSERT_TRUE(panel->activeSelf());
  SceneObject* effect = panel->Find("Panel/alleff");
  Press(panel->Find("Panel/btnYem"));
  // The gains and the new counts come separately: "RandomCongBua" fills the three floating texts
  // in order, while "allitemUpdate" holds totals, so BuaXanh goes from 9 to 11 with a gain of 2.
  // The request carries no "data".
  EXPECT_EQ(AnswerOf("YemBua", {{"status", "0"},
                                {"RandomCongBua", {2, 3, 1}},
                                {"allitemUpdate", {{"BuaTrang", 0}, {"BuaXanh", 11}}}}),
            (json{{"class", "EventHalloween2024"}, {"method", "YemBua"}}));
  EXPECT_FALSE(screen->DuocYemBua);
  // This press must be swallowed; the count of sent requests near the end of the run proves it.
  Press(panel->Find("Panel/btnYem"));
  Press(panel);  // closing is refused while it runs
  EXPECT_TRUE(panel->activeSelf());
  h.StepSeconds(0.45);
  EXPECT_TRUE(effect->activeSelf());
  h.StepSeconds(0.6);  // 1.05
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(screen->allTxtAnim[0]->activeSelf());
  // The counters keep the old totals until the gains appear, so the result is not given away while
  // the effect plays.
  EXPECT_EQ(TextOf(Part("KhungBua/BuaXanh")->Child(0)), "9");
  h.StepSeconds(0.3);  // 1.35
  std::vector<std::string> gains;
  // A hidden text is recorded as "-", so a failure shows which of the three is missing.
  for (const auto& text : screen->allTxtAnim) gains.push_back(text->activeSelf() ? TextOf(text->Child(0)) : "-");
  EXPECT_EQ(gains, (std::vector<std::string>{"+2", "+3", "+1"}));
  EXPECT_EQ(TextOf(Part("KhungBua/BuaXanh")->Child(0)), "11");
  EXPECT_EQ(TextOf(Part("KhungBua/BuaTrang")->Child(0)), "<color=red>0/1</color>");
  h.StepSeconds(0.2);  // 1.55
  Press(panel->Find("Panel/btnYem"));
  EXPECT_EQ(SentOf("YemBua").size(), 1u) << "no second enchanting within 1.6 s";
  h.StepSeconds(0.1);  // 1.65
  EXPECT_TRUE(screen->DuocYemBua);
  // The gains stay 1.3 s beyond the 1.6 s hold, until 2.9 s. Enchanting is allowed again while
  // they still show.
  h.StepSeconds(1.2);  // 2.85
  EXPECT_TRUE(screen->allTxtAnim[2]->activeSelf());
  h.StepSeconds(0.1);  // 2.95 > 1.6 + 1.3
  for (const auto& text : screen->allTxtAnim) EXPECT_FALSE(text->activeSelf());
  Press(panel);
  EXPECT_FALSE(panel->activeSelf());

  // A refusal shows its message and keeps enchanting allowed.
  screen->YemBua();
  AnswerOf("YemBua", {{"status", "2"}, {"message", "Bạn không đủ Bùa Trắng"}});
  EXPECT_TRUE(screen->DuocYemBua);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bạn không đủ Bùa Trắng"});
}

// Starts an opening and an enchanting together and hides the screen at 0.5 s, inside both holds.
// If hiding dropped the animations without resetting the flags, both actions would stay locked for
// good.
TEST_F(HalloweenSeals, HidingTheScreenMidAnimationFreesTheStageAndTheEnchanting) {
  Open("1", "2", json::array({Row("itemevent", "BuaDo")}), true);
  screen->YemBua();
  AnswerOf("YemBua", {{"status", "0"}, {"RandomCongBua", {1, 1, 1}}, {"allitemUpdate", json::object()}});
  h.StepSeconds(0.5);
  ASSERT_FALSE(screen->DuocQuaCong);
  ASSERT_FALSE(screen->DuocYemBua);
  screen->sceneObject()->SetActive(false);  // a boss fight
  // Three seconds outlast both animations, so nothing of them may be left when the screen returns.
  h.StepSeconds(3);
  screen->sceneObject()->SetActive(true);
  EXPECT_TRUE(screen->DuocQuaCong);
  EXPECT_TRUE(screen->DuocYemBua);
  EXPECT_FALSE(screen->Eff2->activeSelf());
  EXPECT_FALSE(screen->Eff3->activeSelf());
  // The flags alone are not enough: a second YemBua and a first XemAi must really go out.
  screen->YemBua();
  EXPECT_EQ(SentOf("YemBua").size(), 2u);
  screen->QuaCong(1);
  EXPECT_EQ(SentOf("XemAi").size(), 1u);
}

}  // namespace
}  // namespace game
