// The sea-monster war screen from its real template in the request-road game
// scene: the HP percentage, the equipment counts, the head stage, the
// milestone track, the bonus hint, the squirrel release on the manual clock,
// the squirrels' routes and the hits on the tentacle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/y2023/EventDaiChienThuyQuai.h"
#include "game/events/y2023/SocConDiChuyen.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Yields the literal "<no text>" for a null object or one without a Text component, so a wrong
// child index on the last hop shows up as a failed comparison instead of a crash.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// The counts are strings, as the screen parses them from text. With a need of 3 per row the
// defaults cover both sides of the limit: 2 falls short, 3 just meets it, 9 and 12 exceed it. Keys
// in over replace the defaults one by one; to test a missing key the caller must erase it.
json Counts(json over = json::object()) {
  json c = {{"SocCon", "9"}, {"AoGiap", "2"}, {"MuGiap", "3"}, {"VuKhi", "12"}};
  c.update(over);
  return c;
}

// data overrides keys inside the "data" node and top overrides keys beside it. Both merges are
// shallow, so an array or object passed in replaces the default whole. HpXucTu occurs at both
// levels with different shapes: the current HP is the 72.5 inside "data", which against MaxHpXucTu
// 100 gives the 72.5% the opening test expects.
json Opening(json data = json::object(), json top = json::object()) {
  json d = Counts();
  d.update({{"XucTuHienTai", 1},
            {"HpXucTu", 72.5},
            {"QuaTichLuyGD1", {"chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
            {"SoSocTha", 0},
            {"allchedo", {{"thuong", true}, {"kho", false}}}});
  d.update(data);
  json a = {{"status", "0"}, {"HpXucTu", {100, 100, 100, 200}}, {"MaxHpXucTu", 100},
            {"allMocDiemGD1", {3, 9, 30}}, {"data", d}};
  a.update(top);
  return a;
}

// Dumps to text and parses again, so the test data enters the screen through the game's own JSON
// type and its parser.
RequestJson Req(const json& j) { return RequestJson::Parse(j.dump()).value(); }

// Tests call Open first, because the reading helpers below dereference screen. Open hands its
// answer straight to ParseData, while later requests are answered through AnswerOf of the base
// fixture. Time moves only when a test steps h, which is what lets the waits and walks be checked
// to a few hundredths of a second.
class ThuyQuai : public socialtest::MethodRoad {
 protected:
  // The base set-up comes first, since game() and the stepping harness h are used right after it.
  // The closing step lets the new objects go through one frame before a test opens the screen.
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    home = eventstest::MakeGameHome(game(), 2, 0, true);
    SceneObject::Create("Khac", game().trencung.Get());  // the layer's first child, below the screen's layer
    eventstest::EnsureMusicPlayer();
    h.Step();
  }

  // The EXPECTs record a failure without stopping, hence the null return and the ASSERT_NE(Open(),
  // nullptr) in the tests. A second call within one test sets screen again and parses the new
  // answer, which is how one test looks at two stages.
  EventDaiChienThuyQuai* Open(const json& answer = Opening()) {
    SceneObject* menu = menus().GetCreateMenu("EventDaiChienThuyQuai", nullptr, true, 1);
    EXPECT_NE(menu, nullptr);
    screen = menu != nullptr ? menu->GetComponent<EventDaiChienThuyQuai>() : nullptr;
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    screen->ParseData(Req(answer));
    h.Step();
    return screen;
  }

  std::string Count(int row) { return TextOf(screen->GAllItem->Child(row)->Child(1)); }
  std::string Percent() { return TextOf(screen->MauBachTuoc->Child(2)); }
  std::string Label() { return TextOf(screen->MauBachTuoc->Child(1)); }
  // The milestone rows lie in reverse order here: with three milestones, Row(0) is child 2 and
  // Row(2) is child 0. The view's other branch, Child(0)->Child(1), holds the text with the number
  // of squirrels released.
  SceneObject* Rows() { return screen->ScrollViewallMocQua->Child(1)->Child(0); }
  // Milestone j's row (the first milestone on the last row).
  SceneObject* Row(int j) { return Rows()->Child(Rows()->ChildCount() - 1 - j); }
  float RowFill(int j) { return Row(j)->Child(1)->GetComponent<engine::Image>()->fillAmount; }
  // Reads the flash switch of the tentacle's material: 1 while a hit is flashing, 0 once the flash
  // has ended.
  float Damaged() { return screen->material->GetFloat("_IsDamaged"); }

  // The live squirrels made from `name` under the screen.
  std::vector<SceneObject*> Squirrels(const std::string& name) {
    // The result holds plain pointers, so take a new list after stepping the clock instead of
    // keeping one across frames.
    std::vector<SceneObject*> out;
    SceneObject* root = screen->sceneObject();
    for (int i = 0; i < root->ChildCount(); ++i) {
      SceneObject* c = root->Child(i);
      // The whole name is compared, so asking for "SocCon" does not also count
      // "SocConThuong(Clone)". Objects already marked for destruction can still hang under the
      // parent until the frame ends, and are left out.
      if (c->name() == name + "(Clone)" && !c->isDestroying()) out.push_back(c);
    }
    return out;
  }

  // A squirrel of the template `name` on a route of groups named `groups`,
  // each with one spot at x = 1, 2, 3 ... (y 0), started at the origin.
  SocConDiChuyen* Walker(const std::vector<std::string>& groups) {
    SceneObject* route = SceneObject::Create("Route", screen->sceneObject());
    std::vector<engine::Ref<SceneObject>> points;
    for (size_t i = 0; i < groups.size(); ++i) {
      SceneObject* g = SceneObject::Create(groups[i], route);
      // Group i gets its single spot at x = i + 1, so three groups make a straight route of 3
      // units from the origin and walking times can be worked out by hand.
      SceneObject::Create("0", g)->SetPosition({static_cast<float>(i + 1), 0, 0});
      points.emplace_back(g);
    }
    SceneObject* o = SceneObject::Create("Soc", screen->sceneObject());
    // The object stays inactive until the route, Nuoc and bong are assigned; activating it last
    // keeps the component from starting on empty fields.
    o->SetActive(false);
    // The spots have z 0 while the squirrel starts at z 4, so a walk that also moved along z would
    // be noticed.
    o->SetPosition({0, 0, 4});
    auto* walker = o->AddComponent<SocConDiChuyen>();
    walker->points = points;
    walker->Nuoc = SceneObject::Create("Nuoc", o);
    walker->Nuoc->SetActive(false);
    walker->bong = SceneObject::Create("bong", o);
    o->SetActive(true);
    return walker;
  }

  eventstest::GameHome home;
  // Null until Open succeeds; the screen object belongs to the scene, not to the fixture.
  EventDaiChienThuyQuai* screen = nullptr;
};

// ---- what the opening shows -------------------------------------------------------

TEST(ThuyQuaiPercent, OneDecimalHalvesToEvenNoTrailingZero) {
  struct Case {
    float hp, max;
    const char* text;
  };
  // A maximum of 0 or below gives "0%" instead of a division. The sixteenths are exact in binary
  // and so are true ties: 1/16 is 6.25 and goes to the even 6.2, 3/16 is 18.75 and goes to the
  // even 18.8. 3/25 checks that "12.0" loses its zero.
  for (const Case& c : {Case{5, 0, "0%"}, Case{5, -1, "0%"}, Case{7.25f, 10, "72.5%"}, Case{1, 3, "33.3%"},
                        Case{10, 10, "100%"}, Case{3, 25, "12%"}, Case{1, 16, "6.2%"}, Case{3, 16, "18.8%"}}) {
    EXPECT_EQ(EventDaiChienThuyQuai::PhanTram(c.hp, c.max), c.text) << c.hp << " of " << c.max;
  }
}

TEST_F(ThuyQuai, OpeningShowsHpCountsLabelLocksAndBorrowsTheGift) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(EventDaiChienThuyQuai::ins.Get(), screen);
  EXPECT_EQ(Percent(), "72.5%");
  EXPECT_FLOAT_EQ(screen->fillHp->fillAmount, 0.725f);
  EXPECT_EQ(Label(), "Xúc tu 1");
  EXPECT_EQ(Count(0), "9/3");
  // A count below the need of 3 has its number in red; the next row, exactly 3, is plain, so the
  // limit itself counts as enough.
  EXPECT_EQ(Count(1), "<color=red>2</color>/3");
  EXPECT_EQ(Count(2), "3/3");
  EXPECT_EQ(Count(3), "12/3");
  // The final-blow button stays hidden here because the stage is a tentacle and 72.5 HP are left;
  // either the head stage or no HP would show it.
  EXPECT_FALSE(screen->btnTieuDietXucTu->activeSelf());
  EXPECT_TRUE(screen->BachTuoc->activeSelf());
  SceneObject* modes = screen->GiaoDienCheDoDanh->Child(0);
  // Child 0 of a mode is its lock, and just an explicit true in "allchedo" takes it away.
  EXPECT_FALSE(modes->FindChild("thuong")->Child(0)->activeSelf()) << "unlocked";
  EXPECT_TRUE(modes->FindChild("kho")->Child(0)->activeSelf()) << "false keeps the lock";
  EXPECT_TRUE(modes->FindChild("acmong")->Child(0)->activeSelf()) << "missing keeps the lock";
  SceneObject* top = game().trencung.Get();
  EXPECT_EQ(screen->objtrencung->parent(), top);
  // Index 0 is the "Khac" object created in SetUp, so 1 means the screen's layer was placed above
  // what was already there.
  EXPECT_EQ(screen->objtrencung->GetSiblingIndex(), 1);
  EXPECT_EQ(home.gift->parent(), screen->objtrencung.Get());
  EXPECT_EQ(screen->btnHopQua.Get(), home.gift);
}

TEST_F(ThuyQuai, ACountThatIsNoWholeNumberLeavesItsRow) {
  ASSERT_NE(Open(), nullptr);
  // One kind of input per row: letters, a fraction, a valid zero, and below a missing key. Rows
  // that cannot be read keep what the opening drew, and one bad row does not stop the rows after
  // it.
  json d = Counts({{"SocCon", "abc"}, {"AoGiap", "2.5"}, {"MuGiap", "0"}});
  d.erase("VuKhi");
  screen->SetTextItem(Req({{"data", d}}));
  EXPECT_EQ(Count(0), "9/3");
  EXPECT_EQ(Count(1), "<color=red>2</color>/3");
  EXPECT_EQ(Count(2), "<color=red>0</color>/3") << "the rows with a number are drawn";
  EXPECT_EQ(Count(3), "12/3");
  // The check-in hook draws from the same node.
  screen->DiemDanhOk(Req({{"data", Counts({{"SocCon", "1"}})}}));
  EXPECT_EQ(Count(0), "<color=red>1</color>/3");
}

TEST_F(ThuyQuai, TheHeadStageAndATentacleWithNoHpShowTheFinalBlow) {
  // Stage 3 is the head. It swaps the tentacle picture for "BachTuocMa" and shows the final-blow
  // button although the default 72.5 HP remain.
  ASSERT_NE(Open(Opening({{"XucTuHienTai", 3}})), nullptr);
  EXPECT_EQ(Label(), "Đầu Bạch Tuộc Ma");
  EXPECT_FALSE(screen->BachTuoc->activeSelf());
  EXPECT_TRUE(screen->sceneObject()->FindChild("BachTuocMa")->activeSelf());
  EXPECT_TRUE(screen->btnTieuDietXucTu->activeSelf()) << "even with HP left";

  ASSERT_NE(Open(Opening({{"XucTuHienTai", 2}, {"HpXucTu", 0}})), nullptr);
  EXPECT_EQ(Label(), "Xúc tu 2");
  EXPECT_EQ(Percent(), "0%");
  EXPECT_TRUE(screen->btnTieuDietXucTu->activeSelf());
}

// ---- milestones and the bonus hint ---------------------------------------------------

TEST_F(ThuyQuai, TheTrackFillsBySquirrelsReleasedAndAClaimRedrawsFromTheAnswer) {
  const json states = {"chuaduocnhan", "chuaduocnhan", "chuaduocnhan"};
  // 40 released against milestones 10, 30 and 60: the first two are passed and full, and the third
  // fills from the previous milestone, (40 - 30) / (60 - 30) = 10/30.
  ASSERT_NE(Open(Opening({{"QuaTichLuyGD1", states}, {"SoSocTha", 40}}, {{"allMocDiemGD1", {10, 30, 60}}})), nullptr);
  EXPECT_FLOAT_EQ(RowFill(0), 1);
  EXPECT_FLOAT_EQ(RowFill(1), 1);
  EXPECT_NEAR(RowFill(2), 10.0f / 30.0f, 1e-4);
  EXPECT_TRUE(Row(0)->Child(4)->activeSelf()) << "\"chuaduocnhan\" leaves the claim control";
  screen->LoadMocQuaGD1(Req(states), Req({10, 30, 60}), 5);
  // With 5 released the first milestone counts from zero, 5 / 10 = 0.5, and the later rows go back
  // to 0, so a redraw can also lower a fill.
  EXPECT_FLOAT_EQ(RowFill(0), 0.5f);
  EXPECT_FLOAT_EQ(RowFill(1), 0);
  EXPECT_FLOAT_EQ(RowFill(2), 0);

  Press(Row(0)->Child(4));
  const json sent = AnswerOf("NhanQuaTichLuyGd1", {{"status", "0"},
                                                  {"QuaTichLuyGD1", {"danhan", "duocnhan", "chuaduocnhan"}},
                                                  {"allMocDiemGD1", {10, 30, 60}},
                                                  {"SoSocTha", 35}});
  EXPECT_EQ(sent["class"], "EventDaiChienThuyQuai");
  // The request names the milestone by its index as a string, counted from the first milestone and
  // not from the row's place in the list.
  EXPECT_EQ(sent["data"]["mocqua"], "0");
  EXPECT_EQ(TextOf(Row(0)->Child(5)), "<color=red>Đã nhận</color>");
  EXPECT_EQ(TextOf(screen->ScrollViewallMocQua->Child(0)->Child(1)), "35");
  // The claim's answer carries its own total of 35, and the track is redrawn from it: (35 - 30) /
  // 30 = 5/30, down from 10/30.
  EXPECT_NEAR(RowFill(2), 5.0f / 30.0f, 1e-4);
}

TEST_F(ThuyQuai, TheBonusHintShowsOnlyWhileHeldAndNotOnFailure) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* control = screen->sceneObject()->Find("GiaoDien/btnBonus");
  ASSERT_NE(control, nullptr);
  SceneObject* panel = control->Child(0);
  Press(control);
  screen->XemBonus(true);
  AnswerOf("XemBonus", {{"status", "0"}, {"str", "Gợi ý"}});
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(TextOf(panel->Child(0)), "Gợi ý");
  screen->XemBonus(false);
  EXPECT_FALSE(panel->activeSelf());

  // Let go before the answer: the panel stays hidden.
  screen->XemBonus(true);
  screen->XemBonus(false);
  // Whether the hint is still held is decided when the answer arrives, so a late answer cannot
  // open a panel nobody is holding.
  AnswerOf("XemBonus", {{"status", "0"}, {"str", "Muộn"}});
  EXPECT_FALSE(panel->activeSelf());
  // A failed hint shows nothing, not even a notice.
  screen->XemBonus(true);
  AnswerOf("XemBonus", {{"status", "1"}, {"message", "Lỗi"}});
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(Notices().empty());
  // Three requests for the three XemBonus(true) calls: neither the press on the control nor
  // letting go sends one.
  EXPECT_EQ(SentOf("XemBonus").size(), 3u);
}

// ---- the release ------------------------------------------------------------------------------

TEST_F(ThuyQuai, AReleasePutsOutThreeSquirrelsAndReopensTheGate) {
  ASSERT_NE(Open(), nullptr);
  screen->ThaSoc();
  screen->ThaSoc();
  // A press leaves the gate open, so two quick presses both go out; the accepted answer is what
  // closes duoctha.
  EXPECT_EQ(SentOf("ThaSocCon").size(), 2u) << "the gate is read before sending only";
  AnswerOf("ThaSocCon", {{"status", "0"},
                         {"data", Counts({{"SocCon", "2"}})},
                         {"QuaTichLuyGD1", {"duocnhan", "chuaduocnhan", "chuaduocnhan"}},
                         {"allMocDiemGD1", {3, 9, 30}},
                         {"SoSocTha", 3}});
  EXPECT_FALSE(screen->duoctha);
  EXPECT_EQ(Count(0), "<color=red>2</color>/3");
  EXPECT_EQ(TextOf(screen->ScrollViewallMocQua->Child(0)->Child(1)), "3");
  EXPECT_EQ(Squirrels("SocConThuong").size(), 1u);
  // The first squirrel appears with the answer itself, without a wait. The 0.2 tolerance leaves
  // room for it having started to walk.
  const engine::Vec3 start = screen->point0->position();
  EXPECT_NEAR(Squirrels("SocConThuong")[0]->position().x, start.x, 0.2f);
  // A frame of slack around each 0.1 s wait.
  h.StepSeconds(0.08, 0.01f);
  EXPECT_EQ(Squirrels("SocConThuong").size(), 1u) << "0.1 s apart";
  h.StepSeconds(0.07, 0.01f);
  EXPECT_EQ(Squirrels("SocConThuong").size(), 2u);
  h.StepSeconds(0.1, 0.01f);
  EXPECT_EQ(Squirrels("SocConThuong").size(), 3u);
  // Running total 0.25 s: the squirrels came at about 0, 0.1 and 0.2 s, and the gate waits for one
  // more 0.1 s after the third, so it opens near 0.3 s.
  EXPECT_FALSE(screen->duoctha) << "open again only after the third wait";
  h.StepSeconds(0.1, 0.01f);
  EXPECT_TRUE(screen->duoctha);
  EXPECT_EQ(Squirrels("SocConThuong").size(), 3u);

  // The second answer, a refusal: its message, the gate stays open.
  AnswerOf("ThaSocCon", {{"status", "1"}, {"message", "Không đủ sóc con"}});
  EXPECT_TRUE(screen->duoctha);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ sóc con"});
  EXPECT_EQ(Squirrels("SocConThuong").size(), 3u);
  // A closed gate sends nothing.
  screen->duoctha = false;
  screen->ThaSoc();
  EXPECT_EQ(SentOf("ThaSocCon").size(), 2u);
}

// ---- routes -------------------------------------------------------------------------------------

TEST_F(ThuyQuai, ARouteEndingAtThePickUpHandsTheSquirrelInForAnArmouredOne) {
  ASSERT_NE(Open(), nullptr);
  SocConDiChuyen* walker = Walker({"a", "b", "pontnhatren"});
  // A Ref is kept because the squirrel gets destroyed during the test; it then tests false, where
  // the plain walker pointer would dangle.
  engine::Ref<SceneObject> first = walker->sceneObject();
  h.StepSeconds(0.5, 0.01f);
  EXPECT_GT(first->localScale().x, 0) << "the first groups keep the facing";
  h.StepSeconds(0.7, 0.01f);
  EXPECT_LT(first->localScale().x, 0) << "mirrored at the third group";
  EXPECT_TRUE(first->activeSelf());
  // 3 units at 2 per second, each walk ending 0.1 short: about 1.45 s, then the hand-in.
  h.StepSeconds(0.4, 0.01f);
  ASSERT_TRUE(first);
  // At 1.6 s the walk is over and the squirrel is hidden but still exists; it is destroyed once
  // the armoured one has been put out, 0.75 s after the hand-in, at about 2.2 s.
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(Squirrels("SocCon").empty());
  h.StepSeconds(0.55, 0.01f);
  EXPECT_TRUE(Squirrels("SocCon").empty()) << "not before 0.75 s";
  h.StepSeconds(0.15, 0.01f);
  const std::vector<SceneObject*> armoured = Squirrels("SocCon");
  ASSERT_EQ(armoured.size(), 1u);
  EXPECT_NEAR(armoured[0]->position().x, screen->pontnhatren->position().x, 0.2f);
  EXPECT_NEAR(armoured[0]->position().y, screen->pontnhatren->position().y, 0.2f);
  h.Step();
  EXPECT_FALSE(first) << "the handed-in squirrel is destroyed";
}

TEST_F(ThuyQuai, WadingSlowsTheSquirrelAndAWalkStopsAtItsSpot) {
  ASSERT_NE(Open(), nullptr);
  SocConDiChuyen* walker = Walker({"a", "b", "c", "pont4", "e"});
  SceneObject* o = walker->sceneObject();
  EXPECT_FLOAT_EQ(walker->speed, 2);
  h.StepSeconds(1.6, 0.01f);  // spots 1, 2, 3 reached (within 0.1 each)
  // Heading for the group "pont4" is what starts the wading: speed drops from 2 to 1.5, the water
  // object shows and the shadow object hides.
  EXPECT_FLOAT_EQ(walker->speed, 1.5f);
  EXPECT_TRUE(walker->Nuoc->activeSelf());
  EXPECT_FALSE(walker->bong->activeSelf());
  EXPECT_GT(o->localScale().x, 0) << "no \"pontnhatren\": not mirrored";
  h.StepSeconds(3, 0.01f);
  // The last spot at x 5: within 0.1, never past it, z kept.
  EXPECT_LE(o->position().x, 5.0f + 1e-4f);
  // From x 2.9 to 4.9 takes about 1.3 s at 1.5 per second, so the 3 s stepped above leave plenty
  // of time in which an overshoot would show.
  EXPECT_GE(o->position().x, 4.9f - 1e-4f);
  EXPECT_FLOAT_EQ(o->position().z, 4);
}

TEST_F(ThuyQuai, TheSecondStateEventRemovesTheSquirrel) {
  ASSERT_NE(Open(), nullptr);
  SocConDiChuyen* walker = Walker({"a"});
  engine::Ref<SceneObject> o = walker->sceneObject();
  // The first event leaves the squirrel in place and the second removes it. Each is followed by a
  // step, since a destroyed object goes away with the frame.
  walker->UpdateStateAnimation();
  h.Step();
  EXPECT_TRUE(o);
  walker->UpdateStateAnimation();
  h.Step();
  EXPECT_FALSE(o);
}

// ---- hits -----------------------------------------------------------------------------------------

TEST_F(ThuyQuai, HitsLowerTheHpAndFlashOnceWithinTheFlash) {
  ASSERT_NE(Open(Opening({{"HpXucTu", 2}})), nullptr);
  ASSERT_NE(screen->material, nullptr);
  SocConDiChuyen* walker = Walker({"a"});
  walker->Attack();
  // One hit takes 1 HP at once, without waiting for a frame: 2 becomes 1, and 1 of the maximum 100
  // reads "1%".
  EXPECT_FLOAT_EQ(screen->HpBachTuoc, 1);
  EXPECT_EQ(Percent(), "1%");
  EXPECT_FLOAT_EQ(Damaged(), 1);
  EXPECT_FALSE(screen->btnTieuDietXucTu->activeSelf());
  h.StepSeconds(0.1, 0.01f);
  walker->Attack();
  EXPECT_TRUE(screen->btnTieuDietXucTu->activeSelf()) << "no HP left";
  h.StepSeconds(0.05, 0.01f);
  walker->Attack();
  // This third hit lands on 0 HP and still counts, so the HP and the percentage go below zero.
  EXPECT_FLOAT_EQ(screen->HpBachTuoc, -1) << "not clamped";
  EXPECT_FLOAT_EQ(Damaged(), 1) << "still the first flash";
  EXPECT_EQ(Percent(), "-1%");
  h.StepSeconds(0.06, 0.01f);  // 0.21 s after the first hit: one flash of 0.2 s, not restarted
  // Hits at 0.1 s and 0.15 s fall inside the flash begun at 0. Had either restarted it, the flag
  // would still be 1 at 0.21 s.
  EXPECT_FLOAT_EQ(Damaged(), 0);
  EXPECT_FALSE(screen->isDamagedActive);
}

}  // namespace
}  // namespace game
