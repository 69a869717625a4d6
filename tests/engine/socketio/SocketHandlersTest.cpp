/*
 * Registers small lambdas with SocketHandlers, dispatches hand-made events and checks which
 * lambdas ran and in what order, then checks how SocketEvent turns its data into text. The lambdas
 * record their calls in locals captured by reference, so one comparison after Dispatch covers both
 * order and count.
 */
#include "engine/socketio/SocketEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SocketHandlers, CallsEveryHandlerInRegistrationOrderEvenWhenOneThrows) {
  SocketHandlers h;
  std::vector<std::string> seen;
  h.On("Info", [&](const SocketEvent& e) { seen.push_back("a:" + e.data); });
  h.On("Info", [&](const SocketEvent&) {
    seen.push_back("b");
    throw std::runtime_error("boom");
  });
  h.On("Other", [&](const SocketEvent&) { seen.push_back("other"); });
  h.On("Info", [&](const SocketEvent&) {
    seen.push_back("c");
    throw 42;  // not even an exception type
  });
  h.On("Info", [&](const SocketEvent&) { seen.push_back("d"); });

  h.Dispatch({"Info", "{\"x\":1}"});
  h.Dispatch({"Info", "2"});
  // Two dispatches give two full rounds: neither the exception nor the thrown int stops the
  // handlers behind it, and a handler that threw stays registered.
  EXPECT_EQ(seen, (std::vector<std::string>{"a:{\"x\":1}", "b", "c", "d", "a:2", "b", "c", "d"}));
  // No handler has this name, so the call just has to return.
  h.Dispatch({"Nobody", ""});
}

TEST(SocketHandlers, OffRemovesOneHandlerByToken) {
  SocketHandlers h;
  int a = 0, b = 0;
  const HandlerToken ta = h.On("e", [&](const SocketEvent&) { ++a; });
  h.On("e", [&](const SocketEvent&) { ++b; });
  EXPECT_NE(ta, 0u);
  EXPECT_TRUE(h.Off(ta));
  EXPECT_FALSE(h.Off(ta));
  EXPECT_FALSE(h.Off(0));
  h.Dispatch({"e", ""});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(h.Count("e"), 1u);
}

TEST(SocketHandlers, ChangesMadeDuringDispatchTakeEffectSafely) {
  SocketHandlers h;
  std::vector<std::string> seen;
  // The first handler reads this through its reference when it runs, by which time the token is
  // assigned.
  HandlerToken second = 0;
  h.On("e", [&](const SocketEvent&) {
    seen.push_back("first");
    h.Off(second);  // removed before its turn: not called
    h.On("e", [&](const SocketEvent&) { seen.push_back("added"); });
  });
  second = h.On("e", [&](const SocketEvent&) { seen.push_back("second"); });
  HandlerToken self = 0;
  self = h.On("e", [&](const SocketEvent&) {
    seen.push_back("self");
    h.Off(self);  // removing itself while running
  });
  h.Dispatch({"e", ""});
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "self"}));
  seen.clear();
  // "first" adds another handler again here, but that one also waits, so "added" appears once.
  h.Dispatch({"e", ""});
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(SocketEvent, TextUnquotesStringsOnly) {
  EXPECT_EQ((SocketEvent{"e", "\"abc\""}).Text(), "abc");
  EXPECT_EQ((SocketEvent{"e", "\"a\\\"b\\u00e9\""}).Text(), "a\"b\xC3\xA9");
  EXPECT_EQ((SocketEvent{"e", "12"}).Text(), "12");
  EXPECT_EQ((SocketEvent{"e", "{\"k\":\"v\"}"}).Text(), "{\"k\":\"v\"}");
  EXPECT_EQ((SocketEvent{"e", ""}).Text(), "");
  EXPECT_FALSE((SocketEvent{"e", ""}).HasData());
  // Two quote characters are data, although their text is as empty as that of no data.
  EXPECT_TRUE((SocketEvent{"e", "\"\""}).HasData());
  EXPECT_EQ((SocketEvent{"e", "\"\""}).Text(), "");
}

}  // namespace
}  // namespace engine
