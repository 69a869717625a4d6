/*
 * Turns text frames into Packet values and builds outgoing event frames, keeping no state between
 * calls. Decode picks the packet by its first character; a message goes on to DecodeMessage, which
 * reads a second type digit, an optional namespace and an optional id before the payload.
 * Malformed input comes back as a failed Result with a reason, while well-formed packets that are
 * merely unsupported get a kind of their own, so a caller can tell the two apart.
 */
#include "engine/socketio/Packet.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/json/Json.h"
#include "engine/json/Scan.h"

namespace engine::socketio {
namespace {

// Payloads are passed on as they came; whoever reads them applies its own
// limits. This one only keeps the scan's recursion bounded.
constexpr int kMaxPayloadDepth = 512;

std::string_view Trim(std::string_view s) {
  const auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

// Decodes an element taken from an array that has already been validated. It relies on that: the
// fast path drops the last character without checking that it is a quote.
std::optional<std::string> StringValue(std::string_view literal) {
  if (literal.size() < 2 || literal.front() != '"') return std::nullopt;
  // Without a backslash the text between the quotes is already the value, so most names skip the
  // parser: "chat" is 6 characters with quotes, 4 without.
  if (literal.find('\\') == std::string_view::npos) {
    return std::string(literal.substr(1, literal.size() - 2));
  }
  auto parsed = json::Parse(literal);
  if (!parsed || !parsed->IsString()) return std::nullopt;
  return std::string(parsed->Str());
}

// A positive whole number of milliseconds that fits a signed 64-bit value.
std::optional<long long> PositiveMillis(const json::JsonValue* v) {
  // The upper bound keeps the cast to a signed type from turning a huge value negative. A missing
  // member, zero or another kind of value gives nullopt.
  if (v == nullptr || v->kind() != json::JsonValue::Kind::Unsigned || v->Unsigned() == 0 ||
      v->Unsigned() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
    return std::nullopt;
  }
  return static_cast<long long>(v->Unsigned());
}

Result<Packet> Fail(std::string why) {
  return Result<Packet>::Fail(std::move(why));
}

Result<Packet> Kind(PacketKind kind) {
  Packet p;
  p.kind = kind;
  return Result<Packet>::Ok(std::move(p));
}

// The session id and both heartbeat times are required; one missing or invalid member fails the
// whole packet.
Result<Packet> DecodeOpen(std::string_view payload) {
  const auto parsed = json::Parse(payload);
  if (!parsed) return Fail("open packet is not valid JSON");
  const json::JsonValue& j = *parsed;
  if (!j.IsObject()) return Fail("open packet is not an object");
  Packet p;
  p.kind = PacketKind::Open;
  const json::JsonValue* sid = j.Find("sid");
  if (sid == nullptr || !sid->IsString()) return Fail("open packet without sid");
  const auto interval = PositiveMillis(j.Find("pingInterval"));
  const auto timeout = PositiveMillis(j.Find("pingTimeout"));
  if (!interval || !timeout) return Fail("open packet without a valid heartbeat");
  p.open.sid = std::string(sid->Str());
  p.open.pingInterval = std::chrono::milliseconds(*interval);
  p.open.pingTimeout = std::chrono::milliseconds(*timeout);
  const json::JsonValue* max = j.Find("maxPayload");
  // Optional: when it is absent or not an unsigned number, the field keeps its default of 0 and
  // the packet is still accepted.
  if (max != nullptr && max->kind() == json::JsonValue::Kind::Unsigned) {
    p.open.maxPayload = static_cast<std::size_t>(max->Unsigned());
  }
  return Result<Packet>::Ok(std::move(p));
}

Result<Packet> DecodeMessage(std::string_view s) {
  if (s.empty()) return Fail("empty message packet");
  const char type = s.front();
  s.remove_prefix(1);
  // Recognised by the type digit alone; the rest is neither parsed nor checked.
  if (type == '5' || type == '6') return Kind(PacketKind::Binary);
  if (type < '0' || type > '4') return Fail("unknown message type");

  // A namespace runs from '/' to the first comma, or to the end when there is none. "/chat,[...]"
  // is reported as OtherNamespace, while "/,[...]" names the default one and decoding goes on
  // after the comma.
  if (!s.empty() && s.front() == '/') {
    const std::size_t comma = s.find(',');
    const std::string_view ns = s.substr(0, comma);
    if (ns != "/") return Kind(PacketKind::OtherNamespace);
    s = comma == std::string_view::npos ? std::string_view{} : s.substr(comma + 1);
  }
  // Events and acks may carry an id before the payload: 12["a"] leaves ["a"]. The id is dropped
  // and not stored. An event payload starts with '[', so no digit of it can be lost here.
  if (type == '2' || type == '3') {
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  }
  const std::string_view payload = Trim(s);

  switch (type) {
    case '0':
    case '4': {
      Packet p;
      p.kind = type == '0' ? PacketKind::Connect : PacketKind::ConnectError;
      // The payload is optional here; without one, `data` stays empty.
      if (!payload.empty()) {
        if (!json::IsValid(payload, kMaxPayloadDepth))
          return Fail("connect payload is not valid JSON");
        p.data = std::string(payload);
      }
      return Result<Packet>::Ok(std::move(p));
    }
    case '1':
      return Kind(PacketKind::Disconnect);
    case '3':
      return Kind(PacketKind::Ack);
    default:
      break;
  }

  // Event: validated and split in one pass.
  const auto elements = json::ArrayElements(payload, kMaxPayloadDepth);
  if (!elements) return Fail("event payload is not a valid JSON array");
  if (elements->empty()) return Fail("event payload is an empty array");
  auto name = StringValue((*elements)[0]);
  if (!name) return Fail("event name is not a string");
  Packet p;
  p.kind = PacketKind::Event;
  p.name = std::move(*name);
  // Only the first argument is kept: ["move",1,2] gives the name "move" and the data "1", and the
  // 2 is dropped.
  if (elements->size() > 1) p.data = std::string((*elements)[1]);
  return Result<Packet>::Ok(std::move(p));
}

}  // namespace

// For the kinds without a payload here, whatever follows the type digit is ignored.
Result<Packet> Decode(std::string_view frame) {
  if (frame.empty()) return Fail("empty packet");
  const char type = frame.front();
  const std::string_view rest = frame.substr(1);
  switch (type) {
    case '0':
      return DecodeOpen(rest);
    case '1':
      return Kind(PacketKind::Close);
    case '2':
      return Kind(PacketKind::Ping);
    case '3':
      return Kind(PacketKind::Pong);
    case '4':
      return DecodeMessage(rest);
    case '5':
      return Kind(PacketKind::Upgrade);
    case '6':
      return Kind(PacketKind::Noop);
    default:
      return Fail("unknown packet type");
  }
}

std::string JsonString(std::string_view text) {
  return json::Quote(text);
}

// The name is quoted and the payload checked before it is spliced in, so neither can break the
// surrounding array. The name "chat" with {"a":1} gives 42["chat",{"a":1}].
Result<std::string> EncodeEvent(std::string_view name, std::string_view payloadJson) {
  std::string out = "42[";
  out += JsonString(name);
  const std::string_view payload = Trim(payloadJson);
  // A payload of nothing but whitespace counts as none.
  if (!payload.empty()) {
    if (!json::IsValid(payload, kMaxPayloadDepth))
      return Result<std::string>::Fail("payload is not valid JSON");
    out += ',';
    out += payload;
  }
  out += ']';
  return Result<std::string>::Ok(std::move(out));
}

}  // namespace engine::socketio
