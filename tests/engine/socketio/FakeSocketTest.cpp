/*
 * Checks a socket double that records what is emitted and hands pushed events to handlers. Emits
 * are refused until "open" is notified, as Connect alone does not open it. Given a queue, it holds
 * deliveries until Drain.
 */
#include "engine/testing/net/FakeSocket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

TEST(FakeSocket, RecordsEmitsOnlyWhileOpenAndReportsTheOthersAsError) {
  FakeSocket s;
  std::vector<std::string> errors;
  s.On("error", [&](const SocketEvent& e) { errors.push_back(e.Text()); });
  s.Connect("ws://h/socket.io/?EIO=4&transport=websocket&token=t");
  s.Emit("early");
  EXPECT_TRUE(s.Emits().empty());
  ASSERT_EQ(s.Refused().size(), 1u);
  EXPECT_EQ(errors, std::vector<std::string>{"not connected"});

  s.Notify("open");
  s.EmitString("Login", "12345");
  s.EmitJson("buy", "{\"id\":3}");
  s.Emit("ping");
  EXPECT_EQ(s.Emits(), (std::vector<FakeSocket::Emitted>{
                           {"Login", "\"12345\""}, {"buy", "{\"id\":3}"}, {"ping", ""}}));
  EXPECT_EQ(s.EmitsOf("Login").size(), 1u);
  // Broken JSON throws even on an open socket, before it could be mistaken for a sent event.
  EXPECT_THROW(s.EmitJson("buy", "{oops"), std::invalid_argument);
}

TEST(FakeSocket, QueuedDeliveriesAreDroppedByClose) {
  MainThreadQueue q;
  FakeSocket s(&q);
  std::vector<std::string> seen;
  s.On("Info", [&](const SocketEvent& e) { seen.push_back(e.data); });
  s.Connect("ws://h/");
  s.Push("Info", "{\"a\":1}");
  s.PushString("Info", "x");
  EXPECT_TRUE(seen.empty());  // not before the frame drains
  q.Drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"{\"a\":1}", "\"x\""}));

  // One event is waiting when Close comes and one is pushed afterwards; neither arrives, so the
  // count stays at 2.
  s.Push("Info", "1");
  s.Close();
  s.Push("Info", "2");
  q.Drain();
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(s.CloseCount(), 1);

  // Connecting again makes deliveries work after a close.
  s.Connect("ws://h/");
  s.Push("Info", "3");
  q.Drain();
  EXPECT_EQ(seen.back(), "3");
  EXPECT_THROW(s.Push("Info", "{bad"), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
