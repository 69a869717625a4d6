// The world-boss lobby on the real game scene: the way in from the island,
// the build from the server's answer, the players' figures, the pushed
// events of a visit (also through the fights that destroy the lobby), the
// countdown, the rankings, zones, chat, buffs, the fight start and the
// fight menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/BossTGAttack.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/VienChinh.h"
#include "game/care/Register.h"
#include "game/island/ZoomCamera.h"
#include "game/modes/BossTG.h"
#include "game/modes/LoiDai.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Friend.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/modes/ModesScene.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::modestest {
namespace {

using engine::SceneObject;
using engine::Vec3;
using nlohmann::json;

constexpr const char* kMe = "acc-1";  // the fixture's signed-in account
// The pushed events that a visit registers. The visit tests count handlers per name to show that
// each has one handler while the visit lasts and none after it ends.
const char* const kEvents[] = {"usersOut", "usersOn", "usersChat", "UpdateHpBoss", "BossDie"};

// One player as the server describes one. The champion's kind sits under "chientuong" and is empty
// for a player without one. The position goes out as text, so std::to_string turns 1 into
// "1.000000" and the reader has to parse it.
json User(const std::string& id, const std::string& name, const std::string& kind, float x,
          float y) {
  return {{"id", id},
          {"tenhienthi", name},
          {"toc", "Lua"},
          {"chientuong", {{"name", kind}}},
          {"x", std::to_string(x)},
          {"y", std::to_string(y)}};
}

// A good "XemBoss" answer. The numbers are strings on purpose, because the lobby reads them that
// way: hp 250 of 1000 gives a bar fill of 0.25, and "timemoboss" 2 gives a countdown of 120
// seconds. Tests overwrite single keys to reach the refusals.
json Lobby(json all = json::array(), json my = User(kMe, "Tôi", "RongCay", 1, -1)) {
  return {{"status", "ok"},          {"nameboss", "BossTGAttack"},
          {"animBoss", "Idlle"},     {"hp", "250"},
          {"maxhp", "1000"},         {"users", {{"all", std::move(all)}, {"my", std::move(my)}}},
          {"nguoitieudietboss", ""}, {"namekhuvuc", "Khu 1"},
          {"timemoboss", "2"},       {"BG", "BanNgayBG"},
          {"tongsatthuong", "12345"}};
}

// One ranking row. Every text derives from i, so a test can recognise the row by "obj3" or "Người
// 3", while the damage is set separately to control the paging.
json Entry(int i, float dame) {
  const std::string n = std::to_string(i);
  return {{"idobject", "obj" + n},
          {"idfb", "fb" + n},
          {"Name", "Người " + n},
          {"tongsatthuong", std::to_string(dame)}};
}

// Drives the lobby from outside: calls go in through CrGame or BossTG, the requests are read back
// from the fake HTTP, and answers and socket events are fed in by hand. Nothing is answered by
// itself, so a test must answer each request it wants to get past.
class BossLobby : public ModesScene {
 protected:
  BossLobby() {
    CrGame& cr = *CrGame::ins;
    dao = IslandOnShow();
    // The challenge lobby's shadow template and a HUD object lobbies hide.
    SceneObject* arena = SceneObject::Create("menuLoiDai");
    auto* loidai = arena->AddComponent<LoiDai>();
    SceneObject* bong = SceneObject::Create("BongRong", arena);
    bong->AddComponent<engine::SpriteRenderer>();
    bong->SetActive(false);
    loidai->BongRong = bong;
    hudObject = SceneObject::Create("NutSuKien", cr.giaodien->parent());
    while (cr.giaodien->ChildCount() < 6) SceneObject::Create("Nut", cr.giaodien.Get());
    // The build hides the sixth child of the HUD, so the loop above pads the HUD until index 5
    // exists.
    hudChild5 = cr.giaodien->Child(5);
    // The lobby hides the objects in this list and shows them again on leaving; hudObject is the
    // one checked for both.
    loidai->objGiaoDienOff = {engine::Ref<SceneObject>(hudObject)};
    NetworkManager::ins->loidai = loidai;
    // The stage component is switched off for the test, but its fields and methods are still used
    // directly through stage().
    VienChinh::vienchinh->SetEnabled(false);
  }
  // isSend is static and outlives the scene. The busy-road case sets it to false, which would
  // otherwise carry over into the next test.
  ~BossLobby() override { NetworkManager::isSend = true; }

  VienChinh& stage() { return *VienChinh::vienchinh; }
  CrGame& cr() { return *CrGame::ins; }
  BossTG* lobby() { return BossTG::Live(); }
  // The layer that holds the figures. It needs a live lobby, since lobby() is null before the
  // build and after a fight has started.
  SceneObject* Layer() { return lobby()->sceneObject()->Child(0); }

  // A decoded road request; open stays true until the request has been answered.
  struct Call {
    engine::HttpRequestId id;
    bool open;
    json request;
  };
  // Every road request so far, in order.
  std::vector<Call> Road() {
    std::vector<Call> out;
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      // Other traffic also goes through the same fake HTTP, so calls are picked out by the
      // endpoint's name in their url.
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      // The body is read through the server's side of the road with the session token, and only
      // then is it plain JSON.
      out.push_back({c.id, c.state == engine::testing::FakeHttp::State::Open,
                     json::parse(server.Read(c.id, 0))});
    }
    return out;
  }
  // The lobby's requests (class "BossTheGioi"), in order.
  std::vector<json> Requests() {
    std::vector<json> out;
    for (const Call& c : Road()) {
      if (c.request["class"] == "BossTheGioi") out.push_back(c.request);
    }
    return out;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const json& r : Requests()) out.push_back(r["method"].get<std::string>());
    return out;
  }
  // Needs at least one lobby request to have been sent; back() on an empty vector is undefined.
  json Last() { return Requests().back(); }
  long Count(const std::string& method) {
    const auto sent = Sent();
    return std::count(sent.begin(), sent.end(), method);
  }
  // Road() keeps the order of sending, so the first open match is the oldest. Without one the
  // result is empty, which Open() turns into false.
  std::optional<engine::HttpRequestId> OpenLobbyRequest() {
    for (const Call& c : Road()) {
      if (c.open && c.request["class"] == "BossTheGioi") return c.id;
    }
    return std::nullopt;
  }
  bool Open() { return OpenLobbyRequest().has_value(); }
  // Answers the oldest open lobby request and delivers it.
  void Answer(const json& answer) {
    // A failed ASSERT here returns only from this helper; the test body carries on after it.
    const auto id = OpenLobbyRequest();
    ASSERT_TRUE(id.has_value()) << "no lobby request to answer";
    testsupport::RoadServer{net.http(), kToken}.Answer(*id, 0, answer.dump());
    h.Step();
  }
  // The accounts whose avatars were asked for.
  std::vector<std::string> Avatars() {
    std::vector<std::string> out;
    // Avatar requests are matched by method alone, because Requests() would keep only those of the
    // lobby's class.
    for (const Call& c : Road()) {
      if (c.request["method"] == "GetAvtFriend") out.push_back(c.request["data"]["id"]);
    }
    return out;
  }
  void Push(const std::string& ev, const json& data) {
    net.socket().Push(ev, data.dump());
    h.Step();
  }
  void Run(float seconds) {
    // Fixed steps of 0.05 s. The 0.001 taken off absorbs float error in the running sum, so
    // Run(0.1f) makes two steps and not a third.
    for (float t = 0; t < seconds - 0.001f; t += 0.05f) h.Step(0.05f);
  }
  // In from the island: "XemBoss" answered, the build, the short ranking
  // answered and the figures placed.
  void Enter(const json& answer = Lobby(), const json& top = {{"alltop", json::array()}}) {
    cr().VaoBossTheGioi();
    h.Step();
    Answer(answer);
    // The build comes a third of a second after the answer, so 0.35 s is just past it.
    Run(0.35f);
    // The short ranking is asked for by the first build only. A second Enter with the lobby still
    // up may leave nothing open, and Answer would then fail.
    if (Open()) Answer(top);
    Run(0.4f);
  }
  // The lobby's figures (shadows named by account id), going ones left out.
  std::vector<std::string> Figures() {
    std::vector<std::string> out;
    SceneObject* layer = Layer();
    // Child 0 of the layer is not a figure, so the count starts at 1.
    for (int i = 1; i < layer->ChildCount(); ++i) {
      // A destroyed object can still be in the child list until the frame ends; skipping it lets a
      // test check a departure right after the push.
      if (!layer->Child(i)->isDestroying()) out.push_back(layer->Child(i)->name());
    }
    return out;
  }
  static std::string TextOf(const SceneObject* o) {
    // A missing object or component gives a marker text, so a wrong path fails the comparison
    // instead of crashing the test.
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text.value() : "<no text>";
  }
  static int Notices(std::string_view text) { return ::testsupport::QuickNoticesWith(text); }
  // A world-boss fight running with a boss fighter at child 1 of the red root.
  DragonPVEController* Fight() {
    // The mode and dangdau together make a pushed event count as part of a fight. Both are set by
    // hand here, without going through DanhBoss.
    stage().chedodau = CheDoDau::BossTG;
    stage().dangdau = true;
    SceneObject* unit = SceneObject::Create("boss", stage().TeamDo.Get());
    SceneObject* skill = SceneObject::Create("SkillDra", unit);
    auto* boss = skill->AddComponent<BossTGAttack>();
    SceneObject* bar = SceneObject::Create("ThanhMau", unit);
    // The health push writes into this image, so the fighter needs one before an event arrives.
    boss->ImgHp = bar->AddComponent<engine::Image>();
    return boss;
  }

  // The player's own island, which the build hides and a failed entry or leaving shows again.
  SceneObject* dao = nullptr;
  SceneObject* hudObject = nullptr;
  SceneObject* hudChild5 = nullptr;
};

// ---- countdown ---------------------------------------------------------------

struct TimeCase {
  const char* name;
  float t;
  const char* shown;
};

class CountdownText : public ::testing::TestWithParam<TimeCase> {};

// The text is made from t + 1 and its parts are not padded: 3725 becomes 3726, which is 1 hour, 2
// minutes and 6 seconds, so "1:2:6".
TEST_P(CountdownText, SplitsHoursMinutesAndSecondsOfTheNextSecond) {
  EXPECT_EQ(BossTG::TimeText(GetParam().t), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, CountdownText,
                         ::testing::Values(TimeCase{"OneHourTwoMinutesSix", 3725, "1:2:6"},
                                           TimeCase{"LastSecond", 0, "0:0:1"},
                                           TimeCase{"WholeMinute", 59, "0:1:0"},
                                           TimeCase{"WholeHour", 3599, "1:0:0"},
                                           TimeCase{"Fraction", 59.5f, "0:1:0"}),
                         ::testsupport::CaseName{});

TEST_F(BossLobby, TheFirstBuildTakesTheMinutesAndTheCountdownStopsAtZeroKeepingItsText) {
  Enter();
  BossTG* l = lobby();
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->timerIsRunning);
  // The tolerance covers the steps that Enter still runs after the build, during which the
  // countdown is already going.
  EXPECT_NEAR(l->timedemnguoc, 120, 1.0f) << "\"timemoboss\" minutes, counting down";
  const float before = l->timedemnguoc;
  Run(1);
  EXPECT_NEAR(l->timedemnguoc, before - 1, 0.06f);
  EXPECT_EQ(l->txttimedemnguoc->text.value(), BossTG::TimeText(l->timedemnguoc));
  l->DisplayTime(3725);
  EXPECT_EQ(l->txttimedemnguoc->text.value(), "1:2:6");
  // Less than one step is left, so the next step of 0.05 s takes the countdown to about -0.03.
  // Adding the one second gives 0.97, which reads "0:0:0"; exactly 0 would read "0:0:1".
  l->timedemnguoc = 0.02f;
  h.Step(0.05f);
  // A copy, so that the later comparison is with the text of this moment and not with the live
  // field.
  const std::string last = l->txttimedemnguoc->text;
  EXPECT_EQ(last, "0:0:0");
  Run(0.5f);
  EXPECT_FALSE(l->timerIsRunning);
  // The value ends at exactly 0 while the text stays as it was. Drawing it once more would change
  // it to "0:0:1".
  EXPECT_EQ(l->timedemnguoc, 0);
  EXPECT_EQ(l->txttimedemnguoc->text.value(), last);
}

// ---- entry and build ---------------------------------------------------------

TEST_F(BossLobby, TwoTouchesDoNothing) {
  ui.input().TouchBegin(1, {100, 100});
  ui.input().TouchBegin(2, {300, 100});
  h.Step();
  // Makes sure the input really reports two fingers; otherwise the empty request list below would
  // prove nothing.
  ASSERT_EQ(engine::Input::touchCount(), 2);
  cr().VaoBossTheGioi();
  h.Step();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(BossLobby, XemBossOkShowsTheCoverSetsTheModeAndBuildsAThirdOfASecondLater) {
  // A Ref becomes null when its object is destroyed, which is how the last check sees that the
  // unit is gone.
  engine::Ref<SceneObject> left(SceneObject::Create("unit", stage().TeamXanh.Get()));
  cr().VaoBossTheGioi();
  h.Step();
  EXPECT_EQ(Sent(), std::vector<std::string>{"XemBoss"});
  Answer(Lobby());
  EXPECT_TRUE(cr().menulogin->activeSelf());
  EXPECT_EQ(stage().chedodau, CheDoDau::BossTG);
  // 0.2 s is short of the delay, so the menu must not exist yet; the 0.15 s that follows carries
  // it past the third of a second.
  Run(0.2f);
  EXPECT_EQ(AllMenu::ins->Cached("MenuBossTG"), nullptr);
  Run(0.15f);
  ASSERT_NE(lobby(), nullptr);
  EXPECT_TRUE(lobby()->sceneObject()->activeInHierarchy());
  EXPECT_EQ(Sent().back(), "GetTopBossTG") << "the short ranking of the first build";
  // Page "0" marks the short ranking; the ranking window starts at page "1".
  EXPECT_EQ(Last()["data"], json({{"top", "0"}, {"trang", "0"}}));
  EXPECT_FALSE(cr().menulogin->activeSelf());
  EXPECT_FALSE(dao->activeSelf());
  EXPECT_TRUE(stage().MapVienChinh->activeSelf());
  EXPECT_FALSE(stage().TruXanh->activeSelf());
  EXPECT_FALSE(hudObject->activeSelf());
  EXPECT_TRUE(cr().giaodien->activeSelf());
  EXPECT_FALSE(hudChild5->activeSelf());
  EXPECT_TRUE(cr().txtDanhVong->sceneObject()->activeSelf());
  EXPECT_FALSE(cr().GetComponent<ZoomCamera>()->enabled());
  EXPECT_FLOAT_EQ(cr().GetComponent<engine::Camera>()->orthographicSize, 5);
  // 250 of 1000 hp.
  EXPECT_FLOAT_EQ(lobby()->imgHpBoss->fillAmount, 0.25f);
  EXPECT_EQ(lobby()->txtKhuVuc->text.value(), "Khu 1");
  EXPECT_EQ(lobby()->txtTongSatThuong->text.value(), "12345");
  // The boss figure is the child of allboss whose name equals "nameboss" in the answer.
  EXPECT_TRUE(lobby()->allboss->FindChild("BossTGAttack")->activeSelf());
  EXPECT_TRUE(BossTG::DangKySuKien());
  EXPECT_FALSE(left) << "units left on the stage go";
}

// visiting selects which island was on show before the entry: the player's own or a friend's.
struct FailCase {
  const char* name;
  bool visiting;
};

class FailedEntry : public BossLobby, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedEntry, ShowsTheStatusAndRestoresTheNotedIsland) {
  SceneObject* back = dao;
  if (GetParam().visiting) {
    Friend::ins->QuaNha = true;
    Friend::ins->DangODaoFriend = 0;
    back = Friend::ins->DaoFriend->FindChild("DaoFriend0");
    ASSERT_NE(back, nullptr);
    // Moves the friend's island to a place of its own, so the camera checks can tell it from the
    // player's island.
    back->SetPosition({-12, 30, 0});
  }
  // The island, the HUD and the cover all start in the opposite state of what is expected, so each
  // check needs a real change to pass.
  back->SetActive(false);
  cr().giaodien->SetActive(false);
  cr().menulogin->SetActive(true);
  AllMenu::ins->GetCreateMenu("MenuBossTG", nullptr, true, 1);  // left from an earlier visit
  cr().VaoBossTheGioi();
  h.Step();
  Answer({{"status", "Sự kiện đã kết thúc"}});
  EXPECT_EQ(Notices("Sự kiện đã kết thúc"), 1);
  EXPECT_TRUE(back->activeSelf());
  // The camera takes the island's x and y but stays at z -10, in front of the scene.
  EXPECT_FLOAT_EQ(cr().sceneObject()->position().x, back->position().x);
  EXPECT_FLOAT_EQ(cr().sceneObject()->position().y, back->position().y);
  EXPECT_FLOAT_EQ(cr().sceneObject()->position().z, -10);
  EXPECT_TRUE(cr().giaodien->activeSelf());
  EXPECT_TRUE(stage().TruXanh->activeSelf());
  EXPECT_FALSE(cr().menulogin->activeSelf());
  // The leftover menu is destroyed, and it takes another step before the cache is seen to be
  // empty.
  h.Step();
  EXPECT_EQ(AllMenu::ins->Cached("MenuBossTG"), nullptr);
  EXPECT_FALSE(BossTG::DangKySuKien());
}

INSTANTIATE_TEST_SUITE_P(Table, FailedEntry,
                         ::testing::Values(FailCase{"OwnIsland", false},
                                           FailCase{"FriendsIsland", true}),
                         ::testsupport::CaseName{});

TEST_F(BossLobby, PlayersStandAtTheBlueTowerPlusTheirOffsetOnceEachWithNamedPlates) {
  // Read before the entry, because the build hides this tower and the players' offsets are counted
  // from it.
  const Vec3 tower = stage().TruXanh->position();
  // The signed-in account is in "all" and in "my", and must still get one figure. p3 has no
  // champion, and p4's kind contains a path, so neither is placed.
  Enter(Lobby(json::array(
      {User(kMe, "Tôi", "RongCay", 1, -1), User("p2", "Bạn Hai", "RongCay", 3, 2),
       User("p3", "Không Rồng", "", 4, 4), User("p4", "Lạ", "../DragonChuaBuild/RongCay", 5, 5)})));
  EXPECT_EQ(Figures(), (std::vector<std::string>{"p2", kMe}))
      << "me once, last; no figure without a champion or for a refused kind";
  // Avatars are asked for only for the figures that were placed, so p3 and p4 cause no request.
  EXPECT_EQ(Avatars(), (std::vector<std::string>{"p2", kMe}));
  SceneObject* two = Layer()->FindChild("p2");
  ASSERT_NE(two, nullptr);
  // The server's x of 3 is an offset from the tower, not a place in the world.
  EXPECT_NEAR(two->position().x, tower.x + 3, 1e-3f);
  EXPECT_NEAR(two->position().y, tower.y + 2, 1e-3f);
  SceneObject* plate = two->FindChild("Bạn Hai");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(TextOf(plate->FindChild("txtname")), "Bạn Hai");
  EXPECT_EQ(TextOf(plate->FindChild("txtTop")), "");
  EXPECT_EQ(two->GetComponent<engine::SpriteRenderer>(), nullptr)
      << "the shadow's own picture goes";
  SceneObject* me = Layer()->FindChild(kMe);
  EXPECT_NEAR(me->position().x, tower.x + 1, 1e-3f) << "the drop-in ends on the shadow";
  EXPECT_NEAR(me->position().y, tower.y - 1, 1e-3f);

  // The shell's call places a figure by the same rule: offsets 2.5 and -0.5 from the tower, with a
  // plate named after the player.
  cr().CreateUserTopBoss(2, "Năm", "p5", "Lua", "RongCay", 2.5f, -0.5f, false);  // the shell's name
  Run(0.1f);
  SceneObject* five = Layer()->FindChild("p5");
  ASSERT_NE(five, nullptr);
  EXPECT_NEAR(five->position().x, tower.x + 2.5f, 1e-3f);
  EXPECT_NEAR(five->position().y, tower.y - 0.5f, 1e-3f);
  EXPECT_NE(five->FindChild("Năm"), nullptr);
}

TEST_F(BossLobby, AnAnswerNamingNoBossFigureRestoresTheIsland) {
  json answer = Lobby();
  // The status is "ok", so the entry goes ahead and shows the cover. The missing figure is noticed
  // only in the delayed build, which then has to undo the entry.
  answer["nameboss"] = "BossKhongCo";
  cr().VaoBossTheGioi();
  h.Step();
  Answer(answer);
  Run(0.4f);
  EXPECT_TRUE(Logged("BossKhongCo"));
  EXPECT_FALSE(cr().menulogin->activeSelf());
  EXPECT_TRUE(dao->activeSelf());
  EXPECT_TRUE(cr().giaodien->activeSelf());
  EXPECT_EQ(AllMenu::ins->Cached("MenuBossTG"), nullptr);
  EXPECT_FALSE(BossTG::DangKySuKien());
}

TEST_F(BossLobby, ARefusedBackgroundKeepsTheStagesPicture) {
  auto* bg = stage().MapVienChinh->Child(0)->GetComponent<engine::SpriteRenderer>();
  const engine::SpritePtr before = bg->sprite;
  json answer = Lobby();
  // A picture name with a path in it is refused and the sprite stays the same object, which is why
  // the pointers are compared.
  answer["BG"] = "../../config/client";
  Enter(answer);
  EXPECT_EQ(bg->sprite.get(), before.get());
  Enter();  // a second visit's answer names a picture that exists
  EXPECT_NE(bg->sprite.get(), before.get());
}

// ---- pushed events -----------------------------------------------------------

TEST_F(BossLobby, UpdateHpBossFillsTheLobbyBarOrTheFightersAndNothingOutsideTheMode) {
  Enter();
  // "hp" must be text while "maxhp" is also taken as a bare number: 400 of 1000 gives 0.4.
  Push("UpdateHpBoss", {{"hp", "400"}, {"maxhp", 1000}});
  EXPECT_FLOAT_EQ(lobby()->imgHpBoss->fillAmount, 0.4f);
  Push("UpdateHpBoss", {{"hp", 100}, {"maxhp", 1000}});
  EXPECT_FLOAT_EQ(lobby()->imgHpBoss->fillAmount, 0.4f) << "a bare hp is not read";
  EXPECT_TRUE(Logged("UpdateHpBoss"));
  // Text that is not a number is refused as well, and the bar keeps its last good value.
  Push("UpdateHpBoss", {{"hp", "abc"}, {"maxhp", "1000"}});
  EXPECT_FLOAT_EQ(lobby()->imgHpBoss->fillAmount, 0.4f);

  DragonPVEController* boss = Fight();
  Push("UpdateHpBoss", {{"hp", "300"}, {"maxhp", "1000"}});
  EXPECT_FLOAT_EQ(boss->hp, 300);
  EXPECT_FLOAT_EQ(boss->ImgHp->fillAmount, 0.3f);
  EXPECT_FLOAT_EQ(lobby()->imgHpBoss->fillAmount, 0.4f) << "the fight's bar, not the lobby's";

  // The fight is still running, but in another mode; the event must then leave the fighter's 300
  // hp alone.
  stage().chedodau = CheDoDau::VienChinh;
  Push("UpdateHpBoss", {{"hp", "50"}, {"maxhp", "1000"}});
  EXPECT_FLOAT_EQ(boss->hp, 300);
}

TEST_F(BossLobby, BossDieWritesTheKillerOrEndsTheFightThroughTheLossRoute) {
  Enter();
  Push("BossDie", {{"nguoitieudietboss", "Dũng Sĩ"}});
  // Without a fight the killer's name goes into the lobby's own text, reached by child index, so
  // the order of the prefab's children matters.
  EXPECT_EQ(TextOf(lobby()->sceneObject()->Child(2)->Child(2)), "Dũng Sĩ");
  Fight();
  const size_t before = Sent().size();
  Push("BossDie", {{"nguoitieudietboss", "Dũng Sĩ"}});
  Run(0.1f);
  const auto sent = Sent();
  ASSERT_GT(sent.size(), before);
  // With a fight running the same event ends it, and the loss route then asks the server for the
  // damage dealt.
  EXPECT_EQ(sent.back(), "XemDameBossTG");
  EXPECT_FALSE(stage().dangdau);
}

TEST_F(BossLobby, ArrivalsAndChatWaitOutABattleAndLeaversLoseTheirFigures) {
  Enter(Lobby(json::array({User("p2", "Hai", "RongCay", 3, 2)})));
  SceneObject* lines = lobby()->menuChat->Child(0)->Child(0);
  // The list already has children before any chat, so new lines are counted from here.
  const int lineCount = lines->ChildCount();
  // dangdau alone holds the events back; the lobby is still up behind it.
  stage().dangdau = true;
  Push("usersOn", User("p3", "Ba", "RongCay", 2, 0));
  Push("usersChat", {{"message", "xin chào"}});
  Run(0.4f);
  EXPECT_EQ(Figures(), (std::vector<std::string>{"p2", kMe}));
  EXPECT_EQ(lines->ChildCount(), lineCount);
  stage().dangdau = false;
  // The same events are sent again. One figure and one line in the end show that the earlier ones
  // were dropped, not kept for later.
  Push("usersOn", User("p3", "Ba", "RongCay", 2, 0));
  Push("usersChat", {{"message", "xin chào"}});
  Run(0.4f);
  EXPECT_EQ(Figures(), (std::vector<std::string>{"p2", kMe, "p3"}));
  ASSERT_EQ(lines->ChildCount(), lineCount + 1);
  EXPECT_EQ(TextOf(lines->Child(lineCount)), "xin chào");
  json lost = User("p4", "Bốn", "RongCay", 0, 0);
  lost["x"] = "trái";
  Push("usersOn", lost);
  Run(0.4f);
  EXPECT_TRUE(Logged("usersOn")) << "a position that is not a number is refused";
  Push("usersOut", {{"id", "p2"}});
  EXPECT_EQ(Figures(), (std::vector<std::string>{kMe, "p3"}));
}

TEST_F(BossLobby, AfterThreeFightsEachEventReachesOneHandler) {
  // The fight destroys the lobby but keeps the registrations, so each new entry meets handlers
  // that already exist. Adding them again would give two or three per event by the last round.
  for (int cycle = 0; cycle < 3; ++cycle) {
    Enter();
    lobby()->DanhBoss();
    h.Step();
    Answer({{"status", "ok"}, {"buffdame", "0"}, {"buffxuyengiap", "0"}});
    // The lobby is destroyed in the step that delivers the answer or the next one, so one more
    // step runs before the check.
    h.Step();
    ASSERT_EQ(lobby(), nullptr) << "the fight destroys the lobby";
    for (const char* ev : kEvents) EXPECT_EQ(net.socket().HandlerCount(ev), 1u) << ev;
    // The fight ends; the results bring the player back.
    stage().reset();
    stage().chedodau = CheDoDau::BossTG;
  }
  Push("usersChat", {{"message", "một lần"}});  // no lobby: dropped
  Enter();
  SceneObject* lines = lobby()->menuChat->Child(0)->Child(0);
  const int lineCount = lines->ChildCount();
  Push("usersChat", {{"message", "một lần"}});
  // With a second handler on "usersChat" one push would add two lines.
  EXPECT_EQ(lines->ChildCount(), lineCount + 1);
  for (const char* ev : kEvents) EXPECT_EQ(net.socket().HandlerCount(ev), 1u) << ev;
}

TEST_F(BossLobby, AFailedReturnFromAFightEndsTheVisit) {
  Enter();
  lobby()->DanhBoss();
  h.Step();
  Answer({{"status", "ok"}, {"buffdame", "0"}, {"buffxuyengiap", "0"}});
  // The fight has kept the handlers, so the failed entry below has something to remove.
  ASSERT_TRUE(BossTG::DangKySuKien());
  stage().reset();
  cr().VaoBossTheGioi();  // the results' way back; the event has ended meanwhile
  h.Step();
  Answer({{"status", "Sự kiện đã kết thúc"}});
  for (const char* ev : kEvents) EXPECT_EQ(net.socket().HandlerCount(ev), 0u) << ev;
  EXPECT_TRUE(dao->activeSelf());
}

TEST_F(BossLobby, LeavingRemovesTheRegistrationsAndRestoresTheIsland) {
  Enter();
  // Clears what the entry sent, so the count of "outbosstg" belongs to leaving alone.
  net.socket().ClearEmits();
  lobby()->Thoat();
  h.Step();
  for (const char* ev : kEvents) EXPECT_EQ(net.socket().HandlerCount(ev), 0u) << ev;
  EXPECT_EQ(net.socket().EmitsOf("outbosstg").size(), 1u);
  EXPECT_EQ(AllMenu::ins->Cached("MenuBossTG"), nullptr);
  EXPECT_TRUE(dao->activeSelf());
  EXPECT_FLOAT_EQ(cr().sceneObject()->position().x, 40);
  EXPECT_TRUE(cr().giaodien->activeSelf());
  EXPECT_TRUE(hudChild5->activeSelf());
  EXPECT_TRUE(cr().GetComponent<ZoomCamera>()->enabled());
  // Objects in the shared hide list come back too, not only the HUD that the lobby switches
  // itself.
  EXPECT_TRUE(hudObject->activeSelf());
  EXPECT_FALSE(cr().txtDanhVong->sceneObject()->activeSelf());
  EXPECT_TRUE(stage().TruDo->activeSelf());
}

// ---- ranking window ------------------------------------------------------------

TEST_F(BossLobby, PagesOfSixFollowWhileTheSixthIsBelowTheReference) {
  Enter();
  BossTG& l = *lobby();
  // No page has been loaded yet, so going back must not send anything.
  l.sangtrangtop(1);
  EXPECT_FALSE(Open()) << "no page before the first";
  l.OpenMenuTop();
  h.Step();
  EXPECT_EQ(Last()["data"], json({{"top", "0"}, {"trang", "1"}}));
  json page = json::array();
  // Damages 900, 800, 700, 600, 500 and 400: a full page of six.
  for (int i = 0; i < 6; ++i) page.push_back(Entry(i, 900.f - 100 * i));
  Answer({{"status", "ok"}, {"alltop", page}, {"dungsitienphong", Entry(9, 5000)}});
  // On a full page the first entry's 900 becomes the reference and the sixth's 400 the place to go
  // on from. 400 is below 900, so a next page is allowed.
  EXPECT_FLOAT_EQ(l.topcuoi, 900);
  EXPECT_FLOAT_EQ(l.top, 400);
  EXPECT_TRUE(l.sangtrang);
  EXPECT_TRUE(l.MenuTop->activeSelf());
  SceneObject* first = l.HangTop[0].Get();
  EXPECT_EQ(TextOf(first->FindChild("txtHang")), "1");
  EXPECT_EQ(first->FindChild("Top")->GetComponent<engine::Image>()->sprite, l.Top1);
  EXPECT_NE(first->FindChild("obj0"), nullptr) << "the frame named after the object id";
  EXPECT_EQ(l.HangTop[5]->FindChild("Top")->GetComponent<engine::Image>()->sprite, l.Top);
  EXPECT_TRUE(l.TopDau->activeSelf());
  EXPECT_EQ(TextOf(l.TopDau->FindChild("txtname")), "Người 9");

  l.sangtrangtop(0);
  EXPECT_FALSE(Open());
  l.sangtrangtop(1);
  h.Step();
  // The next request carries the damage of the last row seen, 400, so the server can continue
  // below it.
  EXPECT_EQ(Last()["data"], json({{"top", "400"}, {"trang", "2"}}));
  // trang is the rank of the page's first row: 1 + 6 = 7. The page number sent to the server is
  // separate.
  EXPECT_EQ(l.trang, 7);
  Answer({{"status", "ok"},
          {"alltop", json::array({Entry(6, 300), Entry(7, 200)})},
          {"dungsitienphong", {{"idfb", ""}}}});
  EXPECT_FLOAT_EQ(l.topcuoi, 200) << "fewer entries: the last one is the reference";
  EXPECT_TRUE(l.HangTop[1]->activeSelf());
  // The window has a fixed set of rows, so those beyond the page's two entries are hidden.
  EXPECT_FALSE(l.HangTop[2]->activeSelf());
  EXPECT_EQ(TextOf(l.HangTop[0]->FindChild("txtHang")), "7");
  l.sangtrangtop(1);
  EXPECT_FALSE(Open()) << "no page past the reference";

  l.exitMenuTop();
  EXPECT_FALSE(l.MenuTop->activeSelf());
  // Closing resets the rank, the page and the damage, so the next opening starts from the first
  // page.
  EXPECT_EQ(l.trang, 1);
  EXPECT_EQ(l.trangg, 1);
  EXPECT_EQ(l.top, 0);
}

TEST_F(BossLobby, AnEmptyRankingOnlyTellsThePlayer) {
  Enter();
  lobby()->OpenMenuTop();
  h.Step();
  Answer({{"status", "ok"}, {"alltop", json::array()}});
  EXPECT_EQ(Notices("Chưa có xếp hạng"), 1);
  EXPECT_FALSE(lobby()->MenuTop->activeSelf());
}

TEST_F(BossLobby, AShortRankingWithoutEntriesStillEndsTheFetch) {
  // Done by hand instead of with Enter, because the ranking's answer has to be the failing one.
  cr().VaoBossTheGioi();
  h.Step();
  Answer(Lobby());
  Run(0.35f);
  const int rows = lobby()->ContentTop->ChildCount();
  Answer({{"status", "loi"}});  // no "alltop", a failure status
  // gettop must be cleared even when the answer has no list, or the fetch would count as still
  // running.
  EXPECT_FALSE(lobby()->gettop);
  EXPECT_EQ(lobby()->ContentTop->ChildCount(), rows);
  const std::size_t sent = Sent().size();
  json zone = Lobby();
  // If the rebuild read this, the countdown would jump to 3000 seconds; the check below expects
  // about 120.
  zone["timemoboss"] = "50";
  cr().loadbosstg(*RequestJson::Parse(zone.dump()));  // a zone change's rebuild
  h.Step();
  EXPECT_EQ(Sent().size(), sent) << "the short ranking is not asked again";
  EXPECT_NEAR(lobby()->timedemnguoc, 120, 1.0f) << "the countdown is not reset";
}

// ---- zones, chat and buffs -------------------------------------------------------

TEST_F(BossLobby, AZoneButtonEntersItsZoneAndKeepsTheCountdown) {
  Enter();
  BossTG& l = *lobby();
  l.XemKhu();
  h.Step();
  Answer({{"status", "ok"},
          {"allkhu",
           json::array({{{"namekhu", "Khu 1"}, {"trangthaikhu", "vang"}, {"dangoday", "1"}},
                        {{"namekhu", "Khu 2"}, {"trangthaikhu", "do"}, {"dangoday", ""}},
                        {{"namekhu", "Khu 3"}, {"trangthaikhu", "xanh"}, {"dangoday", ""}}})}});
  SceneObject* list = l.DanhSachKhu.Get();
  ASSERT_TRUE(list->activeSelf());
  // The template at index 0 plus three zones, so zone n of the answer is child n + 1, counting n
  // from 0.
  ASSERT_EQ(list->ChildCount(), 4);
  EXPECT_FALSE(list->Child(1)->GetComponent<engine::Button>()->interactable) << "the current zone";
  EXPECT_TRUE(list->Child(2)->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(list->Child(2)->FindChild("trangthai")->GetComponent<engine::Image>()->sprite,
            l.trangthaido);
  EXPECT_EQ(TextOf(list->Child(3)->FindChild("txtname")), "Khu 3");
  l.XemKhu();
  EXPECT_FALSE(Open()) << "the list is already shown";

  Run(1);
  const float running = l.timedemnguoc;
  const long tops = Count("GetTopBossTG");
  ui.Click(engine::testing::UiDriver::PointOf(list->Child(3)));
  h.Step();
  EXPECT_EQ(Last()["method"], "VaoKhuVuc");
  // The zone is sent as its place in the list from 0: child 3 is the third zone, so "2".
  EXPECT_EQ(Last()["data"], json({{"khu", "2"}}));
  json answer = Lobby();
  answer["namekhuvuc"] = "Khu 3";
  answer["timemoboss"] = "50";
  Answer(answer);
  h.Step();
  // A zone change fills the same lobby again, so references taken before it stay valid.
  EXPECT_EQ(lobby(), &l) << "rebuilt in place";
  EXPECT_EQ(l.txtKhuVuc->text.value(), "Khu 3");
  EXPECT_NEAR(l.timedemnguoc, running, 0.2f);
  EXPECT_EQ(Count("GetTopBossTG"), tops);
  EXPECT_FALSE(list->activeSelf());
  // The zone buttons are destroyed and leave the list only after another step.
  h.Step();
  EXPECT_EQ(list->ChildCount(), 1) << "only the template stays";
}

TEST_F(BossLobby, ChatOfSpacesClosesThePanelAndASentTextWaitsForItsAnswer) {
  Enter();
  BossTG& l = *lobby();
  SceneObject* panel = l.menuChat.Get();
  auto* input = panel->Child(3)->GetComponent<engine::InputField>();
  // Chat() does three things: it opens a closed panel, closes an open one whose text is blank, and
  // otherwise sends the text.
  l.Chat();
  EXPECT_TRUE(panel->activeSelf());
  input->SetText("    ");
  l.Chat();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Open());

  l.Chat();
  input->SetText("  chào cả nhà ");
  l.Chat();
  h.Step();
  EXPECT_EQ(Last()["method"], "ChatbossTG");
  // The text is trimmed for the request only; the field keeps what was typed until the server
  // accepts it.
  EXPECT_EQ(Last()["data"], json({{"noidung", "chào cả nhà"}}));
  EXPECT_FALSE(l.btnGuiChat->interactable);
  // A refusal unlocks the button and leaves the text in place, so the player can send it again.
  Answer({{"status", "Bạn chat quá nhanh"}});
  EXPECT_TRUE(l.btnGuiChat->interactable);
  EXPECT_EQ(input->text(), "  chào cả nhà ");
  l.Chat();
  h.Step();
  Answer({{"status", "ok"}});
  EXPECT_TRUE(l.btnGuiChat->interactable);
  EXPECT_EQ(input->text(), "");
}

TEST_F(BossLobby, ChatLinesStackDownTheListEachAsHighAsItsWrappedText) {
  Enter();
  BossTG& l = *lobby();
  l.Chat();
  // Long enough to wrap whatever the exact font width, which makes the line's height differ
  // clearly from a short one.
  std::string longLine;
  for (int i = 0; i < 12; ++i) longLine += "một dòng chat rất dài ";
  l.AddChat("ngắn");
  l.AddChat(longLine);
  l.AddChat("cuối");
  // The lines' sizes and places are read only after two steps, once the layout has settled.
  h.Step();
  h.Step();
  SceneObject* list = l.menuChat->Child(0)->Child(0);
  ASSERT_EQ(list->ChildCount(), 4);
  auto box = [&](int i) {
    return list->Child(i)->GetComponent<engine::RectTransform>()->ScreenRect();
  };
  const engine::Rect a = box(1), b = box(2), c = box(3);
  EXPECT_GT(b.h, 2 * a.h) << "the long line wraps onto several lines";
  // Screen y grows upwards, so the top edge of a later line, y + h, must not be above the bottom
  // edge, y, of the line before. Half a pixel is allowed for rounding.
  EXPECT_LE(b.y + b.h, a.y + 0.5f) << "each line below the one before";
  EXPECT_LE(c.y + c.h, b.y + 0.5f);
  EXPECT_NEAR(a.w, b.w, 0.5f) << "every line as wide as the list";
}

struct BuyCase {
  const char* name;
  const char* status;
};

class BuffPurchase : public BossLobby, public ::testing::WithParamInterface<BuyCase> {};

// The purchase takes two requests: the offer, whose "info" fills the dialog, and the buying itself
// when the dialog is confirmed. The dialog closes after the second answer whether it was bought or
// refused.
TEST_P(BuffPurchase, TheOffersOkBuysAndTheStatusIsShownWhateverItIs) {
  Enter();
  lobby()->Buffchiso("buffdame");
  h.Step();
  EXPECT_EQ(Last()["method"], "XemBuffchisoboss");
  EXPECT_EQ(Last()["data"], json({{"chiso", "buffdame"}}));
  Answer({{"status", "ok"}, {"info", "Mua với giá 20 kim cương?"}});
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text.value(), "Mua với giá 20 kim cương?");
  // Fires the button's handler directly, without a pointer click on the screen.
  confirm->btnChon->onClick.Invoke();
  h.Step();
  EXPECT_EQ(Last()["method"], "MuaBuffchisoboss");
  EXPECT_EQ(Last()["data"], json({{"chiso", "buffdame"}}));
  Answer({{"status", GetParam().status}});
  EXPECT_EQ(Notices(GetParam().status), 1);
  EXPECT_EQ(AllMenu::ins->Cached("MenuXacNhan"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, BuffPurchase,
                         ::testing::Values(BuyCase{"Bought", "Mua thành công"},
                                           BuyCase{"Refused", "Không đủ kim cương"}),
                         ::testsupport::CaseName{});

TEST_F(BossLobby, ARefusedOfferOnlyTellsThePlayer) {
  Enter();
  lobby()->Buffchiso("buffxuyengiap");
  h.Step();
  Answer({{"status", "Hết lượt mua"}});
  EXPECT_EQ(Notices("Hết lượt mua"), 1);
  EXPECT_EQ(AllMenu::ins->Cached("MenuXacNhan"), nullptr);
}

// ---- fight start and fight menu ----------------------------------------------------

TEST_F(BossLobby, TheFightAsksForTheLineUpShowsHeldBuffsAndDestroysTheLobby) {
  Enter();
  net.socket().ClearEmits();
  // Held as a Ref, since a plain pointer would dangle once the fight destroys the lobby.
  engine::Ref<BossTG> l(lobby());
  l->DanhBoss();
  h.Step();
  EXPECT_EQ(Last()["method"], "DanhBossTG");
  Answer({{"status", "ok"}, {"buffdame", "1"}, {"buffxuyengiap", "0"}});
  h.Step();
  const auto asks = net.socket().EmitsOf("DoiHinhDanh");
  ASSERT_EQ(asks.size(), 1u);
  // The socket data is JSON, so the plain string arrives with its quotes.
  EXPECT_EQ(asks[0].data, "\"BossTG/BossTG\"");
  EXPECT_EQ(stage().chedodau, CheDoDau::BossTG);
  EXPECT_TRUE(stage().TruXanh->activeSelf());
  EXPECT_TRUE(stage().TruDo->activeSelf());
  // "1" in the answer means the buff is held and puts its icon on the blue team; "0" leaves the
  // icon out.
  EXPECT_TRUE(stage().checkIconSkill("iconBuffDame", "TeamXanh"));
  EXPECT_FALSE(stage().checkIconSkill("iconBuffXuyenGiap", "TeamXanh"));
  EXPECT_FALSE(l) << "the lobby is gone";
  EXPECT_TRUE(BossTG::DangKySuKien()) << "the fight keeps the registrations";
}

TEST_F(BossLobby, ARefusedFightKeepsTheLobby) {
  Enter();
  lobby()->DanhBoss();
  h.Step();
  Answer({{"status", "Boss đã bị tiêu diệt"}});
  EXPECT_EQ(Notices("Boss đã bị tiêu diệt"), 1);
  EXPECT_NE(lobby(), nullptr);
  // No line-up is asked for, so a refusal stops before any part of the fight is prepared.
  EXPECT_TRUE(net.socket().EmitsOf("DoiHinhDanh").empty());
}

TEST_F(BossLobby, TheLineUpOpensUnderThePopUpLayer) {
  Enter();
  lobby()->TrangBi();
  SceneObject* menu = AllMenu::ins->Cached("MenuDoiHinh");
  ASSERT_NE(menu, nullptr);
  // The menu must hang under the object with this tag, not under the lobby.
  EXPECT_EQ(menu->parent(), SceneObject::FindWithTag("trencung"));
  EXPECT_TRUE(menu->activeSelf());
}

// cached names a menu to place in AllMenu's cache, with an empty string for none. roadFree goes
// into isSend, where false means a request is still under way.
struct MenuDauCase {
  const char* name;
  bool panelShown;
  const char* cached;
  bool roadFree;
  bool shown;
};

class FightMenu : public BossLobby, public ::testing::WithParamInterface<MenuDauCase> {};

TEST_P(FightMenu, OpensOnlyWhenNoOtherFightScreenIsUpAndTheRoadIsFree) {
  SceneObject* owner = AllMenu::ins->sceneObject();
  // The game scene carries the fight menu; a bare fixture gets one.
  SceneObject* menuDau = owner->FindChild("menuDau");
  if (!menuDau) menuDau = SceneObject::Create("menuDau", owner);
  // Starts hidden, so that a visible menu can only come from OpenMenuDau.
  menuDau->SetActive(false);
  SceneObject* panel = SceneObject::Create("PanelLoiDai", owner);
  panel->SetActive(GetParam().panelShown);
  if (*GetParam().cached) {
    // Being in the cache is enough to block the fight menu.
    AllMenu::ins->menu[GetParam().cached] = SceneObject::Create(GetParam().cached, owner);
  }
  NetworkManager::isSend = GetParam().roadFree;
  cr().OpenMenuDau();
  EXPECT_EQ(menuDau->activeSelf(), GetParam().shown);
}

// Each blocking row differs from "AllClear" in one condition, so a failure points straight to the
// check that is broken.
INSTANTIATE_TEST_SUITE_P(
    Table, FightMenu,
    ::testing::Values(MenuDauCase{"AllClear", false, "", true, true},
                      MenuDauCase{"ChallengePanelShown", true, "", true, false},
                      MenuDauCase{"OnlineArenaCached", false, "MenuDauTruongOnIine", true, false},
                      MenuDauCase{"TrialArenaCached", false, "MenuDauTruongThuThach", true, false},
                      MenuDauCase{"LionDanceCached", false, "GiaoDienLanSu", true, false},
                      MenuDauCase{"RoadBusy", false, "", false, false}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace game::modestest
