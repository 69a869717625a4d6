/*
 * Encrypts text with Triple DES in ECB mode under a key hashed from a pass phrase and carries the
 * ciphertext as Base64; decryption runs the same steps backwards. A step that fails ends the call
 * with a failed Result and an error text. Decrypted bytes must also form valid UTF-8 before they
 * are handed back as text.
 */
#include "engine/crypto/Crypto.h"
#include "game/shell/CrGame.h"

namespace game {

namespace {

namespace crypto = engine::crypto;

// The Triple DES key of a pass phrase: its MD5 digest, used as the two-key
// form (K1 K2 K1).
crypto::Bytes KeyOf(std::string_view passphrase) {
  return crypto::Md5(crypto::ToBytes(passphrase));
}

bool IsUtf8(const crypto::Bytes& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = bytes[i];
    std::size_t extra = 0;
    unsigned int point = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      point = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      point = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      point = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so that index must exist. A lone 0xC3 as the
    // whole input gives 0 + 1 >= 1 and is refused before the loop reads past the end.
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char d = bytes[i + k];
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 starts at 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      point = (point << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
    static constexpr unsigned int kMin[] = {0, 0x80, 0x800, 0x10000};
    if (point < kMin[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

engine::Result<std::string> CrGame::EncryptString(std::string_view Message,
                                                  std::string_view Passphrase) {
  auto cipher = crypto::TripleDesEcbEncrypt(KeyOf(Passphrase), crypto::ToBytes(Message));
  if (!cipher) return engine::Result<std::string>::Fail("encryption failed: " + cipher.error());
  return engine::Result<std::string>::Ok(crypto::Base64Encode(*cipher));
}

engine::Result<std::string> CrGame::DecryptString(std::string_view Message,
                                                  std::string_view Passphrase) {
  auto cipher = crypto::Base64Decode(Message);
  if (!cipher) return engine::Result<std::string>::Fail("stored text is not Base64");
  auto plain = crypto::TripleDesEcbDecrypt(KeyOf(Passphrase), *cipher);
  if (!plain) return engine::Result<std::string>::Fail("stored text does not decrypt");
  // Bytes that came through decryption but are not text get the same message as a failed
  // decryption, so the caller sees one outcome for both.
  if (!IsUtf8(*plain)) return engine::Result<std::string>::Fail("stored text does not decrypt");
  return engine::Result<std::string>::Ok(crypto::ToString(*plain));
}

}  // namespace game
