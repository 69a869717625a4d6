#pragma once
// The test twin of HttpClient: records every request; the test answers, fails
// or reports progress on them. Without a queue callbacks run inside the test's
// call; with one they are posted to it like the real client does.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/MainThreadQueue.h"
#include "engine/http/IHttpClient.h"

namespace engine::testing {

class FakeHttp final : public IHttpClient {
 public:
  enum class State { Open, Answered, Failed, Cancelled };
  struct Call {
    HttpRequestId id = 0;
    HttpRequest request;
    State state = State::Open;
  };

  explicit FakeHttp(MainThreadQueue* queue = nullptr);
  ~FakeHttp() override;

  HttpRequestId Send(HttpRequest request, HttpCallback done,
                     HttpProgressCallback progress = {}) override;
  bool Cancel(HttpRequestId id) override;
  std::size_t CancelOwner(std::string_view owner) override;
  std::optional<float> Progress(HttpRequestId id) const override;

  // Every request in the order sent.
  const std::deque<Call>& Calls() const { return calls_; }
  const Call* Find(HttpRequestId id) const;
  // The oldest open request whose URL contains `urlPart`.
  std::optional<HttpRequestId> FindOpen(std::string_view urlPart = {}) const;
  std::size_t OpenCount() const;

  // Completes an open request; a status of 400 or more makes it a failed
  // answer as the real client reports it. False when it is not open.
  bool Answer(HttpRequestId id, std::string body, long status = 200);
  // Completes an open request with a transport failure (status 0).
  bool Fail(HttpRequestId id, std::string error = "Couldn't connect to server");
  bool ReportProgress(HttpRequestId id, float progress);

 private:
  struct Live;
  Call* FindMutable(HttpRequestId id);
  void Deliver(const std::shared_ptr<Live>& live, HttpResponse response);

  MainThreadQueue* queue_;
  std::deque<Call> calls_;
  std::unordered_map<HttpRequestId, std::shared_ptr<Live>> live_;
  HttpRequestId next_ = 1;
};

}  // namespace engine::testing
