// https and wss against tests/server with throw-away certificates made by the
// openssl command: verification stays on and succeeds only with the right CA,
// for the right host name and within the certificate's dates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "engine/http/HttpClient.h"
#include "engine/socketio/SocketIoClient.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace nettest {
namespace {

namespace fs = std::filesystem;

// Checks that the HTTP and Socket.IO clients refuse a TLS server unless its certificate passes
// verification. The fixture makes two certificates in a directory of its own, serves one of them
// and keeps the other as a wrong authority; the same server.pem is both what the server presents
// and what a client must trust. Tests start a request or connection, then pump `queue` through
// Frames until a callback has stored a response or the Recorder has counted enough events.
// RefusedCertificate builds on this fixture and swaps the server for one with a certificate that
// is trusted but bad in one respect.
class TlsIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = LocalServer::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
    // The process id and test name keep tests running in parallel out of each other's files.
    dir = fs::temp_directory_path() /
          ("velmora-tls-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterized test's name contains a slash, as in "HttpsRefusesIt/Expired", so the path
    // can be more than one new level deep.
    fs::create_directories(dir);
    ASSERT_TRUE(LocalServer::MakeCertificate(dir.string(), "server"));
    ASSERT_TRUE(LocalServer::MakeCertificate(dir.string(), "stranger"));
    ca = (dir / "server.pem").string();
    wrongCa = (dir / "stranger.pem").string();
    server.emplace(LocalServerOptions{{}, ca, (dir / "server.key").string(), ca});
  }
  // Runs even when SetUp skipped or failed, so `dir` may still be empty and `server` unset. The
  // server goes first because its certificate files lie in `dir`; the error_code overload keeps a
  // failed removal from throwing.
  void TearDown() override {
    server.reset();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  fs::path dir;
  std::string ca, wrongCa;
  engine::MainThreadQueue queue;
  std::optional<LocalServer> server;
};

TEST_F(TlsIntegration, HttpsSucceedsOnlyWithTheServersAuthority) {
  struct Case {
    std::string caFile;
    bool ok;
  };
  for (const Case& c : {Case{ca, true}, Case{"", false}, Case{wrongCa, false}}) {
    // A new client for each case, so a connection verified with the right CA can't be reused by
    // the next one.
    engine::HttpClient http(queue, engine::HttpOptions{c.caFile});
    std::optional<engine::HttpResponse> got;
    engine::HttpRequest r;
    r.url = server->HttpUrl("/AllServeRGet");
    http.Send(r, [&](const engine::HttpResponse& resp) { got = resp; });
    ASSERT_TRUE(Frames(
        queue, [&] { return got.has_value(); }, 10s));
    EXPECT_EQ(got->ok, c.ok) << "CA file '" << c.caFile << "': " << got->error;
    if (!c.ok) {
      // The handshake failed before any HTTP reply, so there is no status code to report.
      EXPECT_EQ(got->status, 0);
    }
  }
}

TEST_F(TlsIntegration, AnHttpsRedirectIsFollowedOnlyToHttps) {
  LocalServer plain;
  engine::HttpClient http(queue, engine::HttpOptions{ca});
  // Asks the TLS server to redirect to `to` and waits for the final result. It uses EXPECT because
  // ASSERT can't return from a lambda that yields a value; a time-out therefore gives a default
  // response.
  auto get = [&](const std::string& to) {
    std::optional<engine::HttpResponse> got;
    engine::HttpRequest r;
    r.url = server->HttpUrl("/control/redirect?to=" + to);
    http.Send(r, [&](const engine::HttpResponse& resp) { got = resp; });
    EXPECT_TRUE(Frames(
        queue, [&] { return got.has_value(); }, 10s));
    return got.value_or(engine::HttpResponse{});
  };

  // The target is the same path without `to`, which answers "arrived" instead of redirecting
  // again.
  const engine::HttpResponse same = get(server->HttpUrl("/control/redirect"));
  EXPECT_TRUE(same.ok) << same.error;
  EXPECT_EQ(same.body, "arrived");

  const engine::HttpResponse down = get(plain.HttpUrl("/control/redirect"));
  EXPECT_FALSE(down.ok);
  EXPECT_NE(down.body, "arrived");
  // A failed response alone could mean that the reply was dropped after the request went out in
  // clear text; the plain server's log shows whether it was ever contacted.
  EXPECT_EQ(plain.Get("/control/log").body.find("redirected"), std::string::npos)
      << "the plain server was reached";
}

TEST_F(TlsIntegration, WssSucceedsOnlyWithTheServersAuthority) {
  const std::string token = server->Login("u1");
  ASSERT_FALSE(token.empty());
  struct Case {
    std::string caFile;
    bool ok;
  };
  for (const Case& c : {Case{ca, true}, Case{"", false}, Case{wrongCa, false}}) {
    engine::SocketIoOptions o;
    o.caFile = c.caFile;
    o.reconnectDelay = 100ms;
    auto client = std::make_unique<engine::SocketIoClient>(queue, o);
    Recorder rec(*client, {"open", "connect", "error"});
    client->Connect(server->WsUrl(token));
    if (c.ok) {
      ASSERT_TRUE(Frames(
          queue, [&] { return rec.Count("connect") == 1; }, 10s));
      // One successful connection reports "open" twice before "connect".
      EXPECT_EQ(rec.Count("open"), 2);
      EXPECT_EQ(rec.Count("error"), 0);
    } else {
      // Waiting for a second error lets the client go on retrying, so a later attempt that wrongly
      // got through would show up in the counts below.
      ASSERT_TRUE(Frames(
          queue, [&] { return rec.Count("error") >= 2; }, 10s));
      EXPECT_EQ(rec.Count("open"), 0) << "CA file '" << c.caFile << "'";
      EXPECT_EQ(rec.Count("connect"), 0);
    }
    client->Close();
  }
}

// Runs `cmd` quietly; true when it succeeded.
bool Run(const std::string& cmd) {
  return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
}

// Quotes a path for the shell so that spaces survive; the path itself must not contain a single
// quote.
std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Certificates the client must refuse although it trusts their authority:
// server.pem/.key to serve, ca.pem to trust, in `dir`.
struct BadCertificate {
  // Also becomes the test name's suffix, so it may hold only letters, digits and underscores.
  const char* name;
  bool (*make)(const fs::path& dir);
  const char* httpReason;  // part of the HTTP client's error
};

// Self-signed for another host name than the 127.0.0.1 the client dials.
bool OtherHostName(const fs::path& dir) {
  // The certificate is copied as its own authority and is still in date, which leaves the host
  // name as the only reason to refuse it.
  return Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
             "-subj /CN=other.velmora.test -addext subjectAltName=DNS:other.velmora.test "
             "-keyout " + Quoted(dir / "server.key") + " -out " + Quoted(dir / "server.pem")) &&
         Run("cp " + Quoted(dir / "server.pem") + " " + Quoted(dir / "ca.pem"));
}

// For 127.0.0.1, issued by a trusted authority, expired a day ago.
bool Expired(const fs::path& dir) {
  // The authority stays valid for two days while `-days -1` puts the server certificate's end in
  // the past. `-copy_extensions copy` carries the IP address over from the request; without it the
  // certificate could be refused for its name instead of its date.
  return Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
             "-subj /CN=velmora-test-ca -keyout " + Quoted(dir / "ca.key") + " -out " +
             Quoted(dir / "ca.pem")) &&
         Run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
             "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
             Quoted(dir / "server.key") + " -out " + Quoted(dir / "server.csr")) &&
         Run("openssl x509 -req -in " + Quoted(dir / "server.csr") + " -CA " +
             Quoted(dir / "ca.pem") + " -CAkey " + Quoted(dir / "ca.key") +
             " -CAcreateserial -days -1 -copy_extensions copy -out " + Quoted(dir / "server.pem"));
}

// GoogleTest finds this by argument-dependent lookup and prints the name rather than the struct's
// raw bytes.
void PrintTo(const BadCertificate& c, std::ostream* os) {
  *os << c.name;
}

class RefusedCertificate : public TlsIntegration,
                           public ::testing::WithParamInterface<BadCertificate> {
 protected:
  void SetUp() override {
    TlsIntegration::SetUp();
    // A skip or failed assertion in the base SetUp returns only from that function, so it has to
    // be checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    server.reset();
    // Lies inside `dir`, so the base TearDown removes it too.
    bad = dir / "bad";
    fs::create_directories(bad);
    ASSERT_TRUE(GetParam().make(bad));
    badCa = (bad / "ca.pem").string();
    server.emplace(LocalServerOptions{{}, (bad / "server.pem").string(),
                                      (bad / "server.key").string(), badCa});
  }

  fs::path bad;
  std::string badCa;
};

TEST_P(RefusedCertificate, HttpsRefusesIt) {
  engine::HttpClient http(queue, engine::HttpOptions{badCa});
  std::optional<engine::HttpResponse> got;
  engine::HttpRequest r;
  r.url = server->HttpUrl("/AllServeRGet");
  http.Send(r, [&](const engine::HttpResponse& resp) { got = resp; });
  ASSERT_TRUE(Frames(queue, [&] { return got.has_value(); }, 10s));
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->status, 0);
  // Ties the refusal to the intended defect; an unrelated failure, such as a refused connection,
  // would not contain this text.
  EXPECT_NE(got->error.find(GetParam().httpReason), std::string::npos) << got->error;
}

TEST_P(RefusedCertificate, WssRefusesIt) {
  // No session can be made over this certificate, so the token is made up:
  // past a (wrongly) accepted handshake the WebSocket would open, and only
  // then would the server refuse the token, so no "open" means the
  // handshake itself was refused.
  const std::string token = "not-a-session";
  engine::SocketIoOptions o;
  o.caFile = badCa;
  o.reconnectDelay = 100ms;
  auto client = std::make_unique<engine::SocketIoClient>(queue, o);
  Recorder rec(*client, {"open", "connect", "error"});
  client->Connect(server->WsUrl(token));
  ASSERT_TRUE(Frames(queue, [&] { return rec.Count("error") >= 2; }, 10s));
  EXPECT_EQ(rec.Count("open"), 0);
  EXPECT_EQ(rec.Count("connect"), 0);
  client->Close();
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, RefusedCertificate,
    ::testing::Values(BadCertificate{"ForAnotherHostName", &OtherHostName, "subject name"},
                      BadCertificate{"Expired", &Expired, "expired"}),
    [](const ::testing::TestParamInfo<BadCertificate>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace nettest
