#pragma once
// The Engine.IO 4 / Socket.IO 5 text packet codec, websocket transport, default
// namespace. Pure functions: no sockets, no threads.
//
//   Engine.IO:  "0{json}" open   "1" close   "2" ping   "3" pong   "4..." message
//               "5" upgrade   "6" noop
//   Socket.IO (inside a message):  "40" connect ("40{json}" from the server),
//               "41" disconnect, "42[\"name\",payload]" event, "43" ack,
//               "44{json}" connect error, "45"/"46" binary (not supported)

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine::socketio {

struct OpenInfo {
  std::string sid;
  std::chrono::milliseconds pingInterval{0};
  std::chrono::milliseconds pingTimeout{0};
  std::size_t maxPayload = 0;  // 0 when the server gave none
};

enum class PacketKind {
  Open,   // open: see Packet::open
  Close,  // the server closes the transport
  Ping,   // heartbeat from the server, answered with a pong
  Pong,
  Upgrade,
  Noop,
  Connect,         // the namespace connection was accepted; data = its JSON
  Disconnect,      // the server left the namespace
  ConnectError,    // the namespace connection was refused; data = its JSON
  Event,           // name + data
  Ack,             // an acknowledgement (we ask for none)
  Binary,          // a binary event or ack (not supported)
  OtherNamespace,  // a packet for a namespace other than "/"
};

struct Packet {
  PacketKind kind = PacketKind::Noop;
  OpenInfo open;
  std::string name;
  // JSON text of the payload as received (for an event its first argument,
  // after the name); "" when there is none.
  std::string data;
};

// Fails with a reason on a packet that does not follow the protocol.
Result<Packet> Decode(std::string_view frame);

inline constexpr std::string_view kPong = "3";
inline constexpr std::string_view kConnect = "40";
inline constexpr std::string_view kDisconnect = "41";

// "42[\"name\"]" or "42[\"name\",payload]". `payloadJson` is JSON text (empty:
// no payload); it fails when that text is not valid JSON.
Result<std::string> EncodeEvent(std::string_view name, std::string_view payloadJson = {});

// The JSON string literal of a text (invalid UTF-8 replaced by U+FFFD).
std::string JsonString(std::string_view text);

}  // namespace engine::socketio
