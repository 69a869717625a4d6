// The request cipher: key and IV strings per counter, a fixed vector made
// with another AES implementation, and refusals that must never crash.

#include "game/net/AesEncryption.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RoadFixture.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using testsupport::kIvBase;
using testsupport::kKeyBase;
using testsupport::kToken;  // "Tok3nABCDEFGHIJ.xyz"

struct KeyCase {
  const char* name;
  int counter;
  const char* tokenPart;  // the first 10 - len(c) characters of the token
  const char* c;
};

void PrintTo(const KeyCase& k, std::ostream* os) {
  *os << k.counter;
}

class KeyIvTable : public testsupport::RoadFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyIvTable, BasePlusTokenPrefixPlusCounter) {
  const KeyCase& k = GetParam();
  const std::string key = std::string(kKeyBase) + k.tokenPart + k.c;
  const std::string iv = std::string(kIvBase) + k.tokenPart + k.c;
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(iv.size(), 16u);
  EXPECT_EQ(AesEncryption::KeyFor(k.counter, kToken), key);
  EXPECT_EQ(AesEncryption::IvFor(k.counter, kToken), iv);

  // The properties read the live channel manager's counter and the token.
  EnterGame();
  nm().solanrequest = k.counter;
  EXPECT_EQ(LoginFacebook::keyAes(), key);
  EXPECT_EQ(LoginFacebook::IVAes(), iv);
}

INSTANTIATE_TEST_SUITE_P(Counters, KeyIvTable,
                         testing::Values(KeyCase{"Counter0", 0, "Tok3nABCD", "0"},
                                         KeyCase{"Counter123", 123, "Tok3nAB", "123"},
                                         KeyCase{"Counter1000000000", 1000000000, "", "1000000000"},
                                         KeyCase{"CounterMinus5", -5, "Tok3nABC", "-5"}),
                         ::testsupport::CaseName{});

class CipherTest : public testing::Test {
 protected:
  void SetUp() override {
    Configure({kKeyBase, kIvBase});
    key = AesEncryption::KeyFor(0, kToken);
    iv = AesEncryption::IvFor(0, kToken);
  }
  std::string key;
  std::string iv;
};

TEST_F(CipherTest, MatchesAFixedVector) {
  // openssl enc -aes-256-cbc -K <key bytes> -iv <iv bytes> -base64 -A
  const std::string plain = R"({"class":"Main","method":"GetTime","data":{"ten":"Rồng"}})";
  const std::string cipher =
      "5hmR3CvmOHCeOq5zFRhdE758J1PDwgCVvsJotADX/ig0eN1EA1T6uSfxgJaJm71JSk1SQ2ho4DGacOOnsTb45A==";
  auto enc = AesEncryption::Encrypt(plain, key, iv);
  ASSERT_TRUE(enc.ok()) << enc.error();
  EXPECT_EQ(*enc, cipher);
  auto dec = AesEncryption::Decrypt(cipher, key, iv);
  ASSERT_TRUE(dec.ok()) << dec.error();
  EXPECT_EQ(*dec, plain);
  // An empty text is one block of padding.
  EXPECT_EQ(*AesEncryption::Encrypt("", key, iv), "fZvsOdCPdKCIz39gr6ZyLg==");
}

TEST_F(CipherTest, RefusesWhatItCannotRead) {
  const std::string good = *AesEncryption::Encrypt(R"({"status":"0"})", key, iv);
  const std::string otherKey = AesEncryption::KeyFor(1, kToken);
  const std::string otherIv = AesEncryption::IvFor(1, kToken);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not Base64", "<html>502 Bad Gateway</html>"},
      {"Base64 but not whole blocks", "QUJDREVGRw=="},
      {"cut short", good.substr(0, good.size() - 4)},
      {"whitespace inside", good.substr(0, 8) + "\n" + good.substr(8)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(AesEncryption::Decrypt(c.text, key, iv).ok()) << c.what;
  }
  // Made under another key: the padding does not check out.
  EXPECT_FALSE(AesEncryption::Decrypt(good, otherKey, otherIv).ok());
}

TEST_F(CipherTest, KeysOfTheWrongSizeFailInsteadOfThrowing) {
  // A token too short for the prefix, a token with non-ASCII characters
  // (more bytes than characters) and missing configuration.
  for (const char* token : {"short", "Tökën12345678"}) {
    auto r = AesEncryption::Encrypt("x", AesEncryption::KeyFor(0, token),
                                    AesEncryption::IvFor(0, token));
    EXPECT_FALSE(r.ok()) << token;
  }
  EXPECT_FALSE(Configure({"", kIvBase}));
  EXPECT_FALSE(
      AesEncryption::Encrypt("x", AesEncryption::KeyFor(0, kToken), AesEncryption::IvFor(0, kToken))
          .ok());
  EXPECT_FALSE(Configure({kKeyBase, "é12345"}));
  EXPECT_TRUE(Configure({kKeyBase, kIvBase}));
}

}  // namespace
}  // namespace game
