#pragma once
// HTTP as the game sees it. Every method is called on the game thread; every
// callback runs there, at the start of a frame, in completion order.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;  // http:// or https:// only
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // raw bytes, POST only
  // Transfers tagged with an owner (a scene, a screen) are cancelled together
  // by CancelOwner. Empty: no owner.
  std::string owner;
  // Time limits; 0 leaves that limit off (the default). A transfer that
  // runs into one fails like a refused connection (status 0).
  // Connection set-up: name look-up, TCP and TLS handshakes.
  std::chrono::milliseconds connectTimeout{0};
  // The whole transfer.
  std::chrono::milliseconds timeout{0};
  // Fails when fewer than lowSpeedBytesPerSecond arrive per second for
  // lowSpeedTime on end (downloads: no total, but no stall either).
  long lowSpeedBytesPerSecond = 0;
  std::chrono::seconds lowSpeedTime{0};
};

struct HttpResponse {
  // The transfer completed and the status is below 400.
  bool ok = false;
  // HTTP status; 0 when no answer came.
  long status = 0;
  // The answer's bytes (text or binary), also for an error status.
  std::string body;
  // Why it failed ("" when ok): the transport's reason or "HTTP <status>".
  std::string error;
};

using HttpRequestId = std::uint64_t;  // 0 is never a valid id
using HttpCallback = std::function<void(const HttpResponse&)>;
// Download progress 0..1 (0 while the size is unknown), at most once a frame.
using HttpProgressCallback = std::function<void(float)>;

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  // Starts the transfer; `done` runs exactly once in a later frame unless the
  // transfer is cancelled first.
  virtual HttpRequestId Send(HttpRequest request, HttpCallback done,
                             HttpProgressCallback progress = {}) = 0;
  // Abandons a transfer: its callbacks never run. False when it is not active.
  virtual bool Cancel(HttpRequestId id) = 0;
  // Cancel for every active transfer of that owner; returns how many.
  virtual std::size_t CancelOwner(std::string_view owner) = 0;
  // 0..1 for an active transfer (1 once it has finished and its callback has
  // not yet run); nullopt when the id is not active.
  virtual std::optional<float> Progress(HttpRequestId id) const = 0;
};

}  // namespace engine
