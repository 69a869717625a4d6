/*
 * Builds GET and POST requests and hands each outcome to a callback as a PlainAnswer. The address
 * helpers take hosts, account id and token from the current Session, and the game base from
 * GameScreen when it has one. The public senders fill in a request and pass it to Send, which sets
 * time limits and gives it to the installed HTTP client. Transport failures reach the same
 * callback as answers, told apart by the ok and error fields.
 */
#include "game/net/PlainRequest.h"

#include <memory>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/net/NetServices.h"
#include "engine/net/Url.h"
#include "game/net/Config.h"
#include "game/net/GameScreen.h"
#include "game/net/Session.h"
#include "game/net/debug.h"

namespace game {
namespace {

PlainAnswer FromResponse(const engine::HttpResponse& r) {
  PlainAnswer a;
  a.ok = r.ok;
  a.status = r.status;
  a.text = r.body;
  a.error = r.error;
  return a;
}

// Both the client's callback and the queued failure in Send end here. An empty callback is
// allowed, and a standard exception from a handler is logged instead of spreading into the code
// that delivers the answer.
void Deliver(const PlainRequest::Done& done, const PlainAnswer& answer) {
  if (!done) return;
  try {
    done(answer);
  } catch (const std::exception& e) {
    debug::LogError(std::string("PlainRequest: an answer handler failed: ") + e.what());
  }
}

}  // namespace

std::string PlainRequest::Segment(std::string_view value) {
  // "." and ".." would be read as dot segments and change the path's shape.
  if (value == ".") return "%2E";
  if (value == "..") return "%2E%2E";
  return engine::PercentEncode(value);
}

// Keys are appended raw, so they must already be fit for a path; only values are encoded. The
// pairs {"a", "x"} and {"b", ".."} give "/a/x/b/%2E%2E".
std::string PlainRequest::Pairs(std::initializer_list<Pair> pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    out += '/';
    out += key;
    out += '/';
    out += Segment(value);
  }
  return out;
}

// The path must bring its own leading slash, because nothing is put between host and path. Without
// a session the host part is empty.
std::string PlainRequest::MainServer(std::string_view path) {
  Session* fb = Session::Current();
  return Session::http + "://" + (fb ? fb->MainServerHost() : std::string()) + std::string(path);
}

// A non-empty base held by the screen wins over the session's host. The fallback ends in "/"
// because GameGetPath appends the action directly.
std::string PlainRequest::GameServer() {
  if (GameScreen* g = GameScreen::Current(); g && !g->GameServerBase().empty())
    return g->GameServerBase();
  Session* fb = Session::Current();
  return Session::http + "://" + (fb ? fb->GameServerHost() : std::string()) + "/";
}

std::vector<std::pair<std::string, std::string>> PlainRequest::GameHeaders() {
  // An empty token gives no Authorization header at all, rather than a "Bearer " with nothing
  // after it.
  if (Session::token.empty()) return {};
  return {{"Authorization", "Bearer " + Session::token}};
}

engine::HttpRequestId PlainRequest::Get(std::string url, Done done, std::string owner) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Get;
  r.url = std::move(url);
  r.owner = std::move(owner);
  return Send(std::move(r), std::move(done));
}

// Differs from Get only in the transfer kind, which Send passes on to ApplyTimeLimits.
engine::HttpRequestId PlainRequest::GetPicture(std::string url, Done done, std::string owner) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Get;
  r.url = std::move(url);
  r.owner = std::move(owner);
  return Send(std::move(r), std::move(done), TransferKind::Download);
}

engine::HttpRequestId PlainRequest::Post(std::string url, std::string json, Done done,
                                         std::string owner) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Post;
  r.url = std::move(url);
  r.headers = {{"Content-Type", "application/json"}};
  r.body = std::move(json);
  r.owner = std::move(owner);
  return Send(std::move(r), std::move(done));
}

engine::HttpRequestId PlainRequest::GamePost(std::string url, std::string json, Done done,
                                             std::string owner) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Post;
  r.url = std::move(url);
  r.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + Session::token}};
  r.body = std::move(json);
  r.owner = std::move(owner);
  return Send(std::move(r), std::move(done));
}

engine::HttpRequestId PlainRequest::GameGet(std::string_view action,
                                            std::initializer_list<Pair> pairs, Done done,
                                            std::string owner, std::string_view idKey) {
  return GameGetPath(action, Pairs(pairs), std::move(done), std::move(owner), idKey);
}

// The tail is appended unencoded, so it must start with "/" and be escaped already, as Pairs
// returns it. Action "A", idKey "k", account "7" and tail "/a/x" give the base followed by
// "A/k/7/a/x".
engine::HttpRequestId PlainRequest::GameGetPath(std::string_view action, std::string_view tail, Done done,
                                                std::string owner, std::string_view idKey) {
  Session* fb = Session::Current();
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Get;
  r.url = GameServer() + std::string(action) + "/" + std::string(idKey) + "/" +
          Segment(fb ? fb->AccountId() : std::string()) + std::string(tail);
  r.headers = GameHeaders();
  r.owner = std::move(owner);
  return Send(std::move(r), std::move(done));
}

engine::HttpRequestId PlainRequest::Send(engine::HttpRequest request, Done done,
                                         TransferKind kind) {
  // Has to come before the request is moved into the client.
  ApplyTimeLimits(request, kind);
  engine::IHttpClient* http = engine::NetServices::Http();
  if (!http) {
    // Keep the promise of a later frame: the failure comes through the queue.
    debug::LogError("PlainRequest: no network services installed; request not sent");
    // Without a Runtime there is no queue to post to, and the callback is dropped uncalled.
    if (engine::Runtime* rt = engine::Runtime::Current()) {
      rt->mainThread().Post([done = std::move(done)] {
        PlainAnswer a;
        a.error = "no network services";
        Deliver(done, a);
      });
    }
    // 0 means that nothing was sent, though a failure answer may still be on its way through the
    // queue.
    return 0;
  }
  return http->Send(std::move(request), [done = std::move(done)](const engine::HttpResponse& r) {
    Deliver(done, FromResponse(r));
  });
}

}  // namespace game
