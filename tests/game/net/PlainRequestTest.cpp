// The plain web road: game-server actions carry the session's bearer token
// once one is held and every value as one segment; an answer comes in a
// later frame, also when no network is installed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/net/FakeNet.h"
#include "engine/testing/Harness.h"
#include "game/net/PlainRequest.h"
#include "game/signin/LoginFacebook.h"

namespace game {
namespace {

using Header = std::pair<std::string, std::string>;

// http and token are static members of LoginFacebook and outlive a test, so the destructor resets
// them for the next one. The harness is a member and therefore exists before the constructor body
// creates the scene object.
class PlainRequestTest : public ::testing::Test {
 protected:
  PlainRequestTest() {
    LoginFacebook::http = "http";
    auto* fb = engine::SceneObject::Create("facebookManager")->AddComponent<LoginFacebook>();
    // The id holds a letter outside ASCII and a slash, so a value that was not encoded as one
    // segment would show up as an extra path part.
    fb->id = "ngọc/1";
    fb->NameServer = "game.test:7000";
  }
  ~PlainRequestTest() override {
    LoginFacebook::http = "https";
    LoginFacebook::token.clear();
  }
  engine::testing::Harness h;
};

TEST_F(PlainRequestTest, GameActionsCarryTheTokenOnceOneIsHeld) {
  auto net = engine::testing::InstallFakeNet(h.runtime());
  // The path is built as action, account key, account id, then each field as name and value. The
  // slash in "a b/c" becomes %2F and its space %20.
  PlainRequest::GameGet("GetLinkFanpage", {{"kieu", "a b/c"}}, nullptr);
  ASSERT_EQ(net.http().Calls().size(), 1u);
  const engine::HttpRequest& first = net.http().Calls()[0].request;
  EXPECT_EQ(first.url,
            "http://game.test:7000/GetLinkFanpage/taikhoan/ng%E1%BB%8Dc%2F1/kieu/a%20b%2Fc");
  EXPECT_TRUE(first.headers.empty()) << "no token yet";

  LoginFacebook::token = "tok";
  // The last argument replaces "taikhoan" as the name before the account id.
  PlainRequest::GameGet("Napthe", {}, nullptr, {}, "id");
  const engine::HttpRequest& second = net.http().Calls()[1].request;
  EXPECT_EQ(second.url, "http://game.test:7000/Napthe/id/ng%E1%BB%8Dc%2F1");
  EXPECT_EQ(second.headers, (std::vector<Header>{{"Authorization", "Bearer tok"}}));

  // The token is still set here, so the empty headers come from the kind of request and not from a
  // missing token.
  PlainRequest::Get(PlainRequest::MainServer("/AllServeRGet"), nullptr);
  EXPECT_TRUE(net.http().Calls()[2].request.headers.empty()) << "the main server gets no token";
}

TEST_F(PlainRequestTest, AnswersComeInALaterFrame) {
  auto net = engine::testing::InstallFakeNet(h.runtime());
  std::optional<PlainAnswer> got;
  PlainRequest::Post("http://x.test/a", R"({"k":"v"})", [&](const PlainAnswer& a) { got = a; });
  const auto& call = net.http().Calls()[0];
  EXPECT_EQ(call.request.headers, (std::vector<Header>{{"Content-Type", "application/json"}}));
  // Answer does not run the callback: got stays empty until the next Step. A status of 503 clears
  // ok, yet the number itself still reaches the caller.
  net.http().Answer(call.id, "busy", 503);
  EXPECT_FALSE(got);
  h.Step();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok) << "an error status is a failed transfer";
  EXPECT_EQ(got->status, 503);
}

// No fake net is installed in this test. Get returns 0 instead of a call number, but the callback
// still runs in the next Step, so a caller needs no separate path for this failure.
TEST_F(PlainRequestTest, WithoutANetworkTheFailureStillComesLater) {
  std::optional<PlainAnswer> got;
  EXPECT_EQ(PlainRequest::Get("http://x.test/a", [&](const PlainAnswer& a) { got = a; }), 0u);
  EXPECT_FALSE(got);
  h.Step();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
}

}  // namespace
}  // namespace game
