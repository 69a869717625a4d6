// Loopback figures against tests/server (Node), each next to a reference
// client measured in the same run:
//   Push/SocketIoClient     events/s received and delivered on the game thread
//   Push/NodeSocketIoClient events/s received by the npm socket.io-client
//                           (each client keeps one connection for its floods)
//   Http/HttpClient*        requests/s through HttpClient
//   Http/CurlCommandLoop    requests/s of the curl command run in a shell loop
//   Http/CurlOneProcess...  one curl process, one kept-alive connection
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/engine/net/PushBench.h"
#include "engine/http/HttpClient.h"
#include "engine/socketio/SocketIoClient.h"
#include "tests/integration/net/LocalServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using nettest::LocalServer;

void Push_SocketIoClient(benchmark::State& state) {
  LocalServer* server = pushbench::Server(state);
  if (!server) return;
  pushbench::OursClient client(*server, "ours");
  pushbench::Intake(state, client);
}
BENCHMARK(Push_SocketIoClient)
    ->Name("Push/SocketIoClient")
    ->ArgName("raw")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(pushbench::kRounds)
    ->Unit(benchmark::kMillisecond);

void Push_NodeSocketIoClient(benchmark::State& state) {
  LocalServer* server = pushbench::Server(state);
  if (!server) return;
  pushbench::NodeClient client(*server, "node", pushbench::kRounds);
  pushbench::Intake(state, client);
}
BENCHMARK(Push_NodeSocketIoClient)
    ->Name("Push/NodeSocketIoClient")
    ->ArgName("raw")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(pushbench::kRounds)
    ->Unit(benchmark::kMillisecond);

// Requests one after the other (each waits for the previous answer), or
// `inFlight` at a time.
void Http_HttpClient(benchmark::State& state) {
  LocalServer* server = pushbench::Server(state);
  if (!server) return;
  const int inFlight = static_cast<int>(state.range(0));
  constexpr int kRequests = 2000;
  engine::MainThreadQueue queue;
  engine::HttpClient http(queue);
  engine::HttpRequest request;
  request.url = server->HttpUrl("/AllServeRGet");
  std::int64_t total = 0;
  double seconds = 0;
  for (auto _ : state) {
    int sent = 0, done = 0, failed = 0;
    const auto start = Clock::now();
    std::function<void()> sendOne = [&] {
      ++sent;
      http.Send(request, [&](const engine::HttpResponse& r) {
        ++done;
        failed += r.ok ? 0 : 1;
        if (sent < kRequests) sendOne();
      });
    };
    for (int i = 0; i < inFlight; ++i) sendOne();
    while (done < kRequests) queue.Drain();
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    if (failed) {
      state.SkipWithError("requests failed");
      return;
    }
    state.SetIterationTime(s);
    seconds += s;
    total += done;
  }
  state.counters["requests_per_s"] = static_cast<double>(total) / seconds;
}
BENCHMARK(Http_HttpClient)
    ->Name("Http/HttpClient")
    ->ArgName("in_flight")
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void Http_CurlCommandLoop(benchmark::State& state) {
  LocalServer* server = pushbench::Server(state);
  if (!server) return;
  constexpr int kRequests = 300;
  const std::string cmd = "for i in $(seq " + std::to_string(kRequests) +
                          "); do curl -s -o /dev/null " + server->HttpUrl("/AllServeRGet") +
                          " || exit 1; done";
  std::int64_t total = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    seconds += s;
    total += kRequests;
  }
  state.counters["requests_per_s"] = static_cast<double>(total) / seconds;
}
BENCHMARK(Http_CurlCommandLoop)
    ->Name("Http/CurlCommandLoop")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// For scale: one curl process fetching the URL many times over one kept-alive
// connection, which is about as fast as the server answers one at a time.
void Http_CurlOneProcess(benchmark::State& state) {
  LocalServer* server = pushbench::Server(state);
  if (!server) return;
  constexpr int kRequests = 2000;
  std::string cmd = "curl -s";
  for (int i = 0; i < kRequests; ++i) cmd += " -o /dev/null " + server->HttpUrl("/AllServeRGet");
  std::int64_t total = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    seconds += s;
    total += kRequests;
  }
  state.counters["requests_per_s"] = static_cast<double>(total) / seconds;
}
BENCHMARK(Http_CurlOneProcess)
    ->Name("Http/CurlOneProcessKeepAlive")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
