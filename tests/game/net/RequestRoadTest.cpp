// The encrypted request road: what the server receives, the counter rules
// (also with overlapping requests and requests sent from callbacks), the
// gate, transport failures, unreadable answers with the resynchronisation
// that follows them, and scene unloads.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "RoadFixture.h"
#include "engine/core/Routine.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using engine::testing::FakeHttp;
using testsupport::kAccount;
using testsupport::kServer;
using testsupport::kToken;

// Plays both ends of the request road: a test hands text to SendServer, then acts as the server by
// decrypting the posted body and queueing an answer, which reaches the callback when the harness
// steps a frame. What a test checks is mostly shared state: the counter `solanrequest`, the static
// gate `isSend`, the wait overlay and the recorded `answers`. The counter picks the key, so each
// scripted answer has to name the counter the client is expected to accept at that moment. An
// answer must be queued before the step that delivers it.
class RequestRoadTest : public testsupport::RoadFixture {
 protected:
  // The base registers the scenes that EnterGame loads, so it has to run first. A fatal failure in
  // here makes gtest skip the test body.
  void SetUp() override {
    RoadFixture::SetUp();
    EnterGame();
  }

  // Sends `text` and records every answer the callback gets.
  void Send(const std::string& text, bool force = false) {
    // Answers are kept as RequestJson writes them back, with numbers quoted: a received 42 is
    // compared as "42".
    nm().SendServer(
        text, [this](const RequestJson& ans) { answers.push_back(ans.ToString()); }, force);
  }

  std::vector<std::string> answers;
};

TEST_F(RequestRoadTest, PostsTheEncryptedEnvelopeWithTheBearerToken) {
  RequestJson j;
  j["class"] = "Palvenor";
  j["method"] = "ThaRong";
  // A number on purpose: RequestJson writes it as the string "2", which is what the server reads
  // below.
  j["data"]["dao"] = 2;
  j["data"]["id"] = "r7";
  Send(j.ToString());
  ASSERT_EQ(http().Calls().size(), 1u) << "sent at once";

  const FakeHttp::Call& call = http().Calls().front();
  EXPECT_EQ(call.request.method, engine::HttpMethod::Post);
  EXPECT_EQ(call.request.url, std::string("http://") + kServer + "/RequestSend23");
  using Header = std::pair<std::string, std::string>;
  // Comparing the whole vector also fixes the header order and rules out extra headers.
  EXPECT_EQ(call.request.headers,
            (std::vector<Header>{{"Content-Type", "application/json"},
                                 {"Authorization", std::string("Bearer ") + kToken}}));
  EXPECT_EQ(call.request.owner, "scene:SampleScenetest");
  EXPECT_EQ(call.request.connectTimeout, std::chrono::seconds(10)) << "the default limits";
  EXPECT_EQ(call.request.timeout, std::chrono::seconds(20));

  // {"data": <cipher>, "taikhoan": <account>} in that order.
  const nlohmann::json env = Envelope(call.id);
  ASSERT_EQ(env.size(), 2u);
  // nlohmann::json sorts object keys, so this holds for either order in the body. The order really
  // sent is checked on the raw text below, where rfind from position 0 means "starts with".
  EXPECT_EQ(env.begin().key(), "data");
  EXPECT_EQ(env["taikhoan"], kAccount);
  EXPECT_EQ(call.request.body.rfind(R"({"data":")", 0), 0u);
  // A freshly loaded game scene holds counter 0, so the first request opens under 0.
  EXPECT_EQ(Read(call.id, 0),
            R"({"class":"Palvenor","method":"ThaRong","data":{"dao":"2","id":"r7"}})");
  EXPECT_TRUE(answers.empty()) << "the callback runs in a later frame";
}

TEST_F(RequestRoadTest, ARequestWithoutFieldsSendsNoDataKey) {
  Send(Request("GetTime"));
  // Comparing the full text shows that the key is left out altogether, not sent as an empty
  // object.
  EXPECT_EQ(Read(OpenRequest(), 0), R"({"class":"Main","method":"GetTime"})");
}

struct CounterCase {
  const char* name;
  const char* answer;  // under counter 7
  // The counter expected once the answer has been handled.
  int after;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CounterCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.answer;
}

class CounterTable : public RequestRoadTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTable, MovesToTheAnswersCounterAfterTheCallback) {
  // Starting at 7 keeps three outcomes apart: untouched (7), reset (0) and taken from the answer.
  nm().solanrequest = 7;
  // No case expects -1, so a callback that never ran cannot pass for one that saw 7.
  int seenInCallback = -1;
  nm().SendServer(
      Request("GetTime"),
      [&](const RequestJson& ans) {
        // Read inside the callback to pin the order: the callback runs first, the counter moves
        // afterwards.
        seenInCallback = nm().solanrequest;
        answers.push_back(ans["status"].AsString());
      },
      false);
  const auto id = OpenRequest();
  EXPECT_FALSE(Read(id, 7).empty()) << "encrypted under the counter held when sent";
  // The answer is encrypted under the old counter and carries the new one inside: case Number is
  // read under 7 and leaves 42.
  Answer(id, 7, GetParam().answer);
  h.Step();
  EXPECT_EQ(answers, std::vector<std::string>{"0"});
  EXPECT_EQ(seenInCallback, 7);
  EXPECT_EQ(nm().solanrequest, GetParam().after);
}

// A quoted whole number counts as a number and a negative one is taken as it is. A missing,
// non-numeric or fractional value resets the counter to 0 instead of keeping 7; 4.5 is not cut
// down to 4.
INSTANTIATE_TEST_SUITE_P(
    Answers, CounterTable,
    testing::Values(CounterCase{"Number", R"({"status":"0","solanrequest":42})", 42},
                    CounterCase{"QuotedNumber", R"({"status":"0","solanrequest":"43"})", 43},
                    CounterCase{"Negative", R"({"status":"0","solanrequest":-3})", -3},
                    CounterCase{"Missing", R"({"status":"0"})", 0},
                    CounterCase{"NotANumber", R"({"status":"0","solanrequest":"abc"})", 0},
                    CounterCase{"Fraction", R"({"status":"0","solanrequest":4.5})", 0}),
    ::testsupport::CaseName{});

TEST_F(RequestRoadTest, EveryAnswerHidesTheWaitOverlayAndOpensTheGate) {
  panel().SetActive(true);
  // The gate starts closed so that its opening can be seen, which is why the request below has to
  // be forced.
  NetworkManager::isSend = false;
  Send(Request("GetTime"), true);
  Answer(OpenRequest(), 0, R"({"status":"0","solanrequest":1})");
  h.Step();
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_TRUE(NetworkManager::isSend);
}

struct FailureCase {
  const char* name;
  const char* what;
  // Zero selects Fail(), where no response arrives at all; other values are sent as the HTTP
  // status of a response.
  long status;  // 0: no connection
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.what;
}

class TransportFailure : public RequestRoadTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(TransportFailure, CallsBackOnceWithTheFailureAnswerAndKeepsTheCounter) {
  nm().solanrequest = 5;
  panel().SetActive(true);
  Send(Request("GetTime"));
  const auto id = OpenRequest();
  if (GetParam().status == 0) {
    http().Fail(id);
  } else {
    http().Answer(id, "ignored", GetParam().status);
  }
  // Extra frames give a second callback time to show up; the exact comparison of `answers` would
  // then fail.
  h.StepFrames(3);
  EXPECT_EQ(answers, std::vector<std::string>{
                         R"({"status":"1","message":"Không thể kết nối tới máy chủ"})"});
  // The failure answer has no counter in it. Handled like a normal answer it would reset the
  // counter to 0, as in the Missing case above, and the next request would go out under the wrong
  // key.
  EXPECT_EQ(nm().solanrequest, 5);
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_TRUE(NetworkManager::isSend);
}

INSTANTIATE_TEST_SUITE_P(Failures, TransportFailure,
                         testing::Values(FailureCase{"NoConnection", "no connection", 0},
                                         FailureCase{"ServerError", "server error", 500},
                                         FailureCase{"RefusedToken", "refused token", 401}),
                         ::testsupport::CaseName{});

TEST_F(RequestRoadTest, AClosedGateDropsUnforcedRequestsAndSendsForcedOnes) {
  panel().SetActive(true);
  NetworkManager::isSend = false;
  Send(Request("A"), false);
  // Several frames, to show that the request was dropped and not merely put off.
  h.StepFrames(3);
  EXPECT_TRUE(http().Calls().empty());
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(panel().activeSelf()) << "a dropped request leaves the overlay alone";
  EXPECT_FALSE(NetworkManager::isSend);

  Send(Request("B"), true);
  ASSERT_EQ(http().Calls().size(), 1u);
  Answer(OpenRequest(), 0, R"({"status":"0","solanrequest":1})");
  h.Step();
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_TRUE(NetworkManager::isSend);
  Send(Request("C"), false);
  // Two calls are B and C; A was never posted, not even after the gate opened.
  EXPECT_EQ(http().Calls().size(), 2u) << "open again after the answer";
}

TEST_F(RequestRoadTest, StartSendShowsTheOverlayOnlyWhenTheGateStaysClosed) {
  nm().StartRoutine(nm().StartSend());
  // StartSend closes the gate as soon as it is started, before a frame has passed.
  EXPECT_FALSE(NetworkManager::isSend);
  // The two steps straddle the 3 s limit: at 2.9 s the overlay is still hidden, at 3.1 s it shows.
  h.StepSeconds(2.9);
  EXPECT_FALSE(panel().activeSelf());
  h.StepSeconds(0.2);
  EXPECT_TRUE(panel().activeSelf());

  // A request completing within the 3 s opens the gate: no overlay.
  panel().SetActive(false);
  nm().StartRoutine(nm().StartSend());
  // Forced, because StartSend has just closed the gate and would have this request dropped.
  Send(Request("A"), true);
  Answer(OpenRequest(), 0, R"({"status":"0","solanrequest":0})");
  // Runs past the 3 s mark, so the routine has had its chance to show the overlay and found the
  // gate open.
  h.StepSeconds(3.5);
  EXPECT_TRUE(NetworkManager::isSend);
  EXPECT_FALSE(panel().activeSelf());
}

TEST_F(RequestRoadTest, ARequestFromACallbackIsEncryptedUnderThePreCallbackCounter) {
  // The inner Send runs while the counter is still 0; the 5 from this answer is applied only after
  // the callback returns.
  nm().SendServer(
      Request("First"), [this](const RequestJson&) { Send(Request("Second")); }, false);
  Answer(OpenRequest(), 0, R"({"status":"0","solanrequest":5})");
  h.Step();
  EXPECT_EQ(nm().solanrequest, 5);
  const auto second = OpenRequest();
  EXPECT_EQ(Read(second, 0), R"({"class":"Main","method":"Second"})");
  // An empty text means it does not decrypt, so the second request was not encrypted under the new
  // counter.
  EXPECT_EQ(Read(second, 5), "");
  // Its answer comes under the counter the client holds now.
  Answer(second, 5, R"({"status":"0","solanrequest":6})");
  h.Step();
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(nm().solanrequest, 6);
}

TEST_F(RequestRoadTest, OverlappingAnswersAreDecryptedUnderTheCounterHeldOnArrival) {
  Send(Request("A"));
  Send(Request("B"));
  // Taken by index because OpenRequest would return the oldest open request both times.
  const auto a = http().Calls()[0].id;
  const auto b = http().Calls()[1].id;
  EXPECT_FALSE(Read(a, 0).empty());
  EXPECT_FALSE(Read(b, 0).empty());
  Answer(a, 0, R"({"status":"0","solanrequest":1})");
  h.Step();
  // B was sent under 0, but A's answer has moved the client to 1 by now, so B's answer has to come
  // under 1.
  Answer(b, 1, R"({"status":"0","solanrequest":2})");
  h.Step();
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(nm().solanrequest, 2);

  // Both answers in one frame: the first moves the counter before the
  // second is read.
  Send(Request("C"));
  Send(Request("D"));
  Answer(http().Calls()[2].id, 2, R"({"status":"0","solanrequest":3})");
  Answer(http().Calls()[3].id, 3, R"({"status":"0","message":"d","solanrequest":4})");
  h.Step();
  ASSERT_EQ(answers.size(), 4u);
  // Being readable under 3 shows that C's answer was fully handled first: the counter went 2, 3, 4
  // within a single frame.
  EXPECT_EQ(answers[3], R"({"status":"0","message":"d","solanrequest":"4"})");
  EXPECT_EQ(nm().solanrequest, 4);
}

// What a callback gets when there is no usable answer. It is the same text as for a transport
// failure, so a caller cannot tell the two apart.
const std::string kFailure = R"({"status":"1","message":"Không thể kết nối tới máy chủ"})";

class UnreadableAnswer : public RequestRoadTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnreadableAnswer, GetsTheFailureAnswerHidesTheOverlayAndOpensTheGate) {
  // Capturing has to start before the request, or the log checks at the end would have nothing to
  // look at.
  CaptureLog();
  nm().solanrequest = 3;
  panel().SetActive(true);
  NetworkManager::isSend = false;
  Send(Request("A"), true);
  const auto id = OpenRequest();
  // A std::string, so that the comparisons below look at the text and not at pointers.
  const std::string kind = GetParam();
  if (kind == "garbage") {
    http().Answer(id, "<html>Bad Gateway</html>");
  } else if (kind == "other key") {
    // Encrypted correctly, but under 2 while the client holds 3. The 9 inside must never become
    // the counter.
    Answer(id, 2, R"({"status":"0","solanrequest":9})");
  } else if (kind == "not JSON") {
    // Decrypts under the right counter and fails only at parsing, so here the log check guards
    // text that really was decrypted.
    Answer(id, 3, "secret-looking text {");
  } else {
    http().Answer(id, "");
  }
  h.StepFrames(2);
  EXPECT_EQ(answers, std::vector<std::string>{kFailure}) << "no screen waits for ever";
  // The counter stays put, since nothing readable said where the server has moved to.
  EXPECT_EQ(nm().solanrequest, 3);
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_TRUE(NetworkManager::isSend);
  EXPECT_TRUE(Logged("could not be read"));
  EXPECT_FALSE(Logged("secret-looking")) << "the answer's text stays out of the log";
  EXPECT_FALSE(Logged("Bad Gateway"));
  EXPECT_FALSE(game().menuload->activeSelf()) << "one unreadable answer is no lost channel";
}

INSTANTIATE_TEST_SUITE_P(Answers, UnreadableAnswer,
                         testing::Values("garbage", "other key", "not JSON", "empty"),
                         ::testsupport::CaseName{});

// After an unreadable answer at counter 10 the next answer comes under the
// counter `ahead` steps further; `garbled` false: no unreadable answer came
// first.
struct ResyncCase {
  const char* name;
  bool garbled;
  // Added to 10 to get the counter the answer is encrypted under; negative means the server is
  // behind.
  int ahead;
  // Whether the answer is expected to reach the callback and set the counter.
  bool adopted;
};

void PrintTo(const ResyncCase& c, std::ostream* os) {
  *os << c.name;
}

class Resync : public RequestRoadTest, public testing::WithParamInterface<ResyncCase> {
 protected:
  // Tells whether giving up has led back to the sign-in scene.
  std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_P(Resync, TheNextAnswerIsTriedUnderTheCountersTheServerMayHaveMovedTo) {
  const ResyncCase& c = GetParam();
  CaptureLog();
  nm().solanrequest = 10;
  if (c.garbled) {
    Send(Request("Lost"));
    http().Answer(OpenRequest(), "garbled");
    h.Step();
    ASSERT_EQ(answers, std::vector<std::string>{kFailure});
    // Cleared so that the checks below see only what the second request got.
    answers.clear();
  }
  Send(Request("Next"));
  const auto id = OpenRequest();
  // The window concerns answers only: after an unreadable one, requests still go out under 10.
  EXPECT_EQ(Read(id, 10), R"({"class":"Main","method":"Next"})") << "sent under our counter";
  // EightAhead is encrypted under 18 and leaves 77, the counter inside the answer, not 18 or 19.
  // NineAhead, under 19, is refused.
  Answer(id, 10 + c.ahead, R"({"status":"0","message":"tiếp","solanrequest":77})");
  h.Step();
  if (c.adopted) {
    EXPECT_EQ(answers,
              std::vector<std::string>{R"({"status":"0","message":"tiếp","solanrequest":"77"})"});
    EXPECT_EQ(nm().solanrequest, 77);
  } else {
    EXPECT_EQ(answers, std::vector<std::string>{kFailure});
    EXPECT_EQ(nm().solanrequest, 10);
  }
  // Text that was read and handed over stays out of the log as well.
  EXPECT_FALSE(Logged("tiếp"));
  // Giving up happens only when the answer after an unreadable one fails too.
  const bool givesUp = c.garbled && !c.adopted;
  EXPECT_EQ(game().menuload->activeSelf(), givesUp);
  EXPECT_EQ(net.socket().IsClosed(), givesUp);
  // Giving up loads the sign-in scene after a delay, so the scene is looked at only once 5 s have
  // passed.
  h.StepSeconds(5.1);
  EXPECT_EQ(Scene(), givesUp ? "Login" : "SampleScenetest");
}

// The window runs from the held counter to eight beyond it, both included: 10 to 18. It does not
// reach back to 9, and it exists only after an unreadable answer; without one, even 11 is refused.
INSTANTIATE_TEST_SUITE_P(
    Window, Resync,
    testing::Values(ResyncCase{"InStepAfterAll", true, 0, true},
                    ResyncCase{"OneAhead", true, 1, true},
                    ResyncCase{"EightAhead", true, 8, true},
                    ResyncCase{"NineAheadGivesUp", true, 9, false},
                    ResyncCase{"BehindGivesUp", true, -1, false},
                    ResyncCase{"NoWindowWithoutAnUnreadableAnswer", false, 1, false}),
    [](const testing::TestParamInfo<ResyncCase>& i) { return std::string(i.param.name); });

TEST_F(RequestRoadTest, AfterAResyncTheRoadRunsOnAndANewUnreadableAnswerOpensTheWindowAgain) {
  nm().solanrequest = 4;
  Send(Request("A"));
  http().Answer(OpenRequest(), "garbled");
  h.Step();
  // A transport failure in between tells nothing: the window stays open.
  Send(Request("B"));
  http().Fail(OpenRequest());
  h.Step();
  Send(Request("C"));
  // The client still holds 4, so an answer under 5 can be read only if the window opened by A
  // outlived B's failure.
  Answer(OpenRequest(), 5, R"({"status":"0","solanrequest":6})");
  h.Step();
  EXPECT_EQ(nm().solanrequest, 6);
  Send(Request("D"));
  // In step again: C's answer carried 6, and D is answered under exactly that.
  Answer(OpenRequest(), 6, R"({"status":"0","solanrequest":7})");
  h.Step();
  EXPECT_EQ(nm().solanrequest, 7);
  EXPECT_EQ(answers, (std::vector<std::string>{kFailure, kFailure, R"({"status":"0","solanrequest":"6"})",
                                               R"({"status":"0","solanrequest":"7"})"}));

  // Back in step, an answer ahead of us is not taken without a new
  // unreadable answer first; that one opens the window again.
  answers.clear();
  Send(Request("E"));
  // One ahead of the held 7 with the window closed, so it is refused. That refusal is itself the
  // unreadable answer that reopens the window.
  Answer(OpenRequest(), 8, R"({"status":"0","solanrequest":9})");
  h.Step();
  Send(Request("F"));
  // Still holding 7, the client finds this one two steps ahead, inside the reopened window.
  Answer(OpenRequest(), 9, R"({"status":"0","solanrequest":10})");
  h.Step();
  EXPECT_EQ(answers, (std::vector<std::string>{kFailure, R"({"status":"0","solanrequest":"10"})"}));
  EXPECT_EQ(nm().solanrequest, 10);
  // Unreadable answers came twice here, but never one right after the other with no good answer
  // between, so the road did not give up.
  EXPECT_FALSE(game().menuload->activeSelf());
}

// Two requests out at once may be answered in the other order: the later
// answer, read one step ahead, moves the counter; the earlier one, read
// under its own counter, is still handed over and leaves the counter alone.
TEST_F(RequestRoadTest, OverlappingRequestsAnsweredOutOfOrderBothArrive) {
  nm().solanrequest = 20;
  Send(Request("First"));
  const auto first = OpenRequest();
  Send(Request("Second"));
  // The last call is taken because OpenRequest would still return the first request.
  const auto second = http().Calls().back().id;
  ASSERT_NE(first, second);
  EXPECT_EQ(Read(second, 20), R"({"class":"Main","method":"Second"})") << "both sent under 20";
  // One step ahead of 20 and accepted with no unreadable answer before it, because another request
  // is still out.
  Answer(second, 21, R"({"status":"0","message":"hai","solanrequest":22})");
  h.Step();
  EXPECT_EQ(nm().solanrequest, 22);
  // The client holds 22 by now; this opens only because the request's own counter, 20, is tried
  // too. Its 21 must not replace 22, or the next request would use an outdated key.
  Answer(first, 20, R"({"status":"0","message":"mot","solanrequest":21})");
  h.Step();
  EXPECT_EQ(answers, (std::vector<std::string>{R"({"status":"0","message":"hai","solanrequest":"22"})",
                                               R"({"status":"0","message":"mot","solanrequest":"21"})"}));
  EXPECT_EQ(nm().solanrequest, 22) << "the counter never moves back";
  // Alone again, an answer a step ahead is refused as before.
  answers.clear();
  Send(Request("Third"));
  // The same one-step lead as above, 23 against 22, but with no other request out it is refused.
  Answer(OpenRequest(), 23, R"({"status":"0","solanrequest":24})");
  h.Step();
  EXPECT_EQ(answers, std::vector<std::string>{kFailure});
}

TEST_F(RequestRoadTest, OnceGivenUpLaterAnswersFailUnreadAndSignInLoadsOnce) {
  int loads = 0;
  // Registered after SetUp has already loaded Login, so only later loads are counted.
  engine::SceneManager::RegisterScene("Login", [&loads](engine::Scene&) { ++loads; });
  net.socket().Notify("open");
  h.Step();
  Send(Request("A"));
  Send(Request("B"));
  Send(Request("C"));
  const auto a = http().Calls()[0].id;
  const auto b = http().Calls()[1].id;
  const auto c = http().Calls()[2].id;
  http().Answer(a, "garbled");
  h.Step();
  // The channel fails as well: its notice and reload are already on the way
  // when the road gives up.
  net.socket().Notify("error", "ping timeout");
  h.Step();
  // The second unreadable answer in a row, which makes the road give up.
  http().Answer(b, "garbled too");
  h.Step();
  EXPECT_TRUE(game().menuload->activeSelf());
  // Even an answer that would open now fails: the session is being replaced.
  Answer(c, 0, R"({"status":"0","solanrequest":1})");
  h.Step();
  EXPECT_EQ(answers, std::vector<std::string>(3, kFailure));
  // C's answer was encrypted under the held counter and carried 1; a counter still at 0 shows it
  // was not used.
  EXPECT_EQ(nm().solanrequest, 0);
  // Two waits, each longer than the reload delay, so that a second scheduled load would have fired
  // before the count is checked.
  h.StepSeconds(5.1);
  h.StepSeconds(5.1);
  EXPECT_EQ(loads, 1);
}

TEST_F(RequestRoadTest, AFailingCallbackStillMovesTheCounterAndClearsTheWait) {
  panel().SetActive(true);
  // The exception must not get out of the frame step, and what follows the callback has to happen
  // all the same.
  nm().SendServer(
      Request("A"), [](const RequestJson&) { throw std::runtime_error("boom"); }, false);
  Answer(OpenRequest(), 0, R"({"status":"0","solanrequest":8})");
  h.Step();
  EXPECT_EQ(nm().solanrequest, 8) << "the server has moved on";
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_TRUE(NetworkManager::isSend);
}

TEST_F(RequestRoadTest, ARequestThatCannotBeEncryptedFailsInALaterFrame) {
  LoginFacebook::token = "short";  // too short for the key's token prefix
  panel().SetActive(true);
  Send(Request("A"));
  // Nothing is posted without a key, so no network event will ever answer this request; the road
  // has to produce the failure itself.
  EXPECT_TRUE(http().Calls().empty());
  EXPECT_TRUE(answers.empty()) << "never inside SendServer";
  h.StepFrames(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], R"({"status":"1","message":"Không thể kết nối tới máy chủ"})");
  EXPECT_FALSE(panel().activeSelf());
}

TEST_F(RequestRoadTest, PendingRequestsOfAnUnloadedSceneNeverCallBack) {
  Send(Request("A"));
  const auto id = OpenRequest();
  h.LoadScene("Login");
  // The fake keeps cancelled calls on record, so the request can still be looked up after the
  // unload.
  EXPECT_EQ(http().Find(id)->state, FakeHttp::State::Cancelled);
  // A cancelled request takes no answer, and the frames after it show that the callback is gone
  // too.
  EXPECT_FALSE(http().Answer(id, "x"));
  h.StepFrames(2);
  EXPECT_TRUE(answers.empty());

  // The next game scene starts again at counter 0.
  h.LoadScene("SampleScenetest");
  h.Step();
  EXPECT_EQ(nm().solanrequest, 0);
}

}  // namespace
}  // namespace game
