#pragma once
// The game server's side of the request road on the fake network: reads a
// request as the server would and answers it, under a request counter and
// the session token.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/FakeNet.h"
#include "game/net/AesEncryption.h"

namespace game::testsupport {

struct RoadServer {
  engine::testing::FakeHttp& http;
  std::string token;

  std::string Key(int counter) const { return AesEncryption::KeyFor(counter, token); }
  std::string Iv(int counter) const { return AesEncryption::IvFor(counter, token); }

  // The oldest request of the road still open.
  engine::HttpRequestId OpenRequest() const {
    auto id = http.FindOpen("RequestSend23");
    EXPECT_TRUE(id.has_value()) << "no open request";
    return id.value_or(0);
  }
  nlohmann::json Envelope(engine::HttpRequestId id) const {
    return nlohmann::json::parse(http.Find(id)->request.body);
  }
  // The request text as the server reads it under `counter`; "" when it
  // does not decrypt.
  std::string Read(engine::HttpRequestId id, int counter) const {
    auto text =
        AesEncryption::Decrypt(Envelope(id)["data"].get<std::string>(), Key(counter), Iv(counter));
    return text ? *text : std::string();
  }
  // Every request text of the road so far, oldest first, as the server
  // reads it under `counter`.
  std::vector<std::string> Texts(int counter = 0) const {
    std::vector<std::string> out;
    for (const auto& c : http.Calls()) {
      if (c.request.url.find("RequestSend23") != std::string::npos) out.push_back(Read(c.id, counter));
    }
    return out;
  }
  // The same, parsed.
  std::vector<nlohmann::json> Requests(int counter = 0) const {
    std::vector<nlohmann::json> out;
    for (const std::string& t : Texts(counter)) out.push_back(nlohmann::json::parse(t));
    return out;
  }
  // Answers `json` encrypted under `counter`; delivered at the next frame.
  void Answer(engine::HttpRequestId id, int counter, std::string_view json) const {
    auto cipher = AesEncryption::Encrypt(json, Key(counter), Iv(counter));
    ASSERT_TRUE(cipher.ok());
    ASSERT_TRUE(http.Answer(id, *cipher));
  }
};

}  // namespace game::testsupport
