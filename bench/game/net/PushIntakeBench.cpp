// Push intake on loopback against tests/server (Node): events per second and
// client CPU per event of SocketIoClient with the game's JSON read of each
// payload, next to the npm socket.io-client measured in the same run.
//   raw:1  the server writes the whole run of frames at once (the client is
//          the bottleneck); raw:0 socket.io emits them one by one.
// cpu_us_per_event is the whole process (getrusage), as Node's figure is;
// net_ and game_cpu_us_per_event split ours into the socket.io worker thread
// and the game thread (frames 1 ms apart).
// Each client keeps one connection for all its floods, as the game does.
// OneByOne/Alternating gives the two clients turns, flood by flood, so that
// both meet the same server and machine; with fresh:1 each flood goes to a
// connection made for it.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <time.h>

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// One flood of kEvents events as one client saw it.
struct Run {
  bool ok = false;
  double seconds = 0;  // first to last event
  double cpu = 0;      // µs, whole client process
  double net = 0;      // µs, socket.io worker thread (ours only)
  double game = 0;     // µs, game thread (ours only)
  int events = 0;
  double Rate() const { return events / seconds; }
};

// Our client under `account`, connected once and flooded run after run.
class OursClient {
 public:
  OursClient(LocalServer& server, std::string account)
      : server_(server), account_(std::move(account)), client_(queue_) {
    client_.On("connect", [this](const engine::SocketEvent&) { connected_ = true; });
    client_.On("Flood", [this](const engine::SocketEvent& e) {
      if (received_ == 0) {
        first_ = Clock::now();
        cpuFirst_ = CpuMicros();
        netFirst_ = NamedThreadCpuMicros("socketio");
        gameFirst_ = ThisThreadCpuMicros();
      }
      last_ = Clock::now();
      parsed_ += game::EventJson::Parse(e.data) ? 1 : 0;
      ++received_;
    });
    client_.Connect(server.WsUrl(server.Login(account_)));
    for (auto until = Clock::now() + 10s; !connected_ && Clock::now() < until;) {
      queue_.Drain();
      std::this_thread::sleep_for(1ms);
    }
  }
  ~OursClient() { client_.Close(); }

  bool Connected() const { return connected_; }

  Run Flood(bool raw) {
    Run r;
    received_ = parsed_ = 0;
    if (!::Flood(server_, account_, raw)) return r;
    // Frames 1 ms apart, as a fast game runs them.
    const auto until = Clock::now() + 60s;
    while (received_ < kEvents && Clock::now() < until) {
      queue_.Drain();
      std::this_thread::sleep_for(1ms);
    }
    if (received_ < kEvents || parsed_ != received_) return r;
    r.ok = true;
    r.cpu = CpuMicros() - cpuFirst_;
    r.net = NamedThreadCpuMicros("socketio") - netFirst_;
    r.game = ThisThreadCpuMicros() - gameFirst_;
    r.seconds = std::chrono::duration<double>(last_ - first_).count();
    r.events = received_;
    return r;
  }

 private:
  LocalServer& server_;
  const std::string account_;
  engine::MainThreadQueue queue_;
  engine::SocketIoClient client_;
  int received_ = 0, parsed_ = 0;
  bool connected_ = false;
  Clock::time_point first_, last_;
  double cpuFirst_ = 0, netFirst_ = 0, gameFirst_ = 0;
};

// The npm client (tests/server/bench-client.js) under `account` in a process
// of its own, connected once for `rounds` floods.
class NodeClient {
 public:
  NodeClient(LocalServer& server, std::string account, int rounds)
      : server_(server), account_(std::move(account)) {
    const std::string script = LocalServer::SourceDir() + "/tests/server/bench-client.js";
    const std::string base = server.HttpUrl("");
    const std::string token = server.Login(account_);
    const std::string count = std::to_string(kEvents), roundsText = std::to_string(rounds);
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execlp("node", "node", script.c_str(), base.c_str(), token.c_str(), count.c_str(), "Flood",
               roundsText.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
      ::close(out[0]);
      return;
    }
    out_ = out[0];
    ready_ = ReadLine(10s).rfind("READY", 0) == 0;
  }
  ~NodeClient() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  bool Connected() const { return ready_; }

  Run Flood(bool raw) {
    Run r;
    if (!ready_ || !::Flood(server_, account_, raw)) return r;
    const std::string line = ReadLine(60s);
    double ms = -1, us = 0;
    int n = 0;
    if (std::sscanf(line.c_str(), "RECEIVED %d %lf %lf", &n, &ms, &us) != 3 || n != kEvents) {
      return r;
    }
    r.ok = true;
    r.seconds = ms / 1000.0;
    r.cpu = us;
    r.events = n;
    return r;
  }

 private:
  // The next line of the client's output; empty when none came in time.
  std::string ReadLine(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    for (;;) {
      if (const auto nl = pending_.find('\n'); nl != std::string::npos) {
        std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return {};
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
      char buf[256];
      const ssize_t got = ::read(out_, buf, sizeof buf);
      if (got <= 0) return {};
      pending_.append(buf, static_cast<std::size_t>(got));
    }
  }

  LocalServer& server_;
  const std::string account_;
  pid_t pid_ = -1;
  int out_ = -1;
  bool ready_ = false;
  std::string pending_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr int kRounds = 5;

template <class Client>
void Intake(benchmark::State& state, Client& client) {
  if (!client.Connected()) return state.SkipWithError("no connection");
  double seconds = 0, cpu = 0, net = 0, game = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    const Run r = client.Flood(state.range(0) != 0);
    if (!r.ok) return state.SkipWithError("flood failed or events missing");
    state.SetIterationTime(r.seconds);
    seconds += r.seconds;
    cpu += r.cpu;
    net += r.net;
    game += r.game;
    total += r.events;
  }
  state.counters["events_per_s"] = static_cast<double>(total) / seconds;
  state.counters["cpu_us_per_event"] = cpu / static_cast<double>(total);
  if (net > 0) {
    state.counters["net_cpu_us_per_event"] = net / static_cast<double>(total);
    state.counters["game_cpu_us_per_event"] = game / static_cast<double>(total);
  }
}

void Ours(benchmark::State& state) {
  LocalServer* server = Server(state);
  if (!server) return;
  OursClient client(*server, "ours");
  Intake(state, client);
}
BENCHMARK(Ours)->Name("PushIntake/SocketIoClient+EventJson")->ArgName("raw")->Arg(1)->Arg(0)
    ->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void Node(benchmark::State& state) {
  LocalServer* server = Server(state);
  if (!server) return;
  NodeClient client(*server, "node", kRounds);
  Intake(state, client);
}
BENCHMARK(Node)->Name("PushIntake/NodeSocketIoClient")->ArgName("raw")->Arg(1)->Arg(0)
    ->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

// One-by-one emits with the two clients taking turns, flood by flood: the
// machine's speed drifts by tens of percent within a minute, so blocks of
// runs one after the other compare different machines. Each iteration is one
// flood to us and one to Node, the order swapping every time; the counters are
// medians over the pairs (ratio: ours / Node's events per second in a pair).
constexpr int kPairs = 10;

void Alternating(benchmark::State& state) {
  LocalServer* server = Server(state);
  if (!server) return;
  const bool fresh = state.range(0) != 0;
  const std::string tag = fresh ? "fresh" : "kept";
  std::unique_ptr<OursClient> ours;
  std::unique_ptr<NodeClient> node;
  std::vector<double> oursRate, nodeRate, ratio, oursCpu, nodeCpu;
  for (auto _ : state) {
    const std::size_t i = ratio.size();
    if (fresh || !ours) {
      // An account per connection: a flood goes to every socket of its account.
      const std::string n = fresh ? std::to_string(i) : std::string();
      ours = std::make_unique<OursClient>(*server, "ours-" + tag + n);
      node = std::make_unique<NodeClient>(*server, "node-" + tag + n, fresh ? 1 : kPairs);
      if (!ours->Connected() || !node->Connected()) return state.SkipWithError("no connection");
    }
    Run a, b;
    if (i % 2 == 0) a = ours->Flood(false);
    b = node->Flood(false);
    if (i % 2 != 0) a = ours->Flood(false);
    if (!a.ok || !b.ok) return state.SkipWithError("a flood failed or lost events");
    state.SetIterationTime(a.seconds + b.seconds);
    oursRate.push_back(a.Rate());
    nodeRate.push_back(b.Rate());
    ratio.push_back(a.Rate() / b.Rate());
    oursCpu.push_back(a.cpu / a.events);
    nodeCpu.push_back(b.cpu / b.events);
  }
  state.counters["ours_events_per_s"] = Median(oursRate);
  state.counters["node_events_per_s"] = Median(nodeRate);
  state.counters["ratio_median"] = Median(ratio);
  state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
  state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
  state.counters["ours_cpu_us_per_event"] = Median(oursCpu);
  state.counters["node_cpu_us_per_event"] = Median(nodeCpu);
}
BENCHMARK(Alternating)->Name("PushIntake/OneByOne/Alternating")->ArgName("fresh")->Arg(0)->Arg(1)
    ->UseManualTime()->Iterations(kPairs)->Unit(benchmark::kMillisecond);

}  // namespace
