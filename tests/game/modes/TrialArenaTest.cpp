// The trial arena screen on the real game scene: its opening from the
// server's run state, renting and returning dragons, the team skill and its
// help, the confirmation, the fight panel and the opponent search that
// starts the fight.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Strings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/VienChinh.h"
#include "game/care/Register.h"
#include "game/modes/DauTruongDanhVong.h"
#include "game/modes/LoiDai.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"
#include "game/signin/LoginFacebook.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/modes/ModesScene.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::modestest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Key for both opening the screen and finding it in AllMenu's cache. Once the screen has closed,
// Cached(kMenu) returns null, and the tests use that to tell that the arena is gone.
constexpr const char* kMenu = "MenuDauTruongThuThach";

// One lineup entry as the server sends it, with the number as decimal text. The screen puts the id
// in the element's object name, so tests identify an entry by name() and read its number as "3
// sao".
json Dragon(const std::string& id, int sao = 3, const std::string& kind = "RongLua") {
  return {{"id", id}, {"sao", std::to_string(sao)}, {"nameobject", kind}};
}
// An unoccupied slot keeps all three keys and blanks their values, so the list still has one entry
// per position.
json Empty() {
  return {{"id", ""}, {"sao", ""}, {"nameobject", ""}};
}
// Entry i is named "d" plus i and carries i + 1 sao, so name and text both reveal the index:
// Dragons(3) ends with "d2" showing "3 sao".
json Dragons(int n) {
  json out = json::array();
  for (int i = 0; i < n; ++i) out.push_back(Dragon("d" + std::to_string(i), i + 1));
  return out;
}
// The stored run as the server reports it, numbers again as text. An empty skill means the lineup
// is still being prepared; a named skill means the run is under way. thang counts wins, thua
// losses, and luot is the number shown as the current play.
json RunState(const std::string& skill, int dragons, int thang, int thua, int luot = 2) {
  return {{"skillchon", skill},
          {"DoiHinh", Dragons(dragons)},
          {"thanglientiep", std::to_string(thang)},
          {"thualientiep", std::to_string(thua)},
          {"luotdanh", std::to_string(luot)}};
}

// Drives the real screen against a scripted server. A test opens the screen with Open, which also
// answers its first request, then calls the screen's handlers, checks LastSent, feeds a reply
// through Answer and looks at the panels. The screen can destroy itself on a reply, so whatever
// must outlive that is held in an engine::Ref, which turns null with its object.
class TrialArena : public ModesScene {
 protected:
  TrialArena() {
    dao = IslandOnShow();
    // The scene's challenge lobby, closed: opening it would set its flag.
    lobby = dynamic_cast<LoiDai*>(NetworkManager::ins->loidai.Get());
    // The cast also yields null when the manager holds no lobby at all. The tests read and write
    // lobby->load directly, so one has to exist before any of them runs.
    if (!lobby) {
      SceneObject* o = SceneObject::Create("menuLoiDai");
      // Switched off before the component is added, so that creating the lobby does not count as
      // opening it.
      o->SetActive(false);
      lobby = o->AddComponent<LoiDai>();
      NetworkManager::ins->loidai = lobby;
    }
    // Cleared for a lobby found in the scene as well as a new one, so each test starts as if the
    // arena had not been opened yet.
    lobby->load = false;
    CrGame::ins->menulogin->SetActive(false);
  }
  // isSend is static and outlives the scene. A test may end with its request unanswered, as
  // WhenShown does, so the flag is put back for the next one.
  ~TrialArena() override { NetworkManager::isSend = true; }

  // The request texts sent on the road, in order.
  std::vector<json> Sent() {
    // Reads the same HTTP double each time, so the list covers the whole test and may hold
    // requests sent before the screen opened. Compare counts rather than expecting a total.
    return testsupport::RoadServer{net.http(), kToken}.Requests();
  }
  // With nothing sent this is a null json, so a comparison fails with a readable message instead
  // of reading the back of an empty vector.
  json LastSent() {
    const std::vector<json> all = Sent();
    return all.empty() ? json() : all.back();
  }
  // Replies to the request now open, then runs one frame so that the screen's callback has done
  // its work when this returns. A request must be waiting.
  void Answer(const json& answer) {
    testsupport::RoadServer server{net.http(), kToken};
    server.Answer(server.OpenRequest(), 0, answer.dump());
    h.Step();
  }

  // Opens the screen the way the trial's result does and answers its request.
  DauTruongDanhVong* Open(const json& answer) {
    // The screen sends its request only after being shown, hence the frame before the answer is
    // given.
    AllMenu::ins->OpenMenu(kMenu);
    h.Step();
    SceneObject* menu = AllMenu::ins->Cached(kMenu);
    // Null means the screen never reached the cache. screenObject is then left unset, so callers
    // that go on must check the result first.
    if (!menu) return nullptr;
    screenObject = menu;
    // Held as a Ref because the answer itself may close the screen. A status that makes it leave
    // then gives a null result here instead of a dangling pointer.
    engine::Ref<DauTruongDanhVong> screen(menu->GetComponent<DauTruongDanhVong>());
    Answer(answer);
    return screen.Get();
  }
  // An opening answer for a run without a skill, which shows the preparation panel. The run state
  // sits two levels down, under data.data; the reply to the confirmation carries it one level
  // down.
  static json Preparing(const json& rentable, const json& prepared) {
    return {{"status", "ok"},
            {"RongCoTheSuDung", rentable},
            {"DoiHinhChuanBi", prepared},
            {"tyle", "Tỷ lệ 70%"},
            {"data", {{"data", RunState("", 0, 0, 0)}}}};
  }
  // An opening answer for a run in progress. It has no rentable or prepared lists, since the fight
  // panel takes its lineup from the run's own DoiHinh.
  static json Fighting(const json& run) {
    return {{"status", "ok"}, {"tyle", "Tỷ lệ 50%"}, {"data", {{"data", run}}}};
  }

  // Children are found by position in the template: 0 is the preparation, 1 the fight panel, 2 the
  // opponent search, 3 the found panel and 4 the texts about the run. Reordering the template
  // breaks these helpers before it breaks any rule being tested.
  SceneObject* Panel(int i) { return screenObject->Child(i); }
  SceneObject* Rentable(int i) { return Panel(0)->Child(1)->Child(1)->Child(i); }
  SceneObject* Prepared(int i) { return Panel(0)->Child(0)->Child(1)->Child(i); }
  SceneObject* SkillRow() { return Panel(0)->Child(2); }
  static std::string TextOf(SceneObject* o) { return o->GetComponent<engine::Text>()->text.value(); }
  static bool Interactable(SceneObject* o) { return o->GetComponent<engine::Selectable>()->interactable; }
  // An image without a sprite gives "", so it can be compared like any other name.
  static std::string SpriteOf(SceneObject* o) {
    const auto& s = o->GetComponent<engine::Image>()->sprite.value();
    return s ? s->name() : "";
  }

  // What the design does on a press: the pressed object becomes the selection.
  void Select(SceneObject* o) { engine::EventSystem::current()->SetSelectedGameObject(o); }

  static int Notices(std::string_view text) { return ::testsupport::QuickNoticesWith(text); }
  // Name of the background clip, or "" when there is no source or no clip, so a missing track
  // fails the comparison instead of crashing.
  static std::string Music() {
    auto* source = AudioManager::SoundBg.Get();
    return source && source->clip() ? source->clip()->name() : "";
  }
  // Advances in frames of 0.05 s. The 0.001 margin keeps float rounding from adding a frame: 2.2 s
  // is meant to be 44 frames, not 45.
  void Seconds(float s) {
    for (float t = 0; t < s - 0.001f; t += 0.05f) h.Step(0.05f);
  }
  // The arena left for the island.
  void ExpectLeft(const engine::Ref<SceneObject>& menu) {
    // Destruction takes effect at the end of a frame, so one is run first. The menu comes in as a
    // Ref because a raw pointer could not show that its object is gone.
    h.Step();
    EXPECT_FALSE(menu) << "the menu is destroyed";
    EXPECT_EQ(AllMenu::ins->Cached(kMenu), nullptr);
    // Leaving clears the flag again, so with the island hidden the arena would not open by itself.
    EXPECT_FALSE(lobby->load);
    EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
    EXPECT_TRUE(dao->activeSelf());
    const engine::Vec3 cam = CrGame::ins->sceneObject()->position();
    EXPECT_FLOAT_EQ(cam.x, 40);
    EXPECT_FLOAT_EQ(cam.y, 5);
    EXPECT_FLOAT_EQ(cam.z, -10);
    EXPECT_EQ(Music(), "nhacnen0");
  }

  // Warnings of the screen itself (the scene's own load may log others).
  int OwnWarnings() const {
    // Counts only log lines with the screen's own prefix, which allows an exact number to be
    // expected whatever else the scene logs.
    int n = 0;
    for (const auto& l : logged) n += l.find("DauTruongDanhVong:") != std::string::npos;
    return n;
  }

  // The island behind the arena. Its active state, together with lobby->load, decides whether the
  // screen may show.
  SceneObject* dao = nullptr;
  // Panel and the helpers built on it go through this reference. When a test opens the screen a
  // second time it must be assigned again, because the first object is gone.
  engine::Ref<SceneObject> screenObject;
  // Its load flag records that the arena has been opened. Opening sets it and leaving clears it.
  LoiDai* lobby = nullptr;
};

// ---- opening ---------------------------------------------------------------

struct OpeningCase {
  const char* name;
  const char* skillchon;
  // True expects panel 0 alone; false expects panels 1 and 4 together.
  bool preparing;
};
class Opening : public TrialArena, public ::testing::WithParamInterface<OpeningCase> {};

// Both rows send the same rentable and prepared lists and differ only in skillchon, so the skill
// alone can account for which face appears.
TEST_P(Opening, TheRunStateChoosesTheFaceEvenOnTheFirstOpening) {
  ASSERT_FALSE(lobby->load) << "the first opening after the game starts";
  json answer = Preparing(Dragons(3), json::array({Dragon("p0"), Empty()}));
  answer["data"]["data"] = RunState(GetParam().skillchon, 2, 1, 0);
  DauTruongDanhVong* screen = Open(answer);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(LastSent(), (json{{"class", "DauTruongThuThach"}, {"method", "GetDataDauTruongThuThach"}}));
  EXPECT_EQ(Panel(0)->activeSelf(), GetParam().preparing);
  EXPECT_EQ(Panel(1)->activeSelf(), !GetParam().preparing);
  EXPECT_EQ(Panel(4)->activeSelf(), !GetParam().preparing);
  // The rate text is filled in on both faces, even while panel 4 is hidden during the preparation.
  EXPECT_EQ(TextOf(Panel(4)->Child(5)), "Tỷ lệ 70%");
  EXPECT_TRUE(lobby->load);
  EXPECT_EQ(Music(), "nhacnen1");
  if (GetParam().preparing) {
    EXPECT_EQ(TextOf(Rentable(2)->Child(0)), "3 sao");
    EXPECT_EQ(Rentable(2)->name(), "d2");
    EXPECT_TRUE(Rentable(2)->activeSelf());
    EXPECT_FALSE(Rentable(3)->activeSelf()) << "an element without an entry stays as it was";
    EXPECT_TRUE(Prepared(0)->activeSelf());
    EXPECT_EQ(Prepared(0)->name(), "p0");
    EXPECT_FALSE(Prepared(1)->activeSelf()) << "an empty entry is an empty slot";
  } else {
    EXPECT_EQ(Panel(1)->Child(1)->Child(0)->name(), "d0");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Opening,
                         ::testing::Values(OpeningCase{"NoSkillPrepares", "", true},
                                           OpeningCase{"ASkillFights", "HoaLuc", false}),
                         ::testsupport::CaseName{});

struct ShownCase {
  const char* name;
  bool island;
  bool load;
  // Whether the menu stays active and sends its one request; the two go together.
  bool asks;
};
class WhenShown : public TrialArena, public ::testing::WithParamInterface<ShownCase> {};

// The screen stays open if the island is shown or load is set. Only the row with both false turns
// it off again, and then nothing is sent.
TEST_P(WhenShown, AHiddenIslandOpensOnlyAnOpenedArena) {
  dao->SetActive(GetParam().island);
  lobby->load = GetParam().load;
  const std::size_t before = Sent().size();
  SceneObject* menu = AllMenu::ins->OpenMenu(kMenu);
  h.Step();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->activeSelf(), GetParam().asks);
  EXPECT_EQ(Sent().size() - before, GetParam().asks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, WhenShown,
                         ::testing::Values(ShownCase{"IslandShown", true, false, true},
                                           ShownCase{"HiddenAndNotLoaded", false, false, false},
                                           ShownCase{"HiddenAfterAFight", false, true, true}),
                         ::testsupport::CaseName{});

class ClosedNotice : public TrialArena, public ::testing::WithParamInterface<const char*> {};

// The status "thongbao" brings up a dialog instead of a passing notice, and the screen stays until
// the player presses a button. The parameter is the name of that button; either one must lead to
// the same exit.
TEST_P(ClosedNotice, BothButtonsOfTheDialogLeave) {
  Open({{"status", "thongbao"}, {"thongbao", "Đấu trường đang đóng"}});
  // A second reference for the exit check, taken before the button press destroys the menu.
  engine::Ref<SceneObject> menu(screenObject);
  EXPECT_EQ(Music(), "nhacnen1");
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent()->name(), "CanvasTrenCung");
  EXPECT_EQ(dialog->GetComponent<ThongBaoChon>()->txtThongBao->text.value(), "Đấu trường đang đóng");
  EXPECT_TRUE(menu) << "the screen waits for the player";
  dialog->FindChild(GetParam())->GetComponent<engine::Button>()->onClick.Invoke();
  ExpectLeft(menu);
}

INSTANTIATE_TEST_SUITE_P(Table, ClosedNotice, ::testing::Values("btnChon", "btnHuy"),
                         ::testsupport::CaseName{});

// Any status the opening does not know is itself the text to show. The exit is checked before the
// wait, which shows that the notice outlives the menu that raised it; 2.2 s then passes its two
// seconds.
TEST_F(TrialArena, AnotherStatusShowsItsTextForTwoSecondsAndLeaves) {
  Open({{"status", "Lỗi máy chủ"}});
  engine::Ref<SceneObject> menu(screenObject);
  EXPECT_EQ(Notices("Lỗi máy chủ"), 1);
  ExpectLeft(menu);
  Seconds(2.2f);
  EXPECT_EQ(Notices("Lỗi máy chủ"), 0);
}

// Follows the full circle: run, search, fight, lost result and the arena again. The second opening
// happens with the island hidden, so it depends on the load flag still being set from the first.
TEST_F(TrialArena, AFightsResultReopensTheScreenWithTheNewRun) {
  Open(Fighting(RunState("SamLuc", 3, 1, 0)));
  engine::Ref<SceneObject> before(screenObject);
  screenObject->GetComponent<DauTruongDanhVong>()->BatDau();
  Answer({{"status", "ok"}, {"DoiHinhDoiThu", json::array()}});
  // Without opponents the five search positions show dots, each taking at most nine waits of about
  // 0.2 s. That makes 9 s, plus 0.2 s and 1.1 s before the menu goes: about 10.3 s, which 12 s
  // covers.
  Seconds(12);
  ASSERT_FALSE(before) << "gone for the fight";
  dao->SetActive(false);  // the battle hides the island
  VienChinh& stage = *VienChinh::vienchinh;
  // The stage reports a loss according to its mode, so the mode is set before Thua; the request
  // that follows is the trial's own.
  stage.chedodau = CheDoDau::ThuThach;
  stage.Thua("");
  EXPECT_EQ(LastSent()["method"], "ThuaDauTruongThuThach");
  // The result reopens the screen from inside that answer's callback.
  Answer({{"status", "ok"}, {"thongtin", ""}});
  SceneObject* menu = AllMenu::ins->Cached(kMenu);
  ASSERT_NE(menu, nullptr);
  screenObject = menu;
  EXPECT_TRUE(menu->activeSelf()) << "the arena was opened: it shows while the island is hidden";
  h.Step();
  EXPECT_EQ(LastSent()["method"], "GetDataDauTruongThuThach") << "asked once the road is free";
  Answer(Fighting(RunState("SamLuc", 3, 1, 1)));
  EXPECT_TRUE(Panel(1)->activeSelf());
  EXPECT_EQ(TextOf(Panel(4)->Child(4)), "Bạn đã thua <color=red>1</color> trận");
}

TEST_F(TrialArena, AnswersLongerThanTheTemplateFillWhatExistsWithOneWarning) {
  Open(Preparing(Dragons(25), Dragons(12)));
  const int rentable = Panel(0)->Child(1)->Child(1)->ChildCount();
  // Guards the premise: with 25 or more elements in the template nothing would overflow and the
  // checks below would prove nothing.
  ASSERT_LT(rentable, 25);
  EXPECT_EQ(Rentable(rentable - 1)->name(), "d" + std::to_string(rentable - 1));
  EXPECT_EQ(Prepared(8)->name(), "d8");
  EXPECT_TRUE(Prepared(8)->activeSelf());
  EXPECT_TRUE(Logged("25 entries for " + std::to_string(rentable) + " rentable dragons"));
  EXPECT_TRUE(Logged("12 entries for 9 prepared slots"));
  // One warning per list that is too long, not one per surplus entry: 16 or so dropped entries
  // still give two lines.
  EXPECT_EQ(OwnWarnings(), 2);
}

// ---- renting and returning -------------------------------------------------

struct PrepCase {
  const char* name;
  bool rent;            // a rentable entry tapped, else a prepared slot
  const char* status;   // the answer's
  bool slot1Shown;      // the slot of the answer's empty entry
  const char* total;    // the total-rent text afterwards
  const char* price;    // the new-run-price text afterwards
  bool tappedEnabled;   // the rentable entry "d2" afterwards
};
class Prepare : public TrialArena, public ::testing::WithParamInterface<PrepCase> {};

// Each row taps "d2", once as a rentable entry and once as prepared slot 0, and gets the same
// reply body with a different status. What differs afterwards therefore comes from the action and
// the status alone.
TEST_P(Prepare, RentAndReturn) {
  const PrepCase& c = GetParam();
  // Slot 0 and 1 hold "d2" and "d1"; both rentable entries were rented earlier.
  Open(Preparing(Dragons(4), json::array({Dragon("d2"), Dragon("d1")})));
  // Disabled by hand to stand for entries rented earlier, so the test can tell which of them a
  // return enables again.
  Rentable(1)->GetComponent<engine::Selectable>()->interactable = false;
  Rentable(2)->GetComponent<engine::Selectable>()->interactable = false;
  // Kept from before the tap, because an empty total or price in the case means that the text must
  // not change.
  const std::string total0 = TextOf(Panel(0)->Child(0)->Child(3));
  const std::string price0 = TextOf(Panel(0)->Child(0)->Child(4));
  if (c.rent) {
    Rentable(2)->GetComponent<engine::Selectable>()->interactable = true;
    Select(Rentable(2));
    screenObject->GetComponent<DauTruongDanhVong>()->ChonRongDanh();
    EXPECT_EQ(LastSent()["method"], "ChonRongThuThach");
    // vitri is the index within the tapped list: "2" for the rentable entry here, "0" for the
    // prepared slot in the other branch. The id comes from the object's name and is "d2" in both.
    EXPECT_EQ(LastSent()["data"], (json{{"idrong", "d2"}, {"vitri", "2"}}));
  } else {
    Select(Prepared(0));
    screenObject->GetComponent<DauTruongDanhVong>()->TraRong();
    EXPECT_EQ(LastSent()["method"], "TraRongThuThach");
    EXPECT_EQ(LastSent()["data"], (json{{"idrong", "d2"}, {"vitri", "0"}}));
  }
  h.Step();
  Answer({{"status", c.status},
          {"DoiHinhChuanBi", json::array({Dragon("d3", 7), Empty()})},
          {"tonggiathue", "300"},
          {"giachoimoi", "50"}});
  const bool ok = std::string(c.status) == "ok";
  EXPECT_EQ(Notices(c.status), ok ? 0 : 1);
  EXPECT_EQ(Prepared(0)->name(), ok ? "d3" : "d2");
  EXPECT_EQ(TextOf(Prepared(0)->Child(0)), ok ? "7 sao" : "3 sao");
  EXPECT_TRUE(Prepared(0)->activeSelf());
  // The reply's second entry is empty. A return hides that slot, while a rent only fills slots and
  // leaves this one on show; a refusal touches neither.
  EXPECT_EQ(Prepared(1)->activeSelf(), c.slot1Shown);
  EXPECT_EQ(Prepared(1)->name(), "d1") << "an empty entry does not rename its slot";
  EXPECT_EQ(TextOf(Panel(0)->Child(0)->Child(3)), c.total[0] ? c.total : total0);
  // Only a rent updates this price. After a return it keeps its old text even though the reply
  // carries giachoimoi as well.
  EXPECT_EQ(TextOf(Panel(0)->Child(0)->Child(4)), c.price[0] ? c.price : price0);
  // The entry enabled by a return is "d2", the name slot 0 had when tapped. The reply renames that
  // slot to "d3", so the returned name must be taken before the slots are refilled.
  EXPECT_EQ(Interactable(Rentable(2)), c.tappedEnabled);
  EXPECT_FALSE(Interactable(Rentable(1))) << "only the returned name is enabled again";
  EXPECT_TRUE(Interactable(Rentable(0)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Prepare,
    ::testing::Values(
        PrepCase{"RentOk", true, "ok", true, "Tổng giá thuê rồng: 300", "Giá chơi lượt mới: 50", false},
        PrepCase{"RentRefused", true, "Không đủ vàng", true, "", "", true},
        PrepCase{"ReturnOk", false, "ok", false, "Tổng giá thuê rồng: 300", "", true},
        PrepCase{"ReturnRefused", false, "Không trả được", true, "", "", false}),
    ::testsupport::CaseName{});

// ---- team skill and its help -----------------------------------------------

struct SkillCase {
  const char* name;
  int tapped;  // position in the skill row
  const char* status;
};
class SkillChoice : public TrialArena, public ::testing::WithParamInterface<SkillCase> {};

// A choice repaints the whole row except its last element, which is not a skill button. A refusal
// must leave every colour alone and show the status as a notice.
TEST_P(SkillChoice, TheChosenButtonIsWhiteAndTheOthersGrey) {
  Open(Preparing(Dragons(2), json::array()));
  SceneObject* row = SkillRow();
  SceneObject* last = row->Child(row->ChildCount() - 1);
  const engine::Color lastColor{0.2f, 0.4f, 0.6f, 1};
  // An unusual colour, so that either of the two the screen paints with would show up on this
  // element.
  if (auto* g = last->GetComponent<engine::Graphic>()) g->color = lastColor;
  for (int i = 0; i + 1 < row->ChildCount(); ++i) {
    // The start value 0.5 is neither white nor the screen's grey of 130/255, about 0.51, so an
    // untouched button can be told from a repainted one.
    row->Child(i)->GetComponent<engine::Image>()->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
  }
  SceneObject* tapped = row->Child(GetParam().tapped);
  Select(tapped);
  screenObject->GetComponent<DauTruongDanhVong>()->ChonSkill();
  EXPECT_EQ(LastSent()["method"], "ChonSkillThuThach");
  EXPECT_EQ(LastSent()["data"], (json{{"nameskill", tapped->name()}}));
  Answer({{"status", GetParam().status}});
  const bool ok = std::string(GetParam().status) == "ok";
  const float grey = 130.0f / 255.0f;
  for (int i = 0; i + 1 < row->ChildCount(); ++i) {
    const engine::Color want = !ok ? engine::Color{0.5f, 0.5f, 0.5f, 1}
                               : i == GetParam().tapped ? engine::Color::white()
                                                        : engine::Color{grey, grey, grey, 1};
    EXPECT_EQ(row->Child(i)->GetComponent<engine::Image>()->color, want) << row->Child(i)->name();
  }
  if (auto* g = last->GetComponent<engine::Graphic>()) EXPECT_EQ(g->color, lastColor);
  EXPECT_EQ(Notices(GetParam().status), ok ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillChoice,
                         ::testing::Values(SkillCase{"First", 0, "ok"}, SkillCase{"Fifth", 4, "ok"},
                                           SkillCase{"Refused", 2, "Chưa thuê đủ rồng"}),
                         ::testsupport::CaseName{});

// Pins what the skill code relies on: six buttons whose object names are the skill names sent to
// the server, then one element without a Button. The icons follow the same order and names, which
// is how a skill finds its picture.
TEST_F(TrialArena, TheTemplateHasOneButtonPerTrialSkillThenAnotherElement) {
  Open(Preparing(Dragons(2), json::array()));
  std::vector<std::string> names;
  SceneObject* row = SkillRow();
  for (int i = 0; i < row->ChildCount(); ++i) names.push_back(row->Child(i)->name());
  ASSERT_EQ(names.size(), 7u);
  names.pop_back();
  EXPECT_EQ(names, (std::vector<std::string>{"LoiKeo", "SamLuc", "HoaLuc", "ThoLuc", "HungPhan",
                                             "TangTamDanh"}));
  auto* screen = screenObject->GetComponent<DauTruongDanhVong>();
  std::vector<std::string> icons;
  for (const auto& s : screen->spriteSkill) icons.push_back(s ? s->name() : "");
  EXPECT_EQ(icons, names);
  EXPECT_EQ(row->Child(6)->GetComponent<engine::Button>(), nullptr);
}

struct HelpCase {
  const char* name;
  const char* skill;
  const char* text;
};
class SkillHelp : public TrialArena, public ::testing::WithParamInterface<HelpCase> {};

// The help is chosen by the name of the selected object, so a bare object with the right name is
// enough. A name without a help text shows no notice.
TEST_P(SkillHelp, HoldingShowsTheHelpAndReleasingHidesIt) {
  Open(Preparing(Dragons(2), json::array()));
  auto* screen = screenObject->GetComponent<DauTruongDanhVong>();
  SceneObject* button = SceneObject::Create(GetParam().skill);
  // Starts from another value to show that XemSkill overwrites it each time, even with 0 when
  // there is no text.
  screen->id = 99;  // an earlier notice's
  Select(button);
  screen->XemSkill();
  h.Step();
  const std::string text = GetParam().text;
  EXPECT_EQ(::testsupport::QuickNotices(),
            text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text});
  // The notice is identified by its length in characters, not bytes; Vietnamese letters take
  // several bytes in UTF-8. Offxemskill then hides the notice with that length.
  EXPECT_EQ(screen->id, static_cast<std::int16_t>(engine::text::Utf8Length(text)));
  screen->Offxemskill();
  h.Step();
  EXPECT_TRUE(::testsupport::QuickNotices().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkillHelp,
    ::testing::Values(
        HelpCase{"LoiKeo", "LoiKeo",
                 "<color=yellow>Lôi kéo</color>\nMỗi khi phe ta có 2 Rồng tử trận sẽ có 50% tỉ lệ "
                 "lôi kéo\ntheo 1 Rồng bất kì bên địch"},
        HelpCase{"SamLuc", "SamLuc",
                 "<color=yellow>Sấm Lực</color>\nTăng tỉ lệ chí mạng cho toàn bộ Rồng phe ta"},
        HelpCase{"HoaLuc", "HoaLuc",
                 "<color=yellow>Hỏa Lực</color>\nTăng sát thương cho toàn bộ Rồng phe ta"},
        HelpCase{"ThoLuc", "ThoLuc", "<color=yellow>Thổ Lực</color>\nTăng Máu cho toàn bộ Rồng phe ta"},
        HelpCase{"HungPhan", "HungPhan",
                 "<color=yellow>Hưng Phấn</color>\nMỗi khi có 2 rồng bất kì tử trận\ntoàn bộ Rồng "
                 "phe ta sẽ được tăng tốc đánh trong 3s"},
        HelpCase{"TangTamDanh", "TangTamDanh",
                 "<color=yellow>Tăng tầm đánh</color>\nTăng tầm đánh cho toàn bộ Rồng tầm gần phe ta"},
        HelpCase{"NoHelp", "btnKhac", ""}),
    ::testsupport::CaseName{});

// Presses through the UI driver instead of calling the handlers, so the template's own press and
// release wiring is covered. Child 1 of the row is SamLuc.
TEST_F(TrialArena, TheTemplatesSkillButtonShowsItsHelpWhileHeld) {
  Open(Preparing(Dragons(2), json::array()));
  const engine::Vec2 at = engine::testing::UiDriver::PointOf(SkillRow()->Child(1));
  const std::string help = DauTruongDanhVong::TextSkill("SamLuc");
  ui.Press(at);
  EXPECT_EQ(::testsupport::QuickNotices(), std::vector<std::string>{help});
  ui.Release(at);
  EXPECT_TRUE(::testsupport::QuickNotices().empty()) << "released: hidden by its length";
  ui.Press(at);
  // Together with the next wait this brackets the two seconds: still there at 1.8 s, gone at 2.2
  // s.
  Seconds(1.8f);
  EXPECT_EQ(::testsupport::QuickNotices(), std::vector<std::string>{help});
  Seconds(0.4f);
  EXPECT_TRUE(::testsupport::QuickNotices().empty()) << "held on: gone after 2 s";
}

// ---- confirmation and the fight panel --------------------------------------

TEST_F(TrialArena, ConfirmingAsksThePriceAndItsOkTurnsToTheFightPanel) {
  Open(Preparing(Dragons(2), json::array()));
  auto* screen = screenObject->GetComponent<DauTruongDanhVong>();
  screen->XacNhan();
  EXPECT_EQ(LastSent(), (json{{"class", "DauTruongThuThach"}, {"method", "XemXacNhanDoiHinh"}}));
  Answer({{"status", "ok"}, {"yeucau", "Xác nhận đội hình với giá 500?"}});
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text.value(), "Xác nhận đội hình với giá 500?");
  // Exactly one listener, since a second would send the confirmation twice on a single press.
  EXPECT_EQ(confirm->btnChon->onClick.listenerCount(), 1);
  confirm->btnChon->onClick.Invoke();
  EXPECT_EQ(LastSent(), (json{{"class", "DauTruongThuThach"}, {"method", "XacNhanDoiHinhThuthach"}}));
  Answer({{"status", "ok"}, {"data", RunState("ThoLuc", 4, 0, 0)}});
  EXPECT_FALSE(Panel(0)->activeSelf());
  EXPECT_TRUE(Panel(1)->activeSelf());
  EXPECT_TRUE(Panel(4)->activeSelf());
  EXPECT_EQ(SpriteOf(Panel(1)->Child(1)->Child(9)), "ThoLuc");
  SceneObject* still = AllMenu::ins->Cached("MenuXacNhan");
  // The dialog may be destroyed or just hidden after OK; either counts as closed.
  EXPECT_TRUE(still == nullptr || !still->activeSelf());
}

TEST_F(TrialArena, ARefusedConfirmationKeepsThePreparation) {
  Open(Preparing(Dragons(2), json::array()));
  // Calls the second step directly, as the dialog's OK would, to reach the refusal without the
  // price question.
  screenObject->GetComponent<DauTruongDanhVong>()->XacNhann();
  Answer({{"status", "Chưa chọn kỹ năng"}});
  EXPECT_TRUE(Panel(0)->activeSelf());
  EXPECT_FALSE(Panel(1)->activeSelf());
  EXPECT_EQ(Notices("Chưa chọn kỹ năng"), 1);
}

struct FightCase {
  const char* name;
  const char* skill;
  int dragons, thang, thua;
  const char* icon;  // the tenth element's picture afterwards
};
class FightPanel : public TrialArena, public ::testing::WithParamInterface<FightCase> {};

// Builds the panel from a run and checks that every part follows from the same few numbers. The
// play count is fixed at 4, different from RunState's default, so the text must come from the
// answer.
TEST_P(FightPanel, ShowsTheRun) {
  const FightCase& c = GetParam();
  Open(Fighting(RunState(c.skill, c.dragons, c.thang, c.thua, 4)));
  SceneObject* lineup = Panel(1)->Child(1);
  for (int i = 0; i < 9; ++i) {
    SceneObject* slot = lineup->Child(i);
    EXPECT_EQ(slot->activeSelf(), i < c.dragons) << "slot " << i;
    // Hidden slots are not filled, so their name and text are left unchecked.
    if (i >= c.dragons) continue;
    EXPECT_EQ(slot->name(), "d" + std::to_string(i));
    EXPECT_EQ(TextOf(slot->Child(1)->Child(0)), std::to_string(i + 1) + " sao");
  }
  EXPECT_EQ(SpriteOf(lineup->Child(9)), c.icon);
  SceneObject* marks = Panel(1)->Child(4);
  for (int i = 0; i < marks->ChildCount(); ++i) {
    EXPECT_EQ(marks->Child(i)->activeSelf(), i < c.thua) << "loss mark " << i;
  }
  EXPECT_EQ(TextOf(Panel(1)->Child(3)), std::to_string(c.thang));
  SceneObject* track = Panel(1)->Child(2);
  for (int i = 0; i < track->ChildCount(); ++i) {
    SceneObject* step = track->Child(i);
    // Steps up to and including the current opponent count as reached, while child 2 marks only
    // those already beaten. With 3 wins, steps 0 to 3 look reached and steps 0 to 2 carry the
    // mark.
    const bool reached = i <= c.thang;
    EXPECT_EQ(SpriteOf(step->Child(0)), reached ? "odanhan" : "ochuanhan") << "step " << i;
    EXPECT_EQ(SpriteOf(step->Child(1)), reached ? "hopquadanhan" : "hopquachuanhan") << "step " << i;
    EXPECT_EQ(step->Child(2)->activeSelf(), i < c.thang) << "step " << i;
  }
  EXPECT_EQ(TextOf(Panel(4)->Child(1)), "Bạn đang ở lần chơi thứ <color=yellow>4</color>");
  // The opponent number is one more than the wins: 3 wins means facing the fourth.
  EXPECT_EQ(TextOf(Panel(4)->Child(2)),
            "Bạn đang đánh đối thủ thứ <color=yellow>" + std::to_string(c.thang + 1) + "</color>");
  EXPECT_EQ(TextOf(Panel(4)->Child(4)),
            "Bạn đã thua <color=red>" + std::to_string(c.thua) + "</color> trận");
  // Eleven dragons for nine slots give a single warning and the first nine are still shown.
  EXPECT_EQ(OwnWarnings(), c.dragons > 9 ? 1 : 0);
}

// An unknown skill leaves the template's own picture, LoiKeo, in place; the other rows expect the
// picture named like their skill.
INSTANTIATE_TEST_SUITE_P(
    Table, FightPanel,
    ::testing::Values(FightCase{"FirstOpponent", "SamLuc", 3, 0, 0, "SamLuc"},
                      FightCase{"MidRun", "HungPhan", 9, 3, 2, "HungPhan"},
                      FightCase{"UnknownSkillKeepsTheIcon", "Khac", 5, 1, 1, "LoiKeo"},
                      FightCase{"MoreDragonsThanSlots", "TangTamDanh", 11, 6, 3, "TangTamDanh"}),
    ::testsupport::CaseName{});

// ---- opponent search and the fight start -----------------------------------

// One opponent-search position as the player saw it: the texts in order and
// when each appeared; `end` is when the next position (or the found panel)
// took over.
struct Shown {
  std::vector<std::string> texts;
  // Parallel to texts: times[k] is when texts[k] appeared.
  std::vector<double> times;
  double end = 0;
};

struct SearchCase {
  const char* name;
  std::vector<std::string> opponents;
  std::vector<std::string> names;  // per position: "" for dots, else the name typed
};
class Search : public TrialArena, public ::testing::WithParamInterface<SearchCase> {};

// Records each change of the name text frame by frame, splits the record into positions and only
// then checks the content and the waits. Nothing is asserted inside the loop, so one late frame
// cannot hide the rest of the sequence.
TEST_P(Search, DotsThenNamesLastToFirstThenTheFight) {
  // A fixed seed repeats the same waits and dot counts on each run. The checks below still use
  // ranges, so they do not depend on the particular numbers drawn.
  engine::Random::InitState(20240611);
  Open(Fighting(RunState("SamLuc", 3, 1, 0)));
  engine::Ref<SceneObject> menu(screenObject);
  // Switched off beforehand, so finding the stage enabled at the end proves that the screen turned
  // it on.
  VienChinh::vienchinh->SetEnabled(false);
  screenObject->GetComponent<DauTruongDanhVong>()->BatDau();
  EXPECT_TRUE(Panel(2)->activeSelf());
  EXPECT_EQ(LastSent(), (json{{"class", "DauTruongThuThach"}, {"method", "BatDauDauTruongThuThach"}}));
  json list = json::array();
  for (const auto& n : GetParam().opponents) list.push_back({{"tenhienthi", n}});
  net.socket().ClearEmits();
  Answer({{"status", "ok"}, {"DoiHinhDoiThu", list}});

  // Frames of 0.01 s, each change of the name text noted.
  engine::Text* name = Panel(2)->Child(2)->GetComponent<engine::Text>();
  // The first position began with the answer (a name's first character too).
  std::string last = name->text.value();
  std::vector<Shown> seen{{{last}, {engine::Time::time()}}};
  double found = -1;
  // The 60 s limit ends the loop if the found panel never appears; found then stays negative and
  // the assertion after it fails.
  while (found < 0 && engine::Time::time() < 60) {
    h.Step(0.01f);
    const double now = engine::Time::time();
    if (Panel(3)->activeSelf()) {
      found = now;
      break;
    }
    const std::string t = name->text.value();
    if (t == last) continue;
    // A text that adds exactly one character to the previous one continues the same position, such
    // as ".." to "..." or "Bì" to "Bìn". Anything else, such as "..." to "" or "Êm" to "D", starts
    // a new position and closes the last.
    const bool typed = t.size() > last.size() && t.compare(0, last.size(), last) == 0 &&
                       engine::text::Utf8Length(t) == engine::text::Utf8Length(last) + 1;
    if (!typed) {
      seen.back().end = now;
      seen.push_back({});
    }
    seen.back().texts.push_back(t);
    seen.back().times.push_back(now);
    last = t;
  }
  ASSERT_GT(found, 0) << "the found panel shows";
  seen.back().end = found;
  EXPECT_FALSE(Panel(2)->activeSelf());

  // Times are seen only at frame ends, 0.01 s apart, so a measured wait can be off by about one
  // frame from the real 0.06 to 0.2 s.
  const double slack = 0.0125;
  auto gapOk = [&](double gap) { return gap >= 0.06 - slack && gap <= 0.2 + slack; };
  ASSERT_EQ(seen.size(), 5u);
  for (std::size_t p = 0; p < 5; ++p) {
    const Shown& s = seen[p];
    const std::string& want = GetParam().names[p];
    std::vector<double> marks = s.times;
    // With the end added, the gaps between neighbouring marks are all the waits of this position,
    // including the one after its last text.
    marks.push_back(s.end);
    if (want.empty()) {
      // "" and then a dot after each wait; the last dot and the next
      // position come in the same step, so only the last position shows it.
      const bool last = p == 4;
      // The number of waits, which equals the dots drawn. Four waits leave "", ".", ".." and "..."
      // on show in an earlier position, but "", "." up to "...." in the last one, hence the one
      // less.
      const std::size_t dots = last ? s.texts.size() - 1 : s.texts.size();
      EXPECT_GE(dots, 4u) << "position " << p;
      EXPECT_LE(dots, 9u) << "position " << p;
      EXPECT_EQ(s.texts.front(), "") << "position " << p;
      EXPECT_EQ(s.texts.back(), std::string(last ? dots : dots - 1, '.')) << "position " << p;
    } else {
      EXPECT_EQ(s.texts.back(), want) << "position " << p;
      // Counts characters, so "Bê Tô" takes five texts, the space included, although it is longer
      // in bytes.
      EXPECT_EQ(s.texts.size(), engine::text::Utf8Length(want)) << "one character at a time";
    }
    for (std::size_t k = 1; k < marks.size(); ++k) {
      if (p == 4 && k + 1 == marks.size()) break;  // ends with the found panel's wait
      EXPECT_TRUE(gapOk(marks[k] - marks[k - 1])) << "position " << p << " step " << k << ": "
                                                  << marks[k] - marks[k - 1];
    }
  }
  // 0.2 s after the fifth position: after its last dot, or after the wait
  // that follows its last character.
  const double tail = found - seen.back().times.back();
  const bool dotsLast = GetParam().names[4].empty();
  // After dots only the fixed 0.2 s remains. After a name, the wait following its last character
  // comes first, so the tail runs from 0.26 to 0.4 s.
  EXPECT_GE(tail, 0.2 + (dotsLast ? 0 : 0.06) - slack);
  EXPECT_LE(tail, 0.2 + (dotsLast ? 0 : 0.2) + slack);

  // 1.1 s later: the fight is asked for, the stage is on and the menu goes.
  for (double until = found + 1.09; engine::Time::time() < until;) h.Step(0.01f);
  EXPECT_TRUE(net.socket().EmitsOf("DanhDauTruongThuThach").empty());
  EXPECT_TRUE(menu);
  h.Step(0.02f);
  const auto emits = net.socket().EmitsOf("DanhDauTruongThuThach");
  ASSERT_EQ(emits.size(), 1u);
  EXPECT_EQ(emits[0].data, "\"\"");
  EXPECT_TRUE(VienChinh::vienchinh->enabled());
  h.Step();
  EXPECT_FALSE(menu);
  EXPECT_EQ(AllMenu::ins->Cached(kMenu), nullptr);
}

// Position p shows opponent 4 - p, or dots if there is none. Two opponents leave positions 0 to 2
// on dots, then show the second and the first; of seven, only the first five appear, starting with
// the fifth.
INSTANTIATE_TEST_SUITE_P(
    Table, Search,
    ::testing::Values(
        SearchCase{"TwoNames", {"Alpha", "Bê Tô"}, {"", "", "", "Bê Tô", "Alpha"}},
        SearchCase{"SevenUseTheFirstFive",
                   {"An", "Bình", "Chi", "Dũng", "Êm", "Phúc", "Giang"},
                   {"Êm", "Dũng", "Chi", "Bình", "An"}},
        SearchCase{"None", {}, {"", "", "", "", ""}}),
    ::testsupport::CaseName{});

TEST_F(TrialArena, AFailedStartShowsTheStatusAndLeaves) {
  Open(Fighting(RunState("SamLuc", 3, 1, 0)));
  engine::Ref<SceneObject> menu(screenObject);
  // Set so that ExpectLeft, which requires the flag to be false, shows that leaving cleared it.
  lobby->load = true;
  screenObject->GetComponent<DauTruongDanhVong>()->BatDau();
  Answer({{"status", "Hết lượt đấu"}});
  EXPECT_EQ(Notices("Hết lượt đấu"), 1);
  ExpectLeft(menu);
  EXPECT_TRUE(net.socket().EmitsOf("DanhDauTruongThuThach").empty());
}

}  // namespace
}  // namespace game::modestest
