/*
 * Answers real HTTP requests with whatever a test's handler returns and keeps a copy of what it
 * received. An acceptor thread gives each connection to a worker, which reads one request, records
 * it, runs the handler, waits out any delay and sends the reply. The threads share a stop flag,
 * which they poll in short slices instead of blocking for good, and a mutex that guards the
 * recorded requests.
 */
#pragma once
// A minimal HTTP/1.1 responder on 127.0.0.1 for the client's unit tests: one
// thread per connection, "Connection: close" on every answer.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

struct SeenRequest {
  std::string method, path, head, body;
};

struct Reply {
  int status = 200;
  std::string body;
  // Counted from the moment the handler returns, not from when the request arrived.
  std::chrono::milliseconds delay{0};
  bool never = false;  // keep the connection open without answering
};

class LoopbackServer {
 public:
  using Handler = std::function<Reply(const SeenRequest&)>;

  explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port stays 0, so the kernel picks a free one; getsockname reads it back for Url().
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 64);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last because the thread uses fd_. Clients can connect even before it runs, since
    // listen has already set up the backlog.
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~LoopbackServer() {
    stop_ = true;
    acceptor_.join();
    ::close(fd_);
    std::lock_guard lock(mutex_);
    for (auto& t : workers_) t.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::vector<SeenRequest> Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // A request held by never shows up in Seen() but is not counted here.
  int Answered() const { return answered_.load(); }

 private:
  // poll returns 0 on a timeout, so stop_ is looked at again about every 20 ms. False means
  // stopping or a poll error.
  bool WaitReadable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      const int r = ::poll(&p, 1, 20);
      if (r > 0) return true;
      if (r < 0) return false;
    }
    return false;
  }

  void Accept() {
    while (WaitReadable(fd_)) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard lock(mutex_);
      workers_.emplace_back([this, c] { Serve(c); });
    }
  }

  void Serve(int c) {
    std::string data;
    char buf[65536];
    std::size_t headEnd = std::string::npos;
    std::size_t need = 0;
    while (WaitReadable(c)) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      data.append(buf, static_cast<std::size_t>(n));
      if (headEnd == std::string::npos) {
        headEnd = data.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        const std::size_t cl = data.find("Content-Length: ");
        // The header name with its colon and space is 16 characters. A match after headEnd lies in
        // the body and is ignored.
        need = cl != std::string::npos && cl < headEnd ? std::stoul(data.substr(cl + 16)) : 0;
      }
      // A 50-byte head with Content-Length 5 is complete at 50 + 4 + 5 = 59 bytes.
      if (data.size() >= headEnd + 4 + need) break;
    }
    if (headEnd == std::string::npos) {
      ::close(c);
      return;
    }
    SeenRequest r;
    r.head = data.substr(0, headEnd);
    r.body = data.substr(headEnd + 4, need);
    const std::size_t sp1 = r.head.find(' ');
    const std::size_t sp2 = r.head.find(' ', sp1 + 1);
    r.method = r.head.substr(0, sp1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4.
    r.path = r.head.substr(sp1 + 1, sp2 - sp1 - 1);
    {
      // Released before the handler runs, so a handler may call Seen() itself.
      std::lock_guard lock(mutex_);
      seen_.push_back(r);
    }
    const Reply reply = handler_(r);
    const auto until = std::chrono::steady_clock::now() + reply.delay;
    while (!stop_ && (reply.never || std::chrono::steady_clock::now() < until)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!stop_) {
      const std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                              " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + reply.body;
      ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
      ++answered_;
    }
    ::close(c);
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::vector<SeenRequest> seen_;
};

}  // namespace engine::testing
