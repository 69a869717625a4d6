// Loopback figures against tests/server (Node), each next to a reference
// client measured in the same run:
//   Push/SocketIoClient     events/s received and delivered on the game thread
//   Push/NodeSocketIoClient events/s received by the npm socket.io-client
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

#include "engine/http/HttpClient.h"
#include "engine/socketio/SocketIoClient.h"
#include "tests/integration/net/LocalServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using nettest::LocalServer;

constexpr int kEvents = 100000;
// A typical small push: an island dragon row.
const nlohmann::ordered_json kPayload = nlohmann::ordered_json::parse(
    R"({"nameobject":"RongLua","namerong":"Rồng Lửa","id":"123456","sao":"5","tienhoa":"2",)"
    R"("chiso":{"hienthiten":"1","chientuong":"0"}})");

LocalServer& Server() {
  static std::unique_ptr<LocalServer> server;
  if (!server) {
    if (const std::string why = LocalServer::Unavailable(); !why.empty()) {
      throw std::runtime_error(why);
    }
    server = std::make_unique<LocalServer>();
  }
  return *server;
}

// raw: the server writes the whole run of frames at once, so the receiving
// client is what is measured; otherwise socket.io emits them one by one.
void Flood(const std::string& account, bool raw) {
  const nlohmann::ordered_json body = {
      {"event", "Flood"}, {"data", kPayload}, {"count", kEvents}, {"to", account}, {"raw", raw}};
  if (Server().Post("/control/flood", body.dump()).status != 200) {
    throw std::runtime_error("flood request failed");
  }
}

void Push_SocketIoClient(benchmark::State& state) {
  LocalServer* server = nullptr;
  try {
    server = &Server();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const std::string token = server->Login("ours");
  engine::MainThreadQueue queue;
  engine::SocketIoClient client(queue);
  int received = 0;
  bool connected = false;
  Clock::time_point first, last;
  client.On("connect", [&](const engine::SocketEvent&) { connected = true; });
  client.On("Flood", [&](const engine::SocketEvent& e) {
    if (received == 0) first = Clock::now();
    last = Clock::now();
    benchmark::DoNotOptimize(e.data.size());
    ++received;
  });
  client.Connect(server->WsUrl(token));
  for (auto until = Clock::now() + 10s; !connected && Clock::now() < until;) {
    queue.Drain();
    std::this_thread::sleep_for(1ms);
  }
  if (!connected) {
    state.SkipWithError("no connection");
    return;
  }
  double seconds = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    received = 0;
    Flood("ours", state.range(0) != 0);
    // Frames as a fast game runs them (1 ms apart): the worker receives while
    // the game thread is busy elsewhere, and each frame delivers the batch.
    const auto until = Clock::now() + 60s;
    while (received < kEvents && Clock::now() < until) {
      queue.Drain();
      std::this_thread::sleep_for(1ms);
    }
    if (received < kEvents) {
      state.SkipWithError("events missing");
      return;
    }
    const double s = std::chrono::duration<double>(last - first).count();
    state.SetIterationTime(s);
    seconds += s;
    total += received;
  }
  state.counters["events_per_s"] = static_cast<double>(total) / seconds;
  client.Close();
}
BENCHMARK(Push_SocketIoClient)
    ->Name("Push/SocketIoClient")
    ->ArgName("raw")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void Push_NodeSocketIoClient(benchmark::State& state) {
  LocalServer* server = nullptr;
  try {
    server = &Server();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  double seconds = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    const std::string token = server->Login("node");
    const std::string cmd = "node '" + LocalServer::SourceDir() +
                            "/tests/server/bench-client.js' " + server->HttpUrl("") + " " + token +
                            " " + std::to_string(kEvents);
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
      state.SkipWithError("cannot start node");
      return;
    }
    char line[256];
    bool ready = false;
    double ms = -1;
    while (std::fgets(line, sizeof line, p)) {
      const std::string l(line);
      if (l.rfind("READY", 0) == 0 && !ready) {
        ready = true;
        Flood("node", state.range(0) != 0);
      } else if (l.rfind("RECEIVED", 0) == 0) {
        int n = 0;
        std::sscanf(line, "RECEIVED %d %lf", &n, &ms);
        total += n;
      }
    }
    ::pclose(p);
    if (ms < 0) {
      state.SkipWithError("the node client did not finish");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    seconds += ms / 1000.0;
  }
  state.counters["events_per_s"] = static_cast<double>(total) / seconds;
}
BENCHMARK(Push_NodeSocketIoClient)
    ->Name("Push/NodeSocketIoClient")
    ->ArgName("raw")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Requests one after the other (each waits for the previous answer), or
// `inFlight` at a time.
void Http_HttpClient(benchmark::State& state) {
  LocalServer* server = nullptr;
  try {
    server = &Server();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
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
  LocalServer* server = nullptr;
  try {
    server = &Server();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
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
  LocalServer* server = nullptr;
  try {
    server = &Server();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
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
