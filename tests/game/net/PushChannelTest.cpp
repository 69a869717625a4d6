// The push channel and the channel manager: the address and ServerName,
// connection at first run and closing, the 17 registrations, the "Login"
// emit per channel and the error path with its reload.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RoadFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using testsupport::kAccount;
using testsupport::kServer;

class PushChannelTest : public testsupport::RoadFixture {
 protected:
  // Asked from net on each call and not stored, because a scene reload brings a second socket.
  engine::testing::FakeSocket& socket() { return net.socket(); }
  std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
  std::vector<engine::testing::FakeSocket::Emitted> Logins() { return socket().EmitsOf("Login"); }
};

// http and token are the inputs; url and serverName are what the channel and the game must make of
// them.
struct AddressCase {
  const char* name;
  const char* http;
  const char* token;
  const char* url;
  const char* serverName;
};

// Without this, GoogleTest would print a failing case as raw bytes. It is found through the
// argument's type, so it has to stay in the same namespace as AddressCase.
void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << c.http << " " << c.token;
}

class AddressTable : public PushChannelTest, public testing::WithParamInterface<AddressCase> {};

// Creation and connection are separate moments. Loading the scene already fixes the address and
// ServerName, with the connect count still 0; the first Step raises it to 1 using that same
// address.
TEST_P(AddressTable, SchemeTokenAndServerName) {
  const AddressCase& c = GetParam();
  // Both statics must be set before the scenes load, since the address is built from them at
  // creation and is expected to be complete before any Step.
  LoginFacebook::http = c.http;
  LoginFacebook::token = c.token;
  h.LoadScene("Login");
  h.LoadScene("SampleScenetest");
  auto* channel = engine::SceneObject::FindActive("SocketIO")->GetComponent<PushChannel>();
  EXPECT_EQ(channel->url, c.url);
  EXPECT_EQ(game().ServerName, c.serverName) << "set at creation, before anything runs";
  EXPECT_EQ(socket().ConnectCount(), 0);
  h.Step();
  EXPECT_EQ(socket().ConnectCount(), 1) << "connects when it first runs";
  EXPECT_EQ(socket().Url(), c.url);
}

// Only lower-case "http" gives ws; "HTTP" falls to wss, while ServerName keeps the scheme's
// letters as given. The characters - _ . ~ pass through the token's encoding unchanged.
INSTANTIATE_TEST_SUITE_P(
    Schemes, AddressTable,
    testing::Values(
        AddressCase{"Http", "http", "abc-123_X.y~",
                    "ws://127.0.0.1:8123/socket.io/?EIO=4&transport=websocket&token=abc-123_X.y~",
                    "http://127.0.0.1:8123/"},
        AddressCase{"Https", "https", "abc",
                    "wss://127.0.0.1:8123/socket.io/?EIO=4&transport=websocket&token=abc",
                    "https://127.0.0.1:8123/"},
        AddressCase{"UpperCaseHttpIsSecure", "HTTP", "abc",
                    "wss://127.0.0.1:8123/socket.io/?EIO=4&transport=websocket&token=abc",
                    "HTTP://127.0.0.1:8123/"},
        // A token is percent-encoded: it cannot add query parameters.
        AddressCase{"TokenIsPercentEncoded", "http", "a b+c/=&x=1",
                    "ws://127.0.0.1:8123/socket.io/"
                    "?EIO=4&transport=websocket&token=a%20b%2Bc%2F%3D%26x%3D1",
                    "http://127.0.0.1:8123/"}),
    ::testsupport::CaseName{});

// The registrations are compared as one ordered list, so adding, dropping or moving a handler
// fails here and the table below has to be changed with it.
TEST_F(PushChannelTest, RegistersTheSeventeenHandlersInOrderAndShowsTheLoadingScreen) {
  EnterGame();
  EXPECT_TRUE(game().menulogin->activeSelf());
  struct Row {
    const char* event;
    const char* handler;
  };
  // The handler column is the operation name that shows up in the log. It often differs from the
  // event, as in "VienChinh" and Vienchinh, where only the case of one letter changes.
  const std::vector<Row> table = {
      {"duocthuhoach", "DcThuHoach"},
      {"quacongtrinh", "quaCongtrinh"},
      {"open", "ConnectSuccess"},
      {"error", "ConnectError"},
      {"Tharongthanhcong", "ThaRongOk"},
      {"rongdoi", "RongDoi"},
      {"LoginSuccess", "LoginSuccess"},
      {"upcongtrinhthanhcong", "Nangctthanhcong"},
      {"itemlairong", "GetitemLai"},
      {"laithanhcong", "OnlaiThanhcong"},
      {"Thongbao", "OnThongBao"},
      {"Info", "Info"},
      {"Friend", "Friend"},
      {"VienChinh", "Vienchinh"},
      {"LoiDai", "LoiDai"},
      {"updateMoney", "UpdateMoney"},
      {"Event", "Event"},
  };
  std::vector<std::string> events;
  for (const Row& r : table) events.emplace_back(r.event);
  EXPECT_EQ(net.registrations(0), events);

  // Each pushed event reaches its own handler.
  CaptureLog();
  // No operation is registered for these events here, so each handler logs its own name with the
  // event in quotes, and that line proves the route. "open" and "error" are skipped because they
  // act on the connection itself; later tests raise them through Notify.
  for (const Row& r : table) {
    if (std::string(r.event) == "open" || std::string(r.event) == "error") continue;
    socket().Push(r.event, R"({"k":"v"})");
    h.Step();
    EXPECT_TRUE(Logged(std::string("NetworkManager.") + r.handler + ": \"" + r.event + "\""))
        << r.event;
  }
}

// The operation table belongs to the class and not to one manager, so it can be filled before
// EnterGame. Keeping the result in faked removes the replacement again when the test ends.
TEST_F(PushChannelTest, AHandlerRunsTheOperationItsFeatureRegistered) {
  std::vector<std::string> seen;
  auto faked = NetworkManager::Ops().Replace("Friend", [&](const PushEvent& e) {
    seen.push_back(e.name + " " + e.data["k"].Text());
  });
  EnterGame();
  socket().Push("Friend", R"({"k":"v"})");
  socket().Push("Info", R"({"k":"w"})");
  h.Step();
  EXPECT_EQ(seen, std::vector<std::string>{"Friend v"}) << "only its own event";
}

// The first "open" emits and sets the emit flag; while the flag is set, a further "open" emits
// nothing. A plain "close" leaves it set, which is why the reconnection sends no second "Login".
TEST_F(PushChannelTest, LoginIsEmittedOncePerChannel) {
  EnterGame();
  socket().Notify("open");
  socket().Notify("open");  // the Engine.IO open packet
  h.Step();
  ASSERT_EQ(Logins().size(), 1u);
  EXPECT_EQ(Logins()[0].data, std::string("\"") + kAccount + "\"") << "a JSON string";
  EXPECT_TRUE(nm().emit);

  // The client's own reconnection after a silent drop: no second "Login".
  socket().Notify("close", "transport close");
  socket().Notify("open");
  socket().Notify("open");
  h.Step();
  EXPECT_EQ(Logins().size(), 1u);
}

TEST_F(PushChannelTest, AnErrorBeforeOpenChangesNothing) {
  EnterGame();
  socket().Notify("error", "connection refused");
  // Six seconds is longer than the five second reload delay, so a reload started by mistake would
  // have happened before the checks.
  h.StepSeconds(6);
  EXPECT_FALSE(socket().IsClosed());
  EXPECT_FALSE(game().menuload->activeSelf());
  EXPECT_EQ(game().txtLoad->text, "");
  EXPECT_EQ(Scene(), "SampleScenetest");
  EXPECT_FALSE(nm().emit);
}

class ErrorAfterOpen : public PushChannelTest, public testing::WithParamInterface<const char*> {};

// Two causes must end in the same state: an error reported by the socket, or an emit on a link
// that is down. Either closes the channel, clears emit and shows the notice at once, with the
// scene change following later.
TEST_P(ErrorAfterOpen, ShowsTheNoticeAndReloadsTheSignInScene5sLater) {
  EnterGame();
  socket().Notify("open");
  h.Step();
  if (std::string(GetParam()) == "transport error") {
    socket().Notify("error", "ping timeout");
  } else {
    // An emit while the link is down is reported as an error.
    socket().SetOpen(false);
    nm().PlayerOnline();
  }
  h.Step();
  EXPECT_TRUE(socket().IsClosed());
  EXPECT_FALSE(nm().emit);
  EXPECT_TRUE(game().menuload->activeSelf());
  EXPECT_EQ(game().txtLoad->text, "Đang kết nối...");

  // The checks at 4.9 and 5.1 seconds stand on both sides of the delay, so a change of the five
  // seconds in either direction is noticed.
  h.StepSeconds(4.9);
  EXPECT_EQ(Scene(), "SampleScenetest");
  h.StepSeconds(0.2);
  EXPECT_EQ(Scene(), "Login");
  EXPECT_FALSE(NetworkManager::ins) << "the game scene and its manager are gone";
  // The first socket is no longer held once the scene is gone, so the old channel cannot act in
  // the next one.
  EXPECT_FALSE(net.held(0));

  // The next game scene has a new channel, not signed in.
  h.LoadScene("SampleScenetest");
  h.Step();
  ASSERT_EQ(net.socketCount(), 2u);
  // The new manager starts with the flag clear, so the next "open" signs in again. If the flag
  // survived the reload, no "Login" would be sent on the new channel.
  EXPECT_FALSE(nm().emit);
  socket().Notify("open");
  h.Step();
  EXPECT_EQ(Logins().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Causes, ErrorAfterOpen,
                         testing::Values("transport error", "emit while down"),
                         ::testsupport::CaseName{});

// With a time scale of 0, scaled time stands still, so the reload can only come if the delay
// counts unscaled time. The scale is global and is put back before the test ends.
TEST_F(PushChannelTest, TheReloadIsNotHeldByAPausedGame) {
  EnterGame();
  socket().Notify("open");
  h.Step();
  engine::Time::SetTimeScale(0);
  socket().Notify("error", "ping timeout");
  h.StepSeconds(5.1);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(Scene(), "Login");
}

// The "open" event accounts for the first "Login" and the direct call for the second. PlayerOnline
// does not look at the flag, so the once-only rule lies with its caller.
TEST_F(PushChannelTest, PlayerOnlineEmitsLoginWhateverTheFlagSays) {
  EnterGame();
  socket().Notify("open");
  h.Step();
  nm().PlayerOnline();
  EXPECT_EQ(Logins().size(), 2u);
  EXPECT_TRUE(nm().emit);
}

// Another feature's handlers on the same channel.
struct Listener : engine::Component {
  std::vector<std::string> got;
  // With no "xeminfo" in the data the read fails before push_back, so got stays as it was for that
  // event.
  void OnInfo(const PushEvent& e) { got.push_back(e.data["xeminfo"].Text()); }
  // Does not touch the data, so it succeeds for any payload and shows that a failing neighbour did
  // not stop it.
  void OnOther(const PushEvent& e) { got.push_back("other"); }
};

// A registration is known by event, object and method together, so one object may listen twice.
// The first push gives a "12" and "other" and gives b "12"; in the second OnInfo fails on both,
// and only a's OnOther adds an entry.
TEST_F(PushChannelTest, ComponentsAddAndRemoveTheirOwnHandlers) {
  EnterGame();
  PushChannel& channel = *nm().socket;
  auto* a = engine::SceneObject::Create("a")->AddComponent<Listener>();
  auto* b = engine::SceneObject::Create("b")->AddComponent<Listener>();
  channel.On("Info", a, &Listener::OnInfo);
  channel.On("Info", a, &Listener::OnOther);
  channel.On("Info", b, &Listener::OnInfo);
  socket().Push("Info", R"({"xeminfo":"12"})");
  socket().Push("Info", R"({"nothing":1})");  // a handler that fails stops only itself
  h.Step();
  EXPECT_EQ(a->got, (std::vector<std::string>{"12", "other", "other"}));
  EXPECT_EQ(b->got, std::vector<std::string>{"12"});

  // Taking off OnInfo leaves OnOther in place, which is why the last push still adds one "other"
  // to a. The second call finds nothing and returns false.
  EXPECT_TRUE(channel.Off("Info", a, &Listener::OnInfo));
  EXPECT_FALSE(channel.Off("Info", a, &Listener::OnInfo)) << "only that one";
  // b is destroyed without calling Off first; the channel itself has to notice that the listener
  // is gone.
  engine::Destroy(b->sceneObject());
  h.Step();
  socket().Push("Info", R"({"xeminfo":"13"})");  // b is gone: skipped
  h.Step();
  EXPECT_EQ(a->got, (std::vector<std::string>{"12", "other", "other", "other"}));
}

// Nothing here closes the channel by hand. Destroying its scene object must both close the socket
// and release it, which the two checks confirm separately.
TEST_F(PushChannelTest, DestroyingTheChannelClosesIt) {
  EnterGame();
  socket().Notify("open");
  h.Step();
  engine::Destroy(engine::SceneObject::FindActive("SocketIO"));
  h.Step();
  EXPECT_TRUE(socket().IsClosed());
  EXPECT_FALSE(net.held(0));
}

// Sees the channel after the application-quit broadcast, before the scene
// objects are freed.
struct QuitProbe : engine::Subsystem {
  // The results go out through references to the test's own variables, because the probe is
  // destroyed during the shutdown and cannot be asked afterwards.
  QuitProbe(engine::testing::FakeSocket& s, bool& closed, bool& alive)
      : socket(s), closedAtQuit(closed), channelAlive(alive) {}
  void Shutdown() override {
    closedAtQuit = socket.IsClosed();
    channelAlive = engine::SceneObject::FindActive("SocketIO") != nullptr;
  }
  engine::testing::FakeSocket& socket;
  bool& closedAtQuit;
  bool& channelAlive;
};

// The channel must be closed while its scene object still exists. Seeing both flags true shows
// that the quit broadcast closed it, and not the destruction of the object.
TEST_F(PushChannelTest, QuittingTellsTheServerFirst) {
  EnterGame();
  socket().Notify("open");
  h.Step();
  bool closed = false;
  bool alive = false;
  // Added before Shutdown so that the probe's own Shutdown runs as part of the sequence it
  // observes.
  h.runtime().Emplace<QuitProbe>(socket(), closed, alive);
  h.runtime().Shutdown();  // the probe itself is gone after this
  EXPECT_TRUE(alive);
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace game
