#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

namespace engine::crypto {
namespace {

const std::string kVietnamese = "Không thể kết nối tới máy chủ";

// Key and initialisation vector shaped like the request road's: ASCII text of
// 32 and 16 characters used as raw bytes.
const Bytes kAesKey = ToBytes("Velmora-AES-key-0123456789abcdef");
const Bytes kAesIv = ToBytes("iv-0123456789abc");

// Two-key Triple DES key as the stored credentials use it: MD5 of a pass phrase.
Bytes CredentialKey() {
  return Md5(ToBytes("matkhaubimat"));
}

struct Vector {
  std::string plain;
  std::string base64;
};

// Made once with the openssl command line:
//   printf '%s' "$PLAIN" | openssl enc -aes-256-cbc -nosalt
//     -K 56656c6d6f72612d4145532d6b65792d30313233343536373839616263646566
//     -iv 69762d30313233343536373839616263 | base64 -w0
// (one command line; the key and iv are the hex of the two texts below)
const std::vector<Vector> kAesVectors = {
    {"", "56lR7KcnjQff7KwWAbQngg=="},
    {"0123456789abcdef", "d4oBhRmk65XE7Xs6HtxJEo2i7LBfJntCoAXYaCHfMa8="},
    {R"({"class":"Main","method":"Gettime","data":{}})",
     "/CLjMt4yo08X99XHgZmYRS5ulYDQEWB/DnewPNkgNdjPgV53MwZ7/sM6bTY//gwF"},
    {kVietnamese, "A5Rq5WizssJhlpsEttGBePiaahb/SdljYhpRh/iqDnn3RKnQHdhR/bnVTYk8hw3w"},
};

// Made once with the openssl command line, key = MD5("matkhaubimat") =
// 835ddab6f6de9000e611133685bb1af0 used as K1 K2 K1:
//   printf '%s' "$PLAIN" | openssl enc -des-ede3-ecb -nosalt
//     -K 835ddab6f6de9000e611133685bb1af0835ddab6f6de9000 | base64 -w0
// (openssl enc -des-ede-ecb -K 835ddab6f6de9000e611133685bb1af0 gives the same.)
const std::vector<Vector> kTripleDesVectors = {
    {"", "G7mA6GPSVCU="},
    {"abcdefg", "90MUEPy8kCI="},
    {"abcdefgh", "bogCVgbJM+MbuYDoY9JUJQ=="},
    {kVietnamese, "yNwGaRS4mzZVQle/zUTq0Ua2yifB/Z8a5++Q6h6fAIY2XNFUGupgK3D4DG8TX7O9"},
};

TEST(Crypto, AesMatchesKnownVectors) {
  for (const auto& v : kAesVectors) {
    SCOPED_TRACE(v.plain);
    auto cipher = AesCbcEncrypt(kAesKey, kAesIv, ToBytes(v.plain));
    ASSERT_TRUE(cipher.ok()) << cipher.error();
    EXPECT_EQ(Base64Encode(*cipher), v.base64);

    auto bytes = Base64Decode(v.base64);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    auto plain = AesCbcDecrypt(kAesKey, kAesIv, *bytes);
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(ToString(*plain), v.plain);
  }
}

TEST(Crypto, TripleDesMatchesKnownVectors) {
  const Bytes key = CredentialKey();
  EXPECT_EQ(ToHex(key), "835ddab6f6de9000e611133685bb1af0");
  Bytes key24 = key;
  key24.insert(key24.end(), key.begin(), key.begin() + 8);
  for (const auto& v : kTripleDesVectors) {
    SCOPED_TRACE(v.plain);
    auto cipher = TripleDesEcbEncrypt(key, ToBytes(v.plain));
    ASSERT_TRUE(cipher.ok()) << cipher.error();
    EXPECT_EQ(Base64Encode(*cipher), v.base64);
    auto cipher24 = TripleDesEcbEncrypt(key24, ToBytes(v.plain));
    ASSERT_TRUE(cipher24.ok());
    EXPECT_EQ(*cipher24, *cipher) << "16-byte key must act as K1 K2 K1";

    auto plain = TripleDesEcbDecrypt(key, Base64Decode(v.base64).value());
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(ToString(*plain), v.plain);
  }
}

// Stored credentials: n bytes of text give 8 * (n / 8 + 1) cipher bytes.
TEST(Crypto, CredentialCipherSizes) {
  const Bytes key = CredentialKey();
  struct Case {
    std::string text;
    std::size_t cipherBytes;
  };
  for (const Case& c : {Case{"", 8}, Case{"1234567", 8}, Case{"12345678", 16},
                        Case{std::string(15, 'x'), 16}, Case{std::string(16, 'x'), 24}}) {
    auto cipher = TripleDesEcbEncrypt(key, ToBytes(c.text));
    ASSERT_TRUE(cipher.ok());
    EXPECT_EQ(cipher->size(), c.cipherBytes) << c.text.size() << " bytes";
  }
  const std::string empty = Base64Encode(TripleDesEcbEncrypt(key, {}).value());
  EXPECT_EQ(empty.size(), 12u);
  EXPECT_EQ(empty.back(), '=');
}

TEST(Crypto, DigestsMatchKnownValues) {
  // openssl dgst -md5 / openssl dgst -sha256 of the same texts.
  struct Case {
    std::string text, md5, sha256;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {kVietnamese, "eb13d0146414ae5720277ccef099ea5f",
       "5722944f83c23a7a1ef77f4ec7906d88bc004b8b44c6c07d8a5a4375b68478ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToHex(Md5(ToBytes(c.text))), c.md5) << c.text;
    EXPECT_EQ(ToHex(Sha256(ToBytes(c.text))), c.sha256) << c.text;
  }
}

TEST(Crypto, Base64MatchesStandardVectors) {
  // RFC 4648 section 10, plus bytes that use "+" and "/".
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xfe", "+//+"},
  };
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(Base64Encode(ToBytes(plain)), text);
    auto back = Base64Decode(text);
    ASSERT_TRUE(back.ok()) << text << ": " << back.error();
    EXPECT_EQ(ToString(*back), plain);
  }
}

TEST(Crypto, RoundTripsEveryLength) {
  const Bytes desKey = CredentialKey();
  std::string text;
  for (int n = 0; n <= 40; ++n) {
    const Bytes plain = ToBytes(text);
    auto aes = AesCbcEncrypt(kAesKey, kAesIv, plain);
    ASSERT_TRUE(aes.ok());
    EXPECT_EQ(aes->size(), (plain.size() / 16 + 1) * 16);
    EXPECT_EQ(AesCbcDecrypt(kAesKey, kAesIv, *aes).value(), plain);

    auto des = TripleDesEcbEncrypt(desKey, plain);
    ASSERT_TRUE(des.ok());
    EXPECT_EQ(TripleDesEcbDecrypt(desKey, *des).value(), plain);

    auto b64 = Base64Decode(Base64Encode(plain));
    ASSERT_TRUE(b64.ok());
    EXPECT_EQ(*b64, plain);
    text += kVietnamese[static_cast<std::size_t>(n) % kVietnamese.size()];
  }
}

TEST(Crypto, MalformedBase64IsAnError) {
  const char* cases[] = {
      "abc",       // length not a multiple of 4
      "ab=c",      // padding inside
      "a===",      // three padding characters
      "====",      // padding only
      "Zg==Zg==",  // padding before the end
      "Zm9v\n",    // line break
      "Zm 9",      // space
      "Zm9-",      // URL-safe alphabet
      "Zm9_",
      "Zm9\xc3",  // byte outside ASCII
  };
  for (const char* text : cases) {
    auto r = Base64Decode(text);
    EXPECT_FALSE(r.ok()) << "accepted: " << text;
    EXPECT_FALSE(r.error().empty());
  }
}

// Random byte strings of every length up to 200 come back whole; every
// one-character change of their text is accepted exactly when the text still
// has the strict form (alphabet characters, "=" only as the last one or two).
TEST(Crypto, Base64RoundTripsRandomBytesAndRefusesEveryBrokenForm) {
  const std::regex strict("^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$");
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::size_t n = 0; n <= 200; ++n) {
    Bytes plain(n);
    for (auto& b : plain) b = static_cast<std::uint8_t>(byte(random));
    const std::string text = Base64Encode(plain);
    auto back = Base64Decode(text);
    ASSERT_TRUE(back.ok()) << n << " bytes: " << back.error();
    ASSERT_EQ(*back, plain) << n << " bytes";
    if (text.empty()) continue;

    // Every position of short texts, one random position of longer ones; the
    // new character is random, or one of the borderline ones.
    const std::size_t positions = text.size() <= 12 ? text.size() : 1;
    for (std::size_t k = 0; k < positions; ++k) {
      const std::size_t at = positions == 1 ? static_cast<std::size_t>(random()) % text.size() : k;
      for (const int c : {byte(random), int{'='}, int{'A'}, int{'/'}, int{'-'}, int{'\0'}}) {
        std::string changed = text;
        changed[at] = static_cast<char>(c);
        auto r = Base64Decode(changed);
        const bool expected = std::regex_match(changed, strict);
        ASSERT_EQ(r.ok(), expected) << "position " << at << " of " << text << " set to " << c;
        if (!r.ok()) {
          EXPECT_FALSE(r.error().empty());
          continue;
        }
        // Accepted: the length follows the padding and the text round-trips
        // up to the unused low bits of the last character.
        const std::size_t pad = changed.size() - changed.find_last_not_of('=') - 1;
        ASSERT_EQ(r->size(), changed.size() / 4 * 3 - pad) << changed;
        const std::string again = Base64Encode(*r);
        ASSERT_EQ(again.size(), changed.size());
        EXPECT_EQ(again.substr(0, again.size() - pad - 1),
                  changed.substr(0, changed.size() - pad - 1));
      }
    }
  }
}

TEST(Crypto, MalformedCipherInputIsAnError) {
  const Bytes desKey = CredentialKey();
  const Bytes aesCipher = AesCbcEncrypt(kAesKey, kAesIv, ToBytes(kVietnamese)).value();
  const Bytes desCipher = TripleDesEcbEncrypt(desKey, ToBytes(kVietnamese)).value();

  Bytes badPadding = aesCipher;  // flipping the next-to-last block garbles the padding byte
  badPadding[badPadding.size() - 17] ^= 0x01;
  Bytes otherAesKey = kAesKey;
  otherAesKey[0] ^= 0x55;
  const Bytes otherDesKey = Md5(ToBytes("otherphrase1"));
  Bytes notBlock = aesCipher;
  notBlock.pop_back();
  Bytes desNotBlock = desCipher;
  desNotBlock.pop_back();

  struct Case {
    const char* name;
    Result<Bytes> result;
  };
  const Case cases[] = {
      {"aes short key", AesCbcEncrypt(Bytes(31, 1), kAesIv, {})},
      {"aes long key", AesCbcDecrypt(Bytes(33, 1), kAesIv, aesCipher)},
      {"aes short iv", AesCbcEncrypt(kAesKey, Bytes(15, 1), {})},
      {"aes empty cipher", AesCbcDecrypt(kAesKey, kAesIv, {})},
      {"aes not a block multiple", AesCbcDecrypt(kAesKey, kAesIv, notBlock)},
      {"aes bad padding", AesCbcDecrypt(kAesKey, kAesIv, badPadding)},
      {"aes wrong key", AesCbcDecrypt(otherAesKey, kAesIv, aesCipher)},
      {"des 8-byte key", TripleDesEcbEncrypt(Bytes(8, 1), {})},
      {"des 17-byte key", TripleDesEcbDecrypt(Bytes(17, 1), desCipher)},
      {"des empty cipher", TripleDesEcbDecrypt(desKey, {})},
      {"des not a block multiple", TripleDesEcbDecrypt(desKey, desNotBlock)},
      {"des wrong key", TripleDesEcbDecrypt(otherDesKey, desCipher)},
      {"des weak key K1=K2", TripleDesEcbEncrypt(Bytes(16, 0x42), ToBytes("x"))},
      // Same halves apart from the parity bits still collapse to single DES.
      {"des weak key parity", TripleDesEcbEncrypt(
                                  [] {
                                    Bytes k(16, 0x42);
                                    k[8] = 0x43;
                                    return k;
                                  }(),
                                  ToBytes("x"))},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result.ok()) << c.name;
    EXPECT_FALSE(c.result.error().empty()) << c.name;
  }
}

}  // namespace
}  // namespace engine::crypto
