/*
 * Cuts the bytes from a WebSocket server into frames and joins fragmented messages. Take walks the
 * input, using ReadHeader at each frame start; an unfragmented payload reaches the callback as a
 * view into the input, while fragments are copied into fragments_, which lives across calls. The
 * caller must drop the returned number of bytes before calling again, or the same frames would be
 * handled twice.
 */
#include "engine/socketio/WsFrames.h"

#include <cstdint>

namespace engine::socketio {
namespace {

struct Header {
  bool fin = false;
  int rsv = 0;
  int opcode = 0;
  bool masked = false;
  std::uint64_t length = 0;
  std::size_t size = 0;  // header bytes; 0: not all there yet
};

Header ReadHeader(std::string_view b) {
  Header h;
  if (b.size() < 2) return h;
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(b[i]); };
  h.fin = (at(0) & 0x80) != 0;
  h.rsv = (at(0) >> 4) & 0x07;
  h.opcode = at(0) & 0x0F;
  h.masked = (at(1) & 0x80) != 0;
  std::size_t size = 2;
  std::uint64_t len = at(1) & 0x7F;
  if (len == 126 || len == 127) {
    const std::size_t extra = len == 126 ? 2 : 8;
    if (b.size() < 2 + extra) return h;
    len = 0;
    // Big-endian length: bytes 0x01 0x00 after a 126 give 256, with a header size of 4.
    for (std::size_t i = 0; i < extra; ++i) len = (len << 8) | at(2 + i);
    size += extra;
  }
  if (h.masked) size += 4;
  h.length = len;
  h.size = size;
  return h;
}

}  // namespace

std::size_t FrameReader::Missing(std::string_view rest) {
  const Header h = ReadHeader(rest);
  // An oversized length also yields 0, so the caller never sizes a buffer by it; Take then fails
  // on that header.
  if (h.size == 0 || h.length > kMaxMessage) return 0;
  const std::size_t whole = h.size + static_cast<std::size_t>(h.length);
  return whole > rest.size() ? whole - rest.size() : 0;
}

Result<std::size_t> FrameReader::Take(std::string_view bytes,
                                      const std::function<bool(WsFrame&)>& on) {
  using R = Result<std::size_t>;
  std::size_t taken = 0;
  for (;;) {
    const std::string_view rest = bytes.substr(taken);
    const Header h = ReadHeader(rest);
    if (h.size == 0) return R::Ok(taken);
    if (h.rsv != 0) return R::Fail("frame with reserved bits set");
    if (h.masked) return R::Fail("masked frame from the server");
    // Checked before the payload has arrived. Testing h.length alone first keeps the sum from
    // wrapping on a huge 64-bit length.
    if (h.length > kMaxMessage || fragments_.size() + h.length > kMaxMessage)
      return R::Fail("message too large");
    const bool control = (h.opcode & 0x08) != 0;
    if (control && (!h.fin || h.length > 125)) return R::Fail("malformed control frame");
    const std::size_t whole = h.size + static_cast<std::size_t>(h.length);
    // Nothing of this frame has been recorded yet, so its header is simply read again once more
    // bytes are there.
    if (rest.size() < whole) return R::Ok(taken);
    const std::string_view payload = rest.substr(h.size, static_cast<std::size_t>(h.length));
    taken += whole;

    WsFrame f;
    switch (h.opcode) {
      case 0x0:  // continuation
        if (!inMessage_) return R::Fail("continuation without a message");
        fragments_.append(payload);
        // The fragment already counts as taken, though the callback hears nothing until the final
        // one.
        if (!h.fin) continue;
        inMessage_ = false;
        f.kind = fragmentKind_;
        f.payload = fragments_;
        break;
      case 0x1:
      case 0x2:
        if (inMessage_) return R::Fail("new message inside a fragmented one");
        f.kind = h.opcode == 0x1 ? WsFrame::Kind::Text : WsFrame::Kind::Binary;
        if (!h.fin) {
          inMessage_ = true;
          fragmentKind_ = f.kind;
          fragments_.assign(payload);
          continue;
        }
        f.payload = payload;
        break;
      case 0x8:
        f.kind = WsFrame::Kind::Close;
        f.payload = payload;
        break;
      case 0x9:
        f.kind = WsFrame::Kind::Ping;
        f.payload = payload;
        break;
      case 0xA:  // pong: we send no pings
        continue;
      default:
        return R::Fail("unknown opcode " + std::to_string(h.opcode));
    }
    const bool more = on(f);
    // A joined message is a view of fragments_, so the buffer can be emptied only after the
    // callback. A control frame between fragments points into the input and leaves the partial
    // message alone.
    if (f.payload.data() == fragments_.data()) fragments_.clear();
    if (!more) return R::Ok(taken);
  }
}

}  // namespace engine::socketio
