// The real client against an in-process responder on 127.0.0.1: what the game
// relies on without the Node server (delivery on the game thread, cancellation,
// abandonment). The Node server tests live under tests/integration/net.
#include "engine/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/text/Strings.h"
#include "tests/engine/http/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::Reply;
using testing::SeenRequest;

// Polls until `done` holds or the time is up.
bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return done();
}

// Runs frames (drains) until `done` holds or the time is up.
bool Frames(MainThreadQueue& q, const std::function<bool()>& done,
            std::chrono::milliseconds limit = 10s) {
  return Until(
      [&] {
        q.Drain();
        return done();
      },
      limit);
}

// Whether a failed transfer was ended by one of its time limits (the
// transport's own report, not a measured duration).
bool TimedOut(const HttpResponse& r) {
  const std::string e = text::ToLower(r.error);
  return e.find("timeout") != std::string::npos || e.find("timed out") != std::string::npos;
}

Reply Route(const SeenRequest& r) {
  if (r.path == "/slow") return {200, "slow", 300ms};
  if (r.path == "/never") return {200, "", 0ms, true};
  if (r.path == "/missing") return {404, "no such thing"};
  if (r.path == "/binary") return {200, std::string("\x00\x01\xff\x00z", 5)};
  return {200, "echo:" + r.method + ":" + r.body};
}

class HttpClientTest : public ::testing::Test {
 protected:
  LoopbackServer server{&Route};
  MainThreadQueue queue;
  HttpClient http{queue};

  HttpRequest Get(const std::string& path, std::string owner = {}) {
    HttpRequest r;
    r.url = server.Url(path);
    r.owner = std::move(owner);
    return r;
  }
};

TEST_F(HttpClientTest, PostAndGetCompleteOnTheGameThreadOnly) {
  HttpRequest post = Get("/RequestSend23");
  post.method = HttpMethod::Post;
  post.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer tok"}};
  post.body = "{\"data\":\"QUJD\",\"taikhoan\":\"12\"}";
  std::optional<HttpResponse> postAnswer, binAnswer, missing;
  const std::thread::id game = std::this_thread::get_id();
  std::thread::id ranOn;
  http.Send(post, [&](const HttpResponse& r) {
    ranOn = std::this_thread::get_id();
    postAnswer = r;
  });
  http.Send(Get("/binary"), [&](const HttpResponse& r) { binAnswer = r; });
  http.Send(Get("/missing"), [&](const HttpResponse& r) { missing = r; });

  // Without frames nothing is delivered: the three completions wait in the queue.
  ASSERT_TRUE(Until([&] { return queue.Pending() >= 3; }));
  EXPECT_FALSE(postAnswer || binAnswer || missing);

  ASSERT_TRUE(Frames(queue, [&] { return postAnswer && binAnswer && missing; }));
  EXPECT_EQ(ranOn, game);
  EXPECT_TRUE(postAnswer->ok);
  EXPECT_EQ(postAnswer->status, 200);
  EXPECT_EQ(postAnswer->body, "echo:POST:" + post.body);
  EXPECT_EQ(binAnswer->body, std::string("\x00\x01\xff\x00z", 5));
  EXPECT_FALSE(missing->ok);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->error, "HTTP 404");
  EXPECT_EQ(missing->body, "no such thing");

  const auto seen = server.Seen();
  bool sawPost = false;
  for (const auto& s : seen) {
    if (s.method != "POST") continue;
    sawPost = true;
    EXPECT_NE(s.head.find("Authorization: Bearer tok"), std::string::npos);
    EXPECT_NE(s.head.find("Content-Type: application/json"), std::string::npos);
    EXPECT_EQ(s.head.find("Expect:"), std::string::npos);
  }
  EXPECT_TRUE(sawPost);
}

TEST_F(HttpClientTest, DotSegmentsReachTheServerAsGiven) {
  std::optional<HttpResponse> answer;
  http.Send(Get("/DoiMatKhauQuorin/taikhoan/test/matkhaucu/../matkhaumoi/./new-pw"),
            [&](const HttpResponse& r) { answer = r; });
  ASSERT_TRUE(Frames(queue, [&] { return answer.has_value(); }));
  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/DoiMatKhauQuorin/taikhoan/test/matkhaucu/../matkhaumoi/./new-pw");
}

TEST(HttpRedirects, LeadOnlyToHttpsButFromPlainLoopbackRequests) {
  struct Case {
    const char* url;
    const char* allowed;
  } cases[] = {
      {"https://game.example.vn/RequestSend23", "https"},
      {"HTTPS://127.0.0.1:8443/x", "https"},
      {"http://game.example.vn/x", "https"},
      {"http://127.0.0.1.example.vn/x", "https"},
      {"http://localhost.evil/x", "https"},
      {"http://127.0.0.1:8080/x", "http,https"},
      {"http://LOCALHOST/x", "http,https"},
      {"http://[::1]:9/x", "http,https"},
      {"http://user@127.0.0.1/x", "http,https"},
      {"http://127.0.0.1@game.example.vn/x", "https"},
      {"ftp://127.0.0.1/x", "https"},
  };
  for (const Case& c : cases) EXPECT_EQ(RedirectProtocols(c.url), c.allowed) << c.url;
}

TEST_F(HttpClientTest, CancelledTransfersNeverCallBack) {
  int calls = 0;
  int progressCalls = 0;
  auto count = [&](const HttpResponse&) { ++calls; };
  // Two slow transfers of the scene, one of another owner.
  const auto a = http.Send(Get("/slow", "scene"), count, [&](float) { ++progressCalls; });
  http.Send(Get("/slow", "scene"), count);
  const auto keep = http.Send(Get("/slow", "menu"), count);
  // One already answered and queued, but not yet delivered, when cancelled.
  const auto queued = http.Send(Get("/fast"), count);
  // Wait (without draining) until its completion is in the queue.
  ASSERT_TRUE(Until([&] { return http.Progress(queued) == 1.0f; }));
  EXPECT_TRUE(http.Cancel(queued));
  EXPECT_FALSE(http.Cancel(queued));

  EXPECT_EQ(http.CancelOwner("scene"), 2u);
  EXPECT_EQ(http.CancelOwner("scene"), 0u);
  EXPECT_FALSE(http.Progress(a).has_value());
  ASSERT_TRUE(Frames(queue, [&] { return calls == 1; }));
  // A marker as slow as the cancelled transfers and sent after them: once it
  // is delivered, their answers would have been delivered too.
  bool marker = false;
  http.Send(Get("/slow", "marker"), [&](const HttpResponse&) { marker = true; });
  ASSERT_TRUE(Frames(queue, [&] { return marker; }));
  EXPECT_EQ(calls, 1);  // only "menu"
  EXPECT_EQ(progressCalls, 0);
  EXPECT_FALSE(http.Progress(keep).has_value());
}

TEST_F(HttpClientTest, TimeoutsRefusalsAndBadHeadersFail) {
  std::optional<HttpResponse> timedOut, refused, badHeader, badScheme;
  HttpRequest t = Get("/never");
  t.timeout = 200ms;
  const auto start = std::chrono::steady_clock::now();
  http.Send(t, [&](const HttpResponse& r) { timedOut = r; });

  // A port nobody listens on: bind one, then free it.
  std::string closedUrl;
  {
    LoopbackServer gone{&Route};
    closedUrl = gone.Url("/x");
  }
  HttpRequest c;
  c.url = closedUrl;
  http.Send(c, [&](const HttpResponse& r) { refused = r; });

  HttpRequest h = Get("/x");
  h.headers = {{"X-Injected", "a\r\nAuthorization: Bearer stolen"}};
  http.Send(h, [&](const HttpResponse& r) { badHeader = r; });

  HttpRequest f;
  f.url = "file:///etc/passwd";
  http.Send(f, [&](const HttpResponse& r) { badScheme = r; });

  ASSERT_TRUE(Frames(queue, [&] { return timedOut && refused && badHeader && badScheme; }));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(timedOut->ok);
  EXPECT_EQ(timedOut->status, 0);
  EXPECT_GE(took, 190ms);
  EXPECT_TRUE(TimedOut(*timedOut)) << "its own limit ended it: " << timedOut->error;
  for (const auto* r : {&*refused, &*badHeader, &*badScheme}) {
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->error.empty());
  }
  for (const auto& s : server.Seen()) EXPECT_EQ(s.head.find("stolen"), std::string::npos);
}

// A listener on 127.0.0.1 whose accept queue is full and never served: a
// further connection attempt stays unanswered at the TCP level.
class StuckListener {
 public:
  StuckListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 0);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Fill the queue (the kernel keeps backlog + 1 connections).
    for (int& f : fillers_) {
      f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    std::this_thread::sleep_for(50ms);
  }
  ~StuckListener() {
    for (int f : fillers_) ::close(f);
    ::close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

 private:
  int fd_ = -1;
  int port_ = 0;
  int fillers_[2] = {-1, -1};
};

// Each limit alone ends a transfer that would otherwise never end, and is
// reported as a transport failure; limits that are not reached change nothing.
TEST_F(HttpClientTest, ConnectAndLowSpeedLimitsEndStuckTransfers) {
  StuckListener stuck;
  std::optional<HttpResponse> connect, stalled, fine;
  HttpRequest c;
  c.url = stuck.Url();
  c.connectTimeout = 300ms;
  HttpRequest s = Get("/never");
  s.connectTimeout = 2s;
  s.lowSpeedBytesPerSecond = 1000;
  s.lowSpeedTime = 1s;
  HttpRequest f = Get("/slow");
  f.connectTimeout = 2s;
  f.lowSpeedBytesPerSecond = 1;
  f.lowSpeedTime = 1s;
  const auto start = std::chrono::steady_clock::now();
  http.Send(c, [&](const HttpResponse& r) { connect = r; });
  http.Send(s, [&](const HttpResponse& r) { stalled = r; });
  http.Send(f, [&](const HttpResponse& r) { fine = r; });

  ASSERT_TRUE(Frames(queue, [&] { return connect.has_value(); }));
  EXPECT_FALSE(connect->ok);
  EXPECT_EQ(connect->status, 0);
  EXPECT_TRUE(TimedOut(*connect)) << connect->error;

  ASSERT_TRUE(Frames(queue, [&] { return stalled && fine; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
  EXPECT_FALSE(stalled->ok);
  EXPECT_EQ(stalled->status, 0);
  EXPECT_NE(text::ToLower(stalled->error).find("too slow"), std::string::npos)
      << "the low-speed limit ended it: " << stalled->error;
  EXPECT_TRUE(fine->ok) << fine->error;
  EXPECT_EQ(fine->body, "slow");
}

TEST(HttpClientLifetime, DestroyingTheClientAbandonsEverything) {
  LoopbackServer server{&Route};
  MainThreadQueue queue;
  int calls = 0;
  {
    HttpClient http(queue);
    HttpRequest fast;
    fast.url = server.Url("/fast");
    HttpRequest never;
    never.url = server.Url("/never");
    http.Send(
        fast, [&](const HttpResponse&) { ++calls; }, [&](float) { ++calls; });
    http.Send(never, [&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(Until([&] { return queue.Pending() > 0; }));
  }  // returns promptly although one transfer never ends
  queue.Drain();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
