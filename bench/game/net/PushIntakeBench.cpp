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

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/net/PushBench.h"
#include "game/net/EventJson.h"

namespace {

using namespace pushbench;

bool ReadAsTheGameDoes(const engine::SocketEvent& e) {
  return static_cast<bool>(game::EventJson::Parse(e.data));
}

void Ours(benchmark::State& state) {
  LocalServer* server = Server(state);
  if (!server) return;
  OursClient client(*server, "ours", ReadAsTheGameDoes);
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
      ours = std::make_unique<OursClient>(*server, "ours-" + tag + n, ReadAsTheGameDoes);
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
