#pragma once
// NetServices: the process's HTTP client and the maker of Socket.IO clients,
// held by the Runtime as a subsystem, so that components reach the network
// without knowing which implementation runs (the real clients in the app,
// their test twins in tests).
//
//   engine::InstallNetServices(runtime, {.caFile = "..."});     // app start-up
//   engine::IHttpClient* http = engine::NetServices::Http();      // null when none
//   auto socket = engine::NetServices::NewSocket();               // null when none
//
// Tests install the twins with engine::testing::InstallFakeNet (FakeNet.h).
// Game thread only, like the clients themselves.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/http/IHttpClient.h"
#include "engine/socketio/ISocketIoClient.h"

namespace engine {

class Runtime;

class NetServices final : public Subsystem {
 public:
  using SocketFactory = std::function<std::unique_ptr<ISocketIoClient>()>;

  NetServices(std::unique_ptr<IHttpClient> http, SocketFactory sockets);
  ~NetServices() override;
  NetServices(const NetServices&) = delete;
  NetServices& operator=(const NetServices&) = delete;

  // The services of the running runtime; null when none are installed.
  static NetServices* Current();
  static IHttpClient* Http();
  // A new, unconnected client; null when no services are installed.
  static std::unique_ptr<ISocketIoClient> NewSocket();

  IHttpClient& http() { return *http_; }
  std::unique_ptr<ISocketIoClient> MakeSocket() const;

 private:
  std::unique_ptr<IHttpClient> http_;
  SocketFactory sockets_;
};

struct NetOptions {
  // PEM file of certificate authorities trusted in place of the system's
  // (the local test server's own), for https and wss; empty: the system's.
  std::string caFile;
};

// Installs the given services on `runtime`, replacing any installed before.
NetServices& InstallNetServices(Runtime& runtime, std::unique_ptr<IHttpClient> http,
                                NetServices::SocketFactory sockets);
// Installs the real clients (libcurl HTTP, Beast Socket.IO), delivering on the
// runtime's main-thread queue.
NetServices& InstallNetServices(Runtime& runtime, NetOptions options = {});

}  // namespace engine
