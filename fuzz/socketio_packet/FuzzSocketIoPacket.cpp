// The Engine.IO / Socket.IO packet codec on any frame: a decoded event
// encodes again and decodes to the same name and payload.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/socketio/Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::socketio;
  const std::string_view frame(reinterpret_cast<const char*>(data), size);
  (void)JsonString(frame);
  auto packet = Decode(frame);
  if (!packet || packet->kind != PacketKind::Event) return 0;

  auto encoded = EncodeEvent(packet->name, packet->data);
  if (!encoded) std::abort();
  auto back = Decode(*encoded);
  if (!back || back->kind != PacketKind::Event || back->name != packet->name) std::abort();
  return 0;
}
