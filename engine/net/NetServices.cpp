/*
 * Each static lookup goes through the current runtime to its subsystem and yields null when the
 * runtime, the subsystem or the wanted client is absent. Installing the real clients builds both
 * around one main-thread queue, then hands them to the general overload.
 */
#include "engine/net/NetServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/http/HttpClient.h"
#include "engine/socketio/SocketIoClient.h"

namespace engine {

NetServices::NetServices(std::unique_ptr<IHttpClient> http, SocketFactory sockets)
    : http_(std::move(http)), sockets_(std::move(sockets)) {}

NetServices::~NetServices() = default;

NetServices* NetServices::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Find<NetServices>() : nullptr;
}

IHttpClient* NetServices::Http() {
  NetServices* s = Current();
  return s && s->http_ ? s->http_.get() : nullptr;
}

std::unique_ptr<ISocketIoClient> NetServices::NewSocket() {
  NetServices* s = Current();
  return s ? s->MakeSocket() : nullptr;
}

std::unique_ptr<ISocketIoClient> NetServices::MakeSocket() const {
  return sockets_ ? sockets_() : nullptr;
}

// Removes until Find returns null, so later lookups can only reach the new instance.
NetServices& InstallNetServices(Runtime& runtime, std::unique_ptr<IHttpClient> http,
                                NetServices::SocketFactory sockets) {
  while (NetServices* old = runtime.Find<NetServices>()) runtime.RemoveSubsystem(old);
  return runtime.Emplace<NetServices>(std::move(http), std::move(sockets));
}

NetServices& InstallNetServices(Runtime& runtime, NetOptions options) {
  MainThreadQueue& queue = runtime.mainThread();
  auto http = std::make_unique<HttpClient>(queue, HttpOptions{.caFile = options.caFile});
  // The queue is captured by reference, so the factory must not run after it is gone; the path is
  // copied because options ends with this call.
  auto sockets = [&queue, caFile = options.caFile]() -> std::unique_ptr<ISocketIoClient> {
    SocketIoOptions o;
    o.caFile = caFile;
    return std::make_unique<SocketIoClient>(queue, std::move(o));
  };
  return InstallNetServices(runtime, std::move(http), std::move(sockets));
}

}  // namespace engine
