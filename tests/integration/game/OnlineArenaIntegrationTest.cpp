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

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/DragonPVEController.h"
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

// Counts the mirror messages this phone received.
class RelayCount : public engine::Component {
 public:
  int n = 0;
  void On(const PushEvent& e) {
    if (e.data.Exists() && e.data.IsObject() && e.data.Has("UpdateDra")) ++n;
  }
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
  void EnterTheLine() {
    SignInToTheGame();
    ASSERT_TRUE(testsupport::LoadFixtureKinds());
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
  void StartSecondPhone(const std::filesystem::path& meet) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kPortVar) + "=" + std::to_string(server->Port()));
    env.push_back(std::string(kDirVar) + "=" + meet.string());
    std::vector<std::string> argv = {"/proc/self/exe",
                                     "--gtest_filter=OnlineSecondPhone.PlaysTheOtherPhone"};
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

}  // namespace
}  // namespace game
