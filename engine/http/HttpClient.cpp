/*
 * Runs HTTP transfers on one worker thread that drives a libcurl multi handle, while callbacks
 * stay on the game thread. Send records a transfer in the live map and puts it on a mutex-guarded
 * list; the worker picks it up, runs it and posts the result to the main-thread queue. The posted
 * task checks a weak pointer to the game side and the transfer's cancelled flag, so nothing is
 * called back after a cancel or once the client is gone. Maps and queued tasks share ownership of
 * a transfer, so it outlives whichever lets go first.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A CR or LF would end the header line early and turn the rest into a new one, and a NUL would cut
// it short at c_str().
bool CleanHeaderText(const std::string& s) {
  for (const char c : s) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

// Only s is lowered, so prefix must already be lower case. The cast is needed because tolower is
// undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view RedirectProtocols(std::string_view url) {
  constexpr std::string_view kPlain = "http://";
  if (!StartsWithNoCase(url, kPlain)) return "https";
  std::string_view rest = url.substr(kPlain.size());
  // The authority is cut off before the search for '@', so an '@' in the path or query is not
  // taken for the end of the user part. For user@localhost:8080/x the steps leave
  // user@localhost:8080, then localhost:8080, then localhost, which gives "http,https".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  std::string_view host = rest;
  if (rest.starts_with('[')) {
    // Colons inside brackets belong to the IPv6 address. With no ']' npos + 1 wraps to 0, and the
    // empty host ends up as https only.
    host = rest.substr(0, rest.find(']') + 1);
  } else if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
  }
  for (std::string_view loopback : {"127.0.0.1", "localhost", "[::1]"}) {
    // The sizes must match too, or a longer name that merely begins with localhost would count as
    // loopback.
    if (host.size() == loopback.size() && StartsWithNoCase(host, loopback)) return "http,https";
  }
  return "https";
}

// One transfer. Fields are owned by one side at a time: the request and
// response by the worker between hand-off and completion, the callbacks and
// `cancelled` by the game thread; the progress fields are shared atomics.
struct Transfer {
  HttpRequestId id = 0;
  HttpRequest request;
  HttpCallback done;
  HttpProgressCallback progress;
  bool wantsProgress = false;

  // Game thread.
  std::string owner;
  bool cancelled = false;
  float deliveredProgress = 0;

  // Shared.
  std::atomic<float> progressNow{0};
  std::atomic<bool> progressPosted{false};
  std::atomic<bool> finished{false};
  std::atomic<bool> progressChanged{false};

  // Worker.
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  char errorText[CURL_ERROR_SIZE] = {};
};

// What queued tasks may reach: it goes away with the client.
struct HttpGameSide {
  std::unordered_map<HttpRequestId, std::shared_ptr<Transfer>> live;
};

struct HttpClient::Impl {
  MainThreadQueue& queue;
  HttpOptions options;
  std::shared_ptr<HttpGameSide> game = std::make_shared<HttpGameSide>();
  HttpRequestId nextId = 1;

  CURLM* multi = nullptr;
  std::mutex mutex;
  std::vector<std::shared_ptr<Transfer>> toStart;  // guarded by mutex
  std::vector<HttpRequestId> toCancel;             // guarded by mutex
  bool stop = false;                               // guarded by mutex
  std::thread worker;

  // Worker only.
  std::unordered_map<HttpRequestId, std::shared_ptr<Transfer>> running;

  Impl(MainThreadQueue& q, HttpOptions o) : queue(q), options(std::move(o)) {
    GlobalInit();
    multi = curl_multi_init();
    worker = std::thread([this] { Run(); });
  }

  // The worker reads game and multi, so it must be joined before either goes. Marking the
  // transfers cancelled and dropping game then makes tasks still in the queue return without
  // calling back.
  ~Impl() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    curl_multi_wakeup(multi);
    worker.join();
    for (auto& [id, t] : game->live) t->cancelled = true;
    game.reset();
    curl_multi_cleanup(multi);
  }

  void Wake() { curl_multi_wakeup(multi); }

  // ---- worker thread ----

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->response.body.append(data, size * count);
    return size * count;
  }

  // Keeps at most one progress task queued per transfer. The task clears progressPosted before it
  // reads progressNow: a change after the read can then post a new task, while earlier ones are
  // folded into this one.
  void PostProgress(const std::shared_ptr<Transfer>& t) {
    if (!t->wantsProgress || t->progressPosted.exchange(true)) return;
    queue.Post([t, weak = std::weak_ptr<HttpGameSide>(game)] {
      t->progressPosted = false;
      if (!weak.lock() || t->cancelled) return;
      const float p = t->progressNow.load();
      if (p == t->deliveredProgress) return;
      t->deliveredProgress = p;
      t->progress(p);
    });
  }

  void Finish(const std::shared_ptr<Transfer>& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse& r = t->response;
    r.status = status;
    if (code == CURLE_OK && status > 0 && status < 400) {
      r.ok = true;
    } else if (code == CURLE_OK) {
      r.error = "HTTP " + std::to_string(status);
    } else {
      r.error = t->errorText[0] ? std::string(t->errorText) : curl_easy_strerror(code);
    }
    if (r.ok) t->progressNow = 1.0f;
    t->finished = true;
    Release(*t);
    queue.Post([t, weak = std::weak_ptr<HttpGameSide>(game)] {
      auto g = weak.lock();
      if (!g || t->cancelled) return;
      t->cancelled = true;  // exactly once
      // Erased before the callbacks run, so inside them the id is no longer active: Cancel returns
      // false and Progress returns nullopt.
      g->live.erase(t->id);
      if (t->wantsProgress && t->response.ok && t->deliveredProgress < 1.0f) {
        t->deliveredProgress = 1.0f;
        // A throwing progress callback is logged and swallowed so that done still runs.
        try {
          t->progress(1.0f);
        } catch (...) {
          log::Error("http progress callback failed");
        }
      }
      if (t->done) t->done(t->response);
    });
  }

  // Worker only. The handle must leave the multi before it is cleaned up, and the header list is
  // freed last because libcurl uses it without copying.
  void Release(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
  }

  // Puts the reason where Finish looks first for a failure text. The transfer is not in running
  // yet, so the completion loop cannot report it a second time.
  void FailNow(const std::shared_ptr<Transfer>& t, std::string why) {
    std::snprintf(t->errorText, sizeof t->errorText, "%s", why.c_str());
    Finish(t, CURLE_FAILED_INIT);
  }

  void Start(const std::shared_ptr<Transfer>& t) {
    const HttpRequest& q = t->request;
    t->easy = curl_easy_init();
    if (!t->easy) return FailNow(t, "could not create a transfer");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_URL, q.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    const std::string redirects(RedirectProtocols(q.url));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str());
    // Every path segment travels as given: no dot-segment removal.
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgressThunk);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    if (q.connectTimeout.count() > 0) {
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(q.connectTimeout.count()));
    }
    if (q.timeout.count() > 0) {
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(q.timeout.count()));
    }
    if (q.lowSpeedBytesPerSecond > 0 && q.lowSpeedTime.count() > 0) {
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, q.lowSpeedBytesPerSecond);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(q.lowSpeedTime.count()));
    }
    if (q.method == HttpMethod::Post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // libcurl keeps this pointer without copying, so the body must stay unchanged until Release.
      // The explicit size lets it hold NUL bytes.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, q.body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(q.body.size()));
      // A header with nothing after the colon is removed by libcurl; here that is the Expect:
      // 100-continue which can make an upload wait for an interim answer.
      t->headers = curl_slist_append(t->headers, "Expect:");
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : q.headers) {
      if (name.empty() || name.find(':') != std::string::npos || !CleanHeaderText(name) ||
          !CleanHeaderText(value)) {
        return FailNow(t, "refused a malformed request header");
      }
      // libcurl reads "Name:" as an order to drop that header; "Name;" is its form for sending the
      // name with an empty value.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      t->headers = curl_slist_append(t->headers, line.c_str());
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(multi, e) != CURLM_OK)
      return FailNow(t, "could not start a transfer");
    running.emplace(t->id, t);
  }

  // Progress runs on the worker inside curl_multi_perform.
  static int OnProgressThunk(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t,
                             curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // With an unknown total the progress keeps its last value, 0 at the start. Otherwise 50 of 200
    // bytes gives 0.25.
    if (dlTotal <= 0) return 0;
    float p = static_cast<float>(static_cast<double>(dlNow) / static_cast<double>(dlTotal));
    if (p > 1.0f) p = 1.0f;
    if (p != t->progressNow.load()) {
      t->progressNow = p;
      t->progressChanged = true;
    }
    return 0;
  }

  void Run() {
    std::vector<std::shared_ptr<Transfer>> starts;
    std::vector<HttpRequestId> cancels;
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        // Swapping keeps the lock short. Starts are handled before cancels so that a Send and its
        // Cancel taken in the same round find the transfer in running; a cancel for one already
        // finished is skipped.
        starts.swap(toStart);
        cancels.swap(toCancel);
      }
      for (auto& t : starts) Start(t);
      starts.clear();
      for (const HttpRequestId id : cancels) {
        auto it = running.find(id);
        if (it == running.end()) continue;
        Release(*it->second);
        running.erase(it);
      }
      cancels.clear();

      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        // Copied out now, because Finish removes the handle from the multi and msg is not valid
        // after that.
        const CURLcode code = msg->data.result;
        auto it = raw ? running.find(raw->id) : running.end();
        if (it == running.end()) continue;
        const std::shared_ptr<Transfer> t = it->second;
        running.erase(it);
        Finish(t, code);
      }
      for (auto& [id, t] : running) {
        if (t->progressChanged) {
          t->progressChanged = false;
          PostProgress(t);
        }
      }
      // Sleeps until there is socket activity, a libcurl timer is due, Wake is called or a second
      // has passed. A wake-up sent before the poll starts makes it return at once, so new work is
      // not left waiting.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, t] : running) Release(*t);
    running.clear();
  }
};

HttpClient::HttpClient(MainThreadQueue& queue, HttpOptions options)
    : impl_(std::make_unique<Impl>(queue, std::move(options))) {}

HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback done,
                               HttpProgressCallback progress) {
  auto t = std::make_shared<Transfer>();
  t->id = impl_->nextId++;
  t->owner = request.owner;
  t->request = std::move(request);
  t->done = std::move(done);
  t->wantsProgress = static_cast<bool>(progress);
  t->progress = std::move(progress);
  impl_->game->live.emplace(t->id, t);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->toStart.push_back(t);
  }
  impl_->Wake();
  return t->id;
}

bool HttpClient::Cancel(HttpRequestId id) {
  auto& live = impl_->game->live;
  auto it = live.find(id);
  if (it == live.end()) return false;
  // The worker may already have posted the completion; the flag makes that task return early.
  it->second->cancelled = true;
  live.erase(it);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->toCancel.push_back(id);
  }
  impl_->Wake();
  return true;
}

std::size_t HttpClient::CancelOwner(std::string_view owner) {
  // An empty owner would otherwise match every untagged transfer.
  if (owner.empty()) return 0;
  // Ids are gathered first because Cancel erases from live, which would break a loop over it.
  std::vector<HttpRequestId> ids;
  for (const auto& [id, t] : impl_->game->live) {
    if (t->owner == owner) ids.push_back(id);
  }
  for (const HttpRequestId id : ids) Cancel(id);
  return ids.size();
}

std::optional<float> HttpClient::Progress(HttpRequestId id) const {
  const auto& live = impl_->game->live;
  auto it = live.find(id);
  if (it == live.end()) return std::nullopt;
  // Also 1 for a transfer that failed, until its completion task runs.
  if (it->second->finished.load()) return 1.0f;
  return it->second->progressNow.load();
}

}  // namespace engine
