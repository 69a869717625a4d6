#pragma once
// HTTP over libcurl's multi interface on one worker thread. Completions and
// progress are posted to the game thread's queue (which must outlive the
// client). TLS certificates are always verified. Destroying the client
// abandons every transfer without calling back.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/MainThreadQueue.h"
#include "engine/http/IHttpClient.h"

namespace engine {

struct HttpOptions {
  // PEM file of certificate authorities trusted in place of the system's
  // (the local test server's own); empty: the system's store.
  std::string caFile;
};

// The schemes a redirect of a request to `url` may lead to: "https" only, so
// that no answer can move a transfer onto plain http; a plain-http request to
// a loopback host (a local test server) may also be redirected over http.
std::string_view RedirectProtocols(std::string_view url);

class HttpClient final : public IHttpClient {
 public:
  explicit HttpClient(MainThreadQueue& queue, HttpOptions options = {});
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequestId Send(HttpRequest request, HttpCallback done,
                     HttpProgressCallback progress = {}) override;
  bool Cancel(HttpRequestId id) override;
  std::size_t CancelOwner(std::string_view owner) override;
  std::optional<float> Progress(HttpRequestId id) const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
