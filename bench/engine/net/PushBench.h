// Push throughput on loopback against tests/server (Node), shared by the
// engine's and the game's benchmarks: the flood request, our client and the
// npm socket.io-client (tests/server/bench-client.js) as flood targets, and
// the benchmark loop that measures one of them flood by flood.
#pragma once

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/socketio/SocketIoClient.h"
#include "tests/integration/net/LocalServer.h"

namespace pushbench {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using nettest::LocalServer;

constexpr int kEvents = 100000;
// A typical small push: an island dragon row.
inline const nlohmann::ordered_json kPayload = nlohmann::ordered_json::parse(
    R"({"nameobject":"RongLua","namerong":"Rồng Lửa","id":"123456","sao":"5","tienhoa":"2",)"
    R"("chiso":{"hienthiten":"1","chientuong":"0"}})");

// The one server of a benchmark binary; null (and the benchmark skipped) when
// node or tests/server/node_modules is missing.
inline LocalServer* Server(benchmark::State& state) {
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

// Asks the server for kEvents pushes to every socket of `account`: raw, the
// whole run of frames written at once (the client is the bottleneck);
// otherwise socket.io emits them one by one.
inline bool RequestFlood(LocalServer& server, const std::string& account, bool raw) {
  const nlohmann::ordered_json body = {
      {"event", "Flood"}, {"data", kPayload}, {"count", kEvents}, {"to", account}, {"raw", raw}};
  return server.Post("/control/flood", body.dump()).status == 200;
}

inline double CpuMicros() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

inline double ThisThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// CPU time of this process's thread named `name` (the kernel's run time of
// the thread, /proc/self/task/<tid>/schedstat); -1 when there is none.
inline double NamedThreadCpuMicros(const std::string& name) {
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
// `read` is what the game does with each event (true: read well); without it
// the payload is only touched.
class OursClient {
 public:
  using Read = std::function<bool(const engine::SocketEvent&)>;

  OursClient(LocalServer& server, std::string account, Read read = {})
      : server_(server), account_(std::move(account)), read_(std::move(read)), client_(queue_) {
    client_.On("connect", [this](const engine::SocketEvent&) { connected_ = true; });
    client_.On("Flood", [this](const engine::SocketEvent& e) {
      if (received_ == 0) {
        first_ = Clock::now();
        cpuFirst_ = CpuMicros();
        netFirst_ = NamedThreadCpuMicros("socketio");
        gameFirst_ = ThisThreadCpuMicros();
      }
      last_ = Clock::now();
      if (read_) {
        parsed_ += read_(e) ? 1 : 0;
      } else {
        benchmark::DoNotOptimize(e.data.size());
        ++parsed_;
      }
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
    if (!RequestFlood(server_, account_, raw)) return r;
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
  const Read read_;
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
    if (!ready_ || !RequestFlood(server_, account_, raw)) return r;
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

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr int kRounds = 5;

// Floods `client` once per iteration and reports its events per second and
// CPU per event (and, for ours, the split between worker and game thread).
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

}  // namespace pushbench
