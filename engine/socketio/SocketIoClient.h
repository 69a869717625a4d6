#pragma once
// The Socket.IO 5 / Engine.IO 4 client over a WebSocket (ws and wss, the
// websocket transport only) on its own worker thread. See ISocketIoClient for
// what the game sees. The queue must outlive the client.
//
// Heartbeat: the server pings every pingInterval and we answer at once; when
// nothing at all arrives for pingInterval + pingTimeout the link is taken as
// dead ("error": "ping timeout") and is rebuilt.
// Emits made while the WebSocket is open but the Socket.IO connection is not
// yet accepted go out right after it is; emits while no WebSocket is open are
// refused and reported as "error".

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/socketio/ISocketIoClient.h"

namespace engine {

struct SocketIoOptions {
  // wss: PEM file of certificate authorities trusted in place of the system's.
  std::string caFile;
  // Delay before the first reconnection; it doubles after every failed try up
  // to the maximum, and starts again once a connection opens.
  std::chrono::milliseconds reconnectDelay{1000};
  std::chrono::milliseconds reconnectDelayMax{5000};
  // Connect, TLS, WebSocket upgrade and the Engine.IO open packet together.
  std::chrono::milliseconds handshakeTimeout{20000};
  // How long Close() waits for the server to finish the closing handshake.
  std::chrono::milliseconds closeTimeout{1000};
};

class SocketIoClient final : public ISocketIoClient {
 public:
  explicit SocketIoClient(MainThreadQueue& queue, SocketIoOptions options = {});
  ~SocketIoClient() override;  // Close(), then stops the worker
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  void Connect(std::string url) override;
  HandlerToken On(std::string event, SocketHandler handler) override;
  bool Off(HandlerToken token) override;
  void Emit(std::string_view event) override;
  void EmitString(std::string_view event, std::string_view text) override;
  void EmitJson(std::string_view event, std::string_view json) override;
  void Close() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
