#include "engine/socketio/SocketIoClient.h"

#include <openssl/ssl.h>
#include <pthread.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/socketio/Packet.h"
#include "engine/socketio/WsFrames.h"
#include "engine/socketio/WsUrl.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace asio::experimental::awaitable_operators;

// Everything runs on one io_context; its own executor type (instead of the
// type-erased default) keeps per-operation overhead down.
using Executor = asio::io_context::executor_type;
template <class T = void>
using Awaitable = asio::awaitable<T, Executor>;
constexpr asio::use_awaitable_t<Executor> kAwait;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Executor>;
using Resolver = asio::ip::basic_resolver<tcp, Executor>;
using TcpStream = beast::basic_stream<tcp, Executor>;
using PlainWs = websocket::stream<TcpStream>;
using SecureWs = websocket::stream<beast::ssl_stream<TcpStream>>;

// What queued deliveries may reach: it goes away with the client.
struct GameSide {
  SocketHandlers handlers;
  std::uint64_t generation = 0;  // bumped by Connect and Close
};

// One Connect..Close span, on the worker thread. A session runs links (one
// WebSocket connection each) until it is closed.
struct Session {
  Session(const Executor& ex, std::uint64_t gen, socketio::WsUrl u)
      : generation(gen),
        url(std::move(u)),
        wake(ex),
        deadline(ex),
        retry(ex),
        closeGuard(ex),
        pace(ex) {}

  const std::uint64_t generation;
  const socketio::WsUrl url;
  bool closing = false;

  // State of the current link.
  bool stopped = false;
  bool wsOpen = false;
  bool engineOpen = false;
  bool connected = false;
  bool closeAfterFlush = false;
  std::deque<std::string> outbox;
  std::optional<std::string> pongDue;  // payload of a WebSocket ping to answer
  std::vector<std::string> held;  // emits waiting for the namespace connection
  Clock::time_point lastSeen;
  Clock::duration window{};
  std::string endError;         // set when the link failed
  std::string endReason;        // why it ended
  std::function<void()> abort;  // closes the link's transport at once

  Timer wake;        // wakes the writer
  Timer deadline;    // handshake and heartbeat watchdog
  Timer retry;       // reconnection delay
  Timer closeGuard;  // bounds the closing handshake
  Timer pace;        // the reader's pause after a small read
};

std::string Describe(const boost::system::error_code& ec) {
  return ec.message();
}

// Bytes asked of the socket per read.
constexpr std::size_t kReadChunk = 64 * 1024;
// After a read smaller than kSmallRead (a sender writing event by event) the
// reader lets more arrive for kReadPause before it reads again, with the
// socket's low-water mark raised meanwhile so that the sender's writes do not
// each wake this thread (the poller reports every arrival otherwise). On a
// server emitting one by one this cuts the CPU per event to a quarter of an
// eager reader's and lets the server's writes merge. Events reach the game
// thread once a frame anyway; this adds at most kReadPause to that.
constexpr std::size_t kSmallRead = 4 * 1024;
constexpr std::chrono::microseconds kReadPause{1000};

// The socket's receive low-water mark: with it raised, data arriving during
// the pause does not wake this thread (nor cost the sender the wake-up) until
// that much is waiting. Best effort: where the system refuses it the pause
// works as before.
template <class Socket>
void SetLowWater(Socket& socket, std::size_t bytes) {
  boost::system::error_code ignored;
  socket.set_option(asio::socket_base::receive_low_watermark(static_cast<int>(bytes)), ignored);
}

bool IsIpLiteral(const std::string& host) {
  boost::system::error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

}  // namespace

struct SocketIoClient::Impl {
  MainThreadQueue& queue;
  const SocketIoOptions options;
  std::shared_ptr<GameSide> game = std::make_shared<GameSide>();

  asio::io_context io{1};  // run by one thread
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::thread worker;
  std::future<void> workerDone;
  std::shared_ptr<Session> current;  // worker thread only
  std::minstd_rand jitter{std::random_device{}()};

  Impl(MainThreadQueue& q, SocketIoOptions o) : queue(q), options(std::move(o)) {
    work.emplace(io.get_executor());
    std::promise<void> done;
    workerDone = done.get_future();
    worker = std::thread([this, done = std::move(done)]() mutable {
      // Named so that profilers and per-thread CPU figures can tell it apart.
      pthread_setname_np(pthread_self(), "socketio");
      try {
        io.run();
      } catch (const std::exception& e) {
        log::Error(std::string("socket.io worker stopped: ") + e.what());
      }
      done.set_value();
    });
  }

  ~Impl() {
    CloseFromGame();
    work.reset();
    if (workerDone.wait_for(options.closeTimeout + std::chrono::seconds(2)) !=
        std::future_status::ready) {
      io.stop();
    }
    worker.join();
    current.reset();
  }

  // ---- delivery to the game thread ----

  // Deliveries gathered on the worker thread: everything one read brings is
  // handed over as one task, in arrival order (worker thread only).
  std::vector<SocketEvent> batch;
  std::uint64_t batchGeneration = 0;

  void Deliver(std::uint64_t generation, SocketEvent event) {
    if (!batch.empty() && batchGeneration != generation) FlushDeliveries();
    batchGeneration = generation;
    batch.push_back(std::move(event));
  }

  void FlushDeliveries() {
    if (batch.empty()) return;
    Post(batchGeneration, std::exchange(batch, {}));
  }

  // Runs on the game thread at the next drain; a Connect or Close made in the
  // meantime (even by one of these handlers) drops what is left.
  void Post(std::uint64_t generation, std::vector<SocketEvent> events) {
    queue.Post([weak = std::weak_ptr<GameSide>(game), generation, events = std::move(events)] {
      const auto g = weak.lock();
      for (const SocketEvent& ev : events) {
        if (!g || g->generation != generation) return;
        g->handlers.Dispatch(ev);
      }
    });
  }

  static SocketEvent Notice(std::string name, std::string_view reason) {
    return {std::move(name), reason.empty() ? std::string() : socketio::JsonString(reason)};
  }

  // Worker thread: goes out with what came before it.
  void Notify(std::uint64_t generation, std::string name, std::string_view reason = {}) {
    Deliver(generation, Notice(std::move(name), reason));
    FlushDeliveries();
  }

  // ---- game thread ----

  void ConnectFromGame(std::string url) {
    const std::uint64_t gen = ++game->generation;
    auto parsed = socketio::ParseWsUrl(url);
    if (!parsed) {
      log::Warning("socket.io: refused address: " + parsed.error());
      std::vector<SocketEvent> notice;
      notice.push_back(Notice("error", "bad address: " + parsed.error()));
      Post(gen, std::move(notice));
      return;
    }
    asio::post(io, [this, gen, u = std::move(parsed).value()]() mutable {
      if (current) CloseSession(current);
      current = std::make_shared<Session>(io.get_executor(), gen, std::move(u));
      asio::co_spawn(io.get_executor(), RunSession(current), asio::detached);
    });
  }

  void CloseFromGame() {
    ++game->generation;
    asio::post(io, [this] {
      if (!current) return;
      CloseSession(current);
      current.reset();
    });
  }

  void EmitFromGame(std::string frame) {
    asio::post(io, [this, gen = game->generation, frame = std::move(frame)]() mutable {
      const auto& s = current;
      if (!s || s->closing || s->stopped || !s->wsOpen) {
        Notify(gen, "error", "not connected");
        return;
      }
      if (s->connected) {
        Send(*s, std::move(frame));
      } else {
        s->held.push_back(std::move(frame));
      }
    });
  }

  // ---- worker thread ----

  static void Send(Session& s, std::string frame) {
    s.outbox.push_back(std::move(frame));
    s.wake.cancel();
  }

  static void Stop(Session& s) {
    if (s.stopped) return;
    s.stopped = true;
    s.deadline.cancel();
    s.wake.cancel();
    s.closeGuard.cancel();
    s.pace.cancel();
    if (s.abort) s.abort();
  }

  void CloseSession(const std::shared_ptr<Session>& s) {
    s->closing = true;
    s->retry.cancel();
    if (s->wsOpen && !s->stopped) {
      if (s->connected) s->outbox.emplace_back(socketio::kDisconnect);
      s->closeAfterFlush = true;
      s->wake.cancel();
      s->closeGuard.expires_after(options.closeTimeout);
      s->closeGuard.async_wait([s](const boost::system::error_code& ec) {
        if (!ec) Stop(*s);
      });
    } else {
      Stop(*s);
    }
  }

  std::chrono::milliseconds Backoff(int failures) {
    auto delay = options.reconnectDelay;
    for (int i = 0; i < failures && delay < options.reconnectDelayMax; ++i) delay *= 2;
    delay = std::min(delay, options.reconnectDelayMax);
    // +-20 % so that many clients do not come back in step.
    std::uniform_real_distribution<double> spread(0.8, 1.2);
    return std::chrono::milliseconds(
        static_cast<long long>(static_cast<double>(delay.count()) * spread(jitter)));
  }

  Awaitable<> RunSession(std::shared_ptr<Session> s) {
    log::Info("socket.io: connecting to " + s->url.Where());
    std::optional<ssl::context> tls;
    if (s->url.secure) {
      tls.emplace(ssl::context::tls_client);
      tls->set_verify_mode(ssl::verify_peer);
      boost::system::error_code ec;
      if (options.caFile.empty()) {
        tls->set_default_verify_paths(ec);
      } else {
        tls->load_verify_file(options.caFile, ec);
      }
      if (ec) log::Warning("socket.io: could not load the certificate authorities");
    }
    int failures = 0;
    while (!s->closing) {
      bool reachedOpen = false;
      if (tls) {
        SecureWs ws(io.get_executor(), *tls);
        co_await Link(s, ws, reachedOpen);
      } else {
        PlainWs ws(io.get_executor());
        co_await Link(s, ws, reachedOpen);
      }
      if (!s->held.empty()) {
        log::Warning("socket.io: " + std::to_string(s->held.size()) +
                     " emit(s) dropped before the connection was accepted");
      }
      if (!s->closing) {
        // After Close() the game sees nothing more; otherwise it learns why.
        if (!s->endError.empty()) {
          log::Warning("socket.io: " + s->endError + " (" + s->url.Where() + ")");
          Notify(s->generation, "error", s->endError);
        }
        if (s->connected) Notify(s->generation, "disconnect", s->endReason);
        if (s->wsOpen) Notify(s->generation, "close", s->endReason);
      }
      if (s->closing) break;
      if (reachedOpen) failures = 0;
      s->retry.expires_after(Backoff(failures++));
      boost::system::error_code ec;
      co_await s->retry.async_wait(asio::redirect_error(kAwait, ec));
    }
    log::Info("socket.io: closed (" + s->url.Where() + ")");
  }

  // Runs one part of a link; whatever way it ends, the whole link stops.
  Awaitable<> Guarded(std::shared_ptr<Session> s, Awaitable<> part, const char* stage) {
    try {
      co_await std::move(part);
    } catch (const boost::system::system_error& e) {
      if (!s->stopped && !s->closing && s->endError.empty()) {
        if (e.code() == websocket::error::closed) {
          s->endReason = "transport close";
        } else {
          s->endError = std::string(stage) + ": " + Describe(e.code());
          s->endReason = "transport error";
        }
      }
    } catch (const std::exception& e) {
      if (!s->stopped && !s->closing && s->endError.empty()) {
        s->endError = std::string(stage) + ": " + e.what();
        s->endReason = "transport error";
      }
    }
    Stop(*s);
  }

  template <class Ws>
  Awaitable<> Link(std::shared_ptr<Session> s, Ws& ws, bool& reachedOpen) {
    s->stopped = s->wsOpen = s->engineOpen = s->connected = s->closeAfterFlush = false;
    s->outbox.clear();
    s->held.clear();
    s->endError.clear();
    s->endReason.clear();
    s->lastSeen = Clock::now();
    s->window = options.handshakeTimeout;

    Resolver resolver(io.get_executor());
    s->abort = [&resolver, &ws] {
      resolver.cancel();
      beast::get_lowest_layer(ws).close();
    };
    co_await (Guarded(s, Establish(s, ws, resolver, reachedOpen), "connect") &&
              Guarded(s, Watchdog(s), "heartbeat"));
    s->abort = nullptr;
  }

  template <class Ws>
  Awaitable<> Establish(std::shared_ptr<Session> s, Ws& ws, Resolver& resolver, bool& reachedOpen) {
    const auto endpoints =
        co_await resolver.async_resolve(s->url.host, std::to_string(s->url.port), kAwait);
    if (s->stopped) co_return;
    co_await beast::get_lowest_layer(ws).async_connect(endpoints, kAwait);
    beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true));
    if constexpr (std::is_same_v<Ws, SecureWs>) {
      auto& tlsStream = ws.next_layer();
      if (!IsIpLiteral(s->url.host)) {
        SSL_set_tlsext_host_name(tlsStream.native_handle(), s->url.host.c_str());
      }
      tlsStream.set_verify_callback(ssl::host_name_verification(s->url.host));
      co_await tlsStream.async_handshake(ssl::stream_base::client, kAwait);
    }
    // Beast's own time limits stay off: the watchdog and the close guard
    // bound every wait.
    const bool defaultPort = s->url.port == (s->url.secure ? 443 : 80);
    std::string hostHeader =
        s->url.host.find(':') != std::string::npos ? "[" + s->url.host + "]" : s->url.host;
    if (!defaultPort) hostHeader += ":" + std::to_string(s->url.port);
    co_await ws.async_handshake(hostHeader, s->url.target, kAwait);
    if (s->stopped) co_return;
    ws.text(true);
    s->wsOpen = true;
    Notify(s->generation, "open");
    co_await (Guarded(s, Reader(s, ws, reachedOpen), "read") && Guarded(s, Writer(s, ws), "write"));
  }

  Awaitable<> Watchdog(std::shared_ptr<Session> s) {
    while (!s->stopped) {
      s->deadline.expires_at(s->lastSeen + s->window);
      boost::system::error_code ec;
      co_await s->deadline.async_wait(asio::redirect_error(kAwait, ec));
      if (s->stopped) co_return;
      if (Clock::now() >= s->lastSeen + s->window) {
        if (s->endError.empty()) {
          s->endError = s->engineOpen ? "ping timeout" : "handshake timed out";
          s->endReason = s->endError;
        }
        co_return;
      }
    }
  }

  template <class Ws>
  Awaitable<> Writer(std::shared_ptr<Session> s, Ws& ws) {
    for (;;) {
      while (s->pongDue && !s->stopped) {
        websocket::ping_data payload;
        const std::string& text = *s->pongDue;
        payload.assign(text.data(), std::min(text.size(), payload.max_size()));
        s->pongDue.reset();
        co_await ws.async_pong(payload, kAwait);
      }
      while (!s->outbox.empty() && !s->stopped) {
        const std::string frame = std::move(s->outbox.front());
        s->outbox.pop_front();
        co_await ws.async_write(asio::buffer(frame), kAwait);
      }
      if (s->stopped) co_return;
      if (s->closeAfterFlush) {
        // Our reader owns the read side, so the closing frame goes out as
        // bytes of our own; the reader ends the link on the server's answer
        // (or the close guard does).
        const std::array<std::uint8_t, 8> frame = CloseFrame();
        co_await asio::async_write(ws.next_layer(), asio::buffer(frame), kAwait);
        s->closeAfterFlush = false;
      }
      s->wake.expires_at(Clock::time_point::max());
      boost::system::error_code ec;
      co_await s->wake.async_wait(asio::redirect_error(kAwait, ec));
    }
  }

  // A masked client close frame with status 1000 (normal closure).
  std::array<std::uint8_t, 8> CloseFrame() {
    std::array<std::uint8_t, 8> f{0x88, 0x82};
    std::uniform_int_distribution<unsigned> byte(0, 255);
    for (size_t i = 2; i < 6; ++i) f[i] = static_cast<std::uint8_t>(byte(jitter));
    f[6] = static_cast<std::uint8_t>(0x03 ^ f[2]);
    f[7] = static_cast<std::uint8_t>(0xE8 ^ f[3]);
    return f;
  }

  // The server's frames. Beast reads the first message (the Engine.IO open
  // packet, which may have come in with the upgrade answer), the server then
  // waits for our connect packet, and from there on we read the socket
  // ourselves in large chunks and take every complete frame of each chunk
  // before the next read, handing the whole chunk's events over at once.
  template <class Ws>
  Awaitable<> Reader(std::shared_ptr<Session> s, Ws& ws, bool& reachedOpen) {
    {
      beast::flat_buffer first;
      co_await ws.async_read(first, kAwait);
      s->lastSeen = Clock::now();
      const auto data = first.cdata();
      const std::string_view frame(static_cast<const char*>(data.data()), data.size());
      const bool go = !ws.got_text() || OnFrame(*s, frame, reachedOpen);
      if (!ws.got_text()) log::Warning("socket.io: skipped a binary frame");
      FlushDeliveries();
      if (!go) co_return;
    }
    beast::flat_buffer buffer;
    socketio::FrameReader frames;
    std::size_t want = kReadChunk;
    for (;;) {
      const std::size_t n = co_await ws.next_layer().async_read_some(buffer.prepare(want), kAwait);
      buffer.commit(n);
      s->lastSeen = Clock::now();
      const auto data = buffer.cdata();
      std::string_view bytes(static_cast<const char*>(data.data()), data.size());
      bool go = true;
      const auto taken = frames.Take(bytes, [&](socketio::WsFrame& f) {
        switch (f.kind) {
          case socketio::WsFrame::Kind::Text:
            go = OnFrame(*s, f.payload, reachedOpen);
            break;
          case socketio::WsFrame::Kind::Binary:
            log::Warning("socket.io: skipped a binary frame");
            break;
          case socketio::WsFrame::Kind::Ping:
            s->pongDue = std::string(f.payload);
            s->wake.cancel();
            break;
          case socketio::WsFrame::Kind::Close:
            if (s->endError.empty() && s->endReason.empty()) s->endReason = "transport close";
            go = false;
            break;
        }
        return go;
      });
      FlushDeliveries();
      if (!taken) {
        if (!s->stopped && !s->closing && s->endError.empty()) {
          s->endError = "read: " + taken.error();
          s->endReason = "transport error";
        }
        co_return;
      }
      if (!go) co_return;
      buffer.consume(taken.value());
      // Room for the rest of a large frame, else another chunk.
      want = std::max(kReadChunk, frames.Missing(bytes.substr(taken.value())));
      if (n < kSmallRead && !s->stopped && !s->closing) {
        // Raised only for the pause: the read below must see a lone event.
        auto& socket = beast::get_lowest_layer(ws).socket();
        SetLowWater(socket, kReadChunk);
        s->pace.expires_after(kReadPause);
        boost::system::error_code ec;
        co_await s->pace.async_wait(asio::redirect_error(kAwait, ec));
        SetLowWater(socket, 1);
      }
    }
  }

  // Handles one packet; false ends the link.
  bool OnFrame(Session& s, std::string_view frame, bool& reachedOpen) {
    using socketio::PacketKind;
    auto decoded = socketio::Decode(frame);
    if (!decoded) {
      log::Warning("socket.io: skipped a malformed packet (" + decoded.error() + ", " +
                   std::to_string(frame.size()) + " bytes)");
      return true;
    }
    socketio::Packet& p = decoded.value();
    switch (p.kind) {
      case PacketKind::Open:
        if (s.engineOpen) {
          log::Warning("socket.io: skipped a second open packet");
          return true;
        }
        s.engineOpen = true;
        reachedOpen = true;
        s.window = p.open.pingInterval + p.open.pingTimeout;
        s.deadline.cancel();  // re-arm the watchdog with the heartbeat window
        Notify(s.generation, "open");
        Send(s, std::string(socketio::kConnect));
        return true;
      case PacketKind::Ping:
        Send(s, std::string(socketio::kPong));
        return true;
      case PacketKind::Connect:
        if (!s.connected) {
          s.connected = true;
          log::Info("socket.io: connected to " + s.url.Where());
          Notify(s.generation, "connect");
          for (std::string& held : s.held) Send(s, std::move(held));
          s.held.clear();
        }
        return true;
      case PacketKind::Event:
        Deliver(s.generation, {std::move(p.name), std::move(p.data)});
        return true;
      case PacketKind::Disconnect:
        s.endReason = "io server disconnect";
        return false;
      case PacketKind::Close:
        s.endReason = "transport close";
        return false;
      case PacketKind::ConnectError: {
        const SocketEvent why{"", p.data};
        s.endError = "connection refused by the server";
        s.endReason = "connect error";
        log::Warning("socket.io: the server refused the connection: " + why.Text());
        return false;
      }
      case PacketKind::Binary:
        log::Warning("socket.io: skipped a binary packet");
        return true;
      case PacketKind::Pong:
      case PacketKind::Upgrade:
      case PacketKind::Noop:
      case PacketKind::Ack:
      case PacketKind::OtherNamespace:
        return true;
    }
    return true;
  }
};

SocketIoClient::SocketIoClient(MainThreadQueue& queue, SocketIoOptions options)
    : impl_(std::make_unique<Impl>(queue, std::move(options))) {}

SocketIoClient::~SocketIoClient() = default;

void SocketIoClient::Connect(std::string url) {
  impl_->ConnectFromGame(std::move(url));
}

HandlerToken SocketIoClient::On(std::string event, SocketHandler handler) {
  return impl_->game->handlers.On(std::move(event), std::move(handler));
}

bool SocketIoClient::Off(HandlerToken token) {
  return impl_->game->handlers.Off(token);
}

void SocketIoClient::Emit(std::string_view event) {
  impl_->EmitFromGame(socketio::EncodeEvent(event).value());
}

void SocketIoClient::EmitString(std::string_view event, std::string_view text) {
  impl_->EmitFromGame(socketio::EncodeEvent(event, socketio::JsonString(text)).value());
}

void SocketIoClient::EmitJson(std::string_view event, std::string_view json) {
  auto frame = socketio::EncodeEvent(event, json);
  if (!frame) {
    log::Error("socket.io: emit of \"" + std::string(event) + "\" not sent: " + frame.error());
    return;
  }
  impl_->EmitFromGame(std::move(frame).value());
}

void SocketIoClient::Close() {
  impl_->CloseFromGame();
}

}  // namespace engine
