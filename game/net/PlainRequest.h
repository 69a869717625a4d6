#pragma once
// PlainRequest: the plain web road. Requests without the request cipher to
// the main server (server list, account service, news board), to the game
// server (older screens' actions, the logins) and to picture addresses.
//
//   PlainRequest::Get(PlainRequest::MainServer("/QuenMatKhauQuorin" +
//                         PlainRequest::Pairs({{"email", typed}})),
//                     [self = engine::Ref<X>(this)](const PlainAnswer& a) {
//                       if (X* x = self.Get(); x && a.ok) x->Apply(a.text); });
//   PlainRequest::GameGet("GetLinkFanpage", {}, done);
//
// Rules
// - Every value taken from the player or from an answer travels as one
//   percent-encoded path segment (Segment, Pairs): a "/" or a space typed by
//   the player stays inside its segment.
// - GET carries no body. POST carries JSON text with "Content-Type:
//   application/json".
// - Main-server requests, picture downloads and the logins carry no
//   authorization. Game-server actions (GameGet) carry "Authorization:
//   Bearer " + the session token once one is held.
// - `done` runs exactly once, in a later frame, unless the transfer is
//   cancelled (by id, or with its owner tag). ok is false on a connection
//   failure, a time-out or an HTTP error status. Nothing is retried.
// - Time limits (game::TimeLimits, configured): requests have a connection
//   and a total limit; pictures (GetPicture) a connection limit and a floor
//   on the speed instead of a total.
// - Addresses may hold secrets (passwords in account-service paths): they
//   are never logged.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/http/IHttpClient.h"
#include "game/net/Config.h"

namespace game {

struct PlainAnswer {
  bool ok = false;    // the transfer completed with a status below 400
  long status = 0;    // HTTP status; 0 when no answer came
  std::string text;   // the body
  std::string error;  // why it failed ("" when ok)
};

class PlainRequest {
 public:
  using Done = std::function<void(const PlainAnswer&)>;
  using Pair = std::pair<std::string_view, std::string_view>;

  // One value as a path segment (RFC 3986 unreserved characters kept).
  static std::string Segment(std::string_view value);
  // "/" + key + "/" + Segment(value) for each pair, in order. Keys are the
  // caller's fixed words and go as they are.
  static std::string Pairs(std::initializer_list<Pair> pairs);

  // Session::http + "://" + the holder's main-server host + path.
  static std::string MainServer(std::string_view path);
  // The game server's base: the game screen's once the game scene has set
  // it, else Session::http + "://" + the holder's game-server host + "/".
  static std::string GameServer();

  static engine::HttpRequestId Get(std::string url, Done done, std::string owner = {});
  // A picture download: GET with the download time limits.
  static engine::HttpRequestId GetPicture(std::string url, Done done, std::string owner = {});
  static engine::HttpRequestId Post(std::string url, std::string json, Done done,
                                    std::string owner = {});
  // POST of JSON text to a game-server address with "Content-Type:
  // application/json" and "Authorization: Bearer " + the session token.
  static engine::HttpRequestId GamePost(std::string url, std::string json, Done done,
                                        std::string owner = {});
  // GET of GameServer() + action + "/" + idKey + "/" + Segment(account id) +
  // Pairs(pairs), with the bearer token once one is held.
  static engine::HttpRequestId GameGet(std::string_view action, std::initializer_list<Pair> pairs,
                                       Done done, std::string owner = {},
                                       std::string_view idKey = "taikhoan");
  // The same with the path after the account id already encoded (tail),
  // for a value whose separators must stay literal.
  static engine::HttpRequestId GameGetPath(std::string_view action, std::string_view tail, Done done,
                                           std::string owner = {}, std::string_view idKey = "taikhoan");

  // The headers GameGet sends: the bearer token when one is held, else none.
  static std::vector<std::pair<std::string, std::string>> GameHeaders();

 private:
  static engine::HttpRequestId Send(engine::HttpRequest request, Done done,
                                    TransferKind kind = TransferKind::Request);
};

}  // namespace game
