/*
 * Keeps two views of each request: calls_ is the lasting history the test reads, while live_ holds
 * the callbacks of requests whose result has not been delivered. Send adds to both. Answer and
 * Fail settle the Call at once and hand the response to Deliver, which drops the live entry when
 * the callback's turn comes. With a queue there is a gap between those two moments, in which
 * Cancel can still suppress the callback.
 */
#include "engine/testing/net/FakeHttp.h"

#include <algorithm>

namespace engine::testing {

struct FakeHttp::Live {
  HttpCallback done;
  HttpProgressCallback progress;
  std::string owner;
  float lastProgress = 0;
  bool cancelled = false;  // no callback may run any more
  bool finished = false;   // answered or failed, delivery maybe pending
};

FakeHttp::FakeHttp(MainThreadQueue* queue) : queue_(queue) {}

FakeHttp::~FakeHttp() {
  for (auto& [id, live] : live_) live->cancelled = true;
}

HttpRequestId FakeHttp::Send(HttpRequest request, HttpCallback done,
                             HttpProgressCallback progress) {
  const HttpRequestId id = next_++;
  auto live = std::make_shared<Live>();
  live->done = std::move(done);
  live->progress = std::move(progress);
  live->owner = request.owner;
  live_.emplace(id, std::move(live));
  calls_.push_back(Call{id, std::move(request), State::Open});
  return id;
}

FakeHttp::Call* FakeHttp::FindMutable(HttpRequestId id) {
  auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.id == id; });
  return it == calls_.end() ? nullptr : &*it;
}

const FakeHttp::Call* FakeHttp::Find(HttpRequestId id) const {
  return const_cast<FakeHttp*>(this)->FindMutable(id);
}

bool FakeHttp::Cancel(HttpRequestId id) {
  auto it = live_.find(id);
  if (it == live_.end()) return false;
  it->second->cancelled = true;
  // A request already answered but awaiting delivery keeps its Answered or Failed state;
  // cancelling it only stops the callback.
  if (Call* c = FindMutable(id); c && c->state == State::Open) c->state = State::Cancelled;
  live_.erase(it);
  return true;
}

std::size_t FakeHttp::CancelOwner(std::string_view owner) {
  std::size_t n = 0;
  for (auto it = live_.begin(); it != live_.end();) {
    // A request without an owner never matches, so an empty name cancels nothing.
    if (!it->second->owner.empty() && it->second->owner == owner) {
      it->second->cancelled = true;
      if (Call* c = FindMutable(it->first); c && c->state == State::Open) {
        c->state = State::Cancelled;
      }
      it = live_.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

std::optional<float> FakeHttp::Progress(HttpRequestId id) const {
  auto it = live_.find(id);
  if (it == live_.end()) return std::nullopt;
  // Between the answer or failure and its delivery the request is still live and reports 1; once
  // delivered or cancelled it reports nullopt.
  return it->second->finished ? 1.0f : it->second->lastProgress;
}

std::optional<HttpRequestId> FakeHttp::FindOpen(std::string_view urlPart) const {
  for (const Call& c : calls_) {
    if (c.state == State::Open && c.request.url.find(urlPart) != std::string::npos) return c.id;
  }
  return std::nullopt;
}

std::size_t FakeHttp::OpenCount() const {
  return static_cast<std::size_t>(std::count_if(
      calls_.begin(), calls_.end(), [](const Call& c) { return c.state == State::Open; }));
}

void FakeHttp::Deliver(const std::shared_ptr<Live>& live, HttpResponse response) {
  live->finished = true;
  // The lambda holds its own copy of the shared pointer, since erasing from live_ destroys the one
  // passed in by reference.
  auto run = [this, live, response = std::move(response)]() {
    // The destructor cancels every live request, so `this` is valid here.
    if (live->cancelled) return;
    // Set before done runs, so progress reports still in the queue are dropped too. The entry also
    // leaves live_ first, so a callback that cancels its own id gets false.
    live->cancelled = true;  // exactly once
    for (auto it = live_.begin(); it != live_.end(); ++it) {
      if (it->second == live) {
        live_.erase(it);
        break;
      }
    }
    if (live->done) live->done(response);
  };
  if (queue_) {
    queue_->Post(std::move(run));
  } else {
    run();
  }
}

bool FakeHttp::Answer(HttpRequestId id, std::string body, long status) {
  Call* c = FindMutable(id);
  auto it = live_.find(id);
  // The state check rejects a second answer while the first still waits in the queue, when the
  // live entry alone would still be found.
  if (!c || c->state != State::Open || it == live_.end()) return false;
  HttpResponse r;
  r.status = status;
  r.ok = status < 400;
  r.body = std::move(body);
  if (!r.ok) r.error = "HTTP " + std::to_string(status);
  c->state = r.ok ? State::Answered : State::Failed;
  Deliver(it->second, std::move(r));
  return true;
}

bool FakeHttp::Fail(HttpRequestId id, std::string error) {
  Call* c = FindMutable(id);
  auto it = live_.find(id);
  if (!c || c->state != State::Open || it == live_.end()) return false;
  HttpResponse r;
  r.error = std::move(error);
  c->state = State::Failed;
  Deliver(it->second, std::move(r));
  return true;
}

bool FakeHttp::ReportProgress(HttpRequestId id, float progress) {
  Call* c = FindMutable(id);
  auto it = live_.find(id);
  if (!c || c->state != State::Open || it == live_.end()) return false;
  auto live = it->second;
  live->lastProgress = std::clamp(progress, 0.0f, 1.0f);
  if (!live->progress) return true;
  // The value is captured per report, so two queued reports of 0.3 and 0.6 arrive as such rather
  // than both as 0.6.
  auto run = [live, p = live->lastProgress] {
    if (!live->cancelled && live->progress) live->progress(p);
  };
  if (queue_) {
    queue_->Post(std::move(run));
  } else {
    run();
  }
  return true;
}

}  // namespace engine::testing
