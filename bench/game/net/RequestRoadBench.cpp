// Game-thread cost of one encrypted request: encrypt the request, build the
// envelope and hand it to the HTTP client, then decrypt and parse a 10 KB
// answer and run the callback. The HTTP client here only keeps the callback,
// so the transfer itself costs nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/NetServices.h"
#include "engine/testing/Harness.h"
#include "game/net/AesEncryption.h"
#include "game/net/Config.h"
#include "game/signin/LoginFacebook.h"
#include "game/net/NetworkManager.h"
#include "game/shell/CrGame.h"

namespace {

// The machines we share are noisy: the fastest repetition is reported too
// (--benchmark_repetitions=N).
double Fastest(const std::vector<double>& v) {
  // Dereferences the minimum at once, so v must hold at least one value; the benchmark library
  // passes one entry per repetition.
  return *std::min_element(v.begin(), v.end());
}

// One value feeds the key and IV of the prepared answer, the manager's solanrequest and the
// answer's own solanrequest field. They have to agree for the answer to decrypt, so change it only
// here.
constexpr int kCounter = 7;
constexpr const char* kToken = "eyJhbGciOiJIUzI1NiJ9.session";

// Completes nothing by itself: Send stores the callback and the benchmark loop calls pending when
// it wants the answer to arrive. Only the latest callback is kept, so a second Send before that
// call would replace the first.
class KeptHttp final : public engine::IHttpClient {
 public:
  engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCallback done,
                             engine::HttpProgressCallback) override {
    bodyBytes = request.body.size();
    pending = std::move(done);
    // Incremented before it is returned, so the first id is 1 and 0 is never handed out.
    return ++next;
  }
  bool Cancel(engine::HttpRequestId) override { return false; }
  std::size_t CancelOwner(std::string_view) override { return 0; }
  std::optional<float> Progress(engine::HttpRequestId) const override { return std::nullopt; }

  engine::HttpCallback pending;
  std::size_t bodyBytes = 0;
  engine::HttpRequestId next = 0;
};

// An answer of about `bytes` in the shape of a dragon list; the counter stays
// at kCounter so one ciphertext serves every iteration.
std::string AnswerOf(std::size_t bytes) {
  // Rows are added while the text so far plus a reserve of 200 bytes stays below the target. For
  // 256 the empty frame is 51 bytes, 251 < 256, so one 140-byte row goes in; the text is then 189
  // bytes, 389 fails the test, and the counter brings the result to 206. Dumping the whole
  // document on each pass is slow, but it happens only during setup.
  nlohmann::ordered_json ans;
  ans["status"] = "0";
  ans["message"] = "";
  auto& rows = ans["data"]["allrong"];
  for (int i = 0; ans.dump().size() + 200 < bytes; ++i) {
    nlohmann::ordered_json r;
    r["id"] = "rong" + std::to_string(100000 + i);
    r["nameobject"] = "RongLua";
    r["namerong"] = "Rồng Lửa " + std::to_string(i);
    r["nameitem"] = "RongLua-3";
    r["sao"] = std::to_string(i % 6);
    r["level"] = std::to_string(10 + i % 90);
    r["exp"] = std::to_string(i * 37);
    r["tienhoa"] = std::to_string(i % 3);
    rows.push_back(std::move(r));
  }
  ans["solanrequest"] = kCounter;
  return ans.dump();
}

// The fixture shared by the benchmarks of the request road. The constructor does all the work that
// must stay out of the timings: services, scene objects, one encrypted answer and the plain
// request text.
struct Road {
  explicit Road(std::size_t answerBytes = 10 * 1024) {
    engine::log::SetLevel(engine::log::Level::Off);
    game::Configure({"BenchKeyBase-012345678", "BchIV6"});
    game::LoginFacebook::token = kToken;
    auto httpOwned = std::make_unique<KeptHttp>();
    // Taken before the move, because httpOwned is null afterwards. The net services own the
    // client; http only borrows it.
    http = httpOwned.get();
    engine::InstallNetServices(h.runtime(), std::move(httpOwned), nullptr);
    auto* holder = engine::SceneObject::Create("facebookManager");
    holder->AddComponent<game::LoginFacebook>()->id = "bench-account";
    auto* camera = engine::SceneObject::Create("Main Camera");
    camera->AddComponent<game::CrGame>()->ServerName = "https://127.0.0.1:8123/";
    nm = camera->AddComponent<game::NetworkManager>();
    // Puts the manager at the counter the answer below is encrypted for.
    nm->solanrequest = kCounter;
    answerText = AnswerOf(answerBytes);
    answer.ok = true;
    answer.status = 200;
    // Encrypted once, with the key and IV named explicitly, so the loops can reuse the same body
    // without paying for its encryption.
    answer.body =
        *game::AesEncryption::Encrypt(answerText, game::AesEncryption::KeyFor(kCounter, kToken),
                                      game::AesEncryption::IvFor(kCounter, kToken));
    // Kept as plain text, since encrypting the request is part of what the loops measure.
    nlohmann::ordered_json req;
    req["class"] = "Palvenor";
    req["method"] = "XemRong";
    req["data"]["dao"] = "0";
    req["data"]["id"] = "rong100042";
    request = req.dump();
  }

  // Declared first, so the runtime exists before the constructor body uses it and is destroyed
  // after the other members.
  engine::testing::Harness h;
  KeptHttp* http = nullptr;
  game::NetworkManager* nm = nullptr;
  std::string request;
  std::string answerText;
  engine::HttpResponse answer;
};

// Times both directions of a request in one iteration. The range argument is the approximate size
// of the plain answer, not of the encrypted body.
void BM_RequestRoundTrip(benchmark::State& state) {
  Road road(static_cast<std::size_t>(state.range(0)));
  int callbacks = 0;
  for (auto _ : state) {
    road.nm->SendServer(
        road.request,
        [&](const game::RequestJson& ans) {
          benchmark::DoNotOptimize(ans["status"].AsString());
          ++callbacks;
        },
        false);
    // Plays the end of the transfer on this thread by running the callback that Send stored, so
    // the answer's handling falls inside the timed iteration. SendServer must have reached Send
    // before it returned; otherwise pending would be empty or left from the iteration before.
    road.http->pending(road.answer);
  }
  // An answer that failed to decrypt or parse would take a shorter path and give a flattering
  // time, so the run counts only if each iteration reached the lambda.
  if (callbacks != state.iterations()) state.SkipWithError("an answer did not reach its callback");
  state.counters["answer_bytes"] = static_cast<double>(road.answerText.size());
  // Larger than answer_bytes, because the body is Base64 text, which spells 3 bytes as 4
  // characters.
  state.counters["cipher_bytes"] = static_cast<double>(road.answer.body.size());
}
// 10 KB: the figure asked for; 256 bytes: the road's fixed cost.
BENCHMARK(BM_RequestRoundTrip)
    ->Arg(10 * 1024)
    ->Arg(256)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

// The sending side's cipher work alone, on the small request text rather than on the 10 KB answer.
void BM_EncryptRequest(benchmark::State& state) {
  Road road;
  for (auto _ : state) benchmark::DoNotOptimize(game::AesEncryption::Encrypt(road.request));
}
BENCHMARK(BM_EncryptRequest)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// No key is passed, so this works only while the key and IV in force are those of the kCounter and
// kToken pair that encrypted the body.
void BM_DecryptAnswer(benchmark::State& state) {
  Road road;
  for (auto _ : state) benchmark::DoNotOptimize(game::AesEncryption::Decrypt(road.answer.body));
}
BENCHMARK(BM_DecryptAnswer)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// The two halves of Decrypt.
void BM_Base64DecodeAnswer(benchmark::State& state) {
  Road road;
  for (auto _ : state) benchmark::DoNotOptimize(engine::crypto::Base64Decode(road.answer.body));
}
BENCHMARK(BM_Base64DecodeAnswer)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// Base64 decoding and fetching the key and IV happen before the loop, leaving only the cipher in
// the timing. This figure and the Base64 one therefore need not add up to that of
// BM_DecryptAnswer.
void BM_AesDecryptAnswer(benchmark::State& state) {
  Road road;
  const auto bytes = *engine::crypto::Base64Decode(road.answer.body);
  const auto key = engine::crypto::ToBytes(game::LoginFacebook::keyAes());
  const auto iv = engine::crypto::ToBytes(game::LoginFacebook::IVAes());
  for (auto _ : state) benchmark::DoNotOptimize(engine::crypto::AesCbcDecrypt(key, iv, bytes));
}
BENCHMARK(BM_AesDecryptAnswer)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// A login snapshot of about 70 KB: the player's profile, dragons with nested
// skills and stats, an item bag, quests and friends; texts and numbers mixed
// as the server sends them.
std::string LoginSnapshot() {
  std::mt19937 random(20240611);  // fixed: every run parses the same text
  // Gives 0 to n - 1 for a positive n. The plain remainder keeps the text the same with every
  // standard library, which uniform_int_distribution does not promise. Adding or moving a call
  // shifts all values drawn after it.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  nlohmann::ordered_json ans;
  ans["status"] = "0";
  ans["message"] = "";
  auto& data = ans["data"];
  // A braced list made up only of pairs that start with a string becomes a JSON object; other
  // lists, such as the two numbers of pos below, become an array.
  data["user"] = {
      {"id", "1000234567"}, {"name", "Người Chơi Thử"}, {"level", 57},    {"exp", 1234567},
      {"vang", "98765432"}, {"kimcuong", 4321},         {"vip", 3},       {"dao", "0"},
      {"avatar", "ava_12"}, {"lastlogin", 1718000000},  {"online", true}, {"ratio", 0.75}};
  const char* kinds[] = {"RongLua", "RongBang", "RongDat", "RongGio", "RongSet", "RongAnhSang"};
  auto& dragons = data["allrong"];
  for (int i = 0; i < 145; ++i) {
    const std::string kind = kinds[pick(6)];
    nlohmann::ordered_json r;
    r["id"] = "rong" + std::to_string(100000 + i);
    r["nameobject"] = kind;
    r["namerong"] = "Rồng " + std::to_string(i);
    r["nameitem"] = kind + "-" + std::to_string(1 + pick(3));
    r["sao"] = std::to_string(pick(6));
    r["level"] = 10 + pick(90);
    r["exp"] = std::to_string(pick(100000));
    r["hp"] = 500 + pick(5000);
    // The half keeps each value fractional, from 50.5 to 549.5, so the parser also meets
    // floating-point numbers.
    r["atk"] = 50.5 + pick(500);
    r["tienhoa"] = pick(3);
    r["skills"] = nlohmann::ordered_json::array();
    for (int k = 0; k < 3; ++k) {
      r["skills"].push_back({{"id", "sk" + std::to_string(pick(40))}, {"lv", pick(10)}});
    }
    r["pos"] = {pick(20), pick(12)};
    dragons.push_back(std::move(r));
  }
  // ordered_json keeps an object's members in a vector, so adding a key to data may move the
  // earlier ones. Finish with dragons before binding items, and likewise for the lists after it.
  auto& items = data["items"];
  for (int i = 0; i < 320; ++i) {
    // The field han is null for i = 0, 4, 8 and so on, 80 of the 320 items, and an integer for the
    // rest.
    items.push_back(
        {{"id", "item" + std::to_string(i)},
         {"nameitem", "Trứng " + std::to_string(pick(50))},
         {"soluong", std::to_string(1 + pick(99))},
         {"loai", pick(8)},
         {"han", i % 4 == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(1718000000 + i)}});
  }
  auto& quests = data["nhiemvu"];
  for (int i = 0; i < 60; ++i) {
    quests.push_back({{"id", i},
                      {"ten", "Nhiệm vụ " + std::to_string(i)},
                      {"tiendo", std::to_string(pick(10)) + "/10"},
                      {"xong", pick(2) == 1}});
  }
  auto& friends = data["banbe"];
  for (int i = 0; i < 80; ++i) {
    friends.push_back({{"id", std::to_string(2000000 + pick(1000000))},
                       {"ten", "Bạn " + std::to_string(i)},
                       {"level", pick(100)}});
  }
  return ans.dump();
}

void BM_ParseLoginSnapshot(benchmark::State& state) {
  const std::string text = LoginSnapshot();
  for (auto _ : state) {
    // parsed is destroyed at the end of each iteration, so the time includes freeing the document
    // as well as building it.
    auto parsed = game::RequestJson::Parse(text);
    if (!parsed) {
      state.SkipWithError(parsed.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLoginSnapshot)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// Parses the plain text of the 10 KB answer, which shows how much of the round trip goes to JSON
// rather than to the cipher.
void BM_ParseAnswer(benchmark::State& state) {
  Road road;
  for (auto _ : state) benchmark::DoNotOptimize(game::RequestJson::Parse(road.answerText));
}
BENCHMARK(BM_ParseAnswer)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

}  // namespace
