// WebSocket frames from the server cut out of a read, whatever way the reads
// split them.

#include "engine/socketio/WsFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::socketio::FrameReader;
using engine::socketio::WsFrame;

// One unmasked server frame.
std::string Frame(int opcode, std::string_view payload, bool fin = true) {
  std::string f;
  // FIN is the top bit and the opcode the low four. The next byte's top bit would mean a masked
  // payload; the lengths written below stay under 128 and leave it clear.
  f += static_cast<char>((fin ? 0x80 : 0) | opcode);
  if (payload.size() < 126) {
    f += static_cast<char>(payload.size());
  } else if (payload.size() < 65536) {
    // 126 announces a 16-bit length, high byte first: 300 goes out as 126, 0x01, 0x2C.
    f += static_cast<char>(126);
    f += static_cast<char>(payload.size() >> 8);
    f += static_cast<char>(payload.size() & 0xFF);
  } else {
    f += static_cast<char>(127);
    // Eight bytes, highest first: 70000 ends in 0x01, 0x11, 0x70.
    for (int i = 7; i >= 0; --i) f += static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
  }
  return f + std::string(payload);
}

const char* KindName(WsFrame::Kind k) {
  switch (k) {
    case WsFrame::Kind::Text:
      return "text";
    case WsFrame::Kind::Binary:
      return "binary";
    case WsFrame::Kind::Ping:
      return "ping";
    case WsFrame::Kind::Close:
      return "close";
  }
  return "?";
}

// Feeds `wire` in reads of `chunk` bytes the way the client's reader does
// (keeping what a read leaves for the next) and lists what came out.
std::vector<std::string> Feed(const std::string& wire, size_t chunk) {
  // One reader serves all the reads, so fragments that arrive in different reads can still be
  // joined.
  FrameReader reader;
  std::vector<std::string> out;
  std::string pending;
  for (size_t at = 0; at < wire.size(); at += chunk) {
    pending += wire.substr(at, chunk);
    auto taken = reader.Take(pending, [&](WsFrame& f) {
      // Copies the payload, because the bytes in pending are erased after Take.
      out.push_back(std::string(KindName(f.kind)) + ":" + std::string(f.payload));
      return true;
    });
    if (!taken) {
      out.push_back("fail:" + taken.error());
      return out;
    }
    // Take returns how many bytes it used up; the start of an incomplete frame stays in front for
    // the next read.
    pending.erase(0, taken.value());
  }
  if (!pending.empty()) out.push_back("left:" + std::to_string(pending.size()));
  return out;
}

TEST(WsFrames, EveryFrameOfAReadComesOutInOrderWhateverTheSplit) {
  const std::string big(70000, 'x');   // 64-bit length
  const std::string mid(300, 'y');     // 16-bit length
  // The three fragments must come out as one text, and the opcode 10 frame (a pong) must leave no
  // entry. A "left:" entry would also break the comparison, so the wire has to be used up
  // entirely.
  const std::string wire = Frame(1, "42[\"a\"]") + Frame(9, "hb") + Frame(1, mid) +
                           Frame(1, "42[\"b\",", false) + Frame(0, "1", false) + Frame(0, "]") +
                           Frame(10, "") + Frame(2, big) + Frame(8, "\x03\xE8");
  const std::vector<std::string> expected = {
      "text:42[\"a\"]", "ping:hb",        "text:" + mid, "text:42[\"b\",1]",
      "binary:" + big,  "close:\x03\xE8"};
  // Reads of one byte cut through each header, while the first size delivers everything in a
  // single read.
  for (size_t chunk : {wire.size(), size_t{1}, size_t{3}, size_t{125}, size_t{4096}}) {
    EXPECT_EQ(Feed(wire, chunk), expected) << "reads of " << chunk << " bytes";
  }
}

TEST(WsFrames, IncompleteFrameWaitsAndTellsHowMuchIsMissing) {
  const std::string f = Frame(1, std::string(1000, 'z'));
  const std::string part = f.substr(0, 600);
  FrameReader reader;
  int seen = 0;
  auto taken = reader.Take(part, [&](WsFrame&) { return ++seen, true; });
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken.value(), 0u);
  EXPECT_EQ(seen, 0);
  // The frame is 4 header bytes plus 1000, so 404 are still to come after 600.
  EXPECT_EQ(FrameReader::Missing(part), f.size() - 600);
  // Zero here means the length is unknown, not that the frame is complete.
  EXPECT_EQ(FrameReader::Missing(f.substr(0, 1)), 0u);  // header not there yet
}

TEST(WsFrames, StopsWhereTheCallbackSaysSo) {
  const std::string wire = Frame(1, "one") + Frame(1, "two");
  FrameReader reader;
  auto taken = reader.Take(wire, [](WsFrame&) { return false; });
  ASSERT_TRUE(taken);
  // The frame that was refused further reading still counts as used: 2 header bytes plus 3, with
  // "two" left over.
  EXPECT_EQ(taken.value(), Frame(1, "one").size());
}

struct BadCase {
  const char* name;
  std::string wire;
};

class WsFramesRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(WsFramesRefused, FailsWithAReason) {
  // The whole wire goes in as one read, so splitting plays no part in the failure.
  std::vector<std::string> out = Feed(GetParam().wire, GetParam().wire.size());
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().rfind("fail:", 0), 0u) << out.back();
}

// Wires with zero bytes need the explicit length, or the string would end at the first zero.
// TooLarge is just a header announcing 0x10000001 bytes, so it must be refused on the announced
// length, before a payload arrives.
INSTANTIATE_TEST_SUITE_P(
    Table, WsFramesRefused,
    ::testing::Values(BadCase{"Masked", std::string("\x81\x81\x01\x02\x03\x04\x05", 7)},
                      BadCase{"ReservedBits", std::string("\xC1\x01x", 3)},
                      BadCase{"FragmentedPing", Frame(9, "p", false)},
                      BadCase{"LongPing", Frame(9, std::string(126, 'p'))},
                      BadCase{"StrayContinuation", Frame(0, "x")},
                      BadCase{"MessageInsideFragments", Frame(1, "a", false) + Frame(1, "b")},
                      BadCase{"UnknownOpcode", Frame(3, "x")},
                      BadCase{"TooLarge", std::string("\x81\x7f\x00\x00\x00\x00\x10\x00\x00\x01", 10)}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
