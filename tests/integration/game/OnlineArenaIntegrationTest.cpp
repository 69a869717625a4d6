// The online arena with two phones against tests/server: each phone is a
// headless game scene in its own process (the test starts its second phone
// as a child of itself), both enter the matchmaking line, the server pairs
// them (the first in the line is the updater), spawns the standard fixture
// kinds on both and relays every mirror message to both. The second phone
// casts a damage skill that must hurt the first phone's own (blue) units
// only; the first phone strikes the opponent's tower once. After a stretch
// of fighting both phones stop their clocks, take in every relayed message
// and compare: the same HP bar for every fighter, the same deaths and the
// same tower bars (each phone's blue tower being the other's red one).
// A second fight plays real kinds (the black dragon, a stone dragon that
// knocks back and slows, life steal) with the team skills cast from the
// skill buttons, and checks what the relay carried to each phone.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/render/RenderResources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/Register.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/CrGame.h"
#include "tests/integration/game/FixtureKinds.h"
#include "tests/integration/game/LiveGame.h"

extern char** environ;

namespace game {
namespace {

using engine::SceneObject;
using Json = nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* kPhone1 = "online-1";  // the updater
constexpr const char* kPhone2 = "online-2";
constexpr const char* kPortVar = "VELMORA_ONLINE_PORT";  // the first phone's server
constexpr const char* kDirVar = "VELMORA_ONLINE_DIR";    // where the phones leave their files
// Battle seconds each phone fights after the spawns, then stops: the sides
// have met and traded blows, and neither is wiped out yet (which would end
// the fight and clear the field).
constexpr double kFight = 7;
constexpr float kSkill = 300;  // the second phone's damage skill
constexpr float kHp = 2000;    // the spawned units' HP (the server's default stats)

// The real kinds' line-up of both players (ids "p1"/"p2" + the card's id):
// a black dragon and a stone dragon that knocks back and slows at every hit,
// both stealing life; HP enough that no side falls while the skills play.
constexpr const char* kRealLineUp = R"({"onlineLineUp": {
  "doihinh": [
    {"id": "hac", "nameobject": "RongHacLong", "sao": 16, "tienhoa": 1,
     "chiso": {"hp": 60000, "sucdanh": 200, "hutmau": 30}},
    {"id": "da", "nameobject": "RongMaThach3", "sao": 10, "tienhoa": 1,
     "chiso": {"hp": 60000, "sucdanh": 200, "hutmau": 30}}],
  "skill": [{"nameskill": "BienCuu", "level": "1"}]}})";
// The mirror messages each phone must see relayed in that fight, by the key
// that names them.
const std::set<std::string> kCarried = {"listdra", "daylui", "lamcham", "hutmau", "func"};

// Counts the mirror messages this phone received and notes their kinds.
class RelayCount : public engine::Component {
 public:
  int n = 0;
  std::set<std::string> kinds;       // the keys of kCarried the messages held
  std::set<std::string> funcIds;     // the black dragons whose skills came
  std::vector<std::string> sheep;    // the ids of the first sheep list
  void On(const PushEvent& e) {
    if (!e.data.Exists() || !e.data.IsObject() || !e.data.Has("UpdateDra")) return;
    ++n;
    const EventJson m = e.data["UpdateDra"];
    for (const std::string& k : kCarried) {
      if (m.Has(k)) kinds.insert(k);
    }
    if (m.Has("func")) funcIds.insert(m["id"].Text());
    if (m.Has("listdra") && sheep.empty()) {
      for (int i = 0; i < m["listdra"].Count(); ++i) sheep.push_back(m["listdra"][i].Text());
    }
  }
  bool AllCarried() const { return kinds == kCarried; }
};

void WriteFile(const std::filesystem::path& p, const std::string& text) {
  const std::filesystem::path tmp = p.string() + ".tmp";
  std::ofstream(tmp) << text;
  std::filesystem::rename(tmp, p);
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class OnlinePhone : public testsupport::LiveGame {
 protected:
  OnlinePhone(const char* name, int attachPort)
      : LiveGame({.account = name,
                  .attachPort = attachPort,
                  .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                    h.Register(testsupport::RegisterFixtureKinds);
                  }}) {}

  void SetUp() override {
    LiveGame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine::InstallRenderResources();
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    DauTruongOnline::dicdra.clear();
    LiveGame::TearDown();
  }

  // Signs in under the account's own display name, opens the room with its
  // relay counter and asks for an opponent.
  void EnterTheLine(bool fixtureKinds = true) {
    SignInToTheGame();
    if (fixtureKinds) ASSERT_TRUE(testsupport::LoadFixtureKinds());
    engine::Random::InitState(41);
    CrGame::ins->FB_userName->text = account;  // the server names players by account
    counter = SceneObject::Create("RelayCount")->AddComponent<RelayCount>();
    NetworkManager::ins->socket->On("DauTruongOnline", counter.Get(), &RelayCount::On);
    DauTruongOnline::OpenMenu();
    ASSERT_TRUE(Until([] { return DauTruongOnline::ins && DauTruongOnline::ins->coroom; }))
        << "a room";
    DauTruongOnline::ins->btnDau();
  }
  // Waits for the fight and its four fighters.
  void FightStarts() {
    ASSERT_TRUE(Until(
        [] {
          const VienChinh* vc = VienChinh::vienchinh.Get();
          return vc && vc->chedodau == CheDoDau::Online && vc->dangdau;
        },
        120s))
        << "the set-up";
    ASSERT_TRUE(Until(
        [] { return Fighters(Team::TeamXanh).size() == 2 && Fighters(Team::TeamDo).size() == 2; },
        60s))
        << "both line-ups spawned";
    spawnedAt = ReplayData::time;
  }
  // Fights until kStop, stops the clock, tells the other phone and waits
  // until it stopped too and every relayed message has arrived here.
  void StopAndSettle(const std::filesystem::path& meet, const char* other) {
    ASSERT_TRUE(Until(
        [&] { return ReplayData::time >= spawnedAt + kFight || !VienChinh::vienchinh->dangdau; },
        180s));
    ASSERT_TRUE(VienChinh::vienchinh->dangdau) << "the fight ended before the comparison";
    engine::Time::SetTimeScale(0);
    WriteFile(meet / (account + ".stopped"), "1");
    ASSERT_TRUE(Until(
        [&] { return std::filesystem::exists(meet / (std::string(other) + ".stopped")); }, 120s));
    // Every message comes back here but this phone's own team skills, which
    // the server relays to the other phone only.
    const auto expected = [&] {
      int n = 0;
      for (const Json& e : LogOf("emit", "UpdateDra")) {
        const Json& m = e["args"].empty() ? Json() : e["args"][0];
        const bool ownSkill = m.is_object() && m.contains("hieuungskill") && m.contains("team") &&
                              e.value("account", "") == account;
        n += ownSkill ? 0 : 1;
      }
      return n;
    };
    ASSERT_TRUE(Until([&] { return counter && counter->n == expected(); }, 60s))
        << "every message relayed here";
  }

  // The fight screen's team-skill button `name`, when it shows.
  static SceneObject* SkillButton(const std::string& name) {
    GiaoDienPVPBase* hud = VienChinh::vienchinh->GetGiaoDien();
    SceneObject* row = hud && hud->OSkill ? engine::ChildAt(hud->OSkill.Get(), 1) : nullptr;
    SceneObject* button = row ? row->FindChild(name) : nullptr;
    return button && button->activeInHierarchy() ? button : nullptr;
  }
  // Presses that button as the player does, once it shows.
  void PressSkill(const std::string& name) {
    ASSERT_TRUE(Until([&] { return SkillButton(name) != nullptr; })) << "the button " << name;
    SceneObject* button = SkillButton(name);
    engine::EventSystem::current()->SetSelectedGameObject(button);
    button->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // The real kinds' fight on this phone: both skills pressed, then fights
  // until every kind of message came back here.
  void PlayRealKinds() {
    PressSkill("DienKienTuThan");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Until([&] { return counter->AllCarried() || !VienChinh::vienchinh->dangdau; }, 240s))
        << "still missing after four minutes";
    EXPECT_EQ(counter->kinds, kCarried);
    // Each phone's own card draw names its black dragon, and both came here.
    ASSERT_TRUE(Until([&] { return counter->funcIds.size() == 2; }, 120s));
    EXPECT_EQ(counter->funcIds, (std::set<std::string>{"p1hac", "p2hac"}));
  }

  static std::vector<DragonPVEController*> Fighters(Team side) {
    std::vector<DragonPVEController*> out;
    for (const auto& [id, f] : DauTruongOnline::dicdra) {
      if (f && f->team == side && !f->sceneObject()->parent()->isDestroying())
        out.push_back(f.Get());
    }
    return out;
  }
  static float Fill(const DragonPVEController& f) { return f.ImgHp ? f.ImgHp->fillAmount : -1; }
  static Json Tower(const engine::Ref<SceneObject>& t) {
    const TruVienChinh& tru = *t->GetComponent<TruVienChinh>();
    return {{"hp", tru.Hp}, {"bar", tru.allmau}};
  }
  // What this phone shows: each fighter's bar (null once dead) and the towers.
  static Json State() {
    Json fighters = Json::object();
    for (const auto& [id, f] : DauTruongOnline::dicdra) {
      const bool alive = f && !f->sceneObject()->parent()->isDestroying();
      fighters[id] = alive ? Json(Fill(*f)) : Json(nullptr);
    }
    const VienChinh& vc = *VienChinh::vienchinh;
    return {{"fighters", fighters}, {"xanh", Tower(vc.TruXanh)}, {"do", Tower(vc.TruDo)}};
  }

  engine::Ref<RelayCount> counter;
  double spawnedAt = 0;  // the battle time at which both line-ups stood
};

// The second phone: run by the first one as a child process; skipped alone.
class OnlineSecondPhone : public OnlinePhone {
 protected:
  OnlineSecondPhone()
      : OnlinePhone(kPhone2, std::getenv(kPortVar) ? std::atoi(std::getenv(kPortVar)) : 0) {}
  void SetUp() override {
    if (!std::getenv(kPortVar) || !std::getenv(kDirVar))
      GTEST_SKIP() << "started by the two-phone test only";
    OnlinePhone::SetUp();
  }
};

TEST_F(OnlineSecondPhone, PlaysTheOtherPhone) {
  const std::filesystem::path meet = std::getenv(kDirVar);
  EnterTheLine();
  ASSERT_FALSE(HasFatalFailure());
  FightStarts();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(DauTruongOnline::ins->updateData);
  // A damage skill at the opponent once both line-ups stand.
  h.StepSeconds(1, 1.0f / 60);
  VienChinh::vienchinh->HieuUngSkill("SkillBangGia", kSkill, 1, false, "TeamDo");
  StopAndSettle(meet, kPhone1);
  ASSERT_FALSE(HasFatalFailure());
  WriteFile(meet / (account + ".json"), State().dump());
}

// The second phone of the real kinds' fight: it casts the sheep spell on
// the first phone's side.
TEST_F(OnlineSecondPhone, PlaysRealKinds) {
  const std::filesystem::path meet = std::getenv(kDirVar);
  EnterTheLine(false);
  ASSERT_FALSE(HasFatalFailure());
  FightStarts();
  ASSERT_FALSE(HasFatalFailure());
  PressSkill("BienCuu");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Until([&] { return !counter->sheep.empty(); }, 60s)) << "the sheep list relayed";
  EXPECT_EQ(counter->sheep, (std::vector<std::string>{"p1hac", "p1da"}))
      << "the first red units here: the other phone's own";
  PlayRealKinds();
  ASSERT_FALSE(HasFatalFailure());
  WriteFile(meet / (account + ".done"), "1");
  // Stays in the fight until the first phone has seen everything too.
  EXPECT_TRUE(Until([&] { return std::filesystem::exists(meet / (std::string(kPhone1) + ".done")); },
                    240s));
}

class OnlineArenaIntegration : public OnlinePhone {
 protected:
  OnlineArenaIntegration() : OnlinePhone(kPhone1, 0) {}
  void TearDown() override {
    if (child_ > 0) {
      int status = 0;
      if (::waitpid(child_, &status, WNOHANG) == 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, &status, 0);
      }
    }
    OnlinePhone::TearDown();
  }

  // Starts the second phone: this program again, on its own test.
  void StartSecondPhone(const std::filesystem::path& meet,
                        const char* test = "OnlineSecondPhone.PlaysTheOtherPhone") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kPortVar) + "=" + std::to_string(server->Port()));
    env.push_back(std::string(kDirVar) + "=" + meet.string());
    std::vector<std::string> argv = {"/proc/self/exe",
                                     std::string("--gtest_filter=") + test};
    std::vector<char*> a, e;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    for (auto& s : env) e.push_back(s.data());
    e.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&child_, "/proc/self/exe", nullptr, nullptr, a.data(), e.data()), 0);
  }
  // The second phone's exit status once it ended; -1 while it runs.
  int ChildExit() {
    if (childStatus_ >= 0) return childStatus_;
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) != child_) return -1;
    child_ = -1;
    childStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return childStatus_;
  }

  pid_t child_ = -1;
  int childStatus_ = -1;
};

TEST_F(OnlineArenaIntegration, TwoPhonesEndTheFightAlike) {
  const std::filesystem::path meet = dir / "meet";
  std::filesystem::create_directories(meet);
  EnterTheLine();
  ASSERT_FALSE(HasFatalFailure());
  SceneObject* searching = DauTruongOnline::ins->sceneObject()->FindChild("PanelTimPlayer");
  ASSERT_TRUE(Until([&] { return searching->activeSelf(); })) << "first in the line";
  StartSecondPhone(meet);
  ASSERT_FALSE(HasFatalFailure());
  FightStarts();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(DauTruongOnline::ins->updateData);
  EXPECT_EQ(DauTruongOnline::namedoithu, kPhone2);

  // The opponent's damage skill hurts this player's blue units only. The
  // clock stands still until it arrives (deliveries still run), so that no
  // blow of the fight comes first.
  engine::Time::SetTimeScale(0);
  ASSERT_TRUE(Until(
      [] {
        for (DragonPVEController* f : Fighters(Team::TeamXanh)) {
          if (Fill(*f) == 1) return false;
        }
        return true;
      },
      60s))
      << "the opponent's skill reached the blue units";
  for (DragonPVEController* f : Fighters(Team::TeamXanh))
    EXPECT_FLOAT_EQ(Fill(*f), (kHp - kSkill) / kHp);
  for (DragonPVEController* f : Fighters(Team::TeamDo))
    EXPECT_FLOAT_EQ(Fill(*f), 1) << "the caster's own units";
  engine::Time::SetTimeScale(1);
  // A blow on the opponent's tower, as a fighter of this phone deals one.
  VienChinh::vienchinh->TruDo->GetComponent<TruVienChinh>()->MatMau(700, false);

  StopAndSettle(meet, kPhone2);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Until([&] { return ChildExit() >= 0; }, 120s)) << "the second phone ends";
  ASSERT_EQ(ChildExit(), 0) << "the second phone's own checks";
  const Json mine = State();
  const Json theirs = Json::parse(ReadFile(meet / (std::string(kPhone2) + ".json")));
  EXPECT_EQ(mine["fighters"], theirs["fighters"]) << "the same bars and the same deaths";
  EXPECT_EQ(mine["xanh"], theirs["do"]) << "this phone's tower is the other's red one";
  EXPECT_EQ(mine["do"], theirs["xanh"]);
  EXPECT_FLOAT_EQ(mine["do"]["hp"][2].get<float>(), 9300) << "the tower blow came back";
  int hurt = 0;
  for (const auto& [id, fill] : mine["fighters"].items())
    hurt += fill.is_null() || fill.get<float>() < 1;
  EXPECT_GE(hurt, 2) << "the fight changed something to compare";
}

TEST_F(OnlineArenaIntegration, RealKindsCarryTheirMessagesToBothPhones) {
  const std::filesystem::path meet = dir / "meet";
  std::filesystem::create_directories(meet);
  ASSERT_EQ(server->Post("/control/scenario", Json{{"merge", Json::parse(kRealLineUp)}}.dump()).status,
            200);
  EnterTheLine(false);
  ASSERT_FALSE(HasFatalFailure());
  SceneObject* searching = DauTruongOnline::ins->sceneObject()->FindChild("PanelTimPlayer");
  ASSERT_TRUE(Until([&] { return searching->activeSelf(); })) << "first in the line";
  StartSecondPhone(meet, "OnlineSecondPhone.PlaysRealKinds");
  ASSERT_FALSE(HasFatalFailure());
  FightStarts();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(DauTruongOnline::ins->updateData);
  PlayRealKinds();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(counter->sheep, (std::vector<std::string>{"p1hac", "p1da"}))
      << "the other phone's sheep list, sent by it";
  WriteFile(meet / (account + ".done"), "1");
  ASSERT_TRUE(Until([&] { return ChildExit() >= 0; }, 300s)) << "the second phone ends";
  EXPECT_EQ(ChildExit(), 0) << "the second phone's own checks";
}

}  // namespace
}  // namespace game
