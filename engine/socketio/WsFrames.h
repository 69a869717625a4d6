#pragma once
// Splits the bytes a WebSocket server sends into messages and control frames
// (RFC 6455 as a client sees it: unmasked frames, no extensions). Pure: no
// sockets, no threads.
//
//   socketio::FrameReader frames;
//   auto taken = frames.Take(bytes, [&](socketio::WsFrame& f) { ...; return true; });
//   if (!taken) ...protocol error: end the link...
//   else drop taken.value() bytes; the rest is the start of a later frame.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine::socketio {

struct WsFrame {
  enum class Kind { Text, Binary, Ping, Close };
  Kind kind = Kind::Text;
  // A whole message (fragments joined) or the control frame's payload; valid
  // only during the callback.
  std::string_view payload;
};

class FrameReader {
 public:
  static constexpr std::size_t kMaxMessage = 16 * 1024 * 1024;

  // Calls `on` for every complete message and control frame at the start of
  // `bytes`, in order, until it returns false. Returns how many bytes those
  // frames took (a frame not yet complete is left for later), or fails on a
  // frame that breaks the protocol or a message over kMaxMessage.
  Result<std::size_t> Take(std::string_view bytes, const std::function<bool(WsFrame&)>& on);

  // How many bytes the incomplete frame at the start of `rest` still lacks,
  // when its header tells (0 otherwise).
  static std::size_t Missing(std::string_view rest);

 private:
  std::string fragments_;  // a message whose last fragment has not come
  WsFrame::Kind fragmentKind_ = WsFrame::Kind::Text;
  bool inMessage_ = false;
};

}  // namespace engine::socketio
