// Push intake on loopback against tests/server (Node): events per second and
// client CPU per event of SocketIoClient with the game's JSON read of each
// payload, next to the npm socket.io-client measured in the same run.
//   raw:1  the server writes the whole run of frames at once (the client is
//          the bottleneck); raw:0 socket.io emits them one by one.
// cpu_us_per_event is the whole process (getrusage), as Node's figure is;
// net_ and game_cpu_us_per_event split ours into the socket.io worker thread
// and the game thread (frames 1 ms apart).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <filesystem>
#include <fstream>

#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/socketio/SocketIoClient.h"
#include "game/net/EventJson.h"
#include "tests/integration/net/LocalServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using nettest::LocalServer;

constexpr int kEvents = 100000;
const nlohmann::ordered_json kPayload = nlohmann::ordered_json::parse(
    R"({"nameobject":"RongLua","namerong":"Rồng Lửa","id":"123456","sao":"5","tienhoa":"2",)"
    R"("chiso":{"hienthiten":"1","chientuong":"0"}})");

LocalServer* Server(benchmark::State& state) {
  static std::unique_ptr<LocalServer> server;
  if (!server) {
    if (const std::string why = LocalServer::Unavailable(); !why.empty()) {
      state.SkipWithError(why.c_str());
      return nullptr;
    }
    server = std::make_unique<LocalServer>();
  }
  return server.get();
}

bool Flood(LocalServer& server, const std::string& account, bool raw) {
  const nlohmann::ordered_json body = {
      {"event", "Flood"}, {"data", kPayload}, {"count", kEvents}, {"to", account}, {"raw", raw}};
  return server.Post("/control/flood", body.dump()).status == 200;
}

double CpuMicros() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double ThisThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// CPU time of this process's thread named `name` (the kernel's run time of
// the thread, /proc/self/task/<tid>/schedstat); -1 when there is none.
double NamedThreadCpuMicros(const std::string& name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    if (comm != name) continue;
    double ns = -1;
    std::ifstream(task.path() / "schedstat") >> ns;
    return ns / 1e3;
  }
  return -1;
}

void Ours(benchmark::State& state) {
  LocalServer* server = Server(state);
  if (!server) return;
  const std::string token = server->Login("ours");
  engine::MainThreadQueue queue;
  engine::SocketIoClient client(queue);
  int received = 0, parsed = 0;
  bool connected = false;
  Clock::time_point first, last;
  double cpuFirst = 0, netFirst = 0, gameFirst = 0;
  client.On("connect", [&](const engine::SocketEvent&) { connected = true; });
  client.On("Flood", [&](const engine::SocketEvent& e) {
    if (received == 0) {
      first = Clock::now();
      cpuFirst = CpuMicros();
      netFirst = NamedThreadCpuMicros("socketio");
      gameFirst = ThisThreadCpuMicros();
    }
    last = Clock::now();
    parsed += game::EventJson::Parse(e.data) ? 1 : 0;
    ++received;
  });
  client.Connect(server->WsUrl(token));
  for (auto until = Clock::now() + 10s; !connected && Clock::now() < until;) {
    queue.Drain();
    std::this_thread::sleep_for(1ms);
  }
  if (!connected) return state.SkipWithError("no connection");
  double seconds = 0, cpu = 0, net = 0, game = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    received = parsed = 0;
    if (!Flood(*server, "ours", state.range(0) != 0)) return state.SkipWithError("flood failed");
    // Frames 1 ms apart, as a fast game runs them.
    const auto until = Clock::now() + 60s;
    while (received < kEvents && Clock::now() < until) {
      queue.Drain();
      std::this_thread::sleep_for(1ms);
    }
    if (received < kEvents || parsed != received) return state.SkipWithError("events missing");
    cpu += CpuMicros() - cpuFirst;
    net += NamedThreadCpuMicros("socketio") - netFirst;
    game += ThisThreadCpuMicros() - gameFirst;
    const double s = std::chrono::duration<double>(last - first).count();
    state.SetIterationTime(s);
    seconds += s;
    total += received;
  }
  state.counters["events_per_s"] = static_cast<double>(total) / seconds;
  state.counters["cpu_us_per_event"] = cpu / static_cast<double>(total);
  state.counters["net_cpu_us_per_event"] = net / static_cast<double>(total);
  state.counters["game_cpu_us_per_event"] = game / static_cast<double>(total);
  client.Close();
}
BENCHMARK(Ours)->Name("PushIntake/SocketIoClient+EventJson")->ArgName("raw")->Arg(1)->Arg(0)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void Node(benchmark::State& state) {
  LocalServer* server = Server(state);
  if (!server) return;
  double seconds = 0, cpu = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    const std::string token = server->Login("node");
    const std::string cmd = "node '" + LocalServer::SourceDir() +
                            "/tests/server/bench-client.js' " + server->HttpUrl("") + " " + token +
                            " " + std::to_string(kEvents);
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return state.SkipWithError("cannot start node");
    char line[256];
    bool ready = false;
    double ms = -1, us = 0;
    int n = 0;
    while (std::fgets(line, sizeof line, p)) {
      const std::string l(line);
      if (l.rfind("READY", 0) == 0 && !ready) {
        ready = true;
        Flood(*server, "node", state.range(0) != 0);
      } else if (l.rfind("RECEIVED", 0) == 0) {
        std::sscanf(line, "RECEIVED %d %lf %lf", &n, &ms, &us);
      }
    }
    ::pclose(p);
    if (ms < 0) return state.SkipWithError("the node client did not finish");
    state.SetIterationTime(ms / 1000.0);
    seconds += ms / 1000.0;
    cpu += us;
    total += n;
  }
  state.counters["events_per_s"] = static_cast<double>(total) / seconds;
  state.counters["cpu_us_per_event"] = cpu / static_cast<double>(total);
}
BENCHMARK(Node)->Name("PushIntake/NodeSocketIoClient")->ArgName("raw")->Arg(1)->Arg(0)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
