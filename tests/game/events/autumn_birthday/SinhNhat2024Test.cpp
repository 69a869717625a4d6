// The birthday mission map on the birthday 2024 screen's real template
// against the request road, and the rules the 2023 screen runs it with.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/autumn_birthday/EventSinhNhat2024.h"
#include "game/events/common/MenuNgocTrai.h"
#include "game/island/ZoomCamera.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/QuaBay.h"
#include "game/social/Friend.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Gives a readable placeholder both for a null object and for an object without a Text. A wrong
// child path then fails as a plain string mismatch instead of a crash, and an empty text stays
// distinct from a missing one.
std::string TextOf(const SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// The met flag travels as a word in "xong", "daxong" or "chualam", not as a boolean. Leaving out
// the third argument gives an unmet requirement.
json Requirement(const std::string& key, const std::string& tiendo, bool met = false) {
  return {{"key", key}, {"tiendo", tiendo}, {"xong", met ? "daxong" : "chualam"}};
}

// The data answer: milestone 1 of 8 on the way, its requirements, not running.
json Load(json over = json::object()) {
  // The value types are mixed on purpose of the format: energy, the milestone number and the
  // running flag are strings, while the seconds are a number. Tests that override a key have to
  // keep the type the rule under test reads.
  json data = {{"theluc", "90"},
               {"infomocnv", {"chualam", "chuaduoclam", "chuaduoclam", "chuaduoclam"}},
               {"odanglam", "1"},
               {"mocnhiemvu", {Requirement("ThuHoachVang", "Thu hoạch (0/1)"), Requirement("GiaoRongLua", "Giao rồng (0/1)")}},
               {"batdaunhiemvu", "false"},
               {"sec", 0}};
  // The update replaces whole keys and does not merge below them, so an override of "mocnhiemvu"
  // with an empty array really empties the list. Overrides reach the keys inside "data"; the
  // status and the time text outside it stay as written here.
  data.update(over);
  return {{"status", "0"}, {"time", "Thời gian: 8 giờ"}, {"data", data}};
}

// ---- the countdown text and the plain road's paths (pure) ------------------------------

TEST(MissionTime, WholeSecondsAsHoursMinutesSeconds) {
  // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown as 1:2:5 without leading zeros. 59.9 gives 59,
  // so the fraction is cut and not rounded up to a full minute.
  for (const auto& [sec, want] : std::vector<std::tuple<float, std::string>>{
           {3725, "Yêu cầu: 1:2:5"}, {59.9f, "Yêu cầu: 0:0:59"}, {0, "Yêu cầu: 0:0:0"}, {3600, "Yêu cầu: 1:0:0"}}) {
    EXPECT_EQ(MissionMap::TimeText(sec), want) << sec;
  }
}

TEST(PlainMissionRoad, EachValueItsOwnSegmentAndTheIdStarsLiteral) {
  using F = MissionRoad::Fields;
  // A slash inside a value has to become %2F, or it would open a segment of its own. The space
  // becomes %20 and the accented letter its three UTF-8 bytes, while the star stays as it is
  // because it ends each dragon id in the joined list.
  const std::vector<std::tuple<F, std::string>> cases = {
      {F{{"vitri", "3"}}, "/vitri/3"},
      {F{{"key", "Giao rồng/2"}}, "/key/Giao%20r%E1%BB%93ng%2F2"},
      {F{{"allrong", "a b*c*"}, {"nhiemvu", "K"}}, "/allrong/a%20b*c*/nhiemvu/K"},
      // No dragon chosen: the segment between the two keys stays empty.
      {F{{"allrong", ""}, {"nhiemvu", "K"}}, "/allrong//nhiemvu/K"},
      {F{{"allrong", "x/y*"}, {"nhiemvu", "K"}}, "/allrong/x%2Fy*/nhiemvu/K"},
  };
  for (const auto& [fields, want] : cases) EXPECT_EQ(PlainMissionRoad::Tail(fields), want) << want;
  // The hand-in goes out under a different action name on this road; BatDau stands for an action
  // that passes through unchanged.
  EXPECT_EQ(PlainMissionRoad::Action("XacNhanRong"), "NVRONG");
  EXPECT_EQ(PlainMissionRoad::Action("BatDau"), "BatDau");
}

// ---- the screen ------------------------------------------------------------------------

class SinhNhat2024 : public socialtest::MethodRoad {
 protected:
  // Builds the scene the screen takes over: camera, zoom, HUD, gift button, island and stage. The
  // base set-up comes first because the lines after it work on game() and h.
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    SceneObject* main = game().sceneObject();
    // The game object itself carries the camera, so the going-home test can read the camera's
    // place from game().sceneObject().
    main->SetTag("MainCamera");
    cam = main->AddComponent<engine::Camera>();
    cam->SetAspect(16.0f / 9.0f);
    zoom = main->AddComponent<ZoomCamera>();
    const eventstest::GameHome home = eventstest::MakeGameHome(game(), 2, 1, true);
    hud = home.hud;
    gift = home.gift;
    island = home.Island(1);
    // A position away from the origin makes the return visible: going home must put the camera at
    // the island's 12 and 5, which a camera left at zero would not match.
    island->SetPosition({12, 5, 0});
    // The screen is expected to end up under this object; the first test checks the parent by the
    // name given here.
    stage = SceneObject::Create("VienChinh");
    stage->SetTag("vienchinh");
    // Friend::ins is static, so an instance may already be there; the guard keeps a second one
    // from being added.
    if (!Friend::ins) SceneObject::Create("Friend")->AddComponent<Friend>();
    eventstest::EnsureMusicPlayer();
    h.Step();
  }

  // Creates the menu by name and feeds the answer straight into ParseData, so no load request has
  // to be answered. ASSERT macros cannot be used in a function that returns a value, hence the
  // EXPECTs with a null return; callers wrap the call in ASSERT_NE to stop there.
  EventSinhNhat2024* Open(const json& answer = Load()) {
    SceneObject* menu = menus().GetCreateMenu("MenuEventSinhNhat2024", nullptr, true, 1);
    EXPECT_NE(menu, nullptr);
    screen = menu != nullptr ? menu->GetComponent<EventSinhNhat2024>() : nullptr;
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    // The answer is written out and parsed again because the screen takes the game's RequestJson,
    // not the test library's json type.
    screen->ParseData(RequestJson::Parse(answer.dump()).value());
    h.Step();
    return screen;
  }
  // Looks below the button layer and not below the screen object, because opening moves that layer
  // to the shared top layer. A path searched from the screen would miss these parts.
  SceneObject* Bar(const std::string& path) { return screen->giaodiennut1->Find(path); }
  SceneObject* Node(int i) { return screen->mission.Nodes()->Child(i); }
  // A node's child 0 holds the icon as its own first child; child 1 of the node is the mark shown
  // once the milestone is done.
  SceneObject* Icon(int i) { return Node(i)->Child(0)->Child(0); }
  SceneObject* Rows() { return Bar("YeuCau/DanhSach"); }
  // This object shows the remaining time and also carries the two journey buttons: child 1 starts,
  // child 2 completes.
  SceneObject* Countdown() { return screen->txttime.Get(); }
  bool Clickable(SceneObject* o) { return o->GetComponent<engine::Button>()->interactable; }

  // Filled by Open. The lookup helpers above dereference it without a check, so they may be called
  // only after a successful Open and not after the screen has gone home.
  EventSinhNhat2024* screen = nullptr;
  engine::Camera* cam = nullptr;
  ZoomCamera* zoom = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* gift = nullptr;
  SceneObject* island = nullptr;
  SceneObject* stage = nullptr;
};

// Follows one full visit: the first load takes over the layer, HUD, gift button, camera and music,
// and the home button has to give each of them back.
TEST_F(SinhNhat2024, LaysItselfOverTheGameSceneAndGoesHome) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* bar = screen->giaodiennut1.Get();
  EXPECT_EQ(bar->parent(), layer);
  EXPECT_EQ(bar->GetSiblingIndex(), 0);
  EXPECT_EQ(bar->localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(bar->localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(screen->sceneObject()->parent()->name(), "VienChinh");
  EXPECT_EQ(gift->parent(), layer);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(island->activeSelf());
  EXPECT_FALSE(zoom->enabled());
  EXPECT_EQ(cam->orthographicSize, 5);
  EXPECT_TRUE(engine::ChildAt(screen->sceneObject(), 0)->activeSelf());
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen1");
  EXPECT_TRUE(screen->mission.map.HasEdges());
  // Something else takes the top layer's first place; a second load leaves the layer where it is.
  SceneObject::Create("Other", layer)->SetAsFirstSibling();
  screen->ParseData(RequestJson::Parse(Load().dump()).value());
  EXPECT_EQ(bar->parent(), layer);
  EXPECT_EQ(bar->GetSiblingIndex(), 1);

  // Both objects are freed by going home, so they are held as Refs, which turn false then; a raw
  // pointer could not be tested. The bar needs a Ref of its own since it does not hang below the
  // screen.
  engine::Ref<SceneObject> layerRef(bar), screenRef(screen->sceneObject());
  Press(Bar("btnVeNha"));
  h.Step();
  EXPECT_FALSE(layerRef);
  EXPECT_FALSE(screenRef);
  EXPECT_TRUE(island->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(gift->parent()->name(), "Giaodien");
  // x and y come from the island's position set in SetUp, while z is the camera's own -10 and not
  // the island's 0.
  EXPECT_EQ(game().sceneObject()->position(), engine::Vec3(12, 5, -10));
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen0");
  EXPECT_TRUE(zoom->enabled()) << "no island visit without the pinch zoom";
}

TEST_F(SinhNhat2024, NodeLooksFollowTheirStates) {
  // Five states for five nodes, one per known word plus "khac", which no rule knows. The index in
  // the list is the index of the node.
  ASSERT_NE(Open(Load({{"infomocnv", {"chuaduoclam", "chualam", "danglam", "dalam", "khac"}}})), nullptr);
  // The grey of a locked node, "chuaduoclam"; a node that can be taken, "chualam", is drawn in
  // plain white instead.
  const engine::Color grey(109 / 255.f, 105 / 255.f, 105 / 255.f, 1);
  EXPECT_EQ(Icon(0)->GetComponent<engine::Image>()->color, grey);
  EXPECT_EQ(Icon(1)->GetComponent<engine::Image>()->color, engine::Color(1, 1, 1, 1));
  EXPECT_FALSE(Icon(3)->activeSelf());
  EXPECT_TRUE(Node(3)->Child(1)->activeSelf());
  EXPECT_FALSE(Node(4)->Child(1)->activeSelf()) << "an unknown state keeps the look";
  // Gift icons ("hopqua", every fourth node) get one animator with the moving look.
  ASSERT_EQ(Icon(3)->name(), "hopqua");
  // Two loads follow each other on the same nodes, the second moving node 3 from "chualam" to
  // "danglam". A load that added an animator without looking for an existing one would leave two
  // here, and the count below would fail.
  screen->mission.LoadMocNv(RequestJson::Parse(R"(["chualam","chualam","chualam","chualam"])").value());
  screen->mission.LoadMocNv(RequestJson::Parse(R"(["chualam","chualam","chualam","danglam"])").value());
  EXPECT_EQ(Icon(3)->GetComponents<engine::Animator>().size(), 1u);
  EXPECT_TRUE(Icon(3)->GetComponent<engine::Animator>()->hasController());
  // Node 1 had the same state as the gift node in the first of the two loads but has an ordinary
  // icon, so it must not get an animator.
  EXPECT_EQ(Icon(1)->GetComponent<engine::Animator>(), nullptr);
  // Entries past the node list are skipped.
  screen->mission.LoadMocNv(RequestJson::Parse(json(std::vector<std::string>(20, "dalam")).dump()).value());
  // Node 7 still takes its "dalam" look from the twenty entries, so an overlong list must not stop
  // the valid part from being applied.
  EXPECT_FALSE(Icon(7)->activeSelf());
}

TEST_F(SinhNhat2024, RequirementsTitleAndTakingAMission) {
  ASSERT_NE(Open(), nullptr);
  // The number in the title is "odanglam" as sent, without adding one.
  EXPECT_EQ(TextOf(Bar("YeuCau/txtTieuDe")), "Yêu cầu mở đường mốc thứ 1");
  EXPECT_EQ(TextOf(Rows()->Child(0)), "Thu hoạch (0/1)");
  EXPECT_EQ(Rows()->Child(1)->name(), "GiaoRongLua");
  EXPECT_FALSE(Rows()->Child(2)->activeSelf());
  // The time text lives in the last child of the list, behind unused requirement rows. It is
  // therefore found from the end; child 2, right after the two filled rows, is hidden.
  EXPECT_EQ(TextOf(Rows()->Child(Rows()->ChildCount() - 1)), "Thời gian: 8 giờ");
  // The cancel button is hung on the node whose name equals "odanglam", here "1".
  EXPECT_EQ(screen->btnHuy->parent()->name(), "1");
  EXPECT_TRUE(screen->btnHuy->activeSelf());

  // Without looking at a node first the mission asked for is node 0's.
  screen->mission.Nhannv();
  const json sent = AnswerOf("NhanNV", {{"status", "ok"},
                                        {"mocnhiemvu", {Requirement("A", "a", true), Requirement("B", "b")}},
                                        {"time", "Thời gian: 4 giờ"}});
  // Node positions are sent as text and count from zero, unlike the milestone number in the title.
  EXPECT_EQ(sent["data"]["vitri"], "0");
  // Rows 0 to 2 then get the not-met look, whatever the answer said.
  EXPECT_TRUE(Rows()->Child(0)->Child(0)->activeSelf());
  // Requirement A came back as "daxong", yet its met look on child 1 has to stay off after taking
  // a mission. Reading the flag here would turn this expectation around.
  EXPECT_FALSE(Rows()->Child(0)->Child(1)->activeSelf());
  EXPECT_EQ(Rows()->Child(0)->name(), "A");
  EXPECT_EQ(TextOf(Rows()->Child(Rows()->ChildCount() - 1)), "Thời gian: 4 giờ");

  // An empty list hides the panel and leaves the cancel button.
  screen->ParseData(RequestJson::Parse(Load({{"mocnhiemvu", json::array()}, {"odanglam", "3"}}).dump()).value());
  // Hiding the panel does not skip its title: the load below still writes milestone 3 into it, so
  // the text is right when the panel shows again.
  EXPECT_FALSE(Bar("YeuCau")->activeSelf());
  // "odanglam" is 3 now, but with an empty list the button is not moved and still hangs on node
  // "1".
  EXPECT_EQ(screen->btnHuy->parent()->name(), "1");
  EXPECT_EQ(TextOf(Bar("YeuCau/txtTieuDe")), "Yêu cầu mở đường mốc thứ 3");
}

// Tapping a node asks for its reward by position; the answer decides between a notice and the
// reward panel. The position is kept, and the panel's take button uses it later.
TEST_F(SinhNhat2024, LookingAtANodeShowsItsRewardAndRemembersIt) {
  ASSERT_NE(Open(), nullptr);
  Press(Icon(2));
  // Any refusal must leave the reward panel closed, so its message is shown as a notice and
  // nothing else changes.
  AnswerOf("XemQua", {{"status", "2"}, {"message", "Chưa tới"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa tới"});
  EXPECT_FALSE(Bar("menuchonqua")->activeSelf());
  Press(Icon(2));
  const json sent = AnswerOf("XemQua", {{"status", "0"},
                                        {"thongtin", "Rồng Lửa"},
                                        {"qua", {{"loaiitem", "ItemRong"}, {"nameitem", "RongLua"}, {"sao", "2"}}},
                                        {"duocnhan", "true"}});
  EXPECT_EQ(sent["data"]["vitri"], "2");
  EXPECT_TRUE(Bar("menuchonqua")->activeSelf());
  // A dragon reward shows its stars where the amount stands: "sao" of "2" becomes "2 sao".
  EXPECT_EQ(TextOf(Bar("menuchonqua/Qua/imgQua/txtSoLuong")), "2 sao");
  // The take button depends on "duocnhan", which arrives as the string "true".
  EXPECT_TRUE(Bar("menuchonqua/Qua/btnNhan")->activeSelf());
  Press(Bar("menuchonqua/Qua/btnNhan"));
  // The tapped node's index 2 is sent here, where the test that never looked at a node gets "0".
  EXPECT_EQ(SentOf("NhanNV").back()["data"]["vitri"], "2");
}

// The journey's load word, per year: only each year's own word runs it.
TEST_F(SinhNhat2024, OnlyTheYearsOwnWordRunsALoadedJourney) {
  ASSERT_NE(Open(), nullptr);
  // The match is case-sensitive. Each year is tried with its own word and with the other year's,
  // so accepting both spellings would break two of the four cases.
  for (const auto& [year, word, runs] : std::vector<std::tuple<MissionYear, std::string, bool>>{
           {MissionYear::y2024, "true", true}, {MissionYear::y2024, "True", false},
           {MissionYear::y2023, "True", true}, {MissionYear::y2023, "true", false}}) {
    MissionRules rules = MissionRules::For(year);
    // The 2024 template's parts, with the year's rules.
    const MissionRules named = MissionRules::For(MissionYear::y2024);
    rules.stamina = named.stamina;
    rules.requirements = named.requirements;
    // The map gets no road at all. That works here because ApplyLoad reads its arguments without
    // sending; calling an action on this map would need a road.
    MissionMap map(*screen, rules, nullptr);
    map.config = screen->mission.config;
    json state = Load()["data"];
    state["batdaunhiemvu"] = word;
    // The 2023 answer carries the seconds as a string and the 2024 one as a number, so both forms
    // have to give 125.5.
    state["sec"] = year == MissionYear::y2023 ? json("125.5") : json(125.5);
    map.ApplyLoad(RequestJson::Parse(state.dump()).value(), RequestJson::Parse(R"("t")").value());
    EXPECT_EQ(map.dem, runs) << word;
    // With the wrong word the seconds in the answer are ignored too, and the timer stays at 0
    // instead of holding 125.5 for a journey that is not running.
    EXPECT_FLOAT_EQ(map.timeSec, runs ? 125.5f : 0) << word;
  }
}

TEST_F(SinhNhat2024, AJourneyRunsOutThenCompletesWithItsGift) {
  // Node 3 is used because it has a gift icon, whose opening animation is part of completing.
  ASSERT_NE(Open(Load({{"infomocnv", {"dalam", "dalam", "dalam", "danglam"}}})), nullptr);
  SceneObject* start = Countdown()->Child(1);
  SceneObject* done = Countdown()->Child(2);
  Press(start);
  // Starting has no separate message field: any status other than "ok" is itself the text of the
  // notice, and the start button stays.
  AnswerOf("BatDau", {{"status", "Chưa đủ"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa đủ"});
  EXPECT_FALSE(screen->mission.dem);
  EXPECT_TRUE(start->activeSelf());
  Press(start);
  AnswerOf("BatDau", {{"status", "ok"}, {"timeSec", "1.5"}, {"theluc", "80"}});
  EXPECT_TRUE(screen->mission.dem);
  EXPECT_FALSE(start->activeSelf());
  EXPECT_TRUE(done->activeSelf());
  // The complete button takes the start button's place at once but cannot be pressed until the
  // time is over.
  EXPECT_FALSE(Clickable(done));
  EXPECT_EQ(TextOf(Bar("TheLuc/Khung/txtTheLuc")), "80");
  // 1.5 - 0.6 leaves 0.9 seconds, which is shown as 0:0:0 because fractions are cut. The journey
  // is still running at that point.
  h.StepSeconds(0.6);
  EXPECT_EQ(TextOf(Countdown()), "Yêu cầu: 0:0:0");
  // 0.6 + 1.2 makes 1.8 seconds, past the 1.5 of the answer, so the timer has run out and the
  // button opens.
  h.StepSeconds(1.2);
  EXPECT_EQ(TextOf(Countdown()), "Yêu cầu: Hoàn thành");
  EXPECT_TRUE(Clickable(done));

  Press(done);
  EXPECT_TRUE(game().panelLoadDao->activeSelf()) << "completing waits behind the overlay";
  // The answer already holds the new node states, with node 4 now open. They are applied after the
  // gift has flown, which the steps below check in order.
  AnswerOf("HoanThanh", {{"status", "ok"},
                         {"vitri", "3"},
                         {"quatang", {{"loaiitem", "Item"}, {"nameitem", "Vang"}}},
                         {"infomocnv", {"dalam", "dalam", "dalam", "dalam", "chualam"}}});
  EXPECT_FALSE(game().panelLoadDao->activeSelf()) << "the road takes it away with the answer";
  EXPECT_EQ(TextOf(Countdown()), "Yêu cầu: 8 giờ");
  EXPECT_FALSE(Bar("YeuCau")->activeSelf());
  auto* opening = Icon(3)->GetComponent<engine::Animator>();
  ASSERT_NE(opening, nullptr);
  EXPECT_TRUE(opening->GetCurrentStateInfo().IsName("quamo"));
  Press(Icon(4));
  EXPECT_TRUE(SentOf("XemQua").empty()) << "node taps wait for the gift";
  // Counts flying gifts among the direct children of the screen, where a flight is expected to be
  // created.
  auto flying = [&] {
    int n = 0;
    for (int i = 0; i < screen->sceneObject()->ChildCount(); ++i)
      n += screen->sceneObject()->Child(i)->GetComponent<QuaBay>() != nullptr ? 1 : 0;
    return n;
  };
  // The flight starts after a short delay: none at 0.15 seconds, one at 0.25. The icon has to stay
  // visible meanwhile, since it is what is seen opening.
  h.StepSeconds(0.15);
  EXPECT_EQ(flying(), 0);
  h.StepSeconds(0.1);
  ASSERT_EQ(flying(), 1);
  EXPECT_TRUE(Icon(3)->activeSelf()) << "the node states wait for the flight";
  // At 1.5 seconds in total the flight is over and the answer's states are applied: node 3 is
  // "dalam", so its icon goes.
  h.StepSeconds(1.25);
  EXPECT_FALSE(Icon(3)->activeSelf());
  EXPECT_FALSE(screen->btnHuy->activeSelf());
  Press(Icon(4));
  // Exactly one request shows both that taps work again and that the tap made during the flight
  // was dropped, not kept for later.
  EXPECT_EQ(SentOf("XemQua").size(), 1u);
}

// The cancel button opens the confirmation dialog and sends nothing; the request follows from the
// dialog's own button. A refusal keeps the mission, a success clears it.
TEST_F(SinhNhat2024, CancellingAsksFirstThenGoesIdle) {
  ASSERT_NE(Open(), nullptr);
  Press(screen->btnHuy.Get());
  EXPECT_TRUE(SentOf("HuyNhiemVu").empty());
  SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  Press(dialog->FindChild("btnChon"));
  AnswerOf("HuyNhiemVu", {{"status", "2"}, {"message", "Không thể hủy"}});
  EXPECT_TRUE(Bar("YeuCau")->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không thể hủy"});
  Press(screen->btnHuy.Get());
  // The dialog is looked up again for the second try, because the pointer from the first may no
  // longer be the one in use.
  Press(menus().Cached("MenuXacNhan")->FindChild("btnChon"));
  AnswerOf("HuyNhiemVu", {{"status", "0"}, {"message", ""}});
  EXPECT_FALSE(Bar("YeuCau")->activeSelf());
  EXPECT_FALSE(screen->btnHuy->activeSelf());
  EXPECT_EQ(TextOf(Countdown()), "Yêu cầu: 8 giờ");
}

// ---- the dragon chooser ---------------------------------------------------------------------

class SinhNhat2024Dragons : public SinhNhat2024 {
 protected:
  // Fills the bag before the screen opens: three slots with one dragon each, two fire dragons and
  // one earth dragon between them. The ASSERT at the end matters, as a fatal failure in SetUp
  // keeps the test body from running on a null screen.
  void SetUp() override {
    SinhNhat2024::SetUp();
    bag = SceneObject::Create("TuiDo")->AddComponent<Inventory>();
    grid = SceneObject::Create("ContentRong");
    bag->TuiRong = grid;
    for (const auto& [id, kind] : {std::pair{"d1", "RongLua"}, std::pair{"d2", "RongDat"}, std::pair{"d3", "RongLua"}}) {
      SceneObject* dragon = SceneObject::Create(id, SceneObject::Create("slot", grid));
      SceneObject::Create("img", dragon)->AddComponent<engine::Image>();
      auto* item = dragon->AddComponent<ItemDragon>();
      // The kind decides who appears in the chooser. Requests ask for "RongLua", so d1 and d3 are
      // offered and d2 is left out.
      item->nameObjectDragon = kind;
      item->txtSao = SceneObject::Create("sao", dragon)->AddComponent<engine::Text>();
      item->txtSao->text = std::string(id) + " sao";
    }
    // Shares its name with the first dragon but has no ItemDragon. Removing by name across the
    // whole grid would take it as well, which the hand-in test rules out.
    SceneObject::Create("d1", SceneObject::Create("last", grid));  // not a slot
    h.Step();
    ASSERT_NE(Open(), nullptr);
  }
  // Presses the button in the dragon requirement's row and answers with the status "Rong", which
  // opens the chooser. The count is the number of slots to fill, sent as text.
  void Ask(const std::string& count) {
    Press(Rows()->Child(1)->Child(0));
    AnswerOf("ThucHienNV", {{"status", "Rong"}, {"soluongyeucau", count}, {"RongYeuCau", "RongLua"}});
  }
  // Skips children already marked for destruction, since they can still be listed under their
  // parent and would count as entries of the earlier opening.
  std::vector<std::string> Names(SceneObject* o) {
    std::vector<std::string> out;
    for (int i = 0; i < o->ChildCount(); ++i)
      if (!o->Child(i)->isDestroying()) out.push_back(o->Child(i)->name());
    return out;
  }
  SceneObject* Entry(SceneObject* holder) { return holder->Child(0); }
  Inventory* bag = nullptr;
  SceneObject* grid = nullptr;
};

TEST_F(SinhNhat2024Dragons, OpeningTwiceShowsEachDragonOnceAndTheAskedSlots) {
  // The second opening asks for fewer slots than the first. Slots or dragons left over from it
  // would show as a third slot or as more than two holders.
  Ask("3");
  Ask("2");
  h.Step();
  SceneObject* chooser = screen->mission.Part(screen->mission.rules().chooser);
  EXPECT_EQ(chooser->name(), "GiaoRongLua");
  EXPECT_TRUE(chooser->activeSelf());
  EXPECT_EQ(Names(screen->mission.ChosenSlots()), (std::vector<std::string>{"0", "1"}));
  SceneObject* list = screen->mission.DragonList();
  ASSERT_EQ(Names(list).size(), 2u);
  EXPECT_EQ(Entry(list->Child(0))->name(), "d1");
  EXPECT_EQ(TextOf(Entry(list->Child(1))->Child(1)), "d3 sao");
}

TEST_F(SinhNhat2024Dragons, ChoosingFillsSlotsInOrderAndPutsBackIntoTheFirstFreeHolder) {
  Ask("1");
  h.Step();
  SceneObject* list = screen->mission.DragonList();
  SceneObject* d1 = Entry(list->Child(0));
  SceneObject* d3 = Entry(list->Child(1));
  // The same button works both ways: on a dragon in the list it fills the first free slot, on one
  // already in a slot it puts it back.
  Press(d1->FindChild("btnChon"));
  EXPECT_EQ(d1->parent()->name(), "0");
  Press(d3->FindChild("btnChon"));
  EXPECT_EQ(d3->parent(), list->Child(1)) << "every slot is taken";
  Press(d1->FindChild("btnChon"));
  EXPECT_EQ(d1->parent(), list->Child(0)) << "back into the first empty holder";
}

TEST_F(SinhNhat2024Dragons, HandingInRemovesBagDragonsOnlyOnSuccess) {
  Ask("2");
  h.Step();
  SceneObject* list = screen->mission.DragonList();
  // d3 is chosen before d1, so it takes slot 0. The ids are sent in slot order, each followed by a
  // star: "d3*d1*", not the order of the bag.
  Press(Entry(list->Child(1))->FindChild("btnChon"));
  Press(Entry(list->Child(0))->FindChild("btnChon"));
  SceneObject* confirm = screen->mission.Part(screen->mission.rules().chooser)->Find("Khung/btnXacNhan");
  Press(confirm);
  const json sent = AnswerOf("XacNhanRong", {{"status", "Thiếu rồng"}});
  EXPECT_EQ(sent["data"]["allrong"], "d3*d1*");
  EXPECT_EQ(sent["data"]["nhiemvu"], "GiaoRongLua");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Thiếu rồng"});
  h.Step();
  // After a refusal the dragon must still be in its bag slot, and the chooser stays open so the
  // same choice can be sent again.
  EXPECT_EQ(grid->Child(0)->ChildCount(), 1);
  EXPECT_TRUE(screen->mission.Part(screen->mission.rules().chooser)->activeSelf());
  Press(confirm);
  AnswerOf("XacNhanRong", {{"status", "ok"}, {"nhiemvu", "GiaoRongLua"}, {"info", "Giao rồng (2/2)"}});
  h.Step();
  // The slots themselves remain and are emptied: children 0 and 2 held d1 and d3.
  EXPECT_EQ(grid->Child(0)->ChildCount(), 0);
  EXPECT_EQ(grid->Child(1)->ChildCount(), 1) << "the earth dragon stays";
  EXPECT_EQ(grid->Child(2)->ChildCount(), 0);
  EXPECT_EQ(grid->Child(3)->ChildCount(), 1) << "the namesake outside the slots stays";
  EXPECT_EQ(TextOf(Rows()->Child(1)), "Giao rồng (2/2)");
  EXPECT_FALSE(screen->mission.Part(screen->mission.rules().chooser)->activeSelf());
}

// The 2023 machine on the plain road: one GET per action behind the wait
// overlay; a failed transfer shows "Lỗi" and changes nothing.
TEST_F(SinhNhat2024Dragons, ThePlainRoadSendsTheHandInAsItsPathAndKeepsStateOnFailure) {
  MissionRules rules = MissionRules::For(MissionYear::y2023);
  const MissionRules named = MissionRules::For(MissionYear::y2024);
  rules.requirements = named.requirements;
  rules.chooser = named.chooser;
  MissionMap map(*screen, rules, std::make_unique<PlainMissionRoad>(*screen));
  map.config = screen->mission.config;
  // The request goes through the screen's own map, but the chooser it opens is a part of the
  // shared template, so the second map built above acts on the same slots.
  Ask("1");
  h.Step();
  const std::size_t before = http().Calls().size();
  // No dragon was chosen, so the id list is empty and the path keeps an empty segment, seen as the
  // double slash in the address.
  map.XacNhanRong();
  ASSERT_EQ(http().Calls().size(), before + 1);
  const auto& call = http().Calls().back();
  EXPECT_NE(call.request.url.find("NVRONG/taikhoan/"), std::string::npos) << call.request.url;
  EXPECT_NE(call.request.url.find("/allrong//nhiemvu/GiaoRongLua"), std::string::npos) << call.request.url;
  EXPECT_TRUE(game().panelLoadDao->activeSelf());
  http().Fail(call.id);
  // The overlay has to go away on a failed transfer too, or the player would stay locked behind
  // it. The chooser stays open for another try.
  h.Step();
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi"});
  EXPECT_TRUE(map.Part(rules.chooser)->activeSelf());
  // A refusal's status is its notice; success keeps the 2023 word "ok".
  map.XacNhanRong();
  http().Answer(http().Calls().back().id, R"({"status":"Thiếu rồng"})");
  h.Step();
  EXPECT_EQ(Notices().back(), "Thiếu rồng");
  EXPECT_TRUE(map.Part(rules.chooser)->activeSelf());
  map.XacNhanRong();
  http().Answer(http().Calls().back().id, R"({"status":"ok","nhiemvu":"GiaoRongLua","info":"xong"})");
  h.Step();
  EXPECT_FALSE(map.Part(rules.chooser)->activeSelf());
  EXPECT_EQ(TextOf(Rows()->Child(1)), "xong");
}

// ---- energy bottles ------------------------------------------------------------------------

struct StepCase {
  MissionYear year;
  std::string owned;
  float max, cut;  // the menu's answer: cap and minutes already cut
  std::vector<int> steps;
  float chosen, minutes;  // after the steps
};

// Reuses the opened screen and adds the parameter, so each case runs on a fresh screen.
class Bottles : public SinhNhat2024, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Bottles, StepperKeepsItsBounds) {
  const StepCase& c = GetParam();
  ASSERT_NE(Open(), nullptr);
  MissionRules rules = MissionRules::For(c.year);
  rules.bottles = MissionRules::For(MissionYear::y2024).bottles;
  // Both years use the request road here, which lets AnswerOf serve the 2023 rules as well; the
  // stepper's bounds come from the rules, not from the road.
  MissionMap map(*screen, rules, std::make_unique<RequestMissionRoad>(*screen, [] { return "EventSinhNhat2024"; }));
  map.config = screen->mission.config;
  // Opening the menu asks for the bottles, and the count starts at 1 once the answer is in. The
  // steps are applied from there.
  map.OpenMenuBonPhan();
  AnswerOf("GetBinhNangLuong", {{"status", "ok"}, {"max", c.max}, {"BinhNangLuong", c.owned},
                                {"giamthoigian", std::to_string(static_cast<int>(c.cut))}});
  for (int step : c.steps) map.TangSoLuongBinhNangLuong(step);
  EXPECT_FLOAT_EQ(map.BinhNangLuongchon, c.chosen);
  // The minutes are those already cut plus the chosen count: with 2 cut and 2 chosen, 4.
  EXPECT_FLOAT_EQ(map.giamthoigian, c.minutes);
  EXPECT_EQ(TextOf(Bar("MenuTangToc/txtChon")), std::to_string(static_cast<int>(c.chosen)));
  EXPECT_EQ(TextOf(Bar("MenuTangToc/txtGiam")),
            "Giảm thời gian:<color=lime> " + std::to_string(static_cast<int>(c.minutes)) + " phút</color>");
}

// With 3 bottles a raise of 5 is reduced to 3, so 1 becomes 4. With a cap of 5 and nothing cut, a
// raise of 9 is reduced to the room of 4, so 1 becomes 5. Steps 2 and -1 after 2 cut minutes reach
// 3 chosen and 5 minutes; 2024 then goes down to 2 and 4, while 2023 stays at the cap.
INSTANTIATE_TEST_SUITE_P(
    Years, Bottles,
    ::testing::Values(
        // 2024: a raise is capped by the owned bottles and the room left.
        StepCase{MissionYear::y2024, "3", 30, 0, {5}, 4, 4}, StepCase{MissionYear::y2024, "10", 5, 0, {9}, 5, 5},
        StepCase{MissionYear::y2024, "0", 30, 0, {1}, 1, 1},
        // At the cap a raise does nothing, lowering works.
        StepCase{MissionYear::y2024, "3", 5, 4, {1}, 1, 5}, StepCase{MissionYear::y2024, "3", 5, 2, {2, -1}, 2, 4},
        // Below 1 the count stays 1 with its texts.
        StepCase{MissionYear::y2024, "3", 30, 0, {-1}, 1, 1},
        // 2023: the cap blocks both directions; below it a raise is not capped by the bottles.
        StepCase{MissionYear::y2023, "3", 5, 2, {2, -1}, 3, 5}, StepCase{MissionYear::y2023, "3", 30, 0, {5}, 6, 6}));

// ---- the reward sub-screens ------------------------------------------------------------------

TEST_F(SinhNhat2024, ThePearlStageLiesJustAfterTheHomeButtonAndIsReused) {
  ASSERT_NE(Open(), nullptr);
  Press(Bar("btnNgocTrai"));
  AnswerOf("GetGiaoDienNgocTrai", {{"status", "1"}, {"message", "Chưa mở"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa mở"});
  // A refused request must leave no entry under the stage's name, or a later opening would take it
  // for an existing stage.
  EXPECT_EQ(screen->menuevent.count("GiaoDienNgocTrai"), 0u);
  const json stage = {{"status", "0"},
                      {"NgocTraiVang", 1},
                      {"NgocTrai", 2},
                      {"GiaoDienNgocTrai", {{"OQuaNgocTrai", json::array()}, {"aihientai", 1}, {"quatichluyNgocTrai", 0}}},
                      {"allMocDiem", json::array()}};
  Press(Bar("btnNgocTrai"));
  AnswerOf("GetGiaoDienNgocTrai", stage);
  SceneObject* pearls = screen->menuevent.at("GiaoDienNgocTrai").Get();
  ASSERT_NE(pearls, nullptr);
  EXPECT_EQ(pearls->parent(), screen->giaodiennut1.Get());
  // The sibling index sets the drawing order, so the stage is drawn after the home button and
  // before whatever follows it in the layer.
  EXPECT_EQ(pearls->GetSiblingIndex(), Bar("btnVeNha")->GetSiblingIndex() + 1);
  engine::Ref<SceneObject> first(pearls);
  // Hiding the stage makes the second opening prove two things: the same object is used again, and
  // it is shown again and not just refilled.
  pearls->SetActive(false);
  json again = stage;
  again["NgocTrai"] = 7;
  Press(Bar("btnNgocTrai"));
  AnswerOf("GetGiaoDienNgocTrai", again);
  EXPECT_TRUE(first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(screen->menuevent.at("GiaoDienNgocTrai") == first);
  // The search includes inactive objects, so a hidden second stage would be found too.
  EXPECT_EQ(screen->giaodiennut1->GetComponentsInChildren<MenuNgocTrai>(true).size(), 1u);
  EXPECT_EQ(TextOf(first->Find("Panel/txtngoctrai")), "Bạn đang có 7 ngọc trai");
}

}  // namespace
}  // namespace game
