// HttpClient against tests/server: sign-in frame, plain requests, the
// encrypted request road's counter rule, downloads with progress, failures.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/http/HttpClient.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace nettest {
namespace {

using nlohmann::json;

// The request road's cipher, written here against OpenSSL directly so that the
// server's side is checked independently of the client's crypto module.
struct RoadCipher {
  // Both bases come from the client's own config, so the test and the client derive keys from the
  // same material, while the token differs per login.
  std::string keyBase, ivBase, token;

  // Fields are filled in declaration order. A missing config key throws from at() and fails the
  // test at once, rather than producing a wrong cipher.
  static RoadCipher FromConfig(std::string token) {
    std::ifstream in(LocalServer::SourceDir() + "/config/client.json");
    const json c = json::parse(in);
    return {c.at("requestKeyBase"), c.at("requestIvBase"), std::move(token)};
  }

  // Key and iv end in a ten-character tail: the start of the token, then the counter in decimal.
  // Counter 7 takes nine token characters plus "7", and counter 12 takes eight plus "12". Each
  // counter thus gives a different pair. OpenSSL reads 32 key bytes and 16 iv bytes whatever the
  // string lengths, so the bases must supply at least 22 and 6 characters.
  std::pair<std::string, std::string> KeyIv(int counter) const {
    const std::string c = std::to_string(counter);
    const std::string p = token.substr(0, c.size() >= 10 ? 0 : 10 - c.size());
    return {keyBase + p + c, ivBase + p + c};
  }

  std::string Encrypt(int counter, const std::string& plain) const {
    const auto [key, iv] = KeyIv(counter);
    // CBC padding adds 1 to 16 bytes, so 32 spare bytes always hold the last block. The resize
    // after the final call cuts the buffer to the bytes written.
    std::string out(plain.size() + 32, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, m = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n + m));
    // Base64 turns each started group of three bytes into four characters, and EVP_EncodeBlock
    // also writes a closing NUL, hence the extra 1. For 16 cipher bytes this reserves 25, of which
    // 24 are kept.
    std::string b64(4 * ((out.size() + 2) / 3) + 1, '\0');
    const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                    reinterpret_cast<const unsigned char*>(out.data()),
                                    static_cast<int>(out.size()));
    b64.resize(static_cast<std::size_t>(len));
    return b64;
  }

  // Gives nullopt both for text that is not base64 and for a failed decryption, so callers can
  // report a counter mismatch without an exception.
  std::optional<std::string> Decrypt(int counter, const std::string& b64) const {
    std::string raw(b64.size(), '\0');
    int len = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                              reinterpret_cast<const unsigned char*>(b64.data()),
                              static_cast<int>(b64.size()));
    if (len < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes. A 16-byte block arrives as 24 characters
    // ending in "==" and is reported as 18, so one byte is taken off per "=" to get back to 16.
    // Left in, they would break the block length.
    if (b64.size() >= 1 && b64.back() == '=') --len;
    if (b64.size() >= 2 && b64[b64.size() - 2] == '=') --len;
    raw.resize(static_cast<std::size_t>(len));
    const auto [key, iv] = KeyIv(counter);
    std::string out(raw.size() + 32, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, m = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    // The final call checks the padding, which is where a wrong key or iv normally shows up. A
    // wrong key can still pass by chance, so callers must check the plaintext as well.
    const bool ok =
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                          reinterpret_cast<const unsigned char*>(raw.data()),
                          static_cast<int>(raw.size())) == 1 &&
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &m) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.resize(static_cast<std::size_t>(n + m));
    return out;
  }
};

// Gives each test a fresh server process, queue and client. The client holds on to the queue and
// is declared last, so it is destroyed first, then the server, then the queue.
class HttpIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp before a server exists and keeps the test body from running, so
    // bodies may use server without checking it.
    if (const std::string why = LocalServer::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    server.emplace();
  }

  engine::HttpRequest Get(const std::string& path, std::string owner = {}) {
    engine::HttpRequest r;
    r.url = server->HttpUrl(path);
    r.owner = std::move(owner);
    return r;
  }

  engine::HttpRequest PostJson(const std::string& path, const json& body) {
    engine::HttpRequest r = Get(path);
    r.method = engine::HttpMethod::Post;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = body.dump();
    return r;
  }

  // Sends and runs frames until the answer is in.
  engine::HttpResponse Call(engine::HttpRequest request) {
    std::optional<engine::HttpResponse> got;
    // The lambda writes to a local, so the answer is copied out and stays valid after the callback
    // returns. A timeout is recorded as a failure and yields a default response instead of reading
    // an empty optional.
    http.Send(std::move(request), [&](const engine::HttpResponse& r) { got = r; });
    EXPECT_TRUE(Frames(
        queue, [&] { return got.has_value(); }, 10s));
    return got.value_or(engine::HttpResponse{});
  }

  // Read through the server's own blocking control call, not the client under test, so the log is
  // independent evidence of what reached the server.
  json Log() const { return json::parse(server->Get("/control/log").body); }

  engine::MainThreadQueue queue;
  std::optional<LocalServer> server;
  engine::HttpClient http{queue};
};

TEST_F(HttpIntegration, SignInFrameLoginAndPlainRequests) {
  const auto list = Call(Get("/AllServeRGet"));
  ASSERT_TRUE(list.ok) << list.error;
  const json servers = json::parse(list.body);
  EXPECT_EQ(servers["allserver"][0]["ipserver"], server->Host());
  EXPECT_EQ(servers["linkdown"], server->Host());

  const json account = {{"taikhoan", "test"},
                        {"matkhau", "123456"},
                        {"name", ""},
                        {"hedieuhanh", "android"},
                        {"version", "3.9"}};
  const auto signIn = Call(PostJson("/DangNhapp", account));
  EXPECT_EQ(json::parse(signIn.body)["status"], "0");
  // Only the password differs from the accepted account, so the changed status can come from
  // nothing else.
  json wrong = account;
  wrong["matkhau"] = "nope";
  EXPECT_EQ(json::parse(Call(PostJson("/DangNhapp", wrong)).body)["status"], "1");

  const auto login = Call(PostJson("/dangnhapfbk3.9", account));
  const json answer = json::parse(login.body);
  EXPECT_EQ(answer["status"], "0");
  // The request cipher takes up to nine characters from the front of the token, and a shorter one
  // would leave the key too short.
  EXPECT_GE(answer["token"].get<std::string>().size(), 10u);

  // The path carries names and values in turn. The slash inside the value is sent as %2F and must
  // be decoded only after the path is split, or "a/b" would become two segments.
  const auto plain = Call(Get("/GetLinkFanpage/taikhoan/test/kieu/a%2Fb"));
  ASSERT_TRUE(plain.ok);
  EXPECT_EQ(json::parse(plain.body)["status"], "ok");
  const auto unknown = Call(Get("/NoSuchAction/taikhoan/test"));
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.status, 404);

  // Without this flag the checks in the loop would pass unnoticed if the request had never been
  // logged.
  bool sawPlain = false;
  for (const auto& e : Log()) {
    if (e["type"] == "plain" && e["action"] == "GetLinkFanpage") {
      sawPlain = true;
      EXPECT_EQ(e["account"], "test");
      EXPECT_EQ(e["fields"], json({{"kieu", "a/b"}}));
    }
  }
  EXPECT_TRUE(sawPlain);
}

// The client's rule: each answer is decrypted under the counter held when it
// arrives, and the counter moves to the answer's "solanrequest" after the
// callback. The server must keep that working with requests in flight together
// and with requests sent from inside a callback.
TEST_F(HttpIntegration, EncryptedRoadKeepsInStepWithOverlappingRequests) {
  const std::string token = server->Login("u7");
  ASSERT_FALSE(token.empty());
  const RoadCipher road = RoadCipher::FromConfig(token);
  int counter = 0;
  int answered = 0;
  std::vector<std::string> failures;
  std::vector<int> countersSeen;

  // Held in a std::function captured by reference, so that a callback can call send again while an
  // earlier answer is being handled.
  std::function<void(const std::string&, std::function<void(const json&)>)> send;
  send = [&](const std::string& method, std::function<void(const json&)> then) {
    const json q = {{"class", "Main"}, {"method", method}};
    engine::HttpRequest r =
        PostJson("/RequestSend23", {{"data", road.Encrypt(counter, q.dump())}, {"taikhoan", "u7"}});
    r.headers.push_back({"Authorization", "Bearer " + token});
    http.Send(std::move(r), [&, method, then](const engine::HttpResponse& resp) {
      ++answered;
      // A failed answer is counted but leaves the counter where it was. The waits below still end,
      // and the collected messages show what went wrong first.
      if (!resp.ok) {
        failures.push_back(method + ": " + resp.error);
        return;
      }
      const auto text = road.Decrypt(counter, resp.body);
      // Parsing runs with exceptions off, so garbage from a wrong key becomes a non-object value
      // and is reported as a failure instead of throwing out of the callback.
      const json a = text ? json::parse(*text, nullptr, false) : json();
      if (!a.is_object()) {
        failures.push_back(method + ": cannot decrypt under " + std::to_string(counter));
        return;
      }
      // The nested callback must run before the counter moves: a request it sends is then
      // encrypted under the old counter, which is the case the server has to accept.
      if (then) then(a);
      countersSeen.push_back(counter);
      counter = a.value("solanrequest", 0);
    });
  };

  // Two, then three requests in flight together; one more sent from inside a
  // callback (so under the counter from before that answer).
  send("Ping", nullptr);
  send("Ping", [&](const json& a) {
    EXPECT_EQ(a["status"], "0");
    send("Ping", nullptr);
  });
  ASSERT_TRUE(Frames(
      queue, [&] { return answered == 3; }, 10s));
  for (int i = 0; i < 3; ++i) send("Other", nullptr);
  ASSERT_TRUE(Frames(
      queue, [&] { return answered == 6; }, 10s));
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  // If answers come in sending order, the first two requests both leave under 0 and are answered
  // under 0 and 1. The nested one leaves under 1 and is answered under 2. The last three all leave
  // under 3 and are answered under 3, 4 and 5.
  EXPECT_EQ(countersSeen, (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // A wrong token and an undecryptable body are refused with error statuses.
  engine::HttpRequest bad = PostJson("/RequestSend23", {{"data", "AAAA"}, {"taikhoan", "u7"}});
  bad.headers.push_back({"Authorization", "Bearer nope"});
  EXPECT_EQ(Call(bad).status, 401);
  // Authorization was pushed last, so back() is that header. With a valid token the same body now
  // gets past the 401. "AAAA" decodes to three bytes, not a whole 16-byte AES block, so it cannot
  // be decrypted.
  bad.headers.back().second = "Bearer " + token;
  const auto garbled = Call(bad);
  EXPECT_FALSE(garbled.ok);
  EXPECT_EQ(garbled.status, 400);
}

TEST_F(HttpIntegration, DownloadReportsProgressAndKeepsEveryByte) {
  constexpr int kSize = 3'000'000;
  std::vector<float> reported;
  std::vector<float> polled;
  std::optional<engine::HttpResponse> got;
  // The query asks for 65536-byte chunks with a pause between them. That makes 46 chunks,
  // spreading the transfer over many frames so that partial progress can be seen.
  const auto id = http.Send(
      Get("/control/blob/" + std::to_string(kSize) + "?chunk=65536&delayMs=5"),
      [&](const engine::HttpResponse& r) { got = r; },
      [&](float p) {
        // Progress must not be reported once the completion callback has run.
        EXPECT_FALSE(got.has_value());
        reported.push_back(p);
      });
  ASSERT_TRUE(Frames(
      queue,
      [&] {
        if (auto p = http.Progress(id)) polled.push_back(*p);
        return got.has_value();
      },
      20s));
  ASSERT_TRUE(got->ok) << got->error;
  ASSERT_EQ(got->body.size(), static_cast<std::size_t>(kSize));
  bool intact = true;
  for (int i = 0; i < kSize && intact; ++i) {
    // The expected pattern repeats every 251 bytes, which does not divide the chunk size: 65536
    // leaves a remainder of 25. A lost or swapped chunk therefore shifts the pattern and is
    // noticed.
    intact = static_cast<unsigned char>(got->body[static_cast<std::size_t>(i)]) == i % 251;
  }
  EXPECT_TRUE(intact);
  ASSERT_GE(reported.size(), 3u);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_EQ(reported.back(), 1.0f);
  EXPECT_TRUE(
      std::any_of(reported.begin(), reported.end(), [](float p) { return p > 0 && p < 1; }));
  EXPECT_TRUE(std::any_of(polled.begin(), polled.end(), [](float p) { return p > 0 && p < 1; }));
  // A finished request no longer has progress, which sets it apart from one standing at 1.0.
  EXPECT_FALSE(http.Progress(id).has_value());
}

TEST_F(HttpIntegration, FailuresAndCancelledDownloadsDoNotPretendToSucceed) {
  engine::HttpRequest refused;
  refused.url = "http://127.0.0.1:" + std::to_string(FreePort()) + "/AllServeRGet";
  const auto r = Call(refused);
  EXPECT_FALSE(r.ok);
  // Status 0 means no HTTP answer came at all, and the reason is in error.
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());

  // A scene's slow download is dropped with the scene: no callback at all.
  int calls = 0;
  const auto id = http.Send(
      Get("/control/blob/2000000?chunk=16384&delayMs=10", "scene"),
      [&](const engine::HttpResponse&) { ++calls; }, [&](float) { ++calls; });
  // Waits until bytes have arrived, so the cancellation hits a running transfer and not one still
  // waiting to start.
  ASSERT_TRUE(Frames(
      queue, [&] { return http.Progress(id).value_or(0) > 0; }, 10s));
  // Progress reports up to here were legitimate, so counting starts afresh just before the
  // cancellation.
  calls = 0;
  EXPECT_EQ(http.CancelOwner("scene"), 1u);
  // The same download, started after the cancellation: once it is complete,
  // the cancelled one would have been too.
  bool marker = false;
  http.Send(Get("/control/blob/2000000?chunk=16384&delayMs=10", "marker"),
            [&](const engine::HttpResponse&) { marker = true; });
  ASSERT_TRUE(Frames(
      queue, [&] { return marker; }, 20s));
  EXPECT_EQ(calls, 0);

  // The server answers slowly; a time limit ends the wait.
  ASSERT_EQ(server->Post("/control/config", R"({"delayMs":1000})").status, 200);
  engine::HttpRequest slow = Get("/AllServeRGet");
  slow.timeout = 200ms;
  const auto start = Clock::now();
  const auto timedOut = Call(slow);
  EXPECT_FALSE(timedOut.ok);
  // The server holds its answer for 1000 ms, so an end before 900 ms can only come from the 200 ms
  // limit.
  EXPECT_LT(Clock::now() - start, 900ms);
  // Without one the client waits as long as it takes.
  const auto patient = Call(Get("/AllServeRGet"));
  EXPECT_TRUE(patient.ok) << patient.error;
}

// Does not use the fixture, because this server needs its own --packages option at start.
TEST(HttpPackages, AssetPackagesComeFromTheirFolderOnly) {
  if (const std::string why = LocalServer::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("velmora-packages-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Android");
  // The length is given because the bytes include a NUL, at which a plain literal would be cut to
  // 19 of its 21 bytes.
  const std::string bytes("PK\x03\x04 package bytes \x00\xff", 21);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // server starts.
  std::ofstream(dir / "Android" / "alldragon", std::ios::binary) << bytes;
  std::ofstream(dir / "secret.txt") << "outside";
  LocalServer server({{"--packages", (dir / "Android").string()}});
  engine::MainThreadQueue queue;
  engine::HttpClient http(queue);
  auto fetch = [&](const std::string& path) {
    std::optional<engine::HttpResponse> got;
    engine::HttpRequest r;
    r.url = server.HttpUrl(path);
    http.Send(r, [&](const engine::HttpResponse& resp) { got = resp; });
    EXPECT_TRUE(Frames(
        queue, [&] { return got.has_value(); }, 10s));
    return got.value_or(engine::HttpResponse{});
  };
  const auto package = fetch("/VelmoraData2/Android/alldragon");
  EXPECT_TRUE(package.ok) << package.error;
  EXPECT_EQ(package.body, bytes);
  EXPECT_EQ(fetch("/VelmoraData2/Android/missing").status, 404);
  // The same step up to the parent folder in three spellings: plain, with encoded dots and with an
  // encoded slash. The body is checked too, since an error status alone would not prove the file's
  // text stayed out.
  for (const char* escape :
       {"/VelmoraData2/Android/../secret.txt", "/VelmoraData2/Android/%2e%2e/secret.txt",
        "/VelmoraData2/Android/..%2fsecret.txt"}) {
    const auto r = fetch(escape);
    EXPECT_FALSE(r.ok) << escape;
    EXPECT_EQ(r.body.find("outside"), std::string::npos) << escape;
  }
  // The error_code form keeps a failed cleanup from throwing and failing the test.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace nettest
