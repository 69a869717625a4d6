// The online arena's mirror on the battle stage of the fixtures: what leaves
// the phone ("UpdateDra") for the updater and for the other phone, and what
// each relayed message does to the fighters and towers, including the
// messages that are dropped.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/battle/dataLamCham.h"
#include "game/modes/DauTruongOnline.h"
#include "tests/CaseName.h"
#include "tests/LogCapture.h"
#include "tests/game/battle/BattleStage.h"

namespace game::modestest {
namespace {

using engine::SceneObject;

// Messages name a side by display name. On this phone "Toi" stands for the blue team and "DoiThu"
// for the red one.
constexpr const char* kToi = "Toi";        // the player's display name
constexpr const char* kDoiThu = "DoiThu";  // the opponent's

std::string LoadTeam(const char* updateData) {
  // The value is put between the quotes as it is, so it must not contain characters that JSON
  // would need escaped. Both lists are empty because Open() summons its own fighters.
  return std::string(R"({"LoadTeam":{"skill":[],"doihinh":[],"updateData":")") + updateData +
         R"(","id2":"acc-2","nameid2":"DoiThu"}})";
}

// An online fight on the fixture stage: a room screen alive, the set-up
// pushed, the countdown run and one walker a side ("x0" blue, "d0" red).
class OnlineFight : public ::testing::Test {
 protected:
  // Brings the fight to the point where the tests begin. The ASSERT inside only ends this
  // function, so each test must check HasFatalFailure() after the call before it uses blue or red.
  void Open(const char* updateData) {
    DauTruongOnline::GanVaoTranDau();
    w.world->game->FB_userName = SceneObject::Create("ten")->AddComponent<engine::Text>();
    w.world->game->FB_userName->text = kToi;
    vc().TruXanh->SetPosition({-12, 0, 0});
    vc().TruDo->SetPosition({12, 0, 0});
    room = SceneObject::Create("MenuDauTruongOnIine")->AddComponent<DauTruongOnline>();
    Push("DauTruongOnline", LoadTeam(updateData));
    w.h.StepSeconds(4.5, 1.0f / 60);  // the countdown
    for (const char* id : {"x0", "d0"}) {
      const auto rec = EventJson::Parse(battletest::BanGhi(id, "RongDiChuan"));
      // The first letter of the id picks the side: "x0" goes to the blue team, "d0" to the red
      // one.
      PVEManager::TrieuHoiDra(*rec, id[0] == 'x' ? "TeamXanh" : "TeamDo");
    }
    w.h.Step();
    blue = Fighter("x0");
    red = Fighter("d0");
    ASSERT_TRUE(blue && red);
    // Drops what the set-up itself sent, so Sent() lists only the messages caused by the test.
    Net().ClearEmits();
  }
  // The time scale, the fighter table and the opponent's name are static and outlive the fixture.
  // Left as they are, they would leak into the next test, for example a time scale of 0 from the
  // Mirror cases.
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    DauTruongOnline::dicdra.clear();
    DauTruongOnline::namedoithu.clear();
  }

  VienChinh& vc() { return *w.world->stage; }
  engine::testing::FakeSocket& Net() { return w.world->net.socket(); }
  void Push(const std::string& ev, const std::string& json) {
    Net().Push(ev, json);
    w.h.Step();
  }
  // A relayed mirror message.
  void Relay(const std::string& m) { Push("DauTruongOnline", R"({"UpdateDra":)" + m + "}"); }
  static DragonPVEController* Fighter(const std::string& id) {
    return PVEManager::FighterOf(DauTruongOnline::GetDra(id));
  }
  static TruVienChinh& Tower(const engine::Ref<SceneObject>& t) {
    return *t->GetComponent<TruVienChinh>();
  }
  // The share of the hp bar that is visible. The tests use it to tell what the player sees apart
  // from what was calculated.
  static float Fill(const DragonPVEController& f) { return f.ImgHp->fillAmount; }
  // The kind of every "UpdateDra" that left the phone: its first key after "id".
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& e : Net().EmitsOf("UpdateDra")) {
      const auto j = EventJson::Parse(e.data);
      std::vector<std::string> keys = j && j->IsObject() ? j->Keys() : std::vector<std::string>{};
      // The order of the keys matters: the kind is the first key once a leading "id" is removed.
      // {"id":"d0","hp":"700"} counts as "hp", and a message that is no object or has no other key
      // becomes "?".
      if (!keys.empty() && keys.front() == "id") keys.erase(keys.begin());
      out.push_back(keys.empty() ? "?" : keys.front());
    }
    return out;
  }
  static bool Logged(const ::testsupport::LogCapture& log, std::string_view text) {
    for (const std::string& line : log.lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  battletest::BattleWorld w;
  // Held as Ref because these objects can be destroyed during a test; the reference then tests as
  // false, where a plain pointer would dangle.
  engine::Ref<DauTruongOnline> room;
  engine::Ref<DragonPVEController> blue, red;
};

// ---- what leaves the phone ----------------------------------------------------

struct SenderCase {
  const char* name;
  const char* updateData;
  // The expected kinds in the order they were sent, duplicates included.
  std::vector<std::string> sent;
};

class Sender : public OnlineFight, public ::testing::WithParamInterface<SenderCase> {};

TEST_P(Sender, SendsResultsOnlyAsTheUpdaterAndChangesNothingBeforeTheRelay) {
  Open(GetParam().updateData);
  ASSERT_FALSE(HasFatalFailure());
  // Remembered so that the knock-back further down can be shown not to move the fighter before its
  // message returns.
  const float redX = red->sceneObject()->parent()->position().x;
  red->MatMau(300, nullptr, false);                                            // hp
  red->Died(false);                                                            // rongdie
  red->DayLuiDefault(2);                                                       // daylui
  PVEManager::InstantiateHieuUngChu("netranh", red->sceneObject(), 2, false);  // hieuungchu
  Tower(vc().TruDo).MatMau(500, false);                                        // truhptru
  red->LamChamABS(dataLamCham(2, "", 2, "0", false, false));                   // a slow of combat
  red->LamChamABS(dataLamCham(2, "", 2, "0", false, true));  // a slow that asks to be sent
  EventJson sheep;
  sheep["listdra"] = EventJson::Array();
  sheep["listdra"].Add(std::string("d0"));
  sheep["biencuu"] = "";
  sheep["time"] = "3";
  DauTruongOnline::AddUpdateData(sheep, true);
  EventJson func;
  func["id"] = "d0";
  func["func"] = "CuongNo";
  DauTruongOnline::AddUpdateData(func, true);
  w.h.Step();
  EXPECT_EQ(Sent(), GetParam().sent);
  // Nothing of it shows before the relay, on the updater's screen too.
  EXPECT_FLOAT_EQ(Fill(*red), 1);
  EXPECT_TRUE(DauTruongOnline::GetDra("d0")) << "alive until its death comes back";
  EXPECT_FLOAT_EQ(red->sceneObject()->parent()->position().x, redX);
  // Index 2 is the bar that takes the damage first on this stage; it starts at 10000.
  EXPECT_FLOAT_EQ(Tower(vc().TruDo).Hp[2], 10000);

  // The relayed messages change the screen.
  Relay(R"({"id":"d0","hp":"700"})");
  // "hp" carries the hp that is left, not the damage: 300 taken from 1000 comes back as 700, a bar
  // of 0.7. The tower message works the other way round, since its 500 is subtracted: 10000
  // becomes 9500.
  EXPECT_FLOAT_EQ(Fill(*red), 0.7f);
  Relay(R"({"truhptru":"500","team":"DoiThu"})");
  EXPECT_FLOAT_EQ(Tower(vc().TruDo).Hp[2], 9500);
  Relay(R"({"id":"d0","rongdie":""})");
  // Relay() has already run one frame. The removal of the dead fighter is checked after one more.
  w.h.Step();
  EXPECT_FALSE(DauTruongOnline::GetDra("d0")) << "the death came back";
}

// The updater sends one message for each of the nine calls. The other phone sends three: the slow
// that asks to be sent, and the two messages handed straight to AddUpdateData with true. The
// combat slow explains why "lamcham" appears twice in one row and once in the other.
INSTANTIATE_TEST_SUITE_P(
    Table, Sender,
    ::testing::Values(SenderCase{"OtherPhone", "False", {"lamcham", "listdra", "func"}},
                      SenderCase{"Updater",
                                 "true",
                                 {"hp", "rongdie", "daylui", "hieuungchu", "truhptru", "lamcham",
                                  "lamcham", "listdra", "func"}}),
    ::testsupport::CaseName{});

TEST_F(OnlineFight, OnTheOtherPhoneAnOwnTeamSkillLeavesAndItsHitsDoNot) {
  Open("False");
  ASSERT_FALSE(HasFatalFailure());
  vc().HieuUngSkill("SkillBangGia", 100, 1, false, "TeamDo");
  w.h.Step();
  // Exactly one message is expected, which also shows that no hit of the skill was sent along with
  // it.
  ASSERT_EQ(Sent(), std::vector<std::string>{"hieuungskill"});
  const auto m = EventJson::Parse(Net().EmitsOf("UpdateDra")[0].data);
  // The side is sent as a player's name, not as "TeamDo", because each phone shows its own player
  // as blue. The name means the same player on both phones, while a team colour would not.
  EXPECT_EQ((*m)["team"].Str(), kDoiThu) << "aimed at the opponent's name";
  EXPECT_FLOAT_EQ(Fill(*red), 1);
}

TEST_F(OnlineFight, WithoutARoomScreenAMessageIsDroppedWithAWarning) {
  // Opened as the updater, for which this hit would normally leave as an "hp" message. Only the
  // destroyed room screen can be the reason that nothing is sent.
  Open("true");
  ASSERT_FALSE(HasFatalFailure());
  engine::Destroy(room->sceneObject());
  w.h.Step();
  ASSERT_FALSE(room);
  ::testsupport::LogCapture log;
  red->MatMau(300, nullptr, false);
  w.h.Step();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Logged(log, "no room screen"));
}

// ---- the mirror ------------------------------------------------------------------

struct Effect {
  // The defaults describe the untouched fight. A case names only what its message should change,
  // and the test compares the rest as well, so an effect on the wrong side is caught too.
  float blueHp = 1000, redHp = 1000;
  float truXanh = 10000, truDo = 10000;
  float redDx = 0;
  bool sheepBlue = false, sheepRed = false, slowRed = false;
};

struct MirrorCase {
  const char* name;
  const char* message;
  Effect effect;
  // True when a warning about the message must be logged. An unknown fighter id is not such a
  // case: it has no effect and gives no warning.
  bool dropped = false;
};

class Mirror : public OnlineFight, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Mirror, AppliesTheMessageOrDropsIt) {
  Open("False");
  ASSERT_FALSE(HasFatalFailure());
  // The walkers would otherwise move by themselves, and the position could not be compared with
  // the exact start value plus the knock-back.
  engine::Time::SetTimeScale(0);  // nobody walks; deliveries still run
  const float redX = red->sceneObject()->parent()->position().x;
  ::testsupport::LogCapture log;
  Relay(GetParam().message);
  const Effect& e = GetParam().effect;
  EXPECT_FLOAT_EQ(blue->hp, e.blueHp);
  EXPECT_FLOAT_EQ(red->hp, e.redHp);
  EXPECT_FLOAT_EQ(Tower(vc().TruXanh).Hp[2], e.truXanh);
  EXPECT_FLOAT_EQ(Tower(vc().TruDo).Hp[2], e.truDo);
  EXPECT_FLOAT_EQ(red->sceneObject()->parent()->position().x, redX + e.redDx);
  EXPECT_EQ(blue->sceneObject()->parent()->FindChild("BienCuu") != nullptr, e.sheepBlue);
  EXPECT_EQ(red->sceneObject()->parent()->FindChild("BienCuu") != nullptr, e.sheepRed);
  SceneObject* slow = red->sceneObject()->FindChild("banglamcham");
  // The slow effect may be missing or merely inactive; both count as not slowed.
  EXPECT_EQ(slow && slow->activeSelf(), e.slowRed);
  EXPECT_EQ(Logged(log, "mirror message"), GetParam().dropped);
  // Several refused cases carry "abc" as their bad value, so a warning that copied the message's
  // content would be found here.
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find("abc"), std::string::npos) << "logged by kind, not content: " << line;
  }
}

Effect BlueHurt() {
  Effect e;
  e.blueHp = 700;
  return e;
}
Effect RedHurt() {
  Effect e;
  e.redHp = 700;
  return e;
}
// This helper is for the table and returns an expected result: 10000 less 500 on the chosen side.
// Inside the fixture classes the name Tower means their own member, which returns the real tower.
Effect Tower(bool xanh) {
  Effect e;
  (xanh ? e.truXanh : e.truDo) = 9500;
  return e;
}
Effect Sheep(bool slow) {
  Effect e;
  // Both listed fighters become sheep. The slow is compared on the red one only, so the blue one
  // has no field for it in Effect.
  e.sheepBlue = e.sheepRed = true;
  e.slowRed = slow;
  return e;
}
Effect KnockBack() {
  Effect e;
  // Red is pushed towards larger x, back to its own tower at 12 and away from blue, so a distance
  // of 2 adds 2.
  e.redDx = 2;
  return e;
}

// The good messages come first, the refused ones after them. When "hp" and "daylui" arrive
// together only the knock-back happens and red keeps its 1000 hp. A number is refused when it is
// text, NaN, negative where an amount is expected, or too large: "1e99" does not fit a float and
// would become infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, Mirror,
    ::testing::Values(
        MirrorCase{"SkillOfTheOpponentOnTheReceiversName",
                   R"({"hieuungskill":"SkillBangGia","dame":"300","level":"1","team":"Toi"})",
                   BlueHurt()},
        MirrorCase{"SkillOnTheOpponentsName",
                   R"({"hieuungskill":"SkillBangGia","dame":"300","level":"1","team":"DoiThu"})",
                   RedHurt()},
        MirrorCase{"TowerOfTheReceiversName", R"({"truhptru":"500","team":"Toi"})", Tower(true)},
        MirrorCase{"TowerOfAnotherName", R"({"truhptru":"500","team":"DoiThu"})", Tower(false)},
        MirrorCase{"SheepListSkipsUnknownIds",
                   R"({"listdra":["x0","nope","d0"],"biencuu":"","time":"5"})", Sheep(false)},
        MirrorCase{
            "SheepListWithASlow",
            R"({"listdra":["x0","d0"],"biencuu":"","time":"5","lamcham":"","effect":"banglamcham","chia":"2","cong":"0"})",
            Sheep(true)},
        MirrorCase{"KnockBackIsTheFirstKey", R"({"id":"d0","hp":"10","daylui":"2"})", KnockBack()},
        MirrorCase{"UnknownIdIsIgnored", R"({"id":"nope","hp":"10"})", Effect{}},
        MirrorCase{"TextForANumber", R"({"id":"d0","hp":"abc"})", Effect{}, true},
        MirrorCase{"NaN", R"({"id":"d0","hp":"NaN"})", Effect{}, true},
        MirrorCase{"Infinity", R"({"id":"d0","hp":"1e99"})", Effect{}, true},
        MirrorCase{"NegativeTowerDamage", R"({"truhptru":"-500","team":"DoiThu"})", Effect{}, true},
        MirrorCase{"NegativeSkillDamage",
                   R"({"hieuungskill":"SkillBangGia","dame":"-300","level":"1","team":"Toi"})",
                   Effect{}, true},
        MirrorCase{"NegativeDistance", R"({"id":"d0","daylui":"-2"})", Effect{}, true},
        MirrorCase{"SkillWithoutTemplate",
                   R"({"hieuungskill":"../Menu/abc","dame":"300","level":"1","team":"Toi"})",
                   Effect{}, true},
        MirrorCase{"UnknownAction", R"({"id":"d0","func":"abc"})", Effect{}, true},
        MirrorCase{"ListThatIsNoArray", R"({"listdra":"abc","biencuu":"","time":"5"})", Effect{},
                   true}),
    ::testsupport::CaseName{});

TEST_F(OnlineFight, AnArmourMessageWithAnEmptyHpPassesTheCheck) {
  Open("False");
  ASSERT_FALSE(HasFatalFailure());
  EventJson m;
  m["id"] = "d0";
  m["hpgiap"] = "50";
  m["hp"] = "";
  // KiemTra() gives an empty optional for a message that may be applied and a value for one that
  // is refused. The empty "hp" is accepted next to "hpgiap", but the second half shows that the
  // armour number itself must still be readable.
  EXPECT_FALSE(DauTruongOnline::KiemTra(m).has_value());
  m["hpgiap"] = "abc";
  EXPECT_TRUE(DauTruongOnline::KiemTra(m).has_value());
}

}  // namespace
}  // namespace game::modestest
