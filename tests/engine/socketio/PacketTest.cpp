/*
 * Checks the text frames of the socket protocol in both directions. A table feeds single frames to
 * Decode and compares kind, event name and payload, or expects an error. Separate tests read the
 * heartbeat settings of an open packet, compare encoded events with their exact text, check string
 * escaping, and send payloads through EncodeEvent and back through Decode. Payloads are handled as
 * JSON text throughout, so a string keeps its quotes.
 */
#include "engine/socketio/Packet.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace engine::socketio {
namespace {

// When ok is false the last three fields are not compared, and only a non-empty error text is
// required.
struct DecodeCase {
  const char* label;
  const char* frame;
  bool ok;
  PacketKind kind;
  const char* name;
  const char* data;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as DecodeCase. Failures then show the label.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.label;
}

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, Decodes) {
  const DecodeCase& c = GetParam();
  const auto r = Decode(c.frame);
  ASSERT_EQ(r.ok(), c.ok) << (r.ok() ? "decoded" : r.error());
  // A failed result has no packet to read, so these rows must end before the comparisons below.
  if (!c.ok) {
    EXPECT_FALSE(r.error().empty());
    return;
  }
  EXPECT_EQ(r->kind, c.kind);
  EXPECT_EQ(r->name, c.name);
  EXPECT_EQ(r->data, c.data);
}

// Fills the kind column of the failing rows. The test returns before looking at it, so the value
// has no effect.
constexpr PacketKind kAny = PacketKind::Noop;

// The first digit is the engine type, and after a 4 the second digit is the socket type. An
// optional namespace ended by a comma, an optional ack id and the JSON follow: 4217["e",{}] is
// message 4, event 2, ack id 17, name e, payload {}. Names come out unescaped while payloads stay
// as sent, apart from blanks around them. A frame for another namespace decodes successfully but
// without name or payload. Labels become test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, DecodeTable,
    ::testing::Values(
        DecodeCase{"ping", "2", true, PacketKind::Ping, "", ""},
        DecodeCase{"pong", "3", true, PacketKind::Pong, "", ""},
        DecodeCase{"close", "1", true, PacketKind::Close, "", ""},
        DecodeCase{"noop", "6", true, PacketKind::Noop, "", ""},
        DecodeCase{"connect_ack", "40{\"sid\":\"abc\"}", true, PacketKind::Connect, "",
                   "{\"sid\":\"abc\"}"},
        DecodeCase{"connect_bare", "40", true, PacketKind::Connect, "", ""},
        DecodeCase{"connect_default_ns", "40/,{\"sid\":\"x\"}", true, PacketKind::Connect, "",
                   "{\"sid\":\"x\"}"},
        DecodeCase{"disconnect", "41", true, PacketKind::Disconnect, "", ""},
        DecodeCase{"connect_error", "44{\"message\":\"bad token\"}", true, PacketKind::ConnectError,
                   "", "{\"message\":\"bad token\"}"},
        DecodeCase{"event_without_payload", "42[\"Login\"]", true, PacketKind::Event, "Login", ""},
        DecodeCase{"event_string", "42[\"Login\",\"abc\"]", true, PacketKind::Event, "Login",
                   "\"abc\""},
        // Member order and number spelling stay as sent.
        DecodeCase{"event_object", "42[\"Info\",{\"z\":1,\"a\":{\"b\":[1,2]},\"n\":1.50}]", true,
                   PacketKind::Event, "Info", "{\"z\":1,\"a\":{\"b\":[1,2]},\"n\":1.50}"},
        DecodeCase{"event_array", "42[\"list\",[1,\"a,b\",[2,3],{\"k\":\"]\"}]]", true,
                   PacketKind::Event, "list", "[1,\"a,b\",[2,3],{\"k\":\"]\"}]"},
        DecodeCase{"event_number", "42[\"n\",  -12.5e3 ]", true, PacketKind::Event, "n", "-12.5e3"},
        DecodeCase{"event_escapes", "42[\"a\\\"b\",\"x\\\\\\\"y\\u00e9\"]", true, PacketKind::Event,
                   "a\"b", "\"x\\\\\\\"y\\u00e9\""},
        DecodeCase{"event_vietnamese", "42[\"Thongbao\",\"Đang kết nối\"]", true, PacketKind::Event,
                   "Thongbao", "\"Đang kết nối\""},
        DecodeCase{"event_extra_args_ignored", "42[\"e\",1,2]", true, PacketKind::Event, "e", "1"},
        DecodeCase{"event_with_ack_id", "4217[\"e\",{}]", true, PacketKind::Event, "e", "{}"},
        DecodeCase{"event_default_ns", "42/,[\"e\"]", true, PacketKind::Event, "e", ""},
        DecodeCase{"other_namespace", "42/admin,[\"e\",1]", true, PacketKind::OtherNamespace, "",
                   ""},
        DecodeCase{"ack", "431[]", true, PacketKind::Ack, "", ""},
        DecodeCase{"binary", "451-[\"e\",{\"_placeholder\":true,\"num\":0}]", true,
                   PacketKind::Binary, "", ""},
        DecodeCase{"empty", "", false, kAny, "", ""},
        DecodeCase{"unknown_engine_type", "9", false, kAny, "", ""},
        DecodeCase{"unknown_socket_type", "4x", false, kAny, "", ""},
        DecodeCase{"empty_message", "4", false, kAny, "", ""},
        DecodeCase{"event_broken_json", "42[\"e\",", false, kAny, "", ""},
        DecodeCase{"event_not_array", "42{\"e\":1}", false, kAny, "", ""},
        DecodeCase{"event_empty_array", "42[]", false, kAny, "", ""},
        DecodeCase{"event_name_not_string", "42[5,1]", false, kAny, "", ""},
        DecodeCase{"event_trailing_garbage", "42[\"e\"]x", false, kAny, "", ""},
        DecodeCase{"connect_broken_json", "40{", false, kAny, "", ""},
        DecodeCase{"open_not_json", "0{sid", false, kAny, "", ""},
        DecodeCase{"open_without_heartbeat", "0{\"sid\":\"s\"}", false, kAny, "", ""},
        DecodeCase{"open_zero_interval", "0{\"sid\":\"s\",\"pingInterval\":0,\"pingTimeout\":5}",
                   false, kAny, "", ""}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.label); });

TEST(Packet, OpenPacketGivesSessionAndHeartbeat) {
  const auto r = Decode(
      "0{\"sid\":\"lv_VI97HAXpY6yYWAAAC\",\"upgrades\":[],\"pingInterval\":25000,"
      "\"pingTimeout\":20000,\"maxPayload\":1000000}");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->kind, PacketKind::Open);
  EXPECT_EQ(r->open.sid, "lv_VI97HAXpY6yYWAAAC");
  // The counts must equal the numbers in the packet, so the durations keep the unit that was sent.
  EXPECT_EQ(r->open.pingInterval.count(), 25000);
  EXPECT_EQ(r->open.pingTimeout.count(), 20000);
  EXPECT_EQ(r->open.maxPayload, 1000000u);
}

TEST(Packet, EncodesEvents) {
  EXPECT_EQ(EncodeEvent("Login").value(), "42[\"Login\"]");
  // The second argument must already be JSON, so plain text goes through JsonString first. An
  // empty text still becomes a second element, "", whereas leaving the argument out gives an array
  // with only the name.
  EXPECT_EQ(EncodeEvent("Login", JsonString("12345")).value(), "42[\"Login\",\"12345\"]");
  EXPECT_EQ(EncodeEvent("Login", JsonString("")).value(), "42[\"Login\",\"\"]");
  EXPECT_EQ(EncodeEvent("buy", "{\"b\":1,\"a\":[true,null]}").value(),
            "42[\"buy\",{\"b\":1,\"a\":[true,null]}]");
  // The name is given as plain text and escaped by the encoder, unlike the payload.
  EXPECT_EQ(EncodeEvent("q\"x", "7").value(), "42[\"q\\\"x\",7]");
  // Broken JSON is reported through the result here, not by an exception.
  EXPECT_FALSE(EncodeEvent("buy", "{not json").ok());
  EXPECT_EQ(kPong, "3");
  EXPECT_EQ(kConnect, "40");
  EXPECT_EQ(kDisconnect, "41");
}

TEST(Packet, JsonStringEscapesAndRepairsText) {
  EXPECT_EQ(JsonString("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
  EXPECT_EQ(JsonString("Máy chủ"), "\"Máy chủ\"");
  // The byte FF cannot occur in UTF-8, so it is replaced by EF BF BD, the encoding of the
  // replacement character U+FFFD.
  EXPECT_EQ(JsonString(std::string("x\xff", 2)), "\"x\xEF\xBF\xBD\"");
}

TEST(Packet, EncodedEventsDecodeBack) {
  // The empty payload means no argument and must come back empty, while null is a real argument
  // and must come back as the text null.
  const char* payloads[] = {
      "", "\"text with \\\"quotes\\\"\"", "{\"k\":[1,{\"n\":\"v\"}]}", "[]", "0", "null"};
  for (const char* payload : payloads) {
    const auto frame = EncodeEvent("ev", payload);
    ASSERT_TRUE(frame.ok());
    const auto back = Decode(*frame);
    ASSERT_TRUE(back.ok()) << *frame;
    EXPECT_EQ(back->kind, PacketKind::Event);
    EXPECT_EQ(back->name, "ev");
    EXPECT_EQ(back->data, payload);
  }
}

}  // namespace
}  // namespace engine::socketio
