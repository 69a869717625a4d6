#include "engine/socketio/Packet.h"

#include "engine/socketio/JsonScan.h"

#include <cctype>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine::socketio {
namespace {

using nlohmann::json;

std::string_view Trim(std::string_view s) {
  const auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::string> StringValue(std::string_view literal) {
  if (literal.size() < 2 || literal.front() != '"') return std::nullopt;
  if (literal.find('\\') == std::string_view::npos) {
    return std::string(literal.substr(1, literal.size() - 2));
  }
  try {
    return json::parse(literal).get<std::string>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Result<Packet> Fail(std::string why) {
  return Result<Packet>::Fail(std::move(why));
}

Result<Packet> Kind(PacketKind kind) {
  Packet p;
  p.kind = kind;
  return Result<Packet>::Ok(std::move(p));
}

Result<Packet> DecodeOpen(std::string_view payload) {
  try {
    const json j = json::parse(payload);
    if (!j.is_object()) return Fail("open packet is not an object");
    Packet p;
    p.kind = PacketKind::Open;
    const auto sid = j.find("sid");
    const auto interval = j.find("pingInterval");
    const auto timeout = j.find("pingTimeout");
    if (sid == j.end() || !sid->is_string()) return Fail("open packet without sid");
    if (interval == j.end() || !interval->is_number_integer() || interval->get<long long>() <= 0 ||
        timeout == j.end() || !timeout->is_number_integer() || timeout->get<long long>() <= 0) {
      return Fail("open packet without a valid heartbeat");
    }
    p.open.sid = sid->get<std::string>();
    p.open.pingInterval = std::chrono::milliseconds(interval->get<long long>());
    p.open.pingTimeout = std::chrono::milliseconds(timeout->get<long long>());
    const auto max = j.find("maxPayload");
    if (max != j.end() && max->is_number_unsigned()) p.open.maxPayload = max->get<std::size_t>();
    return Result<Packet>::Ok(std::move(p));
  } catch (const std::exception&) {
    return Fail("open packet is not valid JSON");
  }
}

Result<Packet> DecodeMessage(std::string_view s) {
  if (s.empty()) return Fail("empty message packet");
  const char type = s.front();
  s.remove_prefix(1);
  if (type == '5' || type == '6') return Kind(PacketKind::Binary);
  if (type < '0' || type > '4') return Fail("unknown message type");

  if (!s.empty() && s.front() == '/') {
    const std::size_t comma = s.find(',');
    const std::string_view ns = s.substr(0, comma);
    if (ns != "/") return Kind(PacketKind::OtherNamespace);
    s = comma == std::string_view::npos ? std::string_view{} : s.substr(comma + 1);
  }
  if (type == '2' || type == '3') {
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  }
  const std::string_view payload = Trim(s);

  switch (type) {
    case '0':
    case '4': {
      Packet p;
      p.kind = type == '0' ? PacketKind::Connect : PacketKind::ConnectError;
      if (!payload.empty()) {
        if (!IsValidJson(payload)) return Fail("connect payload is not valid JSON");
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
  const auto elements = JsonArrayElements(payload);
  if (!elements) return Fail("event payload is not a valid JSON array");
  if (elements->empty()) return Fail("event payload is an empty array");
  auto name = StringValue((*elements)[0]);
  if (!name) return Fail("event name is not a string");
  Packet p;
  p.kind = PacketKind::Event;
  p.name = std::move(*name);
  if (elements->size() > 1) p.data = std::string((*elements)[1]);
  return Result<Packet>::Ok(std::move(p));
}

}  // namespace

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
  return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

Result<std::string> EncodeEvent(std::string_view name, std::string_view payloadJson) {
  std::string out = "42[";
  out += JsonString(name);
  const std::string_view payload = Trim(payloadJson);
  if (!payload.empty()) {
    if (!IsValidJson(payload)) return Result<std::string>::Fail("payload is not valid JSON");
    out += ',';
    out += payload;
  }
  out += ']';
  return Result<std::string>::Ok(std::move(out));
}

}  // namespace engine::socketio
