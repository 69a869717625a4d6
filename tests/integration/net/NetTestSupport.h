#pragma once
// Frame pumping and socket recording for the integration tests (the
// engine's and the game's).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/socketio/ISocketIoClient.h"

namespace nettest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Runs `step` (one frame), ~2 ms of real time apart, until `done` holds
// (true) or `limit` has passed (false). A null `done` runs for all of it.
template <class Step>
bool Poll(Step&& step, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  for (;;) {
    step();
    if (done && done()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(2ms);
  }
}

// Frames of a test harness (anything with Step()) until `done` holds.
template <class Harness>
bool Until(Harness& h, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  if (done()) return true;
  return Poll([&h] { h.Step(); }, done, limit);
}

// Runs frames (queue drains) until `done` holds or time is up.
inline bool Frames(engine::MainThreadQueue& q, const std::function<bool()>& done,
                   std::chrono::milliseconds limit) {
  return Poll([&q] { q.Drain(); }, done, limit);
}

inline void FramesFor(engine::MainThreadQueue& q, std::chrono::milliseconds span) {
  Frames(q, nullptr, span);
}

// A port on 127.0.0.1 that nobody listens on (bound, then freed).
inline int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

struct Seen {
  std::string name;
  std::string data;
  Clock::time_point at;
};

// Records every delivery of the named events, in delivery order.
class Recorder {
 public:
  Recorder(engine::ISocketIoClient& client, std::initializer_list<const char*> names) {
    for (const char* n : names) {
      client.On(n, [this](const engine::SocketEvent& e) {
        seen.push_back({e.name, e.data, Clock::now()});
      });
    }
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : seen) n += s.name == name;
    return n;
  }
  std::vector<Seen> Of(const std::string& name) const {
    std::vector<Seen> out;
    for (const auto& s : seen) {
      if (s.name == name) out.push_back(s);
    }
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& s : seen) out.push_back(s.name);
    return out;
  }

  std::vector<Seen> seen;
};

}  // namespace nettest
