#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/shell/CrGame.h"
#include "tests/CaseName.h"

namespace game {
namespace {

// Known answers made once with the OpenSSL command line; the key is the MD5
// of the pass phrase in the two-key Triple DES form:
//   K=$(printf %s 'MatKhauThuNg' | openssl dgst -md5 -binary | xxd -p)
//   printf %s "$MESSAGE" | openssl enc -des-ede-ecb -K "$K" -nosalt -a -A
// (K = 86a9ca2c14aae246307ee652eeeebf3c; -des-ede3-ecb with K1K2K1 agrees.)
constexpr const char* kPassphrase = "MatKhauThuNg";

struct KnownAnswer {
  const char* name;
  const char* message;
  const char* cipher;
};

void PrintTo(const KnownAnswer& c, std::ostream* os) {
  *os << '[' << c.message << ']';
}

class CipherKnownAnswers : public testing::TestWithParam<KnownAnswer> {};

TEST_P(CipherKnownAnswers, EncryptsAndDecryptsExactly) {
  const KnownAnswer& c = GetParam();
  auto cipher = CrGame::EncryptString(c.message, kPassphrase);
  ASSERT_TRUE(cipher.ok()) << cipher.error();
  EXPECT_EQ(*cipher, c.cipher);
  auto plain = CrGame::DecryptString(c.cipher, kPassphrase);
  ASSERT_TRUE(plain.ok()) << plain.error();
  EXPECT_EQ(*plain, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CipherKnownAnswers,
    testing::Values(KnownAnswer{"Empty", "", "s0mSGygz0Lo="},              // one block of padding
                    KnownAnswer{"SevenBytes", "1234567", "4YyaEMsG5Fo="},  // 7 bytes: one block
                    KnownAnswer{"EightBytes", "12345678",
                                "86XVK+tx8s6zSZIbKDPQug=="},  // 8 bytes: two
                    KnownAnswer{"Vietnamese", "Xin chào Rồng", "paasoDop9buH1CDRr7OxZ7NJkhsoM9C6"}),
    ::testsupport::CaseName{});

TEST(CrGameCipher, LongVietnameseTextComesBack) {
  const std::string text = "Tài khoản: người chơi ĐẶC BIỆT ữẫ 🐉 " + std::string(100, 'x');
  auto cipher = CrGame::EncryptString(text, "VelmoraKhoaa");
  ASSERT_TRUE(cipher.ok());
  EXPECT_EQ(cipher->size() % 4, 0u);
  auto plain = CrGame::DecryptString(*cipher, "VelmoraKhoaa");
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(*plain, text);
}

TEST(CrGameCipher, WrongPassphraseOrDamagedTextIsAFailure) {
  const char* stored = "paasoDop9buH1CDRr7OxZ7NJkhsoM9C6";  // "Xin chào Rồng"
  const char* damaged[] = {
      "",                                  // nothing stored
      "paasoDop9buH1CDRr7OxZ7NJkhsoM9C",   // cut: bad Base64 length
      "paasoDop9buH1CDRr7OxZ7NJkhsoM9C!",  // outside the alphabet
      "paasoDop9buH1CDRr7OxZ7NJ",          // 18 bytes: not whole blocks
      "paasoDop9buH1CDRr7OxZ7NJkhsoM9C7",  // last block changed: padding breaks
      "czBtU0d5Z3owTG8=",                  // Base64 of Base64: not a cipher text
  };
  for (const char* text : damaged) {
    auto plain = CrGame::DecryptString(text, kPassphrase);
    EXPECT_FALSE(plain.ok()) << '"' << text << "\" gave \"" << (plain.ok() ? *plain : "") << '"';
  }
  for (const char* phrase : {"MatKhauThuNh", "", "VelmoraKhoaa"}) {
    EXPECT_FALSE(CrGame::DecryptString(stored, phrase).ok()) << phrase;
  }
}

}  // namespace
}  // namespace game
