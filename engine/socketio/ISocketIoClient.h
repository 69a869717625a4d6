#pragma once
// The Socket.IO channel as the game sees it. Every method is called on the
// game thread and every handler runs there, once a frame, in arrival order.
//
// Notifications arrive like events, under these names:
//   "open"        the WebSocket connected, and again when the Engine.IO open
//                 packet arrived (twice per connection)
//   "connect"     the server accepted the Socket.IO connection
//   "error"       a transport error, a refused connection, a heartbeat time-out,
//                 an emit while not open; data: a JSON string with the reason
//   "disconnect"  the Socket.IO connection ended; data: the reason
//   "close"       the WebSocket closed; data: the reason
// After a drop the client reconnects by itself, with a growing delay, until
// Close(). Close() also drops every delivery not yet made.

#include <string>
#include <string_view>

#include "engine/socketio/SocketEvent.h"

namespace engine {

class ISocketIoClient {
 public:
  virtual ~ISocketIoClient() = default;

  // Starts connecting to "ws://host:port/socket.io/?EIO=4&transport=websocket..."
  // (or wss://). A bad address is reported as "error".
  virtual void Connect(std::string url) = 0;

  virtual HandlerToken On(std::string event, SocketHandler handler) = 0;
  virtual bool Off(HandlerToken token) = 0;

  // ["event"]
  virtual void Emit(std::string_view event) = 0;
  // ["event", "text"]: the text travels as a JSON string.
  virtual void EmitString(std::string_view event, std::string_view text) = 0;
  // ["event", <json>]: `json` is JSON text (object, array, number...); text
  // that is not valid JSON is logged and not sent.
  virtual void EmitJson(std::string_view event, std::string_view json) = 0;

  // Tells the server the client leaves ("41"), closes the connection and stops
  // reconnecting.
  virtual void Close() = 0;
};

}  // namespace engine
