#pragma once
// HTTP over libcurl's multi interface on one worker thread. Completions and
// progress are posted to the game thread's queue (which must outlive the
// client). TLS certificates are always verified. Destroying the client
// abandons every transfer without calling back.

#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/http/IHttpClient.h"

namespace engine {

struct HttpOptions {
  // PEM file of certificate authorities trusted in place of the system's
  // (the local test server's own); empty: the system's store.
  std::string caFile;
};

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
