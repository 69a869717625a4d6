#pragma once
// What a Socket.IO handler receives, and the handler table shared by the real
// client and its test twin. Game thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A pushed event or a connection notification ("open", "error", "close",
// "connect", "disconnect").
struct SocketEvent {
  std::string name;
  // The JSON text of the payload exactly as it came over the wire (a string
  // keeps its quotes, objects keep their member order); empty when the event
  // carried no payload. Notifications carry a JSON string with the reason.
  std::string data;

  bool HasData() const { return !data.empty(); }
  // A JSON string payload decoded to its text; any other payload as its JSON
  // text; "" without payload.
  std::string Text() const;
};

using SocketHandler = std::function<void(const SocketEvent&)>;

// Returned by On; 0 is never a valid token.
using HandlerToken = std::uint64_t;

class SocketHandlers {
 public:
  HandlerToken On(std::string event, SocketHandler handler);
  // Removes one handler; false when the token is unknown or already removed.
  bool Off(HandlerToken token);
  // Calls every handler of the event in registration order. A handler that
  // throws is logged and the others still run. Handlers may call On/Off while
  // being dispatched: one removed before its turn is skipped, one added is
  // called from the next event on.
  void Dispatch(const SocketEvent& event);
  size_t Count(std::string_view event) const;

 private:
  struct Entry {
    HandlerToken token;
    SocketHandler handler;
    bool removed = false;
  };
  // Drops the entries removed while a dispatch was running.
  void Compact();

  // Lists only grow while a dispatch runs (removal marks the entry and the
  // list is compacted afterwards), so dispatch walks them without a copy.
  std::unordered_map<std::string, std::vector<std::unique_ptr<Entry>>> byEvent_;
  std::unordered_map<HandlerToken, std::string> eventOf_;
  HandlerToken next_ = 1;
  int dispatching_ = 0;
  bool compactDue_ = false;
};

}  // namespace engine
