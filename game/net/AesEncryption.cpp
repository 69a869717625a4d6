/*
 * Encrypts request text to Base64 and decrypts it back, and builds the key and IV strings. The
 * short Encrypt and Decrypt only fetch the current strings from Session and hand over to the
 * overloads with an explicit key and IV. A failure of the Base64 or AES step comes back unchanged
 * as the Result's error.
 */
#include "game/net/AesEncryption.h"

#include "engine/crypto/Crypto.h"
#include "engine/text/Strings.h"
#include "game/net/Session.h"

namespace game {
namespace {

std::string Build(const std::string& base, int counter, std::string_view token) {
  const std::string c = std::to_string(counter);
  // The token prefix fills what the counter leaves of 10 characters: counter 123 takes 7, so a
  // 22-character base gives 22 + 7 + 3 = 32. The test keeps the unsigned subtraction from
  // wrapping, since -2147483648 has 11 characters.
  const std::size_t take = c.size() < 10 ? 10 - c.size() : 0;
  std::string out = base;
  out += engine::text::Utf8Substring(token, 0, take);
  out += c;
  return out;
}

}  // namespace

std::string AesEncryption::KeyFor(int counter, std::string_view token) {
  return Build(Keyyy, counter, token);
}

std::string AesEncryption::IvFor(int counter, std::string_view token) {
  return Build(IVvvv, counter, token);
}

engine::Result<std::string> AesEncryption::Encrypt(std::string_view plainText) {
  return Encrypt(plainText, Session::keyAes(), Session::IVAes());
}

engine::Result<std::string> AesEncryption::Decrypt(std::string_view cipherText) {
  // Session is read at call time: once its key or IV has changed, earlier texts need the overload
  // with the saved strings.
  return Decrypt(cipherText, Session::keyAes(), Session::IVAes());
}

engine::Result<std::string> AesEncryption::Encrypt(std::string_view plainText, std::string_view key,
                                                   std::string_view iv) {
  using namespace engine::crypto;
  auto cipher = AesCbcEncrypt(ToBytes(key), ToBytes(iv), ToBytes(plainText));
  if (!cipher) return engine::Result<std::string>::Fail(cipher.error());
  return engine::Result<std::string>::Ok(Base64Encode(*cipher));
}

engine::Result<std::string> AesEncryption::Decrypt(std::string_view cipherText,
                                                   std::string_view key, std::string_view iv) {
  using namespace engine::crypto;
  auto bytes = Base64Decode(cipherText);
  if (!bytes) return engine::Result<std::string>::Fail(bytes.error());
  auto plain = AesCbcDecrypt(ToBytes(key), ToBytes(iv), *bytes);
  if (!plain) return engine::Result<std::string>::Fail(plain.error());
  return engine::Result<std::string>::Ok(ToString(*plain));
}

}  // namespace game
