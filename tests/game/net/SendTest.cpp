// The one way screens send: the request's wire text for each form, the
// gate, the typed answer that waits for its screen, and the emits; without
// a road or channel nothing goes out and the screen is named in the log.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RoadFixture.h"
#include "engine/core/Object.h"
#include "game/net/Send.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using engine::testing::FakeSocket;

// Tests enter the game, send, reply to the open request through Answer and then step the frame
// before they look at the result. Statuses given to Record() gather in answers in the order they
// came, so comparing the whole vector checks both how many callbacks ran and with what.
class SendTest : public testsupport::RoadFixture {
 protected:
  engine::testing::FakeSocket& socket() { return net.socket(); }
  std::vector<std::string> answers;
  // The callback captures this and writes to a member, so it must not outlive the fixture.
  net::Answer Record() {
    return [this](const RequestJson& ans) { answers.push_back(ans["status"].AsString()); };
  }
};

// A screen that keeps the answers it is given.
class AnsweredScreen : public engine::Component {
 public:
  void Take(const RequestJson& ans) {
    ++taken;
    seen.push_back(ans["status"].AsString());
  }
  // Static, because the test must count calls after one of the screens is destroyed; seen goes
  // with its object. The value lasts from test to test, so a test sets it to 0 before use.
  static inline int taken = 0;
  std::vector<std::string> seen;
};

// dao is a number here but the wire cases expect "2" in quotes: requests write their field values
// as strings.
RequestJson Fields() {
  RequestJson data;
  data["dao"] = 2;
  data["id"] = "r7";
  return data;
}

struct WireCase {
  const char* name;
  std::function<bool(net::Answer)> send;
  const char* wire;
};

void PrintTo(const WireCase& c, std::ostream* os) {
  *os << c.wire;
}

class WireTable : public SendTest, public testing::WithParamInterface<WireCase> {};

TEST_P(WireTable, SendsClassMethodAndDataInThatOrder) {
  EnterGame();
  ASSERT_TRUE(GetParam().send(Record()));
  EXPECT_EQ(Read(OpenRequest(), 0), GetParam().wire);
}

// Without fields the data key is left out, while an empty RequestJson still writes "data":{}. The
// texts are compared whole, so key order counts as well.
INSTANTIATE_TEST_SUITE_P(
    Forms, WireTable,
    testing::Values(
        WireCase{"NoFields",
                 [](net::Answer a) { return net::Send("Screen", "Main", "GetTime", std::move(a)); },
                 R"({"class":"Main","method":"GetTime"})"},
        WireCase{"Fields",
                 [](net::Answer a) {
                   return net::Send("Screen", "Palvenor", "ThaRong", Fields(), std::move(a));
                 },
                 R"({"class":"Palvenor","method":"ThaRong","data":{"dao":"2","id":"r7"}})"},
        WireCase{"EmptyFieldsStillWriteData",
                 [](net::Answer a) {
                   return net::Send("Screen", "ReplayData", "GetList", RequestJson(), std::move(a));
                 },
                 R"({"class":"ReplayData","method":"GetList","data":{}})"},
        WireCase{"ABuiltRequest",
                 [](net::Answer a) {
                   RequestJson j = net::Request("Main", "MuaDao");
                   j["data"]["dao"] = "1";
                   j["data"]["tienmua"] = "vang";
                   return net::Send("Screen", j, std::move(a));
                 },
                 R"({"class":"Main","method":"MuaDao","data":{"dao":"1","tienmua":"vang"}})"}),
    ::testsupport::CaseName{});

TEST_F(SendTest, AForcedRequestPassesTheClosedGateAndAWaitingOneDoesNot) {
  EnterGame();
  NetworkManager::isSend = false;
  // Send returns true although the gate drops the request: the result tells that there was a road,
  // not that anything went out.
  EXPECT_TRUE(net::Send("Screen", "Main", "GetTime", Record()));
  EXPECT_TRUE(http().Calls().empty()) << "the closed gate drops a request that waits";
  EXPECT_TRUE(net::Send("Screen", "Main", "GetTime", Record(), net::Gate::Force));
  // One call and not two: the dropped request was not queued to follow the forced one.
  ASSERT_EQ(http().Calls().size(), 1u);
  Answer(OpenRequest(), 0, R"({"status":"0"})");
  h.Step();
  EXPECT_EQ(answers, std::vector<std::string>{"0"});
}

TEST_F(SendTest, TheTypedAnswerReachesItsScreenOnlyWhileTheScreenLives) {
  EnterGame();
  AnsweredScreen::taken = 0;
  auto* kept = engine::SceneObject::Create("Kept")->AddComponent<AnsweredScreen>();
  engine::SceneObject* goneObject = engine::SceneObject::Create("Gone");
  auto* gone = goneObject->AddComponent<AnsweredScreen>();
  // The raw pointer gone dangles once the object is destroyed; the Ref turns empty instead and can
  // be tested.
  engine::Ref<AnsweredScreen> goneRef(gone);

  ASSERT_TRUE(net::Send("Kept", kept, "Main", "GetTime", &AnsweredScreen::Take));
  const auto first = OpenRequest();
  Answer(first, 0, R"({"status":"0","solanrequest":1})");
  h.Step();
  ASSERT_TRUE(net::Send("Gone", gone, "Main", "GetTime", Fields(),
                        [](AnsweredScreen& s, const RequestJson& ans) { s.Take(ans); }));
  const auto second = OpenRequest();
  // Destroyed between the send and the answer, so the request is in flight when its screen dies.
  // The step is needed because destruction takes effect at the end of the frame.
  engine::Destroy(goneObject);
  h.Step();
  ASSERT_FALSE(goneRef) << "the screen is gone before its answer";
  Answer(second, 1, R"({"status":"1"})");
  h.Step();

  EXPECT_EQ(kept->seen, std::vector<std::string>{"0"});
  EXPECT_EQ(AnsweredScreen::taken, 1) << "the second answer finds no screen";
  EXPECT_EQ(Read(second, 1), R"({"class":"Main","method":"GetTime","data":{"dao":"2","id":"r7"}})");
}

TEST_F(SendTest, EmitsCarryNothingAnObjectOrOneText) {
  EnterGame();
  socket().SetOpen(true);
  // Clears what entering the game may have emitted, as the whole list is compared below.
  socket().ClearEmits();
  EventJson gift;
  gift["id"] = "ban";
  gift["qua"] = 3;
  EXPECT_TRUE(net::Emit("Screen", "outbosstg"));
  EXPECT_TRUE(net::Emit("Screen", "TangQua", gift));
  EXPECT_TRUE(net::Emit("Screen", "DatTen", std::string("Rồng \"Lửa\"")));
  // Emits keep JSON types, unlike requests: qua stays 3 without quotes. A single text becomes a
  // JSON string with its inner quotes escaped, and no payload is an empty string.
  EXPECT_EQ(socket().Emits(),
            (std::vector<FakeSocket::Emitted>{{"outbosstg", ""},
                                              {"TangQua", R"({"id":"ban","qua":3})"},
                                              {"DatTen", R"("Rồng \"Lửa\"")"}}));
}

TEST_F(SendTest, WithoutARoadNothingIsSentAndTheScreenIsNamed) {
  CaptureLog();
  // EnterGame is not called here, so there is no NetworkManager; Force passes the gate but cannot
  // replace the road.
  ASSERT_FALSE(NetworkManager::ins) << "no game scene";
  EXPECT_FALSE(net::Send("MenuHomThu", "Main", "GetMail", Record()));
  EXPECT_FALSE(net::Send("MenuHomThu", "Main", "GetMail", Fields(), Record(), net::Gate::Force));
  EXPECT_TRUE(http().Calls().empty());
  EXPECT_TRUE(Logged("MenuHomThu: no request road; \"Main.GetMail\" not sent"));
  EXPECT_EQ(logLines.size(), 2u) << "one line each";
}

TEST_F(SendTest, WithoutAChannelNothingIsEmittedAndTheScreenIsNamed) {
  EnterGame();
  socket().SetOpen(true);
  socket().ClearEmits();
  engine::Destroy(engine::SceneObject::FindActive("SocketIO"));
  h.Step();
  ASSERT_TRUE(NetworkManager::ins) << "the road stays";
  ASSERT_EQ(net::Channel(), nullptr);
  // Starts after the object is gone, so lines logged while it goes down do not enter the count.
  CaptureLog();
  EXPECT_FALSE(net::Emit("BossTG", "outbosstg"));
  EXPECT_FALSE(net::Emit("BossTG", "chonboss", "1"));
  EXPECT_TRUE(socket().Emits().empty());
  EXPECT_TRUE(socket().Refused().empty());
  EXPECT_TRUE(Logged("BossTG: no push channel; \"outbosstg\" not sent"));
  EXPECT_TRUE(Logged("BossTG: no push channel; \"chonboss\" not sent"));
  EXPECT_EQ(logLines.size(), 2u) << "one line each";
}

}  // namespace
}  // namespace game
